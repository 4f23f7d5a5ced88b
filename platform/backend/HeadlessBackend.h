#pragma once
// HeadlessBackend: no window and no drawing. Events are scripted with Inject and handed out by the
// next BeginFrame, in order, once each. Render keeps the last frame's draw data for inspection.
#include "platform/backend/Backend.h"

namespace Platform {

class HeadlessBackend final : public Backend {
  public:
    [[nodiscard]] bool Init(const BackendOptions& options) override;
    void Shutdown() override;
    [[nodiscard]] const std::vector<BackendEvent>& BeginFrame() override;
    void Render(const Gfx::FrameDrawData& frame) override;
    void Present() override { ++_presented; }

    [[nodiscard]] BackendKind kind() const override { return BackendKind::Headless; }
    [[nodiscard]] std::string initError() const override { return {}; }
    [[nodiscard]] bool draws() const override { return false; }
    [[nodiscard]] Vector2Int drawableSize() const override { return _size; }
    [[nodiscard]] Gfx::Image CaptureFrame() override { return {}; }
    void SetTextInput(bool on) override { _textInput = on; }
    [[nodiscard]] int lastDrawCalls() const override { return 0; }

    // Queues an event for the next BeginFrame; a Resized event changes drawableSize() when handed out.
    void Inject(BackendEvent event);
    [[nodiscard]] bool textInput() const { return _textInput; }
    [[nodiscard]] int renderedFrames() const { return _rendered; }
    [[nodiscard]] int presentedFrames() const { return _presented; }
    // Items, world canvases and overlays of the last Render.
    [[nodiscard]] std::size_t lastItemCount() const { return _lastItems; }
    [[nodiscard]] std::size_t lastOverlayCount() const { return _lastOverlays; }

  private:
    std::vector<BackendEvent> _queued;
    std::vector<BackendEvent> _frame;
    Vector2Int _size{540, 960};
    bool _textInput = false;
    bool _initialised = false;
    int _rendered = 0;
    int _presented = 0;
    std::size_t _lastItems = 0;
    std::size_t _lastOverlays = 0;
};

}  // namespace Platform

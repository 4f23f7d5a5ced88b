#pragma once
// FrameCollector: the engine system that gathers each frame's draw data at the end of the frame
// (after the render phase, the OnGUI pass and WaitForEndOfFrame routines, before queued destruction),
// so the frame shows this frame's GUI, and objects whose Destroy was called this frame one last time.
// Builders (the scene's cameras, renderers and canvases) append to the frame in the order they
// were added; the window loop hands the result to the backend after the frame.
//
// Collecting is off by default, so headless runs spend nothing on it; the window loop turns it on,
// and a screenshot of a headless run calls Collect once at the end.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/gfx/RenderList.h"

namespace Platform::Gfx {

class FrameCollector final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::EndOfFrame);
    static constexpr int kOrder = 0;
    using Builder = std::function<void(FrameDrawData&)>;

    explicit FrameCollector(Engine&) {}

    // Returns a token for RemoveBuilder (never 0).
    int AddBuilder(Builder builder);
    void RemoveBuilder(int token);

    void SetCollecting(bool on) { _collecting = on; }
    [[nodiscard]] bool collecting() const { return _collecting; }
    // Resets the frame (no camera, the default light, no items or overlays) and runs every builder now.
    void Collect();
    [[nodiscard]] const FrameDrawData& frame() const { return _frame; }

    void RunPhase(FramePhase phase) override;
    void OnShutdown() override { _builders.clear(); }

  private:
    struct Entry {
        int token;
        Builder builder;
    };
    std::vector<Entry> _builders;
    std::vector<int> _tokens;  // the snapshot Collect walks, kept to spare an allocation per frame
    FrameDrawData _frame;
    int _nextToken = 0;
    bool _collecting = false;
};

}  // namespace Platform::Gfx

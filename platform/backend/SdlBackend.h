#pragma once
// SdlBackend: an SDL2 window (or SDL's offscreen video driver) with an OpenGL 3.3 core context and
// the renderer. Mouse, touch, keyboard, gamepad and text events become BackendEvents; minimising
// or losing focus reports Paused, restoring with focus Resumed, closing the window Quit. A window
// destroyed by another program (under X11) is reported as Quit too, with a warning, so the game quits
// normally (its pause and quit notifications run and it saves) instead of ending on the X error.
//
// Desktop window rules:
//  D1. F11, or Alt with Enter, toggles full screen (the desktop's resolution, no mode change); those
//      keys are the window's own and reach the game as no key event.
//  D2. With BackendOptions::windowStateFile set, the window opens with the size, position and
//      full-screen state saved there (fitted to the displays there are now, WindowState::FitTo), and
//      saves them when full screen is toggled and when the backend shuts down. The windowed size and
//      position are kept while full screen. An unreadable file logs one warning and is replaced.
//
// One SdlBackend at a time per process (SDL's video state is global).
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/gfx/Renderer.h"
#include "platform/input/KeyCode.h"

namespace Platform {

class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(BackendKind kind);  // Window or Offscreen
    ~SdlBackend() override;

    [[nodiscard]] bool Init(const BackendOptions& options) override;
    void Shutdown() override;
    [[nodiscard]] const std::vector<BackendEvent>& BeginFrame() override;
    void Render(const Gfx::FrameDrawData& frame) override;
    void Present() override;

    [[nodiscard]] BackendKind kind() const override;
    [[nodiscard]] std::string initError() const override;
    [[nodiscard]] bool draws() const override;
    [[nodiscard]] Vector2Int drawableSize() const override;
    [[nodiscard]] Gfx::Image CaptureFrame() override;
    void SetTextInput(bool on) override;
    [[nodiscard]] int lastDrawCalls() const override;

    // Counters of the renderer's last frame (zeros before Init).
    [[nodiscard]] Gfx::RendererStats rendererStats() const;
    // "vendor / renderer / version" of the GL context; empty before Init.
    [[nodiscard]] std::string contextDescription() const override;
    // The renderer's shaders built again as the other GLSL dialect (GLSL ES 3.00 on desktop GL);
    // the failures' logs. See Gfx::Renderer::BuildOtherDialect.
    [[nodiscard]] std::vector<std::string> BuildOtherShaderDialect() const;
    [[nodiscard]] bool canBuildOtherShaderDialect() const;
    // Window points to drawable pixels (2 on a typical high-DPI screen, 1 otherwise).
    [[nodiscard]] float pixelScale() const;

    // D1: full screen on or off (a failure logs a warning and changes nothing).
    void SetFullscreen(bool on);
    [[nodiscard]] bool fullscreen() const;
    // The window's size in points and its position (top-left, desktop points).
    [[nodiscard]] Vector2Int windowSize() const;
    [[nodiscard]] Vector2Int windowPosition() const;
    // Moves and sizes the window as the window system would, in points.
    void SetWindowGeometry(int x, int y, int width, int height);

    // Native event injection, for tests of the translation: puts an event on SDL's own queue as
    // the system would, in window points with the origin at the top left. Read by the next
    // BeginFrame.
    enum class NativeWindowEvent { Close, Minimize, Restore, FocusLost, FocusGained, SizeChanged };
    void PushNativeMouseButton(int x, int y, int button, bool down);
    void PushNativeMouseMotion(int x, int y, int dx, int dy);
    void PushNativeFinger(float normalizedX, float normalizedY, std::int64_t fingerId, bool down);
    void PushNativeKey(KeyCode key, bool down, bool repeat = false, bool alt = false);
    void PushNativeText(const std::string& utf8);
    void PushNativeWindowEvent(NativeWindowEvent event, int width = 0, int height = 0);
    // The open sound device (or a capture device) going away, as when headphones are unplugged.
    void PushNativeAudioDeviceRemoved(bool capture = false);
    // Another client of the X display destroys this window (a window of the Window kind under X11);
    // false where that cannot be done.
    bool DestroyWindowFromOutside();

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform

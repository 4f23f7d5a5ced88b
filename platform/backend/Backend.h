#pragma once
// Backend: the narrow interface between the engine and a platform's window, input and graphics.
// The game picks one at start (headless, a window, or an offscreen GL surface) and per frame calls
// BeginFrame (this frame's events), Render (the frame's draw data) and Present (show it).
//
// Contract: Init before anything else; it returns false when the platform cannot provide the
// backend, and initError() then says why (the caller decides how loudly to report it: a missing
// display is expected on servers). Shutdown releases everything and may be called twice; the event
// list of BeginFrame stays valid until the next BeginFrame.
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/BackendEvent.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/RenderList.h"

namespace Platform {

enum class BackendKind {
    Headless,   // no window, no drawing; events come from Inject (tests, the simulator)
    Window,     // a desktop window with an OpenGL context
    Offscreen,  // SDL's offscreen video driver: real OpenGL (Mesa) without any display
};

struct BackendOptions {
    std::string title = "Cinema";
    int width = 540;  // window size in screen points; portrait by default
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    int shadowMapSize = 2048;
    // Where a desktop window keeps its size, position and full-screen state between runs
    // (WindowState.h); empty: it opens at width x height, centred, every time.
    std::string windowStateFile;
};

class Backend {
  public:
    virtual ~Backend() = default;

    [[nodiscard]] virtual bool Init(const BackendOptions& options) = 0;
    virtual void Shutdown() = 0;
    [[nodiscard]] virtual const std::vector<BackendEvent>& BeginFrame() = 0;
    virtual void Render(const Gfx::FrameDrawData& frame) = 0;
    virtual void Present() = 0;

    [[nodiscard]] virtual BackendKind kind() const = 0;
    // Why the last Init failed; empty after a successful one.
    [[nodiscard]] virtual std::string initError() const = 0;
    // Whether Render draws pixels (false for the headless backend).
    [[nodiscard]] virtual bool draws() const = 0;
    // Size of the drawing surface in pixels.
    [[nodiscard]] virtual Vector2Int drawableSize() const = 0;
    // The last rendered frame; empty when this backend does not draw or nothing was rendered yet.
    [[nodiscard]] virtual Gfx::Image CaptureFrame() = 0;
    // Text entry (InputField): on-screen keyboards open, TextInput events flow while on.
    virtual void SetTextInput(bool on) = 0;
    // Counters of the last Render: zero where nothing is drawn.
    [[nodiscard]] virtual int lastDrawCalls() const = 0;
    // "vendor / renderer / version" of the GL context; empty where there is none (headless, before Init).
    [[nodiscard]] virtual std::string contextDescription() const { return {}; }
};

[[nodiscard]] std::unique_ptr<Backend> CreateBackend(BackendKind kind);
[[nodiscard]] const char* BackendKindName(BackendKind kind);

}  // namespace Platform

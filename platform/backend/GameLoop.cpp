// The game's frame loop over a backend. Sections: event handling; screenshots; the loop.
#include "platform/backend/GameLoop.h"

#include <chrono>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/BackendInput.h"
#include "platform/backend/GameAudio.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/gfx/FrameCollector.h"
#include "platform/input/InputSystem.h"
#include "platform/present/ScenePresenter.h"

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

// ---- event handling ----

struct LoopState {
    // Whether the last focus change handled was a pause; it lets HandleEvents ignore repeated
    // Paused or Resumed events.
    bool paused = false;
    // Lives as long as the loop, because fingers and pad buttons held in one frame are released in
    // a later one.
    BackendInput input;
};

// A paused game steps no frames, so the voices' clocks stand still: the device must hold its
// sounds too, or they run on (music plays while minimised) and are out of step on return.
void PauseSound(Engine& engine, bool paused) {
    // The cast gives null for the silent backend, which has no device to hold.
    if (auto* mixer = dynamic_cast<MixerAudioBackend*>(&engine.System<AudioSystem>().backend())) {
        mixer->output().SetPaused(paused);
    }
}

// Passes the whole batch to the input system first, then acts on the window events itself and
// collects the rest in input, which is cleared on each call so that its storage can be reused.
void HandleEvents(Engine& engine, const std::vector<BackendEvent>& events, const RunOptions& options,
                  LoopState& state, std::vector<BackendEvent>& input) {
    input.clear();
    state.input.Queue(engine.System<InputSystem>(), events);
    for (const BackendEvent& e : events) {
        switch (e.type) {
            case BackendEventType::Quit:
                engine.RequestQuit();
                break;
            case BackendEventType::Paused:
                if (!state.paused) {
                    state.paused = true;
                    // Focus goes before the pause is set, and resuming undoes the steps in
                    // reverse: sound, pause, then focus.
                    engine.SetFocused(false);
                    engine.SetPaused(true);
                    PauseSound(engine, true);
                }
                break;
            case BackendEventType::Resumed:
                if (state.paused) {
                    state.paused = false;
                    PauseSound(engine, false);
                    engine.SetPaused(false);
                    engine.SetFocused(true);
                }
                break;
            case BackendEventType::Resized:
                // Applied before the engine steps, so that step already sees the new size.
                Screen::SetSize(e.size.x, e.size.y);
                break;
            default:
                input.push_back(e);
                break;
        }
    }
    // Called on each pass, also while paused and when the list is empty.
    if (options.onEvents) options.onEvents(input);
}

}  // namespace

// ---- screenshots ----

bool WriteOffscreenScreenshot(Engine& engine, const std::string& path, int width, int height) {
    // Works with a backend of its own, so it needs no window and can run after the loop has ended.
    std::unique_ptr<Backend> offscreen = CreateBackend(BackendKind::Offscreen);
    BackendOptions bo;
    bo.width = width;
    bo.height = height;
    bo.highDpi = false;
    if (!offscreen->Init(bo)) {
        Debug::LogError("Screenshot: no OpenGL context for " + path + " (" + offscreen->initError() + ")");
        return false;
    }
    (void)engine.System<Present::ScenePresenter>();
    auto& collector = engine.System<Gfx::FrameCollector>();
    // No engine step runs here, so the frame is gathered explicitly. When RunGame calls this, its
    // backend does not draw and collecting was off during the loop.
    collector.Collect();
    offscreen->Render(collector.frame());
    // The pixels must be read before Shutdown; the image is a separate object, so it can be
    // written afterwards.
    Gfx::Image image = offscreen->CaptureFrame();
    offscreen->Shutdown();
    if (!Gfx::WritePng(image, path)) return false;
    Debug::Log("Screenshot: wrote " + path + " (" + std::to_string(image.width) + "x" +
               std::to_string(image.height) + ")");
    return true;
}

// ---- the loop ----

RunResult RunGame(Engine& engine, const RunOptions& options) {
    RunResult result;
    std::unique_ptr<Backend> backend;
    if (!options.headless) {
        backend = CreateBackend(BackendKind::Window);
        if (!backend->Init(options.window)) {
            Debug::LogWarning("No window: " + backend->initError() + "; running headless");
            backend.reset();
        }
    }
    // Settled before the headless fallback is created, since from then on backend is never null.
    // Timing, audio, platform and pacing all depend on this flag.
    result.windowed = backend != nullptr;
    if (!backend) {
        backend = CreateBackend(BackendKind::Headless);
        (void)backend->Init(options.window);
    }
    if (options.onGraphicsReady) options.onGraphicsReady(backend->contextDescription());
    // Null when a window is open, so scripted events are then never asked for.
    auto* headless = dynamic_cast<HeadlessBackend*>(backend.get());
    Vector2Int size = backend->drawableSize();
    // Headless runs keep the Screen size set before the call, and the final screenshot uses it.
    if (result.windowed) Screen::SetSize(size.x, size.y);
    (void)engine.System<Present::ScenePresenter>();
    auto& collector = engine.System<Gfx::FrameCollector>();
    // A backend that does not draw never reads the collected frame, so gathering it is switched
    // off.
    collector.SetCollecting(backend->draws());
    // The result is ignored on purpose: without a device the game runs on with its silent backend.
    if (result.windowed && options.openAudio) (void)OpenGameAudio(engine, options.audio);
#if defined(__ANDROID__)
    constexpr RuntimePlatform kWindowed = RuntimePlatform::Android;
#else
    constexpr RuntimePlatform kWindowed = RuntimePlatform::LinuxPlayer;
#endif
    Application::SetPlatform(result.windowed ? kWindowed : RuntimePlatform::Headless);

    LoopState state;
    std::vector<BackendEvent> input;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point next = start;
    const float fixedFrame = 1.0f / 60.0f;
    long polls = 0;
    bool textInput = false;
    while (!engine.quitRequested()) {
        if (options.stopRequested && options.stopRequested()) break;
        // The tolerance lets a sum that rounding left a hair below the limit count as reached,
        // instead of running one more frame. Paused passes add no simulated time, so they do not
        // bring this limit closer.
        if (options.seconds && result.simulatedSeconds + 1e-9 >= *options.seconds) break;
        if (headless && options.scriptedEvents) {
            for (BackendEvent& e : options.scriptedEvents(polls)) headless->Inject(std::move(e));
        }
        ++polls;
        HandleEvents(engine, backend->BeginFrame(), options, state, input);
        // A Quit in the batch just handled ends the run here, without one more step.
        if (engine.quitRequested()) break;
        Clock::time_point now = Clock::now();
        if (state.paused) {
            // A paused game steps nothing; a window looks for events again shortly.
            if (result.windowed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Moves the reference time along during the pause, so after ten seconds away the first
            // frame is measured from the last paused pass, about 20 ms, and not from the last
            // step.
            last = now;
            continue;
        }
        float dt = fixedFrame;
        if (result.windowed) {
            dt = std::chrono::duration<float>(now - last).count();
            // The first frame would measure only the setup since start, so it takes 1/60 s, as
            // does a frame where the clock shows no progress.
            if (result.frames == 0 || dt <= 0.0f) dt = fixedFrame;
        }
        last = now;
        // Checked before the step, so a field that gains focus during a step turns text input on
        // in the next pass that steps. The backend is told only when the answer changes.
        const bool typing = TextEntryWanted();
        if (typing != textInput) {
            textInput = typing;
            backend->SetTextInput(typing);
        }
        engine.Step(dt);
        result.simulatedSeconds += engine.lastFrameSeconds();  // a playback's are the recorded ones
        ++result.frames;
        if (backend->draws()) {
            backend->Render(collector.frame());
            backend->Present();
        }
        // Keep to the target frame rate where nothing else does (software GL and virtual displays
        // often ignore vsync). A frame less than 2 ms early is not held back, so a swap that does
        // wait for the display is never pushed past the next refresh. Plain headless runs go as fast
        // as they can.
        if (result.windowed || options.realtime) {
            // Read again each frame, so a new target rate takes effect at once; zero or a negative
            // rate means 60.
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            // The deadline moves by a fixed amount, 16666 microseconds at 60 fps, and not from the
            // current time, so a frame that ran 5 ms late is followed by a wait 5 ms shorter.
            next += std::chrono::microseconds(1000000 / fps);
            Clock::time_point after = Clock::now();
            if (next > after + std::chrono::milliseconds(2)) {
                std::this_thread::sleep_until(next);
            } else if (next < after - std::chrono::milliseconds(100)) {
                next = after;  // far behind (a stall): do not rush to catch up
            }
        }
    }
    // Taken before the screenshot, so writing the file does not lower framesPerSecond.
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    if (!options.screenshot.empty()) {
        if (backend->draws()) {
            Gfx::Image image = backend->CaptureFrame();
            result.screenshotWritten = Gfx::WritePng(image, options.screenshot);
            if (result.screenshotWritten) {
                Debug::Log("Screenshot: wrote " + options.screenshot + " (" + std::to_string(image.width) +
                           "x" + std::to_string(image.height) + ")");
            }
        } else {
            // The headless backend is closed before the offscreen one opens. The common exit below
            // calls Shutdown on it again, so Shutdown has to accept a second call.
            backend->Shutdown();
            result.screenshotWritten =
                WriteOffscreenScreenshot(engine, options.screenshot, Screen::width(), Screen::height());
        }
    }
    // The engine outlives this function, so steps taken after it returns should not keep gathering
    // frames for a backend that is gone.
    collector.SetCollecting(false);
    backend->Shutdown();
    return result;
}

}  // namespace Platform

#pragma once
// RunGame: the frame loop of the game executable, over a backend. With a window each frame takes
// the real time since the last (paced by vsync, else by the target frame rate); headless each
// frame advances a fixed 1/60 s as fast as the machine allows (or paced, with realtime).
//
// Per frame: the backend's events (Quit asks the engine to quit; Paused and Resumed become the
// pause and focus notifications, and a paused game steps no frames and holds the sound device;
// Resized updates Screen; input
// events and Paused go to the engine's InputSystem, then the rest to `onEvents`), one engine step,
// then the collected frame (the scene, canvases and GUI through Present::ScenePresenter) is rendered
// and presented. Text input is on while a text field has the focus. With a window the sound device
// is opened for the game (OpenGameAudio); headless runs keep the silent audio backend.
//
// When no window can be opened the loop says so in one warning and runs headless instead. A screenshot is
// written after the last frame: from the window, or headless through the offscreen renderer.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/AudioOutput.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendEvent.h"

namespace Platform {

class Engine;

struct RunOptions {
    bool headless = false;
    bool realtime = false;          // pace headless frames like a window (60 per second)
    std::optional<double> seconds;  // stop after this much simulated time
    std::string screenshot;         // PNG path of the last frame; empty: none
    BackendOptions window;
    // Sound through the device when a window is open (false: always the silent backend).
    bool openAudio = true;
    AudioOptions audio;
    // Called every frame before the step; true ends the run (e.g. a signal arrived).
    std::function<bool()> stopRequested;
    // This frame's input events (pointer, touch, keys, text, gamepads), before the engine steps.
    std::function<void(const std::vector<BackendEvent>&)> onEvents;
    // Called once the backend is up, before the first frame, with the GL context's
    // "vendor / renderer / version" (empty for a headless run, which has no GL context).
    std::function<void(const std::string&)> onGraphicsReady;
    // Headless only: events to script, asked for on every pass of the loop with the pass number
    // (from 0; passes while paused step no frame).
    std::function<std::vector<BackendEvent>(long frame)> scriptedEvents;
};

struct RunResult {
    bool windowed = false;  // a window was open
    long frames = 0;
    double simulatedSeconds = 0;  // sum of the frame times the engine ran (a playback's recorded ones)
    double wallSeconds = 0;
    bool screenshotWritten = false;
    [[nodiscard]] double framesPerSecond() const { return wallSeconds > 0 ? frames / wallSeconds : 0.0; }
};

RunResult RunGame(Engine& engine, const RunOptions& options);

// Renders the engine's current state (its scene, canvases and GUI) once through the offscreen
// renderer and writes it as a PNG of width x height pixels. False, with an error logged, when no GL context
// can be had.
bool WriteOffscreenScreenshot(Engine& engine, const std::string& path, int width, int height);

}  // namespace Platform

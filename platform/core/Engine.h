#pragma once
// Engine: owns the scene objects, the frame loop and the subsystems. One engine is current at a time
// (the game's, or a test's); the static APIs (Time, SceneManager, Debug, ...) read the current one.
//
// One frame, in order (Step):
//   1. Input systems turn backend events into this frame's input state.
//   2. Time: unscaledDeltaTime = frame time capped at maximumDeltaTime; deltaTime = that * timeScale.
//   3. Fixed steps (fixedDeltaTime each, as many as the scaled accumulator holds, none at time scale 0):
//      pending Starts, FixedUpdate, physics systems, WaitForFixedUpdate routines.
//   4. Pending Starts, then Update in creation order.
//   5. Tween systems (completion callbacks run here).
//   6. Routines resume (NextFrame, seconds, predicates); Invoke timers fire; then the systems of this
//      phase (navigation agents, animators).
//   7. Pending Starts, then LateUpdate; then look-at systems.
//   8. Render systems, then the OnGUI pass.
//   9. WaitForEndOfFrame routines; queued destruction (OnDisable, OnDestroy); a due scene change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace Platform {

class GameObject;
class OutsideTape;
class MonoBehaviour;
class Component;
class Object;
struct EngineState;

enum class FramePhase : int {
    Input = 0,
    Physics,        // inside each fixed step, after FixedUpdate
    Tweens,         // after Update
    AfterRoutines,  // navigation, animators
    AfterLateUpdate,
    Render,
    EndOfFrame,  // after WaitForEndOfFrame routines, before destruction
    Count
};

// What an engine holds at one moment, as plain counts (soak tests watch them for growth; benchmarks
// report them). Reading them costs a few loads.
struct EngineCounters {
    int liveObjects = 0;        // scene objects not destroyed yet
    int objectSlots = 0;        // entries of the object list, holes left by destroyed objects included
    int runningRoutines = 0;    // routines started and not ended
    int routineSlots = 0;       // scheduler slots allocated so far (the peak of running routines)
    int pendingInvokes = 0;     // Invoke / InvokeRepeating timers listed (cancelled ones until swept)
    int pendingDestroys = 0;    // Destroy calls whose time has not come
    int loadedScenes = 0;       // scenes in memory, the persistent one included
    int hookedBehaviours = 0;   // entries of the Update, FixedUpdate, LateUpdate and OnGUI lists
    long long madeObjects = 0;  // scene objects made since the engine started (each allocates)
};

// A subsystem the engine calls at its phases. Systems are owned by the engine.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void RunPhase(FramePhase phase) = 0;
    // Before any object is destroyed at shutdown.
    virtual void OnShutdown() {}
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static bool HasCurrent();

    // Runs one frame whose real duration is frameSeconds.
    void Step(float frameSeconds);
    // The real duration the last Step ran, in seconds: the one it was given, or in a playback the
    // recorded one (0 before the first Step).
    [[nodiscard]] float lastFrameSeconds() const { return _lastFrameSeconds; }
    // Steps frames of frameSeconds until `seconds` of real time have passed or a quit was requested.
    void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);
    // Quit notifications (OnApplicationQuit), then every object destroyed. Idempotent.
    void Shutdown();
    [[nodiscard]] bool isShutDown() const { return _shutDown; }
    [[nodiscard]] bool quitRequested() const { return _quitRequested; }
    // Ends the run at the end of the current frame (Application::Quit).
    void RequestQuit();

    // Application notifications to every behaviour on an active object.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    [[nodiscard]] bool paused() const { return _paused; }
    [[nodiscard]] bool focused() const { return _focused; }

    // The engine's subsystem of type T, made on first use and called at the given phases.
    template <class T>
    T& System() {
        auto it = _systemsByType.find(std::type_index(typeid(T)));
        if (it != _systemsByType.end()) return *static_cast<T*>(it->second);
        auto s = std::make_unique<T>(*this);
        T* raw = s.get();
        AddSystem(std::type_index(typeid(T)), std::move(s), T::kPhases, T::kOrder);
        return *raw;
    }
    template <class T>
    [[nodiscard]] T* FindSystem() const {
        auto it = _systemsByType.find(std::type_index(typeid(T)));
        return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Counters for tests and benchmarks.
    [[nodiscard]] int liveGameObjectCount() const;
    [[nodiscard]] int runningRoutineCount() const;
    [[nodiscard]] EngineCounters counters() const;

    // A 64-bit digest of the simulation's state: the clock, the random generator and every live scene
    // object in creation order (name, tag, layer, activeSelf, local position, rotation and scale, bit
    // for bit). Two runs that went the same way have the same digest; one that went another way almost
    // surely not. Cost: one pass over the objects.
    [[nodiscard]] std::uint64_t StateChecksum() const;

    // The tape that sees this engine's frame starts, notifications and readings (platform/core/
    // Outside.h); null for none. The engine does not own it: the tape takes itself off before it goes.
    void SetOutsideTape(OutsideTape* tape) { _tape = tape; }
    [[nodiscard]] OutsideTape* outsideTape() const { return _tape; }

  private:
    friend struct EngineState;
    friend EngineState& CurrentImpl();
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> s, unsigned phases, int order);
    void RunSystems(FramePhase phase);
    // Calls `notify` on every behaviour of an active object, each under the hook guard.
    template <class F>
    void NotifyActiveBehaviours(const char* hook, F&& notify);

    std::unique_ptr<EngineState> _impl;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;
    Engine* _previous = nullptr;  // the engine that was current before this one, restored at destruction
    OutsideTape* _tape = nullptr;
    float _lastFrameSeconds = 0.0f;
    bool _shutDown = false;
    bool _quitRequested = false;
    bool _paused = false;
    bool _focused = true;
};

// Bit for a phase, for a system's kPhases.
constexpr unsigned PhaseBit(FramePhase p) {
    return 1u << static_cast<int>(p);
}

}  // namespace Platform

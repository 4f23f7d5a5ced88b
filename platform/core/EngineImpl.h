#pragma once
// Internal state of the engine, shared by the core's .cpp files. Not part of the public interface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"

namespace Platform {

class MonoBehaviour;
class GameObject;

// Timed waits, timers and delayed destruction count as due this much early (seconds), so that a wait
// of 0.3 s given as a float is due after three 0.1 s frames despite rounding.
inline constexpr double kTimeTolerance = 1e-5;

// One per-frame hook list (Update, FixedUpdate, LateUpdate, OnGUI). Entries are kept in creation
// order; removal empties a slot (walks skip it), additions made while the list is walked wait in
// `pending` until the next walk.
struct HookList {
    std::vector<MonoBehaviour*> items;
    std::vector<MonoBehaviour*> pending;
    int walking = 0;
    int holes = 0;
};

enum HookListIndex { kListUpdate = 0, kListFixedUpdate = 1, kListLateUpdate = 2, kListOnGUI = 3 };

struct RoutineSlot {
    Routine::Handle handle;
    std::uint32_t generation = 1;
    MonoBehaviour* owner = nullptr;
    std::uint32_t parentSlot = 0;  // routine waiting on this one
    std::uint32_t parentGeneration = 0;
    std::uint32_t childSlot = 0;  // child started by `co_await Child()`: stops with this one
    std::uint32_t childGeneration = 0;
    bool running = false;
    bool stopRequested = false;
    bool inUse = false;
    std::uint32_t nextFree = 0;
};

struct WaitEntry {
    std::uint32_t slot;
    std::uint32_t generation;
};

struct InvokeEntry {
    MonoBehaviour* owner;
    ObjectId ownerId;
    std::string name;
    std::function<void()> fn;
    double nextTime;
    float repeatRate;  // < 0: once
    bool cancelled = false;
};

struct DestroyEntry {
    Object* object;
    ObjectId id;
    double time;  // scaled time at which it is due
};

struct SceneDefinition {
    std::string name;
    std::vector<SceneBuildStep> steps;
};

struct PendingLoad {
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    Scene* building = nullptr;
    std::size_t stepsDone = 0;
    bool requestedInFrame = false;
};

struct EngineState {
    // Clock (seconds).
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float frameDeltaTime = 0.0f;  // deltaTime outside fixed steps
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;
    int targetFrameRate = -1;

    // Objects in creation order (destroyed ones leave a null until compaction).
    std::vector<GameObject*> objects;
    int objectHoles = 0;
    std::uint64_t nextSequence = 1;
    int liveObjects = 0;

    // Instantiate's hold on lifecycle hooks while a template is being built.
    int holdDepth = 0;
    std::vector<GameObject*> held;

    // Scenes.
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    Scene* buildTarget = nullptr;
    std::vector<SceneDefinition> sceneDefinitions;
    std::unique_ptr<PendingLoad> pendingLoad;
    bool loadingScene = false;  // a load is building or waking its scene now
    Event<Scene&> sceneLoaded;

    HookList lists[4];
    std::vector<std::pair<MonoBehaviour*, ObjectId>> startQueue;

    std::vector<DestroyEntry> destroyQueue;
    std::vector<DestroyEntry> destroyScratch;

    // Routines.
    std::vector<RoutineSlot> routineSlots{1};  // slot 0 unused (null handle)
    std::uint32_t freeRoutineSlot = 0;
    int runningRoutines = 0;
    std::vector<WaitEntry> frameWaiters, frameScratch;
    std::vector<WaitEntry> fixedWaiters, fixedScratch;
    std::vector<WaitEntry> endOfFrameWaiters, endOfFrameScratch;

    std::vector<InvokeEntry> invokes;
    bool invokesDirty = false;

    // Systems.
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems;
    std::vector<std::pair<int, EngineSystem*>> phaseSystems[static_cast<int>(FramePhase::Count)];

    // ---- operations shared between the core's files ----
    void ListAdd(int list, MonoBehaviour* b);
    void ListRemove(int list, MonoBehaviour* b);
    void ListFlushPending(int list);
    void ListCompact(int list);
    template <class F>
    void Walk(int list, F&& call);

    void QueueStart(MonoBehaviour* b);
    void RunPendingStarts();

    // Routines.
    std::uint32_t AllocRoutine(Routine::Handle h, MonoBehaviour* owner);
    void ResumeRoutine(std::uint32_t slot);
    void FinishRoutine(std::uint32_t slot);
    void StopRoutine(std::uint32_t slot);
    void StopRoutinesOf(MonoBehaviour* owner);
    bool RoutineAlive(std::uint32_t slot, std::uint32_t gen) const {
        return slot < routineSlots.size() && routineSlots[slot].inUse && routineSlots[slot].generation == gen;
    }
    void ResumeWaiters(std::vector<WaitEntry>& list, std::vector<WaitEntry>& scratch);
    void RunInvokes();

    void FlushDestroyQueue(bool all);
    void DestroyObjectNow(Object* o);
    void CompactObjects();
    // Live objects with their ids, so a walk can skip those destroyed by an earlier step of it.
    [[nodiscard]] std::vector<std::pair<GameObject*, ObjectId>> SnapshotObjects() const;

    Scene* NewScene(const std::string& name, int buildIndex);
    void UnloadScene(Scene* s);
    void ActivateScene(Scene* s);
    void ProcessSceneLoad();
    // Ends Instantiate's hold on the objects made since `mark` and wakes them.
    void ReleaseHeld(std::size_t mark);
};

// The current engine's internals.
EngineState& CurrentImpl();

}  // namespace Platform

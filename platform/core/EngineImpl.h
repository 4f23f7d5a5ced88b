#pragma once
// Internal state of the engine, shared by the core's .cpp files. Not part of the public interface.
#include <cstdint>
#include <deque>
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
class Transform;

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

// A routine's scheduler slot. Routines that wait for this one to end (by `co_await handle`, or the
// parent of a `co_await Child()`) form a list through their own slots: `firstWaiter` here, then each
// waiter's `nextWaiter`; a waiter's `awaitedSlot` / `awaitedGeneration` name the routine it waits for,
// and it is in that routine's list exactly while they do. Lists are short and live in the slots, so a
// wait allocates nothing.
struct RoutineSlot {
    Routine::Handle handle;
    std::uint32_t generation = 1;
    MonoBehaviour* owner = nullptr;
    std::uint32_t firstWaiter = 0;
    std::uint32_t nextWaiter = 0;
    std::uint32_t awaitedSlot = 0;
    std::uint32_t awaitedGeneration = 0;
    std::uint32_t childSlot = 0;  // child started by `co_await Child()`: stops with this one
    std::uint32_t childGeneration = 0;
    bool running = false;  // on the stack: being resumed, or its wait condition is being asked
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
    bool begun = false;  // its first step has run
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
    float fixedUnscaledDeltaTime = 0.02f;  // fixedDeltaTime / timeScale, as the running step began
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;
    int targetFrameRate = -1;

    // Objects in creation order (destroyed ones leave a null until compaction).
    std::vector<GameObject*> objects;
    int objectHoles = 0;
    // Activation's copy of the children it walks, used as a stack: each (re-entrant) call appends its
    // own span and cuts it off again when done, so switching objects on and off allocates nothing
    // once the stack has grown to the deepest walk.
    std::vector<std::pair<Transform*, ObjectId>> activationStack;
    std::uint64_t nextSequence = 1;
    int liveObjects = 0;
    long long madeObjects = 0;  // GameObject::Create calls so far

    // Instantiate's hold on lifecycle hooks while a template is being built.
    int holdDepth = 0;
    std::vector<GameObject*> held;

    // Scenes.
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    Scene* buildTarget = nullptr;
    Scene* unloadingScene = nullptr;  // the scene whose objects are being destroyed now
    std::vector<SceneDefinition> sceneDefinitions;
    // Loads in the order asked for; the front one is under way. A plain load asked for right behind
    // another plain one that has not begun replaces it (only the last of them would be seen).
    std::deque<std::unique_ptr<PendingLoad>> loadQueue;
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
    void Walk(int list, const char* hook, F&& call);

    void QueueStart(MonoBehaviour* b);
    void RunPendingStarts();

    // Routines.
    std::uint32_t AllocRoutine(Routine::Handle h, MonoBehaviour* owner);
    void ResumeRoutine(std::uint32_t slot);
    void FinishRoutine(std::uint32_t slot);
    // Makes `waiter` wait for `target` to end (both live slots).
    void AddWaiter(std::uint32_t target, std::uint32_t waiter);
    // Takes `waiter` out of the list of the routine it waits for, if any.
    void RemoveWaiter(std::uint32_t waiter);
    // Whether a wait condition holds; false (and the routine stopped) when it ended the routine or threw.
    bool AskCondition(std::uint32_t slot, bool until);
    void StopRoutine(std::uint32_t slot);
    void StopRoutinesOf(MonoBehaviour* owner);
    bool RoutineAlive(std::uint32_t slot, std::uint32_t gen) const {
        return slot < routineSlots.size() && routineSlots[slot].inUse && routineSlots[slot].generation == gen;
    }
    void ResumeWaiters(std::vector<WaitEntry>& list, std::vector<WaitEntry>& scratch);
    void RunInvokes();

    void FlushDestroyQueue(bool all);
    void DestroyObjectNow(Object* o);
    // Destroys the objects of `scene` (of every scene when null) that the teardown of `during` left:
    // ones its hooks made. Each is logged as an error; they never woke, so no hook of theirs runs.
    void DestroyLeftovers(Scene* scene, const std::string& during, const char* what);
    void CompactObjects();
    // Live objects with their ids, so a walk can skip those destroyed by an earlier step of it.
    [[nodiscard]] std::vector<std::pair<GameObject*, ObjectId>> SnapshotObjects() const;

    Scene* NewScene(const std::string& name, int buildIndex);
    void UnloadScene(Scene* s);
    void ActivateScene(Scene* s);
    void ProcessSceneLoad();
    // Runs one build step of a scene under the hook guard.
    static void RunBuildStep(const SceneBuildStep& step, const std::string& scene);
    // Ends Instantiate's hold on the objects made since `mark` and wakes them.
    void ReleaseHeld(std::size_t mark);
};

// The current engine's internals.
EngineState& CurrentImpl();

}  // namespace Platform

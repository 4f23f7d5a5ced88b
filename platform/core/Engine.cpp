// Sections: current engine, frame loop, hook lists and Start, Invoke timers, destruction,
// shutdown and notifications, systems.
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Outside.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace Platform {

// ---- current engine ----

namespace {
// Engines nest through _previous: each new one takes this pointer and its destructor hands it
// back. Step and Shutdown also set it, so it can name an engine other than the newest.
Engine* gCurrent = nullptr;
}

// Precondition: an engine is current. The pointer is dereferenced unchecked, so code that may run
// without one asks HasCurrent first.
Engine& Engine::Current() {
    return *gCurrent;
}
bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}
EngineState& CurrentImpl() {
    return *gCurrent->_impl;
}

Engine::Engine() : _impl(std::make_unique<EngineState>()) {
    _previous = gCurrent;
    gCurrent = this;
    auto& impl = *_impl;
    impl.persistentScene = impl.NewScene("DontDestroyOnLoad", -1);
    // Both scenes made here are marked activated by hand, since no load brings them in.
    impl.persistentScene->_persistent = true;
    impl.persistentScene->_activated = true;
    // A start-up scene so that objects made before any load have somewhere to live.
    impl.activeScene = impl.NewScene("Untitled", -1);
    impl.activeScene->_activated = true;
    for (auto& l : impl.lists) {
        l.items.reserve(1024);
        l.pending.reserve(256);
    }
    impl.frameWaiters.reserve(1024);
    impl.frameScratch.reserve(1024);
    impl.fixedWaiters.reserve(64);
    impl.fixedScratch.reserve(64);
    impl.endOfFrameWaiters.reserve(64);
    impl.endOfFrameScratch.reserve(64);
}

Engine::~Engine() {
    Shutdown();
    // Objects made after the shutdown (by a system's teardown, say) go before the systems they use.
    _impl->DestroyLeftovers(nullptr, "the engine was shut down", "an engine that has shut down");
    // Systems may hold engine resources; they go before the object table.
    _systemsByType.clear();
    // The phase lists and the type map hold raw pointers into ownedSystems, so they are emptied
    // before the systems are freed.
    for (auto& v : _impl->phaseSystems) v.clear();
    _impl->ownedSystems.clear();
    // The test matters when Shutdown ran earlier and another engine has become current since: that
    // one then stays current.
    if (gCurrent == this) gCurrent = _previous;
}

int Engine::liveGameObjectCount() const {
    return _impl->liveObjects;
}
int Engine::runningRoutineCount() const {
    return _impl->runningRoutines;
}
EngineCounters Engine::counters() const {
    const EngineState& impl = *_impl;
    EngineCounters c;
    c.liveObjects = impl.liveObjects;
    c.madeObjects = impl.madeObjects;
    c.objectSlots = static_cast<int>(impl.objects.size());
    c.runningRoutines = impl.runningRoutines;
    c.routineSlots = static_cast<int>(impl.routineSlots.size()) - 1;  // slot 0 is never used
    c.pendingInvokes = static_cast<int>(impl.invokes.size());
    c.pendingDestroys = static_cast<int>(impl.destroyQueue.size());
    c.loadedScenes = static_cast<int>(impl.scenes.size());
    // A behaviour counts once for each list it is on. Holes are still part of items.size(), so
    // they come off: 10 items with 2 holes and 1 pending give 9.
    for (const HookList& list : impl.lists)
        c.hookedBehaviours += static_cast<int>(list.items.size() + list.pending.size()) - list.holes;
    return c;
}

namespace {
// FNV-1a, 64 bits.
struct Digest {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The multiplication wraps modulo 2^64, as FNV expects. Zero bytes of input leave h unchanged.
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
    // Hashes the raw memory of v, so T must hold neither padding nor pointers, which could differ
    // between equal states. It also tells 0.0 from -0.0.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    // The length goes in first, so that "ab" followed by "c" and "a" followed by "bc" feed
    // different bytes.
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Vector(Vector3 v) { Value(v.x), Value(v.y), Value(v.z); }
};
}  // namespace

// The order of the calls is part of the result: adding, dropping or moving one changes every
// digest, and stored ones no longer match.
std::uint64_t Engine::StateChecksum() const {
    const EngineState& impl = *_impl;
    Digest d;
    d.Value(impl.frameCount);
    d.Value(impl.time);
    d.Value(impl.unscaledTime);
    d.Value(impl.fixedTime);
    d.Value(impl.timeScale);
    const Random::State random = Random::state();
    d.Value(random.words);
    for (const GameObject* go : impl.objects) {
        // Holes are skipped without leaving a trace, so the digest does not depend on when
        // CompactObjects last ran.
        if (!go || !Object::IsAlive(go->id())) continue;
        d.Text(go->name);
        d.Text(go->tag);
        d.Value(go->layer());
        d.Value(go->activeSelf());
        const Transform& t = go->transform();
        d.Vector(t.localPosition());
        const Quaternion q = t.localRotation();
        d.Value(q.x), d.Value(q.y), d.Value(q.z), d.Value(q.w);
        d.Vector(t.localScale());
    }
    return d.h;
}

// ---- frame loop ----

void Engine::Step(float frameSeconds) {
    if (_shutDown) return;
    EngineState& impl = *_impl;
    // Hooks reach the engine through the static APIs, so with several engines the one being
    // stepped has to be current. It stays so after the step.
    gCurrent = this;
    // The tape comes before every use of frameSeconds, since it may put another duration in its
    // place.
    if (_tape) frameSeconds = _tape->BeginFrame(frameSeconds);
    // Negative durations become 0, and so does NaN, because std::max returns its first argument
    // when the comparison fails.
    _lastFrameSeconds = std::max(0.0f, frameSeconds);
    // A plain load at the front of the queue that was not requested inside a frame is handled
    // before this frame starts. One with an op, or requested during a frame, waits for the call at
    // the end of the frame.
    if (!impl.loadQueue.empty() && !impl.loadQueue.front()->requestedInFrame && !impl.loadQueue.front()->op)
        impl.ProcessSceneLoad();
    impl.inFrame = true;

    // 1. Input.
    RunSystems(FramePhase::Input);

    // 2. Time.
    float real = std::max(0.0f, frameSeconds);
    // Input systems have already run, so they saw the previous frame's clock. Only realtime takes
    // the uncapped duration: a 0.5 s frame with a cap of 1/3 and timeScale 2 adds 0.5 to realtime,
    // 0.333 to unscaledTime and 0.667 to time.
    impl.realtime += real;
    impl.unscaledDeltaTime = std::min(real, impl.maximumDeltaTime);
    impl.frameDeltaTime = impl.unscaledDeltaTime * impl.timeScale;
    impl.deltaTime = impl.frameDeltaTime;
    impl.time += impl.frameDeltaTime;
    impl.unscaledTime += impl.unscaledDeltaTime;
    ++impl.frameCount;

    // 3. Fixed steps.
    if (impl.timeScale > 0.0f) {
        // What is left below one step carries over. At 60 frames a second and 0.02 s steps, the
        // first frame runs no step and each of the next five runs one, which uses up the
        // accumulator.
        impl.fixedAccumulator += impl.frameDeltaTime;
        // With the defaults 0.3333 / 0.02 = 16.67, so at most 16 steps. The small addition keeps a
        // ratio that rounds to just under a whole number from losing a step; the lower bound of 1
        // lets steps longer than the cap still run.
        int maxSteps = std::max(1, static_cast<int>(impl.maximumDeltaTime / impl.fixedDeltaTime + 1e-4f));
        int steps = 0;
        while (impl.fixedAccumulator + 1e-7 >= impl.fixedDeltaTime && steps < maxSteps) {
            impl.fixedAccumulator -= impl.fixedDeltaTime;
            ++steps;
            impl.inFixedStep = true;
            impl.fixedTime += impl.fixedDeltaTime;
            // Code inside the step reads the fixed step as deltaTime. The frame's own value is put
            // back after each step, ready for Update.
            impl.deltaTime = impl.fixedDeltaTime;
            // The division relies on the timeScale test around the loop.
            impl.fixedUnscaledDeltaTime = impl.fixedDeltaTime / impl.timeScale;
            // Runs in every step, so that a behaviour enabled during one step gets its Start
            // before its FixedUpdate in the next.
            impl.RunPendingStarts();
            impl.Walk(kListFixedUpdate, "FixedUpdate", [](MonoBehaviour* b) { b->FixedUpdate(); });
            RunSystems(FramePhase::Physics);
            impl.ResumeWaiters(impl.fixedWaiters, impl.fixedScratch);
            impl.inFixedStep = false;
            impl.deltaTime = impl.frameDeltaTime;
        }
        // The cap ended the loop with whole steps still owed. They are dropped and the remainder
        // kept, so one slow frame does not burden the next ones. At timeScale 2, a capped frame
        // adds 0.667; 16 steps use 0.32, and of the 0.347 left 0.0067 stays. fixedTime then falls
        // behind time.
        if (steps == maxSteps && impl.fixedAccumulator >= impl.fixedDeltaTime) {
            impl.fixedAccumulator =
                std::fmod(impl.fixedAccumulator, static_cast<double>(impl.fixedDeltaTime));
        }
    }

    // 4. Update.
    impl.RunPendingStarts();
    impl.Walk(kListUpdate, "Update", [](MonoBehaviour* b) { b->Update(); });

    // 5. Tweens.
    RunSystems(FramePhase::Tweens);

    // 6. Routines, timers, agents, animators.
    impl.ResumeWaiters(impl.frameWaiters, impl.frameScratch);
    // Runs after the routines, so a timer set by a routine resumed just now is already looked at
    // in this pass.
    impl.RunInvokes();
    RunSystems(FramePhase::AfterRoutines);

    // 7. LateUpdate.
    impl.RunPendingStarts();
    impl.Walk(kListLateUpdate, "LateUpdate", [](MonoBehaviour* b) { b->LateUpdate(); });
    RunSystems(FramePhase::AfterLateUpdate);

    // 8. Render, then the immediate-mode pass.
    RunSystems(FramePhase::Render);
    impl.Walk(kListOnGUI, "OnGUI", [](MonoBehaviour* b) { b->OnGUI(); });

    // 9. End of frame.
    impl.ResumeWaiters(impl.endOfFrameWaiters, impl.endOfFrameScratch);
    RunSystems(FramePhase::EndOfFrame);
    impl.FlushDestroyQueue(false);
    impl.ProcessSceneLoad();
    // The walks of this frame are over here, so the lists may be closed up; ListCompact does
    // nothing while a walk is under way.
    for (int l = 0; l < 4; ++l) impl.ListCompact(l);
    impl.CompactObjects();
    // RunInvokes goes through the timers by index and so merely marks them; the erasing happens
    // here, where no pass is running. The flag saves the scan in frames that cancelled nothing.
    if (impl.invokesDirty) {
        std::erase_if(impl.invokes,
                      [](const InvokeEntry& e) { return e.cancelled || !Object::IsAlive(e.ownerId); });
        impl.invokesDirty = false;
    }
    impl.inFrame = false;

    // A quit requested by a hook takes effect here, after the whole frame, so the remaining phases
    // still find their objects.
    if (_quitRequested) Shutdown();
}

// Whole frames are run, so the last may overshoot: 1 s in frames of 0.3 s takes 4 steps. The count
// goes by the frameSeconds given, even if a tape replaces it, and it must be above 0 for the time
// to run out.
void Engine::RunFor(float seconds, float frameSeconds) {
    double elapsed = 0.0;
    while (elapsed + 1e-9 < seconds && !_shutDown && !_quitRequested) {
        Step(frameSeconds);
        elapsed += frameSeconds;
    }
}

// ---- hook lists and Start ----

void EngineState::ListAdd(int list, MonoBehaviour* b) {
    // _listIndex holds the slot in items, -1 when not listed, or -2 while in pending.
    HookList& l = lists[list];
    if (b->_listIndex[list] >= 0) return;
    // Inserting into items now would shift slots under the walk's index, and a behaviour could be
    // called twice.
    if (l.walking > 0) {
        // A waiting behaviour has index -2, which passes the test above; the search keeps it from
        // being queued twice.
        if (std::find(l.pending.begin(), l.pending.end(), b) == l.pending.end()) l.pending.push_back(b);
        b->_listIndex[list] = -2;  // pending
        return;
    }
    // Newer than every listed behaviour (holes left by removals do not count): it goes last.
    std::size_t last = l.items.size();
    while (last > 0 && l.items[last - 1] == nullptr) --last;
    // Example: with sequences 3, 7 and a hole, 9 is appended at slot 3, past the hole. 5 takes the
    // path below: the hole is closed, 5 goes to slot 1 and 7 moves to slot 2.
    if (last == 0 || l.items[last - 1]->_sequence < b->_sequence) {
        b->_listIndex[list] = static_cast<int>(l.items.size());
        l.items.push_back(b);
        return;
    }
    // Re-enabled older behaviour: keep creation order. The binary search needs a list without holes.
    ListCompact(list);
    auto it = std::lower_bound(l.items.begin(), l.items.end(), b, [](MonoBehaviour* x, MonoBehaviour* y) {
        return x->_sequence < y->_sequence;
    });
    it = l.items.insert(it, b);
    // Everything from the insertion point on has moved by one. ListRemove trusts these indices,
    // and a stale one would empty another behaviour's slot.
    for (auto i = static_cast<std::size_t>(it - l.items.begin()); i < l.items.size(); ++i)
        if (l.items[i]) l.items[i]->_listIndex[list] = static_cast<int>(i);
}

void EngineState::ListRemove(int list, MonoBehaviour* b) {
    HookList& l = lists[list];
    int idx = b->_listIndex[list];
    if (idx == -1) return;
    if (idx == -2) {
        l.pending.erase(std::remove(l.pending.begin(), l.pending.end(), b), l.pending.end());
    } else {
        // Emptied, not erased: the other indices stay right, and a walk under way simply passes
        // the slot by.
        l.items[static_cast<std::size_t>(idx)] = nullptr;
        ++l.holes;
    }
    b->_listIndex[list] = -1;
}

void EngineState::ListFlushPending(int list) {
    HookList& l = lists[list];
    if (l.pending.empty()) return;
    std::vector<MonoBehaviour*> pend;
    pend.swap(l.pending);
    // In ascending order, newly made behaviours mostly take ListAdd's cheap append instead of the
    // sorted insert.
    std::sort(pend.begin(), pend.end(),
              [](MonoBehaviour* a, MonoBehaviour* b) { return a->_sequence < b->_sequence; });
    for (MonoBehaviour* b : pend) {
        b->_listIndex[list] = -1;
        ListAdd(list, b);
    }
    pend.clear();
    if (l.pending.capacity() < pend.capacity()) l.pending.swap(pend);
}

// Closes the holes in place and keeps the order: A, hole, B becomes A, B with B at index 1. It
// refuses during a walk, whose index would otherwise skip the entries that moved down.
void EngineState::ListCompact(int list) {
    HookList& l = lists[list];
    if (l.walking > 0 || l.holes == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < l.items.size(); ++r) {
        if (MonoBehaviour* b = l.items[r]) {
            b->_listIndex[list] = static_cast<int>(w);
            l.items[w++] = b;
        }
    }
    l.items.resize(w);
    l.holes = 0;
}

// The length is read once. It stays valid because nothing resizes items while walking is above 0:
// additions go to pending, removals leave null and compaction refuses. New code that touches items
// must keep to this.
template <class F>
void EngineState::Walk(int list, const char* hook, F&& call) {
    ListFlushPending(list);
    HookList& l = lists[list];
    ++l.walking;
    const std::size_t n = l.items.size();
    // One guard round the whole walk keeps the walk as tight as without one: a throw is logged and the
    // walk goes on after the behaviour that threw, so it always ends and lowers its mark.
    std::size_t i = 0;
    MonoBehaviour* current = nullptr;
    while (i < n) {
        try {
            for (; i < n; ++i) {
                if (MonoBehaviour* b = l.items[i]) {
                    current = b;
                    call(b);
                }
            }
        } catch (...) {
            detail::LogHookException(hook, current);
            // The throw skipped the loop's own increment; without this one the same behaviour
            // would be called again and again.
            ++i;
        }
    }
    --l.walking;
}

// The id is stored beside the pointer because the behaviour may be destroyed before its turn; the
// id can be tested without touching it.
void EngineState::QueueStart(MonoBehaviour* b) {
    b->_startQueued = true;
    startQueue.emplace_back(b, b->id());
}

void EngineState::RunPendingStarts() {
    // Starts may create objects whose Starts join the queue; run until it is empty.
    std::size_t i = 0;
    while (i < startQueue.size()) {
        // Named, not a structured binding: the lambda below captures it (clang 14 cannot capture one).
        MonoBehaviour* b = startQueue[i].first;
        // Both values are copied out before the call, since a Start that queues others can move
        // the vector's storage.
        const ObjectId id = startQueue[i++].second;
        if (!Object::IsAlive(id)) continue;
        // Cleared before the active test, so that a behaviour disabled by now can be queued afresh
        // when it is enabled.
        b->_startQueued = false;
        if (b->_started || !b->isActiveAndEnabled()) continue;  // queued again when enabled
        // Set before the call: a Start that throws counts as done and is not tried again.
        b->_started = true;
        CallHook("Start", b, [b] { b->Start(); });
    }
    startQueue.clear();
}

// ---- Invoke timers ----

void EngineState::RunInvokes() {
    // Index loop over the timers set before this pass: an invoked function may add timers, which are
    // first looked at in the next frame (so a call that sets itself again with no delay cannot spin).
    const std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        InvokeEntry& e = invokes[i];
        if (e.cancelled) continue;
        if (!Object::IsAlive(e.ownerId)) {
            // Marked, not erased, because the loop and the catch below rely on the indices staying
            // put.
            e.cancelled = true;
            invokesDirty = true;
            continue;
        }
        if (time + kTimeTolerance < e.nextTime) continue;
        // The vector may grow while a call runs: the call and what names it are taken out first.
        std::function<void()> fn;
        if (e.repeatRate < 0.0f) {
            // A single-shot timer is marked as spent before its function runs, so the function can
            // be moved out; a repeating one needs a copy for its next call.
            e.cancelled = true;
            invokesDirty = true;
            fn = std::move(e.fn);
        } else {
            // Counts on from the due time, not from now, so the rate does not drift. A late timer
            // catches up by one call a frame: due at 1.0 with rate 0.1 in a frame at 1.35, it
            // fires once and is due again at 1.1. Rate 0 fires every frame.
            e.nextTime += e.repeatRate > 0.0f ? e.repeatRate : 0.0;
            fn = e.fn;
        }
        MonoBehaviour* owner = e.owner;
        const ObjectId ownerId = e.ownerId;
        try {
            fn();
        } catch (...) {
            detail::LogHookException("Invoke \"" + invokes[i].name + "\"", owner, ownerId);
        }
    }
}

// ---- destruction ----

void EngineState::DestroyObjectNow(Object* o) {
    // The _destroying test ends the recursion when a teardown asks for the same object again. The
    // object's id is read here, so a caller with a possibly stale pointer tests its stored id
    // first, as FlushDestroyQueue does.
    if (!o || !Object::IsAlive(o->id()) || o->_destroying) return;
    if (dynamic_cast<Asset*>(o)) {
        Debug::LogError("Destroying assets is not permitted to avoid data loss.");
        return;
    }
    o->DestroyNow();
}

void EngineState::FlushDestroyQueue(bool all) {
    if (destroyQueue.empty()) return;
    // Swapping leaves destroyQueue empty, so entries added by the teardowns below do not disturb
    // the loop and wait for the next flush. Entries not yet due are put back, unless all is set.
    destroyScratch.swap(destroyQueue);
    for (const DestroyEntry& e : destroyScratch) {
        if (!Object::IsAlive(e.id)) continue;
        if (!all && e.time > time + kTimeTolerance) {
            destroyQueue.push_back(e);
            continue;
        }
        DestroyObjectNow(e.object);
    }
    destroyScratch.clear();
}

void EngineState::DestroyLeftovers(Scene* scene, const std::string& during, const char* what) {
    // Leftovers never woke, so destroying them runs no hook and makes nothing new: one pass ends it.
    for (auto [go, id] : SnapshotObjects()) {
        // The id comes first: an earlier teardown in this loop may have freed go. Children are
        // passed over, as they go with their root.
        if (!Object::IsAlive(id) || go->transform().parent()) continue;
        if (scene && go->scene() != scene) continue;
        Debug::LogError("'" + go->name + "' was made while " + during + " and goes with it: " + what +
                        " leaves no object behind.");
        DestroyObjectNow(go);
    }
}

void EngineState::CompactObjects() {
    // Waits for at least 64 holes that make up a quarter of the list, so the full pass stays rare:
    // 64 holes in 256 slots are swept, 64 in 300 are not.
    if (objectHoles < 64 || objectHoles * 4 < static_cast<int>(objects.size())) return;
    std::erase(objects, nullptr);
    objectHoles = 0;
}

// ---- shutdown and notifications ----

std::vector<std::pair<GameObject*, ObjectId>> EngineState::SnapshotObjects() const {
    // A copy, because hooks may create or destroy objects while a caller walks it. Callers must
    // test the id before using the pointer; objects made later are not in it.
    std::vector<std::pair<GameObject*, ObjectId>> out;
    out.reserve(objects.size());
    for (GameObject* go : objects)
        if (go && !go->IsBeingDestroyed()) out.emplace_back(go, go->id());
    return out;
}

// The order matters: quit hooks run while systems and objects are intact, then systems are told,
// then objects go. The systems themselves live on until the destructor.
void Engine::Shutdown() {
    if (_shutDown) return;
    gCurrent = this;
    EngineState& impl = *_impl;
    NotifyActiveBehaviours("OnApplicationQuit", [](MonoBehaviour& mb) { mb.OnApplicationQuit(); });
    for (auto& s : impl.ownedSystems) s->OnShutdown();
    impl.loadQueue.clear();
    // From here on no scene wakes anything: what the teardown hooks make stays asleep and goes too.
    for (auto& s : impl.scenes) s->_unloading = true;
    // Roots first: each takes its children with it.
    for (auto [go, id] : impl.SnapshotObjects()) {
        if (Object::IsAlive(id) && !go->transform().parent()) impl.DestroyObjectNow(go);
    }
    impl.DestroyLeftovers(nullptr, "the engine was shutting down", "an engine that shuts down");
    // Emptied after the teardown, so that whatever its hooks queued is dropped too.
    impl.destroyQueue.clear();
    impl.invokes.clear();
    _shutDown = true;
}

// Just sets a flag, which Step acts on at the end of its frame; requested between frames, a direct
// Step still runs one full frame first. A tape that answers false suppresses the request.
void Engine::RequestQuit() {
    if (_quitRequested) return;
    if (_tape && !_tape->Notify(Notification::Quit, true)) return;
    _quitRequested = true;
}

template <class F>
void Engine::NotifyActiveBehaviours(const char* hook, F&& notify) {
    for (auto [go, id] : _impl->SnapshotObjects()) {
        if (!Object::IsAlive(id) || !go->activeInHierarchy()) continue;
        // By index with the size read each time, since a hook may add components and move the
        // storage.
        for (std::size_t i = 0; i < go->components().size(); ++i) {
            if (auto* mb = dynamic_cast<MonoBehaviour*>(go->components()[i].get()))
                CallHook(hook, mb, [&notify, mb] { notify(*mb); });
            // The hook may have destroyed the object, and the loop condition would then read its
            // freed component list.
            if (!Object::IsAlive(id)) break;
        }
    }
}

// Records and notifies; Step does not look at _paused. Repeating the current value does nothing.
// The field changes before the hooks run, so they read the new state.
void Engine::SetPaused(bool paused) {
    if (_paused == paused) return;
    if (_tape && !_tape->Notify(Notification::Pause, paused)) return;
    _paused = paused;
    NotifyActiveBehaviours("OnApplicationPause",
                           [paused](MonoBehaviour& mb) { mb.OnApplicationPause(paused); });
}

// Works like SetPaused. _focused starts as true, so a first call with true notifies nobody.
void Engine::SetFocused(bool focused) {
    if (_focused == focused) return;
    if (_tape && !_tape->Notify(Notification::Focus, focused)) return;
    _focused = focused;
    NotifyActiveBehaviours("OnApplicationFocus",
                           [focused](MonoBehaviour& mb) { mb.OnApplicationFocus(focused); });
}

// ---- systems ----

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> s, unsigned phases, int order) {
    EngineSystem* raw = s.get();
    _impl->ownedSystems.push_back(std::move(s));
    _systemsByType[type] = raw;
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        // Bit p stands for phase p: PhaseBit(Input) | PhaseBit(Render) is 1 | 32 = 33 and enters
        // the system in lists 0 and 5.
        if (!(phases & (1u << p))) continue;
        auto& v = _impl->phaseSystems[p];
        v.emplace_back(order, raw);
        // Lower orders run first; the stable sort keeps systems of equal order in the order they
        // were added.
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
}

void Engine::RunSystems(FramePhase phase) {
    auto& v = _impl->phaseSystems[static_cast<int>(phase)];
    // By index, because RunPhase may make another system on first use, which can move this
    // vector's storage.
    for (std::size_t i = 0; i < v.size(); ++i) v[i].second->RunPhase(phase);
}

}  // namespace Platform

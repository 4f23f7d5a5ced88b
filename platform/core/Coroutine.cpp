// Routine scheduler: slots with generations, wait lists per frame point, child routines.
#include "platform/core/Coroutine.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/HookGuard.h"
#include "platform/core/MonoBehaviour.h"

namespace Platform {

void Routine::promise_type::unhandled_exception() {
    // Called inside the routine's own catch: the routine ends, its owner is named.
    MonoBehaviour* owner = nullptr;
    if (Engine::HasCurrent() && slot != 0) owner = CurrentImpl().routineSlots[slot].owner;
    detail::LogHookException("a routine", owner, owner ? owner->id() : ObjectId{});
}

bool Coroutine::IsRunning() const {
    return Engine::HasCurrent() && CurrentImpl().RoutineAlive(slot, generation);
}

bool Routine::ChildAwaiter::await_ready() {
    return !child;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& impl = CurrentImpl();
    const std::uint32_t parentSlot = parent.promise().slot;
    RoutineSlot& ps = impl.routineSlots[parentSlot];
    if (ps.stopRequested || !ps.owner) {
        // The parent is being stopped: the child never starts.
        child.destroy();
        child = {};
        return true;
    }
    const std::uint32_t slot = impl.AllocRoutine(child, ps.owner);
    child = {};
    const std::uint32_t childGeneration = impl.routineSlots[slot].generation;
    RoutineSlot& ps2 = impl.routineSlots[parentSlot];  // the table may have grown
    ps2.childSlot = slot;
    ps2.childGeneration = childGeneration;
    impl.AddWaiter(slot, parentSlot);
    auto& pp = parent.promise();
    pp.wait = WaitKind::Child;
    pp.waitFrame = impl.frameCount;
    // The child runs now. The parent is on the stack, so the child's end cannot resume it: if the child
    // ended without waiting, the parent goes on from here (unless it is being stopped meanwhile).
    impl.ResumeRoutine(slot);
    if (impl.RoutineAlive(slot, childGeneration)) return true;
    if (impl.routineSlots[parentSlot].stopRequested) return true;
    pp.wait = WaitKind::None;
    return false;
}

namespace detail {

void SuspendOn(Routine::Handle h, WaitKind kind, double seconds) {
    auto& impl = CurrentImpl();
    auto& p = h.promise();
    p.wait = kind;
    p.waitFrame = impl.frameCount;
    WaitEntry e{p.slot, impl.routineSlots[p.slot].generation};
    switch (kind) {
        case WaitKind::Seconds:
            p.wakeTime = impl.time + seconds;
            impl.frameWaiters.push_back(e);
            break;
        case WaitKind::SecondsRealtime:
            p.wakeTime = impl.unscaledTime + seconds;
            impl.frameWaiters.push_back(e);
            break;
        case WaitKind::FixedUpdate:
            impl.fixedWaiters.push_back(e);
            break;
        case WaitKind::EndOfFrame:
            impl.endOfFrameWaiters.push_back(e);
            break;
        default:
            impl.frameWaiters.push_back(e);
            break;
    }
}

void SuspendOnPredicate(Routine::Handle h, WaitKind kind, bool (*pred)(const void*), const void* obj) {
    auto& p = h.promise();
    p.predicate = pred;
    p.predicateObject = obj;
    SuspendOn(h, kind, 0.0);
}

bool SuspendOnRoutine(Routine::Handle h, Coroutine target) {
    auto& impl = CurrentImpl();
    auto& p = h.promise();
    if (!impl.RoutineAlive(target.slot, target.generation)) return false;  // it has ended: go on
    if (target.slot == p.slot) {
        Debug::LogError("A routine cannot wait for itself to end; it goes on at once.",
                        impl.routineSlots[p.slot].owner);
        return false;
    }
    p.wait = WaitKind::Child;
    p.waitFrame = impl.frameCount;
    impl.AddWaiter(target.slot, p.slot);
    return true;
}

}  // namespace detail

// ---- scheduler (EngineState) ----

std::uint32_t EngineState::AllocRoutine(Routine::Handle h, MonoBehaviour* owner) {
    std::uint32_t slot = freeRoutineSlot;
    if (slot != 0) {
        freeRoutineSlot = routineSlots[slot].nextFree;
    } else {
        slot = static_cast<std::uint32_t>(routineSlots.size());
        routineSlots.emplace_back();
    }
    RoutineSlot& s = routineSlots[slot];
    s.handle = h;
    s.owner = owner;
    s.firstWaiter = 0;
    s.nextWaiter = 0;
    s.awaitedSlot = 0;
    s.awaitedGeneration = 0;
    s.childSlot = 0;
    s.childGeneration = 0;
    s.running = false;
    s.stopRequested = false;
    s.inUse = true;
    h.promise().slot = slot;
    if (owner) owner->_routines.push_back(slot);
    ++runningRoutines;
    return slot;
}

void EngineState::AddWaiter(std::uint32_t target, std::uint32_t waiter) {
    RemoveWaiter(waiter);
    RoutineSlot& ws = routineSlots[waiter];
    ws.awaitedSlot = target;
    ws.awaitedGeneration = routineSlots[target].generation;
    ws.nextWaiter = 0;
    // At the end of the list: waiters resume in the order they began to wait.
    std::uint32_t* link = &routineSlots[target].firstWaiter;
    while (*link) link = &routineSlots[*link].nextWaiter;
    *link = waiter;
}

void EngineState::RemoveWaiter(std::uint32_t waiter) {
    RoutineSlot& ws = routineSlots[waiter];
    const std::uint32_t target = ws.awaitedSlot;
    if (target == 0) return;
    if (routineSlots[target].generation == ws.awaitedGeneration) {
        for (std::uint32_t* link = &routineSlots[target].firstWaiter; *link;
             link = &routineSlots[*link].nextWaiter) {
            if (*link == waiter) {
                *link = ws.nextWaiter;
                break;
            }
        }
    }
    ws.awaitedSlot = 0;
    ws.awaitedGeneration = 0;
    ws.nextWaiter = 0;
}

void EngineState::ResumeRoutine(std::uint32_t slot) {
    RoutineSlot* s = &routineSlots[slot];
    Routine::Handle h = s->handle;
    h.promise().wait = WaitKind::None;
    s->running = true;
    h.resume();
    s = &routineSlots[slot];  // the slot table may have grown
    s->running = false;
    if (h.done() || s->stopRequested) FinishRoutine(slot);
}

void EngineState::FinishRoutine(std::uint32_t slot) {
    RoutineSlot& s = routineSlots[slot];
    if (!s.inUse) return;
    if (s.running) {
        // It is on the stack: end it once it suspends.
        s.stopRequested = true;
        return;
    }
    Routine::Handle h = s.handle;
    MonoBehaviour* owner = s.owner;
    RemoveWaiter(slot);  // it no longer waits for anything
    s.inUse = false;     // from here it reads as ended (IsRunning, RoutineAlive)
    s.handle = {};
    --runningRoutines;
    if (owner) {
        auto& owned = owner->_routines;
        auto it = std::find(owned.begin(), owned.end(), slot);
        if (it != owned.end()) {
            *it = owned.back();
            owned.pop_back();
        }
    }
    const std::uint32_t childSlot = s.childSlot;
    const std::uint32_t childGen = s.childGeneration;
    h.destroy();
    // A child this one started with `co_await Child()` ends with it.
    if (childSlot && RoutineAlive(childSlot, childGen)) StopRoutine(childSlot);

    // Those waiting for it go on, however it ended. The slot keeps its generation (and stays off the
    // free list) until they have, so its list stays valid while they run and unlink themselves.
    while (const std::uint32_t w = routineSlots[slot].firstWaiter) {
        RoutineSlot& ws = routineSlots[w];
        routineSlots[slot].firstWaiter = ws.nextWaiter;
        ws.nextWaiter = 0;
        ws.awaitedSlot = 0;
        ws.awaitedGeneration = 0;
        // On the stack (a parent whose child ended at once goes on by itself), or ending: not resumed.
        if (ws.running || ws.stopRequested || !ws.inUse) continue;
        if (ws.handle.promise().wait == WaitKind::Child) ResumeRoutine(w);
    }
    RoutineSlot& freed = routineSlots[slot];
    ++freed.generation;
    freed.nextFree = freeRoutineSlot;
    freeRoutineSlot = slot;
}

void EngineState::StopRoutine(std::uint32_t slot) {
    RoutineSlot& s = routineSlots[slot];
    if (!s.inUse) return;
    s.stopRequested = true;
    if (!s.running) FinishRoutine(slot);
}

void EngineState::StopRoutinesOf(MonoBehaviour* owner) {
    // FinishRoutine edits the owner's list: stop from a copy. All are marked first, so that one ending
    // never resumes another of them that waits for it.
    if (owner->_routines.empty()) return;
    std::vector<std::uint32_t> slots;
    slots.swap(owner->_routines);
    for (std::uint32_t slot : slots) {
        // A routine that is running now ends once it suspends, possibly after its owner is gone.
        routineSlots[slot].owner = nullptr;
        routineSlots[slot].stopRequested = true;
    }
    for (std::uint32_t slot : slots) {
        // A slot already ended (a child of an earlier one) and taken by a new routine is not marked.
        if (routineSlots[slot].stopRequested && !routineSlots[slot].owner) StopRoutine(slot);
    }
    slots.clear();
    if (owner->_routines.empty()) owner->_routines.swap(slots);  // keep the owner's capacity
}

bool EngineState::AskCondition(std::uint32_t slot, bool until) {
    RoutineSlot* s = &routineSlots[slot];
    auto& p = s->handle.promise();
    MonoBehaviour* owner = s->owner;
    const ObjectId ownerId = owner ? owner->id() : ObjectId{};
    // Marked as on the stack: a condition that stops its own routine (or deactivates or destroys the
    // owner) only asks for the stop, and the frame holding the condition stays until it returns.
    s->running = true;
    bool holds = false;
    bool threw = false;
    try {
        holds = p.predicate(p.predicateObject);
    } catch (...) {
        detail::LogHookException("the condition of a routine", owner, ownerId);
        threw = true;
    }
    s = &routineSlots[slot];  // the condition may have started routines
    s->running = false;
    if (threw) s->stopRequested = true;
    if (s->stopRequested) {
        FinishRoutine(slot);
        return false;
    }
    return until ? holds : !holds;
}

void EngineState::ResumeWaiters(std::vector<WaitEntry>& list, std::vector<WaitEntry>& scratch) {
    if (list.empty()) return;
    scratch.swap(list);  // waits begun while resuming go to `list` and wait for the next round
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        WaitEntry e = scratch[i];
        if (!RoutineAlive(e.slot, e.generation)) continue;
        RoutineSlot& s = routineSlots[e.slot];
        if (s.running) continue;
        auto& p = s.handle.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame:
                ready = frameCount > p.waitFrame;
                break;
            case WaitKind::Seconds:
                ready = frameCount > p.waitFrame && time + kTimeTolerance >= p.wakeTime;
                break;
            case WaitKind::SecondsRealtime:
                ready = frameCount > p.waitFrame && unscaledTime + kTimeTolerance >= p.wakeTime;
                break;
            case WaitKind::Until:
            case WaitKind::While:
                if (frameCount <= p.waitFrame) break;
                ready = AskCondition(e.slot, p.wait == WaitKind::Until);
                if (!RoutineAlive(e.slot, e.generation)) continue;  // the condition ended it
                break;
            case WaitKind::FixedUpdate:
            case WaitKind::EndOfFrame:
                ready = true;
                break;
            default:
                continue;  // no longer waiting here
        }
        if (ready) {
            ResumeRoutine(e.slot);
        } else {
            list.push_back(e);
        }
    }
    scratch.clear();
}

}  // namespace Platform

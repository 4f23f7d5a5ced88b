// Routine scheduler: slots with generations, wait lists per frame point, child routines.
#include "platform/core/Coroutine.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/MonoBehaviour.h"

namespace Platform {

void Routine::promise_type::unhandled_exception() {
    Debug::LogError("A routine ended with an unhandled exception");
}

bool Coroutine::IsRunning() const {
    return Engine::HasCurrent() && CurrentImpl().RoutineAlive(slot, generation);
}

bool Routine::ChildAwaiter::await_ready() {
    return !child;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& impl = CurrentImpl();
    std::uint32_t parentSlot = parent.promise().slot;
    RoutineSlot& ps = impl.routineSlots[parentSlot];
    if (ps.stopRequested || !ps.owner) {
        // The parent is being stopped: the child never starts.
        child.destroy();
        child = {};
        return true;
    }
    std::uint32_t slot = impl.AllocRoutine(child, ps.owner);
    child = {};
    RoutineSlot& cs = impl.routineSlots[slot];
    const std::uint32_t childGeneration = cs.generation;
    cs.parentSlot = parentSlot;
    cs.parentGeneration = impl.routineSlots[parentSlot].generation;
    RoutineSlot& ps2 = impl.routineSlots[parentSlot];
    ps2.childSlot = slot;
    ps2.childGeneration = childGeneration;
    auto& pp = parent.promise();
    pp.wait = WaitKind::Child;
    pp.waitFrame = impl.frameCount;
    // The child runs now. The parent is on the stack, so FinishRoutine cannot resume it: if the child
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

void SuspendOnRoutine(Routine::Handle h, Coroutine target) {
    auto& impl = CurrentImpl();
    auto& p = h.promise();
    p.wait = WaitKind::Child;
    p.waitFrame = impl.frameCount;
    RoutineSlot& ts = impl.routineSlots[target.slot];
    ts.parentSlot = p.slot;
    ts.parentGeneration = impl.routineSlots[p.slot].generation;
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
    s.parentSlot = 0;
    s.parentGeneration = 0;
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
    bool completed = h.done() && !s.stopRequested;
    MonoBehaviour* owner = s.owner;
    std::uint32_t parentSlot = s.parentSlot;
    std::uint32_t parentGen = s.parentGeneration;

    s.inUse = false;
    s.handle = {};
    ++s.generation;
    s.nextFree = freeRoutineSlot;
    freeRoutineSlot = slot;
    --runningRoutines;
    if (owner) {
        auto& owned = owner->_routines;
        auto it = std::find(owned.begin(), owned.end(), slot);
        if (it != owned.end()) {
            *it = owned.back();
            owned.pop_back();
        }
    }
    std::uint32_t childSlot = s.childSlot;
    std::uint32_t childGen = s.childGeneration;
    h.destroy();
    // A child this one started with `co_await Child()` ends with it.
    if (childSlot && RoutineAlive(childSlot, childGen)) StopRoutine(childSlot);

    if (completed && parentSlot && RoutineAlive(parentSlot, parentGen)) {
        RoutineSlot& ps = routineSlots[parentSlot];
        if (ps.handle.promise().wait == WaitKind::Child && !ps.running) ResumeRoutine(parentSlot);
    }
}

void EngineState::StopRoutine(std::uint32_t slot) {
    RoutineSlot& s = routineSlots[slot];
    if (!s.inUse) return;
    s.stopRequested = true;
    if (!s.running) FinishRoutine(slot);
}

void EngineState::StopRoutinesOf(MonoBehaviour* owner) {
    // FinishRoutine edits the owner's list: stop from a copy.
    if (owner->_routines.empty()) return;
    std::vector<std::uint32_t> slots;
    slots.swap(owner->_routines);
    // A routine that is running now ends once it suspends, possibly after its owner is gone.
    for (std::uint32_t slot : slots) routineSlots[slot].owner = nullptr;
    for (std::uint32_t slot : slots) StopRoutine(slot);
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
                ready = frameCount > p.waitFrame && p.predicate(p.predicateObject);
                break;
            case WaitKind::While:
                ready = frameCount > p.waitFrame && !p.predicate(p.predicateObject);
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

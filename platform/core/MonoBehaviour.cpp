/*
 * Ties a behaviour to the current engine's hook lists, start queue, routine slots and timers.
 * Enabling or disabling it only changes its place in the hook lists and may queue Start, while
 * timers stay as they are. Timers are appended to one list shared by all behaviours, so each query
 * or cancel scans that list for its own entries. Destruction ends routines and timers before the
 * base class teardown.
 */
#include "platform/core/MonoBehaviour.h"

#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"

namespace Platform {

MonoBehaviour::MonoBehaviour() {
    _isMonoBehaviour = true;
}
MonoBehaviour::~MonoBehaviour() = default;

void MonoBehaviour::OnEnabledStateChanged(bool on) {
    auto& impl = CurrentImpl();
    static constexpr unsigned kBits[4] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate, kHookOnGUI};
    // The index into kBits is also the list number given to the engine, so both orders must agree.
    for (int l = 0; l < 4; ++l) {
        if (!(_hooks & kBits[l])) continue;
        if (on) {
            impl.ListAdd(l, this);
        } else {
            impl.ListRemove(l, this);
        }
    }
    // The two flags keep Start from being queued twice when the behaviour is toggled before or
    // after it has run.
    if (on && !_started && !_startQueued) impl.QueueStart(this);
}

void MonoBehaviour::DestroyNow() {
    auto& impl = CurrentImpl();
    impl.StopRoutinesOf(this);
    CancelInvoke();
    Component::DestroyNow();
}

// ---- routines ----

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroying) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                            (_gameObject ? _gameObject->name : std::string()) + "' is inactive!",
                        this);
        return {};
    }
    auto& impl = CurrentImpl();
    std::uint32_t slot = impl.AllocRoutine(routine.Release(), this);
    // The handle is built before the first resume, because the routine can run to its end inside
    // that call.
    Coroutine c{slot, impl.routineSlots[slot].generation};
    impl.ResumeRoutine(slot);
    return c;
}

void MonoBehaviour::StopCoroutine(Coroutine c) {
    auto& impl = CurrentImpl();
    if (!impl.RoutineAlive(c.slot, c.generation)) return;
    if (impl.routineSlots[c.slot].owner != this) return;
    impl.StopRoutine(c.slot);
}

void MonoBehaviour::StopAllCoroutines() {
    CurrentImpl().StopRoutinesOf(this);
}

// ---- call-by-name timers ----

void MonoBehaviour::Invoke(const std::string& methodName, std::function<void()> fn, float time) {
    auto& impl = CurrentImpl();
    // The due time is absolute: at time 10, a delay of 2.5 gives 12.5. The -1 marks a call that
    // does not repeat.
    impl.invokes.push_back({this, id(), methodName, std::move(fn), impl.time + time, -1.0f});
}

void MonoBehaviour::InvokeRepeating(const std::string& methodName, std::function<void()> fn, float time,
                                    float repeatRate) {
    // Negative rates are refused too, so a caller's -1 cannot pass for the no-repeat mark.
    if (repeatRate <= 0.00001f && repeatRate != 0.0f) {
        Debug::LogError("Invoke repeat rate has to be larger than 0.00001F");
        return;
    }
    auto& impl = CurrentImpl();
    // A rate of 0 means no repeat, as Invoke.
    impl.invokes.push_back(
        {this, id(), methodName, std::move(fn), impl.time + time, repeatRate == 0.0f ? -1.0f : repeatRate});
}

void MonoBehaviour::CancelInvoke() {
    if (!Engine::HasCurrent()) return;
    // Entries are flagged, not erased, so the list keeps its size here.
    for (auto& e : CurrentImpl().invokes)
        if (e.owner == this && e.ownerId == id()) e.cancelled = true;
    CurrentImpl().invokesDirty = true;
}

void MonoBehaviour::CancelInvoke(const std::string& methodName) {
    for (auto& e : CurrentImpl().invokes)
        if (e.owner == this && e.ownerId == id() && e.name == methodName) e.cancelled = true;
    CurrentImpl().invokesDirty = true;
}

bool MonoBehaviour::IsInvoking() const {
    // Cancelled entries can still be in the list and must not count.
    for (const auto& e : CurrentImpl().invokes)
        if (e.owner == this && e.ownerId == id() && !e.cancelled) return true;
    return false;
}

bool MonoBehaviour::IsInvoking(const std::string& methodName) const {
    for (const auto& e : CurrentImpl().invokes)
        if (e.owner == this && e.ownerId == id() && !e.cancelled && e.name == methodName) return true;
    return false;
}

}  // namespace Platform

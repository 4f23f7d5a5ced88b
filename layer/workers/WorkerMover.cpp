/*
 * Runs the shuttle as a loop between two methods: Resume enables the component and starts a walk,
 * then Update notices the arrival, schedules the next Resume and disables the component again. The
 * enabled flag thus means walking and, inverted, permission to trade.
 */
#include "layer/workers/WorkerMover.h"

#include "layer/actors/HumanoidAnimationManager.h"
#include "platform/core/Vector2.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Workers {

void WorkerMover::Initialize(Platform::Vector3 loadPoint, Platform::Vector3 unloadPoint, float loadTime,
                             float unloadTime) {
    _loadPoint = loadPoint;
    _unloadPoint = unloadPoint;
    _loadTime = loadTime;
    _unloadTime = unloadTime;
    _isCurrentDestinationLoad = true;
    Resume();
}

void WorkerMover::Resume() {
    SetEnabled(true);
    if (Platform::NavMeshAgent* agent = _navMeshAgent.get())
        (void)agent->SetDestination(_isCurrentDestinationLoad ? _loadPoint : _unloadPoint);
    if (auto* anim = _humanoidAnimationManager.get()) anim->PlayMove(Platform::Vector2(1.0f, 1.0f));
}

void WorkerMover::Pause() {
    if (Platform::NavMeshAgent* agent = _navMeshAgent.get()) agent->ResetPath();
    if (auto* anim = _humanoidAnimationManager.get()) anim->PlayMove(0.0f);
    SetEnabled(false);
}

void WorkerMover::Update() {
    const Platform::NavMeshAgent* agent = _navMeshAgent.get();
    // The negated less-than also treats a NaN distance as not arrived.
    if (!agent || !(agent->remainingDistance() < kArrivalDistance)) return;
    const float wait = _isCurrentDestinationLoad ? _loadTime : _unloadTime;
    // Scaled time (false: the time scale applies), and the worker is the call's target, so the call
    // ends unrun with the worker (W6).
    Platform::Ref<WorkerMover> self(this);
    Platform::Tweens::DelayedCall(
        wait,
        [self] {
            if (WorkerMover* w = self.get()) w->Resume();
        },
        false)
        .SetTarget(this);
    // Flipped only after the wait was chosen, so the stand time belongs to the point just reached
    // while the scheduled Resume heads for the other one. Arriving at the load point waits
    // _loadTime, then walks to the unload point.
    _isCurrentDestinationLoad = !_isCurrentDestinationLoad;
    if (auto* anim = _humanoidAnimationManager.get()) anim->PlayMove(0.0f);
    SetEnabled(false);
}

void WorkerMover::OnDestroy() {
    Platform::Tweens::Kill(*this);
}

}  // namespace Corvane::TillrunEngine::Workers

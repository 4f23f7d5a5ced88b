/*
 * Turns a template into a running worker: it instantiates the template, finds the mover,
 * initialises it and only then lists it, so a listed worker already has its route. Hiring,
 * pausing, resuming and reading the list each prune the handles of destroyed workers first.
 */
#include "layer/workers/WorkerManager.h"

#include "layer/workers/WorkerMover.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"

namespace Corvane::TillrunEngine::Workers {

WorkerMover* WorkerManager::AssignEmployee(Platform::Vector3 loadPoint, Platform::Vector3 unloadPoint,
                                           float loadTime, float unloadTime,
                                           Platform::Vector3 instantiatingPoint) {
    DropDestroyed();
    Platform::GameObject* go = workerMoverTemplate && workerMoverTemplate->HasBuild()
                                   ? Platform::Instantiate(*workerMoverTemplate, instantiatingPoint,
                                                           Platform::Quaternion::identity())
                                   : nullptr;
    WorkerMover* worker = go ? go->GetComponent<WorkerMover>() : nullptr;
    if (!worker) {
        Platform::Debug::LogError("WorkerManager " + name + ": the worker template makes no WorkerMover",
                                  this);
        // An object without a WorkerMover is in no list and has no route, so it would stay in the
        // scene with nothing to control it.
        if (go) Platform::Object::Destroy(go);
        return nullptr;
    }
    worker->Initialize(loadPoint, unloadPoint, loadTime, unloadTime);
    _activeEmployees.emplace_back(worker);
    return worker;
}

void WorkerManager::PauseAll() {
    DropDestroyed();
    for (const auto& ref : _activeEmployees)
        if (WorkerMover* w = ref.get()) w->Pause();
}

void WorkerManager::ResumeAll() {
    DropDestroyed();
    for (const auto& ref : _activeEmployees)
        if (WorkerMover* w = ref.get()) w->Resume();
}

// Returns the member itself, not a copy: a later hire or prune changes what the caller sees and
// can invalidate its iterators.
const std::vector<Platform::Ref<WorkerMover>>& WorkerManager::ActiveEmployees() {
    DropDestroyed();
    return _activeEmployees;
}

void WorkerManager::DropDestroyed() {
    std::erase_if(_activeEmployees, [](const Platform::Ref<WorkerMover>& w) { return !w; });
}

}  // namespace Corvane::TillrunEngine::Workers

/*
 * Hires a worker for the authored route by passing its points and stand times to the manager,
 * using this object's own position when no instantiating point is set.
 */
#include "layer/workers/WorkerAssigner.h"

#include "layer/workers/WorkerManager.h"
#include "platform/core/Transform.h"

namespace Corvane::TillrunEngine::Workers {

WorkerMover* WorkerAssigner::Assign() {
    WorkerManager* manager = _workerManager.get();
    if (!manager) return nullptr;
    const Platform::Transform* point = _instantiatingPoint.get();
    return manager->AssignEmployee(_loadPoint, _unloadTarget, _loadTime, _unloadTime,
                                   point ? point->position() : transform().position());
}

}  // namespace Corvane::TillrunEngine::Workers

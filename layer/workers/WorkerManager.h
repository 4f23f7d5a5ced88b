#pragma once
// WorkerManager: the data asset that hires workers from a template and keeps the list of every worker
// it hired, so that they can be paused and resumed together.
//
// Rules:
//   M1. AssignEmployee creates a worker from the template at the instantiating point with no rotation,
//       initialises it (it walks to the load point first) and appends it to the list.
//   M2. The asset outlives scenes; its workers die with theirs. The list holds weak handles, so a
//       destroyed worker reads as gone: every walk of the list (hiring, PauseAll, ResumeAll) first
//       drops the destroyed ones, and PauseAll / ResumeAll reach only live workers, in hiring order.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Prefab;
}

namespace Corvane::TillrunEngine::Workers {

class WorkerMover;

class WorkerManager : public Platform::Asset {
  public:
    // Authored: the worker template, whose root carries a WorkerMover (an asset: lives for the run).
    Platform::Prefab* workerMoverTemplate = nullptr;

    // Hires and starts one worker (M1). Returns it, or null when the template makes no worker (an
    // authoring fault, logged).
    WorkerMover* AssignEmployee(Platform::Vector3 loadPoint, Platform::Vector3 unloadPoint, float loadTime,
                                float unloadTime, Platform::Vector3 instantiatingPoint);
    void PauseAll();
    void ResumeAll();

    // The live workers, in hiring order (M2).
    [[nodiscard]] const std::vector<Platform::Ref<WorkerMover>>& ActiveEmployees();

    // Becoming active: an empty list.
    void OnEnable() override { _activeEmployees.clear(); }

  private:
    void DropDestroyed();

    std::vector<Platform::Ref<WorkerMover>> _activeEmployees;
};

}  // namespace Corvane::TillrunEngine::Workers

#pragma once
// WorkerAssigner: one route in the scene (a load point, an unload point and a stand time at each) that
// hires a worker for itself through its manager when Assign is called. Nothing in the layer calls
// Assign: content wires it to an event such as an unlock zone's or a button's.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Transform;
}

namespace Corvane::TillrunEngine::Workers {

class WorkerManager;
class WorkerMover;

class WorkerAssigner : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<WorkerManager> _workerManager;
    Platform::Ref<Platform::Transform> _instantiatingPoint;  // where a new worker appears
    Platform::Vector3 _loadPoint;                            // world position, the first destination
    Platform::Vector3 _unloadTarget;                         // world position
    float _loadTime = 2.0f;                                  // seconds standing at the load point
    float _unloadTime = 2.0f;                                // seconds standing at the unload point

    // Hires one worker for this route; returns it (null when the manager could not make one).
    WorkerMover* Assign();
};

}  // namespace Corvane::TillrunEngine::Workers

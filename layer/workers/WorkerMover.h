#pragma once
// WorkerMover: a hired worker that shuttles between a load point and an unload point on the navigation
// mesh, for ever, standing a while at each. While it stands it may trade (IInteractor), so trigger
// areas at the two points fill and empty the stack it carries; while it walks it may not.
//
// Rules:
//   W1. Initialize stores the route, makes the load point the first destination and resumes: the first
//       walk goes to the load point.
//   W2. Resume enables the component (so it walks and may not trade), sends the agent to the current
//       destination and sets the movement parameter to |(1, 1)|, about 1.414.
//   W3. Every frame while enabled: once the agent's remaining distance is below 0.1 the worker has
//       arrived. It schedules Resume after the stand time of that point (scaled game time), flips the
//       destination, sets the movement parameter to 0 and disables itself (it stands and may trade).
//   W4. Pause clears the agent's path, sets the movement parameter to 0 and disables the component. A
//       Resume already scheduled by an arrival is not cancelled: it still runs when its wait ends.
//   W5. Interactable is true exactly while the component is disabled (standing or paused).
//   W6. A scheduled Resume belongs to its worker: it ends, unrun, when the worker is destroyed (a scene
//       change destroys the workers mid-wait), instead of running on a destroyed component.
#include "layer/interactables/IInteractor.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class NavMeshAgent;
}

namespace Corvane::TillrunEngine::Actors {
class HumanoidAnimationManager;
}

namespace Corvane::TillrunEngine::Workers {

class WorkerMover : public Platform::MonoBehaviour, public Interactables::IInteractor {
  public:
    // Remaining distance (metres) below which a destination counts as reached.
    static constexpr float kArrivalDistance = 0.1f;

    // Authored on the worker template.
    Platform::Ref<Platform::NavMeshAgent> _navMeshAgent;
    Platform::Ref<Actors::HumanoidAnimationManager> _humanoidAnimationManager;

    void Initialize(Platform::Vector3 loadPoint, Platform::Vector3 unloadPoint, float loadTime,
                    float unloadTime);
    void Pause();
    void Resume();
    [[nodiscard]] bool Interactable() const override { return !enabled(); }

    void Update() override;
    // Ends the Resumes it scheduled (W6).
    void OnDestroy() override;

    [[nodiscard]] bool IsCurrentDestinationLoad() const { return _isCurrentDestinationLoad; }
    [[nodiscard]] Platform::Vector3 LoadPoint() const { return _loadPoint; }
    [[nodiscard]] Platform::Vector3 UnloadPoint() const { return _unloadPoint; }

  private:
    Platform::Vector3 _loadPoint;
    Platform::Vector3 _unloadPoint;
    float _loadTime = 2.0f;    // seconds standing at the load point
    float _unloadTime = 2.0f;  // seconds standing at the unload point
    // True while the current (walking) or next (standing) destination is the load point.
    bool _isCurrentDestinationLoad = true;
};

}  // namespace Corvane::TillrunEngine::Workers

#pragma once
// NavMeshAgent: walks its object along navmesh paths. The engine moves agents in the navigation phase
// (FramePhase::AfterRoutines, after routines and timers) by at most speed × deltaTime a frame along the
// path's corners, keeping the object on the mesh surface and turning it towards its motion at
// angularSpeed. It stops when the remaining distance is within stoppingDistance.
//
// remainingDistance is infinity while no path is known (before any destination, after ResetPath or a
// refused destination). For a destination it cannot reach, the agent walks to the nearest reachable
// point and remainingDistance keeps counting the straight gap from there to the destination, so an
// unreachable destination never reads as reached.
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMesh.h"

namespace Platform {

class NavMeshSystem;

class NavMeshAgent final : public Behaviour {
  public:
    // Plans a path to `target`. False, with no path, when the agent or the target is not near the mesh.
    bool SetDestination(Vector3 target);
    // The last destination asked for (the agent's position before any).
    [[nodiscard]] Vector3 destination() const { return _destination; }
    [[nodiscard]] float remainingDistance() const;
    [[nodiscard]] bool hasPath() const { return !_path.corners().empty(); }
    [[nodiscard]] bool pathPending() const { return false; }  // paths are planned at once
    [[nodiscard]] NavMeshPathStatus pathStatus() const { return _path.status(); }
    [[nodiscard]] const NavMeshPath& path() const { return _path; }
    // Clears the path; the agent stops where it is.
    void ResetPath();
    // Places the agent on the mesh point nearest `position` and clears its path.
    bool Warp(Vector3 position);

    // A stopped agent keeps its path but does not move. Default false.
    [[nodiscard]] bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool on) { _isStopped = on; }
    // Metres per second, default 3.5; negative is taken as 0.
    [[nodiscard]] float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s < 0.0f ? 0.0f : s; }
    // Degrees per second, default 120; negative is taken as 0.
    [[nodiscard]] float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float s) { _angularSpeed = s < 0.0f ? 0.0f : s; }
    // Metres from the destination at which the agent stops, default 0; negative is taken as 0.
    [[nodiscard]] float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float d) { _stoppingDistance = d < 0.0f ? 0.0f : d; }
    // Whether the agent turns its object. Default true.
    [[nodiscard]] bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool on) { _updateRotation = on; }
    // Velocity of the last move, m/s.
    [[nodiscard]] Vector3 velocity() const { return _velocity; }
    [[nodiscard]] bool isOnNavMesh() const { return _onMesh; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavMeshSystem;
    NavMeshPath _path;
    std::size_t _nextCorner = 0;
    Vector3 _destination;
    float _gap = 0.0f;  // straight distance from a partial path's end to the destination
    bool _isStopped = false;
    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    bool _updateRotation = true;
    Vector3 _velocity;
    bool _onMesh = false;
    bool _registered = false;
};

}  // namespace Platform

#pragma once
// NavMesh: the walkable surface of the scene, baked with Recast from the scene's static solid colliders
// (enabled, not triggers, not on a body, not character controllers) on the walkable layers. Paths are
// found with Detour.
//
// The mesh is baked when first needed after a scene has loaded (an agent asks for a path, also from
// the Awake or OnEnable of the scene's own objects, or the navigation phase of the first frame runs),
// or at once by Bake(). A bake made while the scene's objects were still waking is made again once
// the load is complete. Colliders that appear or move later are not in it until the next Bake().
#include <vector>

#include "platform/core/Vector3.h"

namespace Platform {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;        // metres kept between agents' centres and walls
    float agentHeight = 2.0f;        // metres of headroom an agent needs
    float agentClimb = 0.4f;         // tallest step an agent walks up, metres
    float agentSlope = 45.0f;        // steepest walkable slope, degrees
    float cellSize = 0.0f;           // voxel size in metres; 0 means agentRadius / 3
    float cellHeight = 0.1f;         // voxel height in metres
    int walkableLayers = ~(1 << 2);  // every layer but "Ignore Raycast"
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;
    bool hit = false;
};

class NavMeshPath {
  public:
    [[nodiscard]] const std::vector<Vector3>& corners() const { return _corners; }
    [[nodiscard]] NavMeshPathStatus status() const { return _status; }
    void ClearCorners() {
        _corners.clear();
        _status = NavMeshPathStatus::PathInvalid;
    }

  private:
    friend class NavMeshSystem;
    std::vector<Vector3> _corners;
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
};

class NavMesh {
  public:
    // Settings of the next bake.
    [[nodiscard]] static NavMeshBuildSettings buildSettings();
    static void SetBuildSettings(const NavMeshBuildSettings& settings);
    // Bakes now; false (with a logged warning) when there is nothing walkable.
    static bool Bake();
    [[nodiscard]] static bool isBaked();
    // Nearest point of the mesh within maxDistance (metres) of `source`.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
    // Path between two points. A target off the reachable mesh gives a partial path to the nearest
    // reachable point; a start off the mesh gives an invalid one. Returns whether a path was found.
    static bool CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path);
};

}  // namespace Platform

#pragma once
// Physics: world settings and scene queries. Queries see every collider in the world with its current
// transform (moved transforms are pushed into the world before a query runs).
//
// Casts and overlaps:
//   - `layerMask` selects the layers that can be hit. Casts default to DefaultRaycastLayers: every layer
//     but "Ignore Raycast" (2); OverlapSphere defaults to every layer.
//   - Trigger colliders are hit unless the query says QueryTriggerInteraction::Ignore, or it says
//     UseGlobal and queriesHitTriggers is off (default on). Content puts trigger volumes that must not
//     block casts on "Ignore Raycast".
//   - A ray that starts inside a collider does not hit it. SphereCast does not report a collider that
//     the sphere already overlaps at its start; it reports the first collider met after that.
//   - Directions need not be unit length; a zero direction hits nothing. Distances are in metres and
//     are measured along the normalised direction; a negative or NaN distance hits nothing.
#include <limits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;          // world point of impact
    Vector3 normal;         // unit surface normal at the impact
    float distance = 0.0f;  // from the origin along the direction (for SphereCast, the sphere's travel)
    Ref<Collider> collider;
    [[nodiscard]] Rigidbody* rigidbody() const;
    [[nodiscard]] Transform* transform() const;
};

class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // m/s², default (0, -9.81, 0).
    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(Vector3 g);
    [[nodiscard]] static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Closest hit along the ray.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray meets, nearest first.
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` from origin along direction; first hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Colliders that overlap the sphere. The pointers are valid for the calling frame only.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool CheckSphere(Vector3 position, float radius,
                                          int layerMask = DefaultRaycastLayers,
                                          QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // Collision matrix: pairs of ignored layers neither collide nor send messages. All pairs collide by
    // default. Layers outside 0..31 are refused with a logged error.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Pushes moved transforms into the world now (queries and steps do this themselves).
    static void SyncTransforms();
};

}  // namespace Platform

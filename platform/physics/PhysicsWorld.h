#pragma once
// PhysicsWorld: the engine system that runs the 3D simulation (Bullet behind this interface). The engine
// calls it in FramePhase::Physics inside every fixed step, after FixedUpdate. One step:
//   1. push: colliders and kinematic bodies whose transforms moved take the new pose; a dynamic body whose
//      transform was set by code is placed there (poses are compared with the last ones pushed, so the
//      world does not consume Transform::hasChanged, which other systems read too);
//   2. simulate one fixed step (Time::fixedDeltaTime);
//   3. pull: dynamic bodies write their pose to their transforms;
//   4. trigger messages, then collision messages.
//
// Message rules
//   Triggers
//   T1. A pair of overlapping colliders sends OnTriggerEnter/Stay/Exit when at least one of them is a
//       trigger and at least one side has a body: a Rigidbody, dynamic or kinematic, or a
//       CharacterController, which counts as a kinematic body. Two colliders without a body (static)
//       send nothing, triggers or not. Two triggers send messages when one of them has a body.
//   T2. Overlap is exact (shape against shape, not bounding boxes): touching faces do not overlap.
//   T3. Enter is sent in the step in which the overlap is first found, Stay in every later step while it
//       lasts, Exit in the first step in which it is gone.
//   T4. Each side is told about the other collider. Receivers are every MonoBehaviour, enabled or not, on
//       the collider's object and, when its body sits on another object (a collider on a child), on the
//       body's object too.
//   T5. Deactivating or destroying an object, or disabling or removing its collider, while it overlaps
//       sends no Exit; its pairs are forgotten. Re-enabling it while it still overlaps sends a new Enter.
//       A message whose receiver side was switched off earlier in the same pass is not sent.
//   T6. Layer pairs ignored in the collision matrix (Physics::IgnoreLayerCollision) send nothing.
//   Collisions
//   C1. A pair of touching solid colliders (neither a trigger) sends OnCollisionEnter/Stay/Exit when at
//       least one side is a dynamic body. Kinematic against kinematic or static, and a character
//       controller against static colliders, send nothing; a character controller touching a dynamic
//       body does (it counts as kinematic).
//   C2. Touching means contact points at most 0.01 m apart. Enter, Stay and Exit follow T3, receivers and
//       switching off follow T4 and T5; a body's colliders on children pair one by one.
//   C3. In each step all trigger messages are sent before any collision message.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Platform {

class Collider;
class Rigidbody;
class CharacterController;
struct RaycastHit;
enum class QueryTriggerInteraction;
enum class ForceMode;

class PhysicsWorld final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Physics);
    static constexpr int kOrder = 0;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, made on first use.
    [[nodiscard]] static PhysicsWorld& Current();

    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;

    // The parts of one step, public for benchmarks: push, simulate and pull, then the two message passes.
    void SyncTransforms();
    void Simulate(float seconds);
    void SendTriggerMessages();
    void SendCollisionMessages();

    // Counts for tests and benchmarks.
    [[nodiscard]] int colliderCount() const;
    [[nodiscard]] int bodyCount() const;
    [[nodiscard]] int triggerPairCount() const;
    [[nodiscard]] int collisionPairCount() const;

    struct Impl;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class Physics;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void ShapeChanged(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void BodySettingsChanged(Rigidbody& rb);
    Vector3 BodyVelocity(const Rigidbody& rb) const;
    Vector3 BodyAngularVelocity(const Rigidbody& rb) const;
    void SetBodyVelocity(Rigidbody& rb, Vector3 v);
    void SetBodyAngularVelocity(Rigidbody& rb, Vector3 w);
    Vector3 BodyPosition(const Rigidbody& rb) const;
    Quaternion BodyRotation(const Rigidbody& rb) const;
    void AddBodyForce(Rigidbody& rb, Vector3 f, ForceMode mode, bool torque);
    void MoveBody(Rigidbody& rb, const Vector3* position, const Quaternion* rotation);
    bool BodySleeping(const Rigidbody& rb) const;
    void SetBodySleeping(Rigidbody& rb, bool sleep);
    int MoveCharacter(CharacterController& cc, Vector3 motion);

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask, QueryTriggerInteraction q,
                 RaycastHit* hit);
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask, QueryTriggerInteraction q,
                    std::vector<RaycastHit>& out);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                    QueryTriggerInteraction q, RaycastHit* hit);
    void OverlapSphere(Vector3 position, float radius, int mask, QueryTriggerInteraction q,
                       std::vector<Collider*>& out);
    void SetGravity(Vector3 g);
    void SetIgnoreLayerCollision(int a, int b, bool ignore);
    [[nodiscard]] bool IgnoresLayerCollision(int a, int b) const;

    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform

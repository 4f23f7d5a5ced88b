#pragma once
// Rigidbody: puts its object (and the colliders on it and on its children) under the simulation.
// Dynamic bodies fall with gravity (Physics::gravity, default (0, -9.81, 0) m/s²), are pushed by
// contacts and write their pose back to the transform after each step. Kinematic bodies are moved only by
// their transform or MovePosition and push dynamic bodies aside.
//
// Values set while the body is not in the world (its object inactive) are kept and applied when it joins.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Platform {

class PhysicsWorld;
struct BodySlot;

enum class ForceMode {
    Force,           // newtons, spread over the next step (mass-dependent)
    Acceleration,    // m/s², spread over the next step (mass-independent)
    Impulse,         // N·s, instantaneous change of momentum (mass-dependent)
    VelocityChange,  // m/s, instantaneous (mass-independent)
};

// Axes the simulation may not move or turn the body along (bit flags: RigidbodyConstraints::FreezeRotation).
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms, default 1. Values that are not positive are refused with a logged error.
    [[nodiscard]] float mass() const { return _mass; }
    void SetMass(float kg);
    // Linear and angular damping per second (0 = none). Defaults 0 and 0.05; negative is taken as 0.
    [[nodiscard]] float drag() const { return _drag; }
    void SetDrag(float d);
    [[nodiscard]] float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float d);
    [[nodiscard]] bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool on);
    [[nodiscard]] bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool on);
    [[nodiscard]] int constraints() const { return _constraints; }
    void SetConstraints(int flags);
    [[nodiscard]] bool freezeRotation() const {
        return (_constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool on);

    // World velocity, m/s.
    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // World angular velocity, radians per second about each axis.
    [[nodiscard]] Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    // The body's pose in the simulation (the transform's until the body joins the world).
    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;

    // Force at the centre of the body. Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose at the next physics step (kinematic bodies sweep there, pushing dynamic
    // bodies; a dynamic body is placed there).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = RigidbodyConstraints::None;
    // Kept while out of the world; the world's values are authoritative while in it.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    BodySlot* _slot = nullptr;  // the world's record while registered; owned by the world
};

}  // namespace Platform

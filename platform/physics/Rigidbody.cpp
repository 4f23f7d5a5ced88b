/*
 * Keeps a body's settings in its own fields and passes them to the PhysicsWorld while the body is
 * registered there, which a non-null _slot marks. OnEnable registers and OnDisable unregisters; in
 * between, setters store the value and then tell the world, while pose and velocity are read back
 * from it. Without a slot, setters only store, the pose comes from the transform, and forces and
 * sleep requests are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while still registered; the world is looked up only if an engine
    // still exists.
    if (_slot && Engine::HasCurrent()) PhysicsWorld::Current().Unregister(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Rigidbody::OnDisable() {
    if (_slot) PhysicsWorld::Current().Unregister(*this);
}

void Rigidbody::SetMass(float kg) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(kg > 0.0f)) {
        Debug::LogError("Rigidbody mass must be positive.", this);
        return;
    }
    _mass = kg;
    if (_slot) PhysicsWorld::Current().BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float d) {
    // With 0 as the first argument, NaN also becomes 0, since std::max returns its first argument
    // unless it is less than the second.
    _drag = std::max(0.0f, d);
    if (_slot) PhysicsWorld::Current().BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float d) {
    _angularDrag = std::max(0.0f, d);
    if (_slot) PhysicsWorld::Current().BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    _useGravity = on;
    if (_slot) PhysicsWorld::Current().BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool on) {
    if (_isKinematic == on) return;
    if (_slot && on) {
        // Keep nothing of the simulated motion: a kinematic body moves only with its transform.
        _velocity = {};
        _angularVelocity = {};
    }
    _isKinematic = on;
    if (_slot) PhysicsWorld::Current().BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(int flags) {
    // Drops bits that are no axis flag: 19 (1 + 2 + 16) is stored as 18.
    _constraints = flags & RigidbodyConstraints::FreezeAll;
    if (_slot) PhysicsWorld::Current().BodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool on) {
    // Position flags survive, single rotation axes do not: from 18, on gives 114 and off then
    // gives 2.
    SetConstraints(on ? (_constraints | RigidbodyConstraints::FreezeRotation)
                      : (_constraints & ~RigidbodyConstraints::FreezeRotation));
}

Vector3 Rigidbody::velocity() const {
    return _slot ? PhysicsWorld::Current().BodyVelocity(*this) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
    // Applies out of the world too, so a velocity set while kinematic is not kept for later.
    if (_isKinematic) return;
    _velocity = v;
    if (_slot) PhysicsWorld::Current().SetBodyVelocity(*this, v);
}

Vector3 Rigidbody::angularVelocity() const {
    return _slot ? PhysicsWorld::Current().BodyAngularVelocity(*this) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (_isKinematic) return;
    _angularVelocity = w;
    if (_slot) PhysicsWorld::Current().SetBodyAngularVelocity(*this, w);
}

Vector3 Rigidbody::position() const {
    return _slot ? PhysicsWorld::Current().BodyPosition(*this) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return _slot ? PhysicsWorld::Current().BodyRotation(*this) : transform().rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_slot) PhysicsWorld::Current().AddBodyForce(*this, force, mode, false);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_slot) PhysicsWorld::Current().AddBodyForce(*this, torque, mode, true);
}

void Rigidbody::MovePosition(Vector3 p) {
    // The pointer is to the by-value parameter, so it is valid only during this call.
    PhysicsWorld::Current().MoveBody(*this, &p, nullptr);
}

void Rigidbody::MoveRotation(Quaternion q) {
    PhysicsWorld::Current().MoveBody(*this, nullptr, &q);
}

bool Rigidbody::IsSleeping() const {
    return _slot && PhysicsWorld::Current().BodySleeping(*this);
}

void Rigidbody::WakeUp() {
    if (_slot) PhysicsWorld::Current().SetBodySleeping(*this, false);
}

void Rigidbody::Sleep() {
    if (_slot) PhysicsWorld::Current().SetBodySleeping(*this, true);
}

}  // namespace Platform

/*
 * Keeps colliders in step with the physics world and answers which body or object a contact or hit
 * belongs to. A collider is registered while enabled, and a non-null _slot marks that state. Size
 * and centre setters store the value first and then notify the world, which skips colliders
 * without a slot. Collision and RaycastHit go through weak references, so they give null once the
 * collider is gone.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

Collider::~Collider() {
    // OnDisable runs before destruction; this only guards a collider torn down without it.
    if (_slot && Engine::HasCurrent()) PhysicsWorld::Current().Unregister(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Collider::OnDisable() {
    if (_slot) PhysicsWorld::Current().Unregister(*this);
}

void Collider::SetIsTrigger(bool on) {
    // Only a real change is counted, so setting the same value again causes no needless sync.
    if (_isTrigger != on) Transform::CountSceneChange();  // the physics world reads it when it syncs
    _isTrigger = on;
}

void Collider::SetCenter(Vector3 c) {
    _center = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_slot) PhysicsWorld::Current().ShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!_slot) return nullptr;
    Rigidbody* rb = GetComponentInParent<Rigidbody>();
    // The nearest body counts only while it is itself in the world; if it is not, the search does
    // not go on to a body further up.
    return (rb && rb->_slot) ? rb : nullptr;
}

void BoxCollider::SetSize(Vector3 s) {
    _size = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    _radius = std::max(0.0f, r);
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    _radius = std::max(0.0f, r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    _height = std::max(0.0f, h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z).", this);
        return;
    }
    _direction = axis;
    ShapeChanged();
}

GameObject* Collision::gameObject() const {
    Collider* c = _collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* c = _collider.get();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

// Prefers the body's transform, so a hit on a child collider of a compound body yields the object
// that moves as a whole.
Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    if (!c) return nullptr;
    Rigidbody* rb = c->attachedRigidbody();
    return rb ? &rb->transform() : &c->transform();
}

}  // namespace Platform

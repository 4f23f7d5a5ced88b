#pragma once
// Collision: what OnCollisionEnter / Stay / Exit receive. It describes the other side of a touching pair
// of solid colliders, as seen by the receiver. Built by the physics world for the call; keep values, not
// the object. Exit carries no contacts.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;            // world position of the contact
    Vector3 normal;           // unit, pointing from the other collider towards the receiver's
    float separation = 0.0f;  // signed distance, negative while penetrating (metres)
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

class Collision {
  public:
    // The other collider, its body (null for a static collider), object and transform; null once destroyed.
    [[nodiscard]] Collider* collider() const { return _collider.get(); }
    [[nodiscard]] Rigidbody* rigidbody() const { return _rigidbody.get(); }
    [[nodiscard]] GameObject* gameObject() const;
    [[nodiscard]] Transform* transform() const;
    // Velocity of the receiver's body relative to the other one at the contact (m/s).
    [[nodiscard]] Vector3 relativeVelocity() const { return _relativeVelocity; }
    [[nodiscard]] int contactCount() const { return static_cast<int>(_contacts.size()); }
    [[nodiscard]] const ContactPoint& GetContact(int index) const {
        return _contacts.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] const std::vector<ContactPoint>& contacts() const { return _contacts; }

  private:
    friend class PhysicsWorld;
    Ref<Collider> _collider;
    Ref<Rigidbody> _rigidbody;
    Vector3 _relativeVelocity;
    std::vector<ContactPoint> _contacts;
};

}  // namespace Platform

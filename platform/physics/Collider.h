#pragma once
// Colliders: the shapes of scene objects in the physics world. A collider on an object with a Rigidbody,
// or on a child of one, belongs to that body (the nearest Rigidbody up the hierarchy) and moves with it;
// a collider without a body is static and follows its transform at the next physics step.
//
// A collider joins the world in OnEnable (enabled, on an active object) and leaves it in OnDisable, which
// also runs before destruction. Leaving drops its overlaps silently (see PhysicsWorld.h for the message
// rules). Sizes are in the object's local units and are scaled by the transform's lossy scale.
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace Platform {

class Rigidbody;
class PhysicsWorld;
struct ColliderSlot;

class Collider : public Behaviour {
  public:
    ~Collider() override;

    // A trigger reports overlaps (OnTrigger…) and blocks nothing. Default false.
    [[nodiscard]] bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool on);
    // Centre of the shape in the object's local space. Default (0, 0, 0).
    [[nodiscard]] Vector3 center() const { return _center; }
    void SetCenter(Vector3 c);

    // The body this collider belongs to while it is in the world, else null.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    enum class Shape { Box, Sphere, Capsule, Character };
    [[nodiscard]] Shape shape() const { return _shapeKind; }

  protected:
    explicit Collider(Shape shape) : _shapeKind(shape) {}
    // Tells the world that a size changed; it rebuilds the shape before its next use.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    Shape _shapeKind;
    bool _isTrigger = false;
    Vector3 _center;
    ColliderSlot* _slot = nullptr;  // the world's record while registered; owned by the world
};

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(Shape::Box) {}
    // Full edge lengths in local units. Default (1, 1, 1); negative components are taken as positive.
    [[nodiscard]] Vector3 size() const { return _size; }
    void SetSize(Vector3 s);

  private:
    Vector3 _size{1, 1, 1};
};

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(Shape::Sphere) {}
    // Local units, scaled by the largest axis of the lossy scale. Default 0.5; negative is taken as 0.
    [[nodiscard]] float radius() const { return _radius; }
    void SetRadius(float r);

  private:
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    // Radius of the caps (default 0.5) and full height including both caps (default 2), in local units.
    // A height below twice the radius makes a sphere.
    [[nodiscard]] float radius() const { return _radius; }
    void SetRadius(float r);
    [[nodiscard]] float height() const { return _height; }
    void SetHeight(float h);
    // Axis of the capsule in local space: 0 = X, 1 = Y (default), 2 = Z. Other values are refused.
    [[nodiscard]] int direction() const { return _direction; }
    void SetDirection(int axis);

  private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Platform

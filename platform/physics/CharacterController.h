#pragma once
// CharacterController: an upright capsule moved by code. Move sweeps it through the world and slides it
// along solid (non-trigger) colliders; it climbs steps up to stepOffset and walks up slopes up to
// slopeLimit, and is held by anything steeper. It is not pushed by the simulation, but dynamic bodies are
// pushed by it, and it takes part in triggers as a kinematic body.
//
// The capsule stays upright whatever the transform's rotation; centre, height and radius are in world
// units (the transform's scale is not applied). Colliders on the controller's own object are ignored by
// its sweeps.
#include "platform/physics/Collider.h"

namespace Platform {

// Which sides touched something during the last Move (bit flags).
struct CollisionFlags {
    enum : int { None = 0, Sides = 1 << 0, Above = 1 << 1, Below = 1 << 2 };
};

class CharacterController final : public Collider {
  public:
    CharacterController() : Collider(Shape::Character) {}

    // Moves by `motion` (metres, world space) and returns the CollisionFlags of the move. Moves shorter
    // than minMoveDistance do nothing. On an inactive controller it logs an error and does nothing.
    int Move(Vector3 motion);
    // Moves at `speed` (m/s; the vertical part is ignored) for this frame's deltaTime, with gravity
    // accumulated across calls while airborne. Returns isGrounded.
    bool SimpleMove(Vector3 speed);

    // True when the last Move ended standing on a surface no steeper than slopeLimit.
    [[nodiscard]] bool isGrounded() const { return _grounded; }
    // Actual displacement of the last Move divided by the deltaTime of that call (m/s).
    [[nodiscard]] Vector3 velocity() const { return _velocity; }
    [[nodiscard]] int collisionFlags() const { return _flags; }

    // Full height including the caps, default 2; it is at least twice the radius.
    [[nodiscard]] float height() const { return _height; }
    void SetHeight(float h);
    // Default 0.5; negative is taken as 0.
    [[nodiscard]] float radius() const { return _radius; }
    void SetRadius(float r);
    // Tallest step climbed without jumping, default 0.3; clamped to [0, height].
    [[nodiscard]] float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float s);
    // Steepest walkable slope in degrees, default 45; clamped to [0, 90].
    [[nodiscard]] float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees);
    // Gap kept between the capsule and surfaces, default 0.08; clamped to at least 0.001.
    [[nodiscard]] float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float w);
    // Default 0.001; negative is taken as 0.
    [[nodiscard]] float minMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float d);

  private:
    friend class PhysicsWorld;
    float _height = 2.0f;
    float _radius = 0.5f;
    float _stepOffset = 0.3f;
    float _slopeLimit = 45.0f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;
    bool _grounded = false;
    Vector3 _velocity;
    Vector3 _fallVelocity;  // SimpleMove's accumulated gravity
    int _flags = CollisionFlags::None;
};

}  // namespace Platform

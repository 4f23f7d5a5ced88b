/*
 * Turns scripted motion into sweeps of the capsule by the physics world. Both move calls end in
 * MoveCharacter, and SimpleMove carries its fall velocity from one call to the next. The setters
 * keep the height at least twice the radius and the step offset within the height.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

int CharacterController::Move(Vector3 motion) {
    // The flags returned here are still those of the previous move.
    if (motion.magnitude() < _minMoveDistance) return _flags;
    return PhysicsWorld::Current().MoveCharacter(*this, motion);
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::deltaTime();
    // Grounded calls restart from zero, so standing still builds up no fall speed, yet one frame
    // of gravity still presses the capsule down: at 0.02 s and -9.81, y moves by about -0.0039 m.
    if (_grounded) _fallVelocity = {};
    _fallVelocity = _fallVelocity + Physics::gravity() * dt;
    Vector3 motion{speed.x * dt, _fallVelocity.y * dt, speed.z * dt};
    PhysicsWorld::Current().MoveCharacter(*this, motion);
    if (_grounded) _fallVelocity = {};
    return _grounded;
}

void CharacterController::SetHeight(float h) {
    _height = std::max(h, 2.0f * _radius);
    _stepOffset = std::min(_stepOffset, _height);
    ShapeChanged();
}

void CharacterController::SetRadius(float r) {
    _radius = std::max(0.0f, r);
    _height = std::max(_height, 2.0f * _radius);
    ShapeChanged();
}

void CharacterController::SetStepOffset(float s) {
    _stepOffset = std::clamp(s, 0.0f, _height);
}

void CharacterController::SetSlopeLimit(float degrees) {
    _slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::SetSkinWidth(float w) {
    _skinWidth = std::max(0.001f, w);
}

void CharacterController::SetMinMoveDistance(float d) {
    _minMoveDistance = std::max(0.0f, d);
}

}  // namespace Platform

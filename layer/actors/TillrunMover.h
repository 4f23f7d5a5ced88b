#pragma once
// TillrunMover: moves the player's character from the joystick. The horizontal axis maps to world X
// and the vertical axis to world Z, scaled by the movement data's speeds; the velocity is applied on
// every physics step (vertical velocity untouched, so gravity keeps working) and the character faces
// where it moves. It may trade items only while (nearly) standing still.
#include "layer/interactables/IInteractor.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Rigidbody;
}

namespace Corvane::TillrunEngine::Actors {

class ActorMovementData;
class HumanoidAnimationManager;
class InputChannel;

class TillrunMover : public Platform::MonoBehaviour, public Interactables::IInteractor {
  public:
    // Authored.
    Platform::Ref<Platform::Rigidbody> _rbd;
    Platform::Ref<ActorMovementData> actorMovementData;
    Platform::Ref<HumanoidAnimationManager> _humanoidAnimationManager;
    Platform::Ref<InputChannel> inputChannel;

    void OnEnable() override;
    // Forgets the last value (see the .cpp): a disabled mover stands still when it is enabled again.
    void OnDisable() override;
    void FixedUpdate() override;

    // Channel handler: stores the world velocity for the physics steps and turns the character.
    void OnJoystickUpdate(Platform::Vector2 newMoveDirection);
    // True while the stored speed is below about 0.447 units per second.
    [[nodiscard]] bool Interactable() const override { return _currentInputVector.sqrMagnitude() < 0.2f; }

    [[nodiscard]] Platform::Vector3 CurrentInputVector() const { return _currentInputVector; }

  private:
    Platform::Vector3 _currentInputVector;  // world velocity to apply; y always 0
};

}  // namespace Corvane::TillrunEngine::Actors

#pragma once
// HumanoidAnimationManager: drives an actor's animator through three named parameters: the movement
// magnitude (float), the interaction type (int, -1 = none) and the interaction speed (float). The
// names are authored; their hashes are computed once in Awake and used for every call.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Animator;
}

namespace Corvane::TillrunEngine::Actors {

class HumanoidAnimationManager : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Animator> _animator;
    std::string _interactionName;
    std::string _interactionSpeedName;
    std::string _moveName;

    void Awake() override;

    // Movement parameter = length of the vector (0 to 1 for joystick values).
    void PlayMove(Platform::Vector2 moveVector);
    void PlayMove(float moveMagnitude);
    // Speed first, then the type.
    void PlayInteraction(int type, float speed);
    void StopInteraction();

  private:
    int _moveId = 0;
    int _interactionId = 0;
    int _interactionSpeedId = 0;
};

}  // namespace Corvane::TillrunEngine::Actors

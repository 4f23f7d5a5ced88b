#pragma once
// Small behaviours the cinema's growth authors in the Gameplay scene (not part of the layer or the
// game):
//   StandStillToTrade   the keyboard body's answer to "may it trade now": only while it stands (its
//                       horizontal speed under about 0.45 m/s, as the joystick mover's), so walking
//                       past a pad trades nothing.
//   CompleteWhenServed  completes its objective (on the same object) when a stand's stock gives a snack
//                       to a customer; it listens only while its objective is the current one (active).
//   TutorialPlayer      gives the level manager the character the game manager chose (it wakes after
//                       the game manager, which activates that character).
#include <vector>

#include "layer/interactables/IInteractor.h"
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Storage {
class Inventory;
}
namespace Platform {
class CharacterController;
}
class LevelManager;

namespace Content::Gameplay {

class StandStillToTrade final : public Platform::MonoBehaviour,
                                public Corvane::TillrunEngine::Interactables::IInteractor {
  public:
    [[nodiscard]] bool Interactable() const override;

  private:
    mutable Platform::Ref<Platform::CharacterController> _body;
};

class CompleteWhenServed final : public Platform::MonoBehaviour {
  public:
    std::vector<Platform::Ref<Corvane::TillrunEngine::Storage::Inventory>> stocks;  // authored

    void OnEnable() override;
    void OnDisable() override;
};

class TutorialPlayer final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<LevelManager> levels;  // authored

    void Awake() override;
};

}  // namespace Content::Gameplay

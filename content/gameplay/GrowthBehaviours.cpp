/*
 * Three small scene behaviours: one says whether a body may trade by measuring its horizontal
 * speed, one turns an item leaving a watched stock into a completed objective, and one hands the
 * game manager's current player to the level manager.
 */
#include "content/gameplay/GrowthBehaviours.h"

#include "game/cinema/GameManager.h"
#include "game/cinema/LevelManager.h"
#include "game/cinema/Objective.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {
constexpr float kStillSquaredSpeed = 0.2f;  // (m/s)^2: the joystick mover's own threshold
}

bool StandStillToTrade::Interactable() const {
    if (!_body) _body = GetComponent<CharacterController>();
    const CharacterController* body = _body.get();
    // With no controller there is no speed to measure, so trading is allowed.
    if (!body) return true;
    const Vector3 v = body->velocity();
    // Squares are compared, which saves a root: 0.3 and 0.3 m/s give 0.18 and pass, 0.4 and 0.3
    // give 0.25 and fail.
    return v.x * v.x + v.z * v.z < kStillSquaredSpeed;
}

void CompleteWhenServed::OnEnable() {
    for (const auto& ref : stocks) {
        if (auto* stock = ref.get()) {
            stock->ItemRemoved.Subscribe(this, [this](Corvane::TillrunEngine::Items::Item&, int) {
                if (auto* objective = GetComponent<Objective>(); objective && isActiveAndEnabled())
                    objective->ObjectiveComplete();
            });
        }
    }
}

void CompleteWhenServed::OnDisable() {
    for (const auto& ref : stocks) {
        if (auto* stock = ref.get()) stock->ItemRemoved.UnsubscribeOwner(this);
    }
}

void TutorialPlayer::Awake() {
    LevelManager* manager = levels.get();
    GameManager* game = GameManager::instance.get();
    if (manager && game) manager->player = game->currPlayer;
}

}  // namespace Content::Gameplay

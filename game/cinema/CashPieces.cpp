/*
 * Adds coins to the balance when the player touches a piece of cash. Single pieces share PayAndGo,
 * each with its own amount and paid flag, while the pile stays in the scene and uses its active
 * state as the guard. Both ways go through AddCoins, which stores the new balance before telling
 * the header.
 */
#include "game/cinema/CashPieces.h"

#include "game/cinema/CinemaTags.h"

#include "game/cinema/TheatreContainer.h"
#include "game/meta/GameConstants.h"
#include "game/meta/HeaderBarListener.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

namespace {

void AddCoins(int amount) {
    GameConstants::SetCoins(GameConstants::GetCoins() + amount);
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
}

// Pays once, then destroys the piece.
void PayAndGo(MonoBehaviour& piece, bool& paid, Collider& other, int amount) {
    if (paid || !other.CompareTag(CinemaTags::kPlayer)) return;
    // Marks the piece's own member before paying; two player colliders touching a CollectCash
    // piece in one step would otherwise add 10 coins, not 5.
    paid = true;
    AddCoins(amount);
    Object::Destroy(&piece.gameObject());
}

}  // namespace

void CollectCash::Start() {
    // Payment goes by the tag of the touching collider, so a piece that finds no player here can
    // still be collected.
    if (GameObject* player = GameObject::FindWithTag(CinemaTags::kPlayer)) {
        playerTransform = &player->transform();
    } else {
        Debug::LogWarning("Player with tag 'Player' not found.", this);
    }
    rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.get()) body->SetIsKinematic(false);
}

void CollectCash::OnTriggerEnter(Collider& other) {
    PayAndGo(*this, paid, other, kCoins);
}

void PopcornCashHandler::OnTriggerEnter(Collider& other) {
    PayAndGo(*this, paid, other, kCoins);
}

void DrinksCashHandler::OnTriggerEnter(Collider& other) {
    PayAndGo(*this, paid, other, kCoins);
}

void Cash::OnTriggerEnter(Collider& other) {
    // The pile hides itself when taken; a contact of the same step must not pay for it again.
    if (!gameObject().activeInHierarchy() || !other.CompareTag(CinemaTags::kPlayer)) return;
    AddCoins(kCoins);
    // The pile is hidden, not destroyed, and keeps no paid flag, so once shown again it pays
    // another 100.
    if (TheatreContainer* container = TheatreContainer::instance.get()) {
        container->ToggleCash(false);
    } else {
        gameObject().SetActive(false);
    }
}

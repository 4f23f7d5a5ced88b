/*
 * Turns the player's contact with trigger volumes into travel and purchases, and dresses each
 * portal once it starts. The trigger handlers share PlayerBodyOf, which goes from the collider to
 * its body and drops whatever lacks the player tag. Targets are held as Refs and checked before
 * use, so a missing one means that nothing happens.
 */
#include "content/workshop/WorkshopGrowthBehaviours.h"

#include "content/workshop/WorkshopStations.h"
#include "layer/gathering/GatheringToolSeller.h"
#include "layer/level_generation/LevelGenerator.h"
#include "layer/level_generation/Portal.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"

namespace Content::Workshop {

using namespace Platform;

Rigidbody* PlayerBodyOf(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    return body && body->gameObject().CompareTag(kPlayerTag) ? body : nullptr;
}

void CellarStairs::OnTriggerStay(Collider& other) {
    Rigidbody* body = PlayerBodyOf(other);
    // The state is read anew on every contact, so a player already waiting on the stairs is moved
    // as soon as a level appears or goes.
    const auto* levels = generator.get();
    if (!body || !levels) return;
    const bool standing = levels->HasLevel();
    const bool wanted = door ? standing && levels->LevelEntrance() == door.get() : !standing;
    if (!wanted) return;
    body->transform().SetPosition(destination);
    body->SetVelocity(Vector3::zero());
}

void StandBuyer::OnTriggerEnter(Collider& other) {
    Rigidbody* body = PlayerBodyOf(other);
    auto* buyer =
        body ? body->gameObject().GetComponent<Corvane::TillrunEngine::Storage::Inventory>() : nullptr;
    if (!buyer || _visit.IsRunning()) return;
    _visit = StartCoroutine(BuyWhenStill(buyer));
}

void StandBuyer::OnTriggerExit(Collider& other) {
    if (PlayerBodyOf(other)) StopCoroutine(_visit);
}

Routine StandBuyer::BuyWhenStill(Ref<Corvane::TillrunEngine::Storage::Inventory> buyer) {
    // The player buys by stopping on the pad, as it trades at every other pad.
    while (Corvane::TillrunEngine::Storage::Inventory* b = buyer.get()) {
        if (b->Interactable()) {
            if (auto* s = seller.get()) s->Buy();
            co_return;
        }
        co_await NextFrame{};
    }
}

void PortalDressing::Start() {
    const auto* p = portal.get();
    if (!p) return;
    if (TextMesh* text = label.get()) text->SetText(p->_shouldTeleport ? "EXIT" : "BACK");
    if (GameObject* wall = endWall.get()) wall->SetActive(p->_shouldTeleport);
}

}  // namespace Content::Workshop

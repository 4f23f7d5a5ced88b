/*
 * Empties what the player carries into the bin when the player's body enters. OnTriggerEnter first
 * calls BinHand for each hand, which works on hand state shared through FlowManager, and then
 * looks for an Inventory to clear. The running count decides when FlowManager is told that the
 * theatre is ready. The binning completes within the trigger call, while the lid moves in a
 * coroutine over later frames.
 */
#include "game/cinema/TrashCan.h"

#include "game/cinema/CinemaTags.h"

#include <string>

#include "game/cinema/CollectGarbage.h"
#include "game/cinema/CustomCharacterController.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/GameManager.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

namespace {
constexpr float kOpenHoldSeconds = 1.0f;
}

bool TrashCan::BinHand(bool left) {
    FlowManager* flow = FlowManager::instance.get();
    if (!flow) return false;
    // References, not copies: clearing the flag and the claim below changes FlowManager's own
    // state.
    bool& flag = left ? flow->playerHasGarbageInLeft : flow->playerHasGarbageInRight;
    if (!flag) return false;
    Ref<CollectGarbage>& claim = left ? flow->leftHandGarbage : flow->rightHandGarbage;
    CollectGarbage* piece = claim.get();
    GameManager* game = GameManager::instance.get();
    GameObject* player = game ? game->GetPlayer() : nullptr;
    auto* hands = player ? player->GetComponent<CustomCharacterController>() : nullptr;
    // A missing game, player, controller or hand point ends as a null hand, which the check below
    // treats as an empty hand.
    Transform* hand = hands ? (left ? hands->leftHandPoint.get() : hands->rightHandPoint.get()) : nullptr;
    flag = false;
    // The parent test proves that the piece is still in this hand; a claim alone could name one
    // that was moved elsewhere.
    if (!piece || piece->IsDestroying() || !hand || piece->transform().parent() != hand) {
        claim = nullptr;  // nothing in that hand: nothing to bin, nothing to count
        return false;
    }
    claim = nullptr;
    Object::Destroy(&piece->gameObject());
    ++noOfTrashCleaned;
    StartCoroutine(AnimatedTrashCan());
    // With the default total of 3, the second piece gives 2 and does nothing more, and the third
    // gives 3 and readies the hall.
    if (noOfTrashCleaned >= totalTrashToClean) flow->SetTheatreReady();
    Debug::Log(std::string(left ? "In Left: " : "In Right: ") + std::to_string(noOfTrashCleaned), this);
    return true;
}

void TrashCan::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(CinemaTags::kPlayer)) return;
    BinHand(true);
    BinHand(false);
    auto* carried = other.GetComponent<Corvane::TillrunEngine::Storage::Inventory>();
    // The collider may sit on a different object from its rigidbody, so the body's object is
    // searched as well.
    if (!carried) {
        if (Rigidbody* body = other.attachedRigidbody())
            carried = body->GetComponent<Corvane::TillrunEngine::Storage::Inventory>();
    }
    if (carried && carried->TotalCount() > 0) {
        StartCoroutine(AnimatedTrashCan());
        carried->ClearInventory();
    }
}

Routine TrashCan::AnimatedTrashCan() {
    Transform* lid = trashCanLid.get();
    if (!lid) co_return;
    isOpening = true;
    const Quaternion closed = lid->rotation();
    const Vector3 closedEuler = closed.eulerAngles();
    const Quaternion open = Quaternion::Euler(openAngle, closedEuler.y, closedEuler.z);
    for (int phase = 0; phase < 2; ++phase) {
        const Quaternion from = phase == 0 ? closed : open;
        const Quaternion to = phase == 0 ? open : closed;
        float elapsed = 0.0f;
        // With openSpeed 1 and frames of 0.25 s the fractions are 0, 0.25, 0.5 and 0.75; the exact
        // end pose is set after the loop. An openSpeed of 0 skips the loop, so nothing is divided
        // by it.
        while (elapsed < openSpeed) {
            // Looked up again after each wait, because the lid may have been destroyed in the
            // meantime.
            if (Transform* l = trashCanLid.get())
                l->SetRotation(Quaternion::Slerp(from, to, elapsed / openSpeed));
            elapsed += Time::deltaTime();
            co_await NextFrame{};
        }
        if (Transform* l = trashCanLid.get()) l->SetRotation(to);
        if (phase == 0) co_await WaitForSeconds{kOpenHoldSeconds};
    }
    isOpening = false;
}

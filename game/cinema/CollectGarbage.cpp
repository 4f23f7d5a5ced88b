/*
 * Brings a litter piece into one of the player's hands: it waits, flies to the hand and is then
 * carried. Update steps through these stages using gotPlayerLeft, gotPlayerRight and held. The
 * hands are shared between pieces through FlowManager: a hand's garbage reference is claimed at
 * pickup, its playerHasGarbage flag is set on arrival, and OnDestroy clears both for the piece
 * that claimed it.
 */
#include "game/cinema/CollectGarbage.h"

#include "game/cinema/CinemaTags.h"

#include "game/cinema/CustomCharacterController.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

namespace {
constexpr float kArriveDistance = 0.1f;
}

void CollectGarbage::Start() {
    // The player is looked up once; if there is none yet, playerTransform stays unset and Update
    // returns at its first test.
    if (GameManager* game = GameManager::instance.get()) {
        if (GameObject* player = game->GetPlayer()) playerTransform = &player->transform();
    }
    rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.get()) body->SetIsKinematic(false);
}

Transform* CollectGarbage::HandPoint(bool left) const {
    GameManager* game = GameManager::instance.get();
    GameObject* player = game ? game->GetPlayer() : nullptr;
    auto* hands = player ? player->GetComponent<CustomCharacterController>() : nullptr;
    if (!hands) return nullptr;
    return left ? hands->leftHandPoint.get() : hands->rightHandPoint.get();
}

void CollectGarbage::LookForPlayer(Transform& player) {
    FlowManager* flow = FlowManager::instance.get();
    if (!flow) return;
    // Both tests are needed: the reference is taken when a piece starts flying and the flag only
    // when it arrives, so the flag alone would let two pieces head for one hand.
    const bool leftFree = !flow->playerHasGarbageInLeft && !flow->leftHandGarbage;
    const bool rightFree = !flow->playerHasGarbageInRight && !flow->rightHandGarbage;
    if (!leftFree && !rightFree) return;  // L5: whatever the sweep met, the piece would stay
    const Vector3 from = transform().position();
    const Vector3 toPlayer = player.position() - from;
    // A sphere of radius r swept over a distance r reaches 2r, so a farther player needs no sweep.
    // With a detectionRadius of 1.5 the limit is 3 plus kPlayerExtent.
    if (toPlayer.magnitude() > 2.0f * detectionRadius + kPlayerExtent) return;  // L5: out of its reach
    RaycastHit hit;
    if (!Physics::SphereCast(from, detectionRadius, toPlayer.normalized(), hit, detectionRadius)) return;
    Collider* first = hit.collider.get();
    // Only the first thing hit counts, so an object in front of the player blocks the pickup for
    // this frame.
    if (!first || !first->CompareTag(CinemaTags::kPlayer)) return;
    if (leftFree) {
        gotPlayerLeft = true;
        flow->leftHandGarbage = this;
    } else {
        gotPlayerRight = true;
        flow->rightHandGarbage = this;
    }
    // From here Update moves the piece, so gravity and forces must stop acting on it, and its
    // collider must not bump into things on the way.
    if (Rigidbody* body = rb.get(); body && !body->isKinematic()) body->SetIsKinematic(true);
    if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
}

void CollectGarbage::Update() {
    Transform* player = playerTransform.get();
    if (!player || held) return;
    if (!gotPlayerLeft && !gotPlayerRight) LookForPlayer(*player);
    if (!gotPlayerLeft && !gotPlayerRight) return;
    const bool left = gotPlayerLeft;
    Transform* hand = HandPoint(left);
    if (!hand) return;
    Transform& t = transform();
    // Clamped at the hand: a step longer than twice the arrival distance (a slow frame, 5 units a
    // second at 20 frames a second) would otherwise jump back and forth across a standing player's hand
    // for ever, and the hand it claimed would never take a piece again.
    t.SetPosition(Vector3::MoveTowards(t.position(), hand->position(), moveSpeed * Time::deltaTime()));
    // Measured after the move: with steps of 0.1, a piece 0.25 away is at 0.15 after one frame and
    // arrives at 0.05 after the next.
    if (Vector3::Distance(t.position(), hand->position()) > kArriveDistance) return;
    if (FlowManager* flow = FlowManager::instance.get()) {
        (left ? flow->playerHasGarbageInLeft : flow->playerHasGarbageInRight) = true;
    }
    (left ? gotPlayerLeft : gotPlayerRight) = false;
    t.SetParent(hand, true);
    // Ends the work in Update; from now on the parent hand carries the piece.
    held = true;
}

void CollectGarbage::OnDestroy() {
    FlowManager* flow = FlowManager::instance.get();
    if (!flow) return;
    // Compared with this so that a piece still lying about does not free a hand that another one
    // has claimed. A piece destroyed in flight gives its hand back too.
    if (flow->leftHandGarbage.get() == this) {
        flow->leftHandGarbage = nullptr;
        flow->playerHasGarbageInLeft = false;
    }
    if (flow->rightHandGarbage.get() == this) {
        flow->rightHandGarbage = nullptr;
        flow->playerHasGarbageInRight = false;
    }
}

#pragma once
// CollectGarbage: a litter piece. Lying (physics on, collider on) -> flying to a hand (kinematic,
// collider off) -> held (child of the hand point, the hand's flag set) -> destroyed at the bin, or by
// the hall being readied.
//
// Rules:
//  L1. When it first runs it takes the current player (GameManager::currPlayer) and makes its own rigid
//      body non-kinematic. Without a player it does nothing, ever.
//  L2. Each frame while lying it sweeps a sphere of detectionRadius from its position towards the
//      player over detectionRadius (default cast layers; a body the first sphere already overlaps is
//      not reported). When the first body met is tagged "Player", it picks a hand: the left one if it is
//      free, else the right one; a hand is free when its flag is clear and no live piece has claimed it.
//      The piece claims that hand at once (FlowManager::leftHandGarbage / rightHandGarbage), turns
//      kinematic and switches its collider off. With both hands taken it stays on the floor as it was.
//  L3. Flying: each frame it moves moveSpeed x frame time towards its hand point, never past it; within
//      0.1 the hand's flag is set and the piece becomes the hand point's child, keeping its world pose.
//  L4. A piece that has claimed a hand and is destroyed (binned, or cleaned when the hall is readied)
//      frees the hand: the claim and the flag are cleared, so the hand can take the next piece.
//  L5. The sweep of L2 is skipped when it could not end in a hand (it is the frame's dearest work for a
//      hall full of litter): both hands taken, or the player's origin farther from the piece than the
//      sweep reaches (2 x detectionRadius) plus kPlayerExtent, the most a character's body reaches
//      from its origin.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Rigidbody;
class Transform;
}  // namespace Platform

class CollectGarbage final : public Platform::MonoBehaviour {
  public:
    // Authored.
    float detectionRadius = 5.0f;
    float moveSpeed = 5.0f;                       // units per second towards the hand
    static constexpr float kPlayerExtent = 2.5f;  // metres; L5

    Platform::Ref<Platform::Transform> playerTransform;
    Platform::Ref<Platform::Rigidbody> rb;
    bool gotPlayerLeft = false;   // flying to the left hand
    bool gotPlayerRight = false;  // flying to the right hand

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Attached to a hand (L3).
    [[nodiscard]] bool IsHeld() const { return held; }

  private:
    void LookForPlayer(Platform::Transform& player);
    [[nodiscard]] Platform::Transform* HandPoint(bool left) const;

    bool held = false;
};

#pragma once
// TrashCan: the bin, whose lid swings open and shut. When a body tagged "Player" enters its volume:
//  B1. For the left hand, then the right: a hand whose flag is set and which really holds its claimed
//      piece gives the piece up (destroyed), its flag is cleared, noOfTrashCleaned grows, a lid routine
//      starts, the hall is readied once the count reaches totalTrashToClean, and "In Left: <n>" (or
//      "In Right: <n>") is logged. A flag set over an empty hand is cleared and counts nothing.
//  B2. If the entering body carries an Inventory with goods in its visible part, a lid routine starts
//      and the inventory is emptied: whatever the player carries is thrown away.
//  B3. noOfTrashCleaned is never reset: once the total is reached, every further piece readies the hall.
// Lid routine: the lid's rotation now is the closed pose; the open pose has x = openAngle (degrees) and
// the closed pose's y and z. It opens over openSpeed seconds (slerp by elapsed / openSpeed each frame,
// then exactly open), waits 1 s, closes the same way and clears isOpening. Routines run side by side
// unguarded; one started while the lid is partly open takes that pose as its closed pose.
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

class TrashCan final : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Transform> trashCanLid;
    float openAngle = 90.0f;  // degrees about the lid's x axis
    float openSpeed = 1.0f;   // seconds to open, and again to close
    int totalTrashToClean = 3;

    bool isOpening = false;
    int noOfTrashCleaned = 0;

    void OnTriggerEnter(Platform::Collider& other) override;

  private:
    // B1 for one hand; true when a piece was binned.
    bool BinHand(bool left);
    Platform::Routine AnimatedTrashCan();
};

#pragma once
// PopcornHandler: a popcorn display whose boxes disappear one by one and are all put back when the
// player steps on its refill trigger (OnTriggerFill). Single instance.
//  - TakePopcorn hides the first shown box and counts it; when every box is hidden it shows the refill
//    trigger. It answers hasPopcorn, which it clears when no box was left to take, or when boxes are
//    left while the refill trigger is still out; nothing sets it again. Nothing in the game calls it.
//  - FillPopcorn shows every hidden box again and takes each off the count.
//  - OnTriggerFill: a body tagged "Player" entering its volume refills the display and hides the
//    trigger's own object.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class PopcornHandler final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<PopcornHandler> instance;

    // Authored.
    std::vector<Platform::Ref<Platform::GameObject>> popcorns;  // the boxes on display
    Platform::Ref<Platform::GameObject> fillCollider;           // the refill trigger's object
    int disabledPopcornCount = 0;
    bool hasPopcorn = true;

    void Awake() override;

    bool TakePopcorn();
    void FillPopcorn();
    [[nodiscard]] int GetDisabledPopcornCount() const { return disabledPopcornCount; }
};

class OnTriggerFill final : public Platform::MonoBehaviour {
  public:
    void OnTriggerEnter(Platform::Collider& other) override;
};

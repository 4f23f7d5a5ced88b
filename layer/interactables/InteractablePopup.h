#pragma once
// InteractablePopup: a world-space label over a station (an unlock zone's price and bar) that
// faces the camera and grows in while the player is near.
//
// P1. When created it adds the main camera's transform, weight 1, as the source of its look-at
//     constraint, so the popup turns to the camera while the constraint is enabled.
// P2. A body carrying the player's mover (TillrunMover) entering its volume enables the constraint
//     and grows the canvas in (activated, scale to 1 over 0.5 s, out-back); leaving disables the
//     constraint and shrinks the canvas away (to ε in 0.2 s, then deactivated). Each starts by
//     stopping whatever the other left running, so a quick step out and back leaves it shown.
#include "platform/animation/LookAtConstraint.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

namespace Corvane::TillrunEngine::Interactables {

class InteractablePopup : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Canvas> _canvas;  // world space
    Platform::Ref<Platform::LookAtConstraint> _lookAtConstraint;

    void Awake() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
};

}  // namespace Corvane::TillrunEngine::Interactables

#pragma once
// RoyalStarsManager: fills a row of star slots one after another. For each empty slot a star flies
// from the start point into the slot, bursts there, and the slot takes its filled colour; when the
// row is complete a second button becomes usable.
//
// Rules:
//  S1. When it first runs, every slot not marked filled (foulStars) takes the empty colour
//      (colorStars[1]).
//  S2. On3Stars, while fewer than StarsNumber are filled and slot numberStars is empty: a star from
//      startStarTemplate, named "stars " + numberStars, starts at popPostions[0] (as its child), whose
//      button turns non-interactable, and flies to the slot over 1 s eased by EaseEffect. On arrival
//      the star goes, a burst from endStarTemplate shows in the slot (for 1.5 s after the slot's
//      1.1 s scale shake), the slot takes the filled colour (colorStars[0]) and is marked, numberStars
//      grows by one and is logged; once StarsNumber are filled (and popPostions[0] has a button)
//      popPostions[1]'s button turns interactable and "ComplateStars" is logged; then On3Stars runs
//      again, so the stars fill one per second until the row is complete or a filled slot is reached.
//  S3. ResetStars empties every slot (empty colour, mark cleared), sets numberStars to 0 and, when
//      both pop positions have buttons, makes the second non-interactable and the first interactable.
//  S4. A slot past the end of `stars` or of `foulStars` is never filled: a row shorter than
//      StarsNumber stops at its end without completing.
#include <array>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace Platform {
class GameObject;
class Image;
class Prefab;
}  // namespace Platform

class RoyalStarsManager final : public Platform::MonoBehaviour {
  public:
    // The star slots, in filling order.
    std::vector<Platform::Ref<Platform::Image>> stars;
    // Stars that make the row complete.
    int StarsNumber = 3;
    // One per slot: filled.
    std::vector<bool> foulStars;
    // Stars filled so far.
    int numberStars = 0;
    // Data assets (live for the run).
    Platform::Ref<Platform::Prefab> startStarTemplate;
    Platform::Ref<Platform::Prefab> endStarTemplate;
    // Element 0: where the stars start, with the button that starts the filling; element 1: the
    // button made usable once the row is complete.
    std::array<Platform::Ref<Platform::GameObject>, 2> popPostions;
    // Easing of the flight; default flash.
    Platform::Ease EaseEffect = Platform::Ease::Flash;
    // Element 0 filled, element 1 empty.
    std::array<Platform::Color, 2> colorStars{Platform::Color(1.0f, 0.84f, 0.2f, 1.0f),
                                              Platform::Color(0.3f, 0.3f, 0.35f, 1.0f)};

    void Start() override;

    void On3Stars();
    void ResetStars();

  private:
    void Arrive(int slot);
    [[nodiscard]] bool SlotExists(int slot) const;
};

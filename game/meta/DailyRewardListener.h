#pragma once
// DailyRewardListener: pays a daily claim with a coin-flight effect and owns the screen's back button.
//
// RegisterListener(dayNo, rewValue, sprite, x, y, z) credits rewValue coins at once, so a game closed
// right after the claim keeps them; then it locks the back button, pops 10 coins from (x, y, z) (an
// interface position) on the registered RoyalCollectingController, and 3 s later (scaled time), when
// the coins have landed, refreshes the header and unlocks the back button. A screen closed before
// then refreshes the header as it goes. dayNo and the sprite are accepted and not used.
#include <cstdint>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class Button;
}

class DailyRewardListener final : public Platform::MonoBehaviour {
  public:
    // Seconds between a claim and the header showing it (the coins' flight); 3.
    static constexpr float kRevealSeconds = 3.0f;
    // Icons of the flight.
    static constexpr int kFlightIcons = 10;

    Platform::Ref<Platform::Button> back;

    void OnDisable() override;

    void RegisterListener(int dayNo, int rewValue, Platform::SpritePtr rewSprite, float pos_x, float pos_y,
                          float pos_z);
    void Back();

  private:
    Platform::Routine Reveal();
    int _pendingReveals = 0;
};

#pragma once
// ButtonInfo: one counter button of a RewardedAdCounter, authored; a plain record copied by value.
// Counts live in memory only: they start from the authored values whenever the scene is loaded.
#include "platform/core/Ref.h"

namespace Platform {
class Text;
}

struct ButtonInfo {
    // The number the button passes to RewardedAdCounter::WatchAd.
    int buttonId = 0;
    // Completed views needed for the reward.
    int requiredAdViews = 0;
    // Views counted so far, 0 to requiredAdViews.
    int currentAdViews = 0;
    // Coins paid when the count is reached.
    int reward = 0;
    Platform::Ref<Platform::Text> currentAdsText;  // shows currentAdViews
    Platform::Ref<Platform::Text> totalAdsText;    // shows requiredAdViews
};

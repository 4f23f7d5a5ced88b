#pragma once
// TestGameManager: a test stub for the rewarded-advert paths. GetReward writes the information line
// "TestGameManager: reward granted" and changes nothing; WatchAd asks for a rewarded advert whose
// earned reward calls GetReward.
#include "platform/core/MonoBehaviour.h"

class TestGameManager final : public Platform::MonoBehaviour {
  public:
    static constexpr const char* kRewardMessage = "TestGameManager: reward granted";

    void WatchAd();
    void GetReward();
};

#pragma once
// RewardedAdCounter: buttons that each ask for a number of rewarded-advert views before they pay.
//
// Rules:
//  K1. When it first runs every button's texts show its current and required views in decimal.
//  K2. WatchAd(id) remembers id in idOfButton and hands the first button with that buttonId to
//      ShowRewardedVideo, which asks for a rewarded advert; an earned reward comes back as
//      HandleRewardedVideoResult(true), and the coin header then shows the new balance.
//  K3. HandleRewardedVideoResult(false) logs "Rewarded video ad was not completed or was skipped" and
//      changes nothing. (true): the first button in list order with buttonId == idOfButton that is
//      not yet full counts one view and shows it; reaching requiredAdViews pays GiveReward(reward)
//      and starts over at 0 (shown). Only that one button counts.
//  K4. GiveReward logs "Giving reward to the player: <reward>" and adds the reward to "Coins"
//      directly: no lower bound of 0 and no header refresh of its own.
#include <vector>

#include "game/meta/ButtonInfo.h"
#include "platform/core/MonoBehaviour.h"

class RewardedAdCounter final : public Platform::MonoBehaviour {
  public:
    static constexpr const char* kSkippedMessage = "Rewarded video ad was not completed or was skipped";
    static constexpr const char* kRewardPrefix = "Giving reward to the player: ";

    std::vector<ButtonInfo> buttons;
    // The button whose advert is in progress.
    int idOfButton = 0;

    void Start() override;

    void WatchAd(int id);
    void ShowRewardedVideo(ButtonInfo button);
    void HandleRewardedVideoResult(bool completed);
    void GiveReward(int reward);
};

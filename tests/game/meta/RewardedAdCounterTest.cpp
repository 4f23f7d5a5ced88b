// The advert counter buttons (RewardedAdCounter.h rules K1, K3, K4) and the one-shot button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaTestSupport.h"
#include "game/meta/RewardedAdCounter.h"
#include "game/meta/TestGameManager.h"
#include "game/meta/WatchAdBtn.h"
#include "platform/core/Debug.h"

using namespace MetaTest;

namespace {

// A button with its id, required views, views so far and reward (the texts are made by Make).
ButtonInfo B(int id, int required, int current, int reward) {
    ButtonInfo b;
    b.buttonId = id;
    b.requiredAdViews = required;
    b.currentAdViews = current;
    b.reward = reward;
    return b;
}

// Feeds advert results straight to the counter, with idOfButton choosing the button, and reads
// back the texts, the coins and the log. Each test calls Make once, then sets idOfButton before
// reporting a result.
class AdCounter : public MetaFixture {
  protected:
    RewardedAdCounter* Make(std::vector<ButtonInfo> buttons) {
        counter = GameObject::Create("Counter")->AddComponent<RewardedAdCounter>();
        for (ButtonInfo& b : buttons) {
            b.currentAdsText = GameObject::Create("Current")->AddComponent<Text>();
            b.totalAdsText = GameObject::Create("Total")->AddComponent<Text>();
        }
        // The texts must be in place before the list is moved into the counter. The frame that
        // follows lets it write them: the first test reads 0/3 before any view.
        counter->buttons = std::move(buttons);
        Step();
        return counter;
    }
    [[nodiscard]] std::string Shown(int i) const {
        const ButtonInfo& b = counter->buttons[i];
        return b.currentAdsText->text() + "/" + b.totalAdsText->text();
    }
    RewardedAdCounter* counter = nullptr;
};

}  // namespace

TEST_F(AdCounter, AButtonPaysOnItsThirdViewAndStartsOver) {
    Make({B(7, 3, 0, 300)});
    EXPECT_EQ(Shown(0), "0/3");
    GameConstants::SetCoins(20);
    counter->idOfButton = 7;
    LogCapture logs;
    std::vector<std::string> shown;
    // The third view reaches the goal of 3, which pays 300 on top of the 20 held and sets the
    // count back, so 3/3 is not seen after the call.
    for (int view = 0; view < 3; ++view) {
        counter->HandleRewardedVideoResult(true);
        shown.push_back(Shown(0));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1/3", "2/3", "0/3"}));
    EXPECT_EQ(GameConstants::GetCoins(), 320);
    EXPECT_EQ(logs.Messages(LogLevel::Info), std::vector<std::string>{"Giving reward to the player: 300"});
}

TEST_F(AdCounter, ASkippedAdvertCountsNothing) {
    Make({B(1, 2, 1, 50)});
    counter->idOfButton = 1;
    LogCapture logs;
    // One more counted view would make 2 of 2, pay 50 and show 0/2; an unchanged 1/2 with no coins
    // rules that out.
    counter->HandleRewardedVideoResult(false);
    EXPECT_EQ(Shown(0), "1/2");
    EXPECT_EQ(GameConstants::GetCoins(), 0);
    EXPECT_EQ(logs.Messages(LogLevel::Info),
              std::vector<std::string>{"Rewarded video ad was not completed or was skipped"});
}

TEST_F(AdCounter, OfTwoButtonsWithOneIdTheFirstNotFullCounts) {
    Make({B(4, 1, 1, 10), B(4, 2, 0, 20), B(5, 2, 0, 30)});
    // The first is full (a count authored at its goal): it is passed over.
    counter->idOfButton = 4;
    // Button 0 stands at 1 of 1, so button 1 goes from 0 to 1 and, on the next call, to 2 of 2: it
    // pays its 20 and starts over. Button 2 has another id and stays at 0.
    counter->HandleRewardedVideoResult(true);
    EXPECT_EQ(Shown(0), "1/1");
    EXPECT_EQ(Shown(1), "1/2");
    EXPECT_EQ(Shown(2), "0/2");
    counter->HandleRewardedVideoResult(true);
    EXPECT_EQ(Shown(1), "0/2");
    EXPECT_EQ(GameConstants::GetCoins(), 20);
    counter->idOfButton = 9;  // no such button
    counter->HandleRewardedVideoResult(true);
    EXPECT_EQ(GameConstants::GetCoins(), 20);
}

TEST_F(AdCounter, TheCounterAddsPastTheClampAndTheStubOnlyLogs) {
    Make({B(1, 1, 0, 5)});
    PlayerPrefs::SetInt("Coins", -30);  // below zero: GiveReward adds to it as stored
    counter->idOfButton = 1;
    counter->HandleRewardedVideoResult(true);
    // -30 + 5 = -25; a sum begun from a balance raised to zero would give 5.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), -25);

    auto* stub = GameObject::Create("Test Game Manager")->AddComponent<TestGameManager>();
    // Capturing starts only here, so the payout message of the counter above is not among those
    // compared.
    LogCapture logs;
    stub->GetReward();
    EXPECT_EQ(logs.Messages(LogLevel::Info), std::vector<std::string>{"TestGameManager: reward granted"});
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), -25);

    auto* once = GameObject::Create("Watch Ad Holder")->AddComponent<WatchAdBtn>();
    once->btn = GameObject::Create("Watch Ad Button");
    once->OnWatchAd();
    EXPECT_FALSE(once->btn->activeSelf());
}

// The daily reward: the calendar over visits on chosen dates (Daily.h rules D1 to D4) and the payout
// of a claim (DailyRewardListener.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MetaTestSupport.h"
#include "game/meta/Daily.h"
#include "game/meta/DailyRewardListener.h"
#include "game/meta/HeaderBarListener.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

using namespace MetaTest;

namespace {

std::int64_t At(int month, int day, int hour, int minute, int second = 0) {
    return GameConstants::DateToTicks(2026, month, day, hour, minute, second);
}

class DailyReward : public MetaFixture {
  protected:
    void SetUp() override {
        MetaFixture::SetUp();
        Daily::localNow = [this] { return now; };
    }
    void TearDown() override {
        Daily::localNow = {};
        MetaFixture::TearDown();
    }
    // A fresh screen at `when` (each visit makes one); it has run its first frame when this returns.
    Daily* Visit(std::int64_t when) {
        if (screen) Object::Destroy(&screen->gameObject());
        now = when;
        GameObject* root = GameObject::Create("Daily Reward");
        screen = root->AddComponent<Daily>();
        screen->remainingTimeText = GameObject::Create("Countdown")->AddComponent<Text>();
        for (int d = 0; d < Daily::kDays; ++d) {
            for (auto* slots : {&screen->off_, &screen->active_, &screen->check_}) {
                GameObject* part = GameObject::Create("Slot part");
                part->transform().SetParent(&root->transform(), false);
                (*slots)[d] = part;
            }
        }
        Step();
        return screen;
    }
    // What each slot shows: "o" not open, "a" claimable, "c" claimed, "?" anything else.
    [[nodiscard]] std::string Slots() const {
        std::string s;
        for (int d = 0; d < Daily::kDays; ++d) {
            const bool o = screen->off_[d]->activeSelf(), a = screen->active_[d]->activeSelf(),
                       c = screen->check_[d]->activeSelf();
            s += (o && !a && !c) ? 'o' : (a && !o && !c) ? 'a' : (c && !o && !a) ? 'c' : '?';
        }
        return s;
    }
    [[nodiscard]] std::string Countdown() const { return screen->remainingTimeText->text(); }

    std::int64_t now = 0;
    Daily* screen = nullptr;
};

}  // namespace

TEST_F(DailyReward, TheCalendarOverVisitsOnChosenDates) {
    struct Row {
        std::int64_t when;
        std::string slots;      // on arrival
        std::string countdown;  // on arrival
        int claim;              // day claimed during the visit, 0 for none
    };
    const Row visits[] = {
        // First visit ever: nothing stored, day 1 opens and the countdown is ready.
        {At(3, 4, 10, 0), "aoooooo", "Ready to Claim", 1},
        // Same day: nothing opens; 24 h after 10:00:00 is 7 h 5 min 9 s away.
        {At(3, 4, 14, 54, 51), "coooooo", "Next reward in: 19:05:09", 0},
        {At(3, 4, 16, 54, 51), "coooooo", "Next reward in: 17:05:09", 0},
        // Next day: day 2 opens; left unclaimed.
        {At(3, 5, 9, 0), "caooooo", "Next reward in: 01:00:00", 0},
        // It opens again the day after (not day 3), now ready.
        {At(3, 6, 23, 50), "caooooo", "Ready to Claim", 2},
        // 20 minutes later, past midnight: day 3 opens, though 23 h 40 min are still to go.
        {At(3, 7, 0, 10), "ccaoooo", "Next reward in: 23:40:00", 3},
        // The same day of the month, a month later: only the day is compared, so nothing opens.
        {At(4, 7, 12, 0), "cccoooo", "Ready to Claim", 0},
        {At(4, 8, 12, 0), "cccaooo", "Ready to Claim", 4},
        {At(4, 9, 12, 0), "ccccaoo", "Ready to Claim", 5},
        {At(4, 10, 12, 0), "cccccao", "Ready to Claim", 6},
        {At(4, 11, 12, 0), "cccccca", "Ready to Claim", 7},
        // All seven claimed: nothing opens again.
        {At(4, 12, 12, 0), "ccccccc", "Ready to Claim", 0},
        {At(5, 20, 8, 0), "ccccccc", "Ready to Claim", 0},
    };
    for (const Row& v : visits) {
        Visit(v.when);
        EXPECT_EQ(Slots(), v.slots) << v.countdown;
        EXPECT_EQ(Countdown(), v.countdown) << v.slots;
        if (v.claim == 0) continue;
        ASSERT_EQ(screen->ClaimableDay(), v.claim);
        LogCapture logs;
        screen->GetReward(v.claim);
        EXPECT_EQ(logs.Messages(LogLevel::Info),
                  std::vector<std::string>{"Reward " + std::to_string(v.claim)});
        EXPECT_EQ(PlayerPrefs::GetInt("Day_" + std::to_string(v.claim)), 2);
        EXPECT_EQ(PlayerPrefs::GetString("LastClaimedDate"), std::to_string(v.when));
        EXPECT_EQ(PlayerPrefs::GetInt("LastDate"), GameConstants::DayOfMonth(v.when));
        EXPECT_EQ(screen->ClaimableDay(), 0);
        now += GameConstants::kTicksPerSecond / 2;
        Step();
        EXPECT_EQ(Countdown(), "Next reward in: 23:59:59") << "counting down from the claim";
    }
    // The store holds only 0 or 2 per day: a day opened and left is not written.
    EXPECT_EQ(PlayerPrefs::HasKey("Day_8"), false);
}

TEST_F(DailyReward, TheCountdownFollowsTheClockEveryFrame) {
    PlayerPrefs::SetString("LastClaimedDate", std::to_string(At(6, 1, 0, 0)));
    PlayerPrefs::SetInt("LastDate", 1);
    Visit(At(6, 1, 16, 54, 50));
    EXPECT_EQ(Countdown(), "Next reward in: 07:05:10");
    now += GameConstants::kTicksPerSecond;
    Step();
    EXPECT_EQ(Countdown(), "Next reward in: 07:05:09");
    screen->rewardIntervalInHours = 48;  // the hours field is the hours part of what is left
    Step();
    EXPECT_EQ(Countdown(), "Next reward in: 07:05:09");
}

TEST_F(DailyReward, ADamagedClaimDateReadsAsNeverClaimed) {
    PlayerPrefs::SetString("LastClaimedDate", "yesterday");
    LogCapture logs;
    Visit(At(6, 2, 8, 0));
    EXPECT_EQ(Countdown(), "Ready to Claim");
    EXPECT_EQ(Slots(), "aoooooo");
    EXPECT_EQ(logs.Messages(LogLevel::Error).size(), 1u);
}

namespace {

class DailyPayout : public DailyReward {
  protected:
    void SetUp() override {
        DailyReward::SetUp();
        GameObject* headerGo = GameObject::Create("Header");
        headerGo->AddComponent<HeaderBarListener>()->coinText =
            GameObject::Create("Coins")->AddComponent<Text>();
        header = headerGo->GetComponent<HeaderBarListener>();
        GameObject* screenGo = GameObject::Create("Daily Screen");
        payout = screenGo->AddComponent<DailyRewardListener>();
        payout->back = GameObject::Create("Back")->AddComponent<Button>();
        payout->back->transform().SetParent(&screenGo->transform(), false);
        GameConstants::SetCoins(40);
        header->UpdateCoins();
    }
    HeaderBarListener* header = nullptr;
    DailyRewardListener* payout = nullptr;
};

}  // namespace

// The coins are stored with the claim; the header shows them (and the back button works again)
// when the flight has landed, 3 s later.
TEST_F(DailyPayout, AClaimIsCreditedAtOnceAndShownThreeSecondsLater) {
    payout->RegisterListener(1, 50, nullptr, 270, 480, 0);
    EXPECT_EQ(GameConstants::GetCoins(), 90) << "stored at once: closing the game now keeps them";
    EXPECT_FALSE(payout->back->interactable());
    EXPECT_EQ(header->coinText->text(), "40");
    Step(47);  // 2.9375 s
    EXPECT_EQ(header->coinText->text(), "40");
    EXPECT_FALSE(payout->back->interactable());
    Step(2);
    EXPECT_EQ(header->coinText->text(), "90");
    EXPECT_TRUE(payout->back->interactable());
    Step(64);
    EXPECT_EQ(GameConstants::GetCoins(), 90) << "paid once";
}

TEST_F(DailyPayout, AGameClosedDuringTheFlightKeepsTheCoins) {
    payout->RegisterListener(2, 100, nullptr, 270, 480, 0);
    Step(16);
    // The process ends here: the store is closed and opened again as on the next start.
    Object::Destroy(&payout->gameObject());
    Step();
    EXPECT_EQ(header->coinText->text(), "140") << "a screen that goes early shows the coins as it goes";
    PlayerPrefs::Close();
    EXPECT_EQ(GameConstants::GetCoins(), 140);
}

#pragma once
// Daily: the seven-day reward calendar of the DailyReward screen. It keeps the calendar in the
// preference store, shows each day's slot as not yet open, claimable or claimed, and counts down to
// the next reward. The payout itself is DailyRewardListener's.
//
// Day states: 0 not yet open, 1 claimable, 2 claimed. The store only ever holds 0 (the default) or 2
// for a day ("Day_1" ... "Day_7"); state 1 lives in memory and is worked out again on each visit.
//
// Rules:
//  D1. When it first runs (each visit makes a fresh screen) it reads "LastClaimedDate" (ticks as
//      text, default "0"), the seven days and "LastDate", and shows the slots. Unless LastDate is
//      today's day of the month, the first day (1 to 7) still at 0 becomes claimable and the slots
//      are shown again; nothing is written. Only the day of the month is compared: a claim at 23:50
//      and a visit at 00:10 opens the next day, a visit on the same day of a later month opens none,
//      and after day 7 no day opens again. A day opened and not claimed opens again on the next visit.
//  D2. Showing the slots: state 0 shows off_n only, 1 active_n only, 2 check_n only; other values
//      change nothing.
//  D3. Every frame the countdown reads "Ready to Claim" once rewardIntervalInHours hours have passed
//      since the last claim, else "Next reward in: HH:MM:SS" with the hours (0-23), minutes and
//      seconds of the time left, two digits each ("Next reward in: 07:05:09").
//  D4. GetReward_n claims day n: the claim moment is stored ("LastClaimedDate", its ticks in
//      decimal), "LastDate" becomes today's day of the month, "Reward n" is logged, the day is stored
//      as 2 and the slots are shown. It does not look at the day's state: the day's claim control
//      lives inside its active_n object, so it can be pressed only while the day is claimable.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

class Daily final : public Platform::MonoBehaviour {
  public:
    static constexpr int kDays = 7;
    static constexpr const char* kReadyText = "Ready to Claim";

    // Hours of the countdown after a claim; default 24.
    int rewardIntervalInHours = 24;
    // The last claim, local time in ticks of 100 ns since 1 January of year 1.
    std::int64_t lastClaimedDate = 0;
    Platform::Ref<Platform::Text> remainingTimeText;
    // day_1 ... day_7 are day_[0] ... day_[6]; likewise the slots' three objects.
    std::array<int, kDays> day_{};
    std::array<Platform::Ref<Platform::GameObject>, kDays> off_;
    std::array<Platform::Ref<Platform::GameObject>, kDays> active_;
    std::array<Platform::Ref<Platform::GameObject>, kDays> check_;
    // Day of the month (1-31) of the last claim; 0 before the first.
    int LastDate = 0;

    // The local date and time now, in ticks. Empty: the system clock. Tests and scripted runs set it.
    static inline std::function<std::int64_t()> localNow;
    [[nodiscard]] static std::int64_t Now();

    void Start() override;
    void Update() override;

    void GetReward_1() { GetReward(1); }
    void GetReward_2() { GetReward(2); }
    void GetReward_3() { GetReward(3); }
    void GetReward_4() { GetReward(4); }
    void GetReward_5() { GetReward(5); }
    void GetReward_6() { GetReward(6); }
    void GetReward_7() { GetReward(7); }
    // Claims day `dayNo` (1-7); D4.
    void GetReward(int dayNo);

    // The countdown text for `now` (D3).
    [[nodiscard]] std::string RemainingText(std::int64_t now) const;
    // The day (1-7) that is claimable now, or 0.
    [[nodiscard]] int ClaimableDay() const;

  private:
    void RefreshSlots();
};

// The daily reward: the calendar (Daily) and its payout (DailyRewardListener). Sections: clock;
// calendar; payout.
#include <cstdio>
#include <string>

#include "game/meta/Daily.h"
#include "game/meta/DailyRewardListener.h"
#include "game/meta/GameConstants.h"
#include "game/meta/HeaderBarListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/RoyalCollectingController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace Platform;

// ---- clock ----

std::int64_t Daily::Now() {
    return localNow ? localNow() : GameConstants::LocalNowTicks();
}

// ---- calendar ----

void Daily::Start() {
    lastClaimedDate = GameConstants::ParseTicks(
        PlayerPrefs::GetString(GameConstants::kLastClaimedDateKey, GameConstants::kLastClaimedDateDefault));
    // Array slot d holds day d + 1, so day_[0] comes from the key of day 1.
    for (int d = 0; d < kDays; ++d) day_[d] = PlayerPrefs::GetInt(GameConstants::DayKey(d + 1), 0);
    LastDate = PlayerPrefs::GetInt(GameConstants::kLastDateKey, 0);
    // Drawn before the date check, so the stored states are visible even when no day opens.
    RefreshSlots();
    // With days 1 and 2 claimed and LastDate 14, a visit on the 14th opens nothing, while one on
    // the 15th makes day 3 claimable.
    if (LastDate == GameConstants::DayOfMonth(Now())) return;
    for (int d = 0; d < kDays; ++d) {
        if (day_[d] == 0) {
            day_[d] = 1;
            break;
        }
    }
    RefreshSlots();
}

void Daily::RefreshSlots() {
    for (int d = 0; d < kDays; ++d) {
        const int state = day_[d];
        if (state < 0 || state > 2) continue;
        // All three objects are set each time, so a slot that changes state also hides the picture
        // of its former state.
        if (GameObject* o = off_[d].get()) o->SetActive(state == 0);
        if (GameObject* a = active_[d].get()) a->SetActive(state == 1);
        if (GameObject* c = check_[d].get()) c->SetActive(state == 2);
    }
}

std::string Daily::RemainingText(std::int64_t now) const {
    // The product is taken in 64 bits because 24 hours are 864,000,000,000 ticks, far beyond a
    // 32-bit int.
    const std::int64_t interval = std::int64_t{rewardIntervalInHours} * 3600 * GameConstants::kTicksPerSecond;
    const std::int64_t elapsed = now - lastClaimedDate;
    // This measures elapsed time, whereas Start compares days of the month. After a claim at
    // 23:50, a visit at 00:10 can open the next day while the text still shows 23:40:00 left.
    if (elapsed >= interval) return kReadyText;
    // Fractions of a second are dropped. A remainder of 25509 seconds gives 7 hours, 5 minutes and
    // 9 seconds, shown as 07:05:09.
    const std::int64_t remainingSeconds = (interval - elapsed) / GameConstants::kTicksPerSecond;
    char text[64];
    std::snprintf(text, sizeof text, "Next reward in: %02d:%02d:%02d",
                  static_cast<int>(remainingSeconds / 3600 % 24),
                  static_cast<int>(remainingSeconds / 60 % 60), static_cast<int>(remainingSeconds % 60));
    return text;
}

void Daily::Update() {
    if (Text* text = remainingTimeText.get()) text->SetText(RemainingText(Now()));
}

int Daily::ClaimableDay() const {
    for (int d = 0; d < kDays; ++d) {
        // Start is what puts a day in state 1, so once that day is claimed this finds none until a
        // later visit opens another.
        if (day_[d] == 1) return d + 1;
    }
    return 0;
}

void Daily::GetReward(int dayNo) {
    // dayNo - 1 indexes the seven-element array below, so a number outside 1 to 7 is dropped
    // before anything is stored.
    if (dayNo < 1 || dayNo > kDays) return;
    // One clock reading serves both stored values, so the claim moment and its day of the month
    // agree even when the claim falls at midnight.
    const std::int64_t now = Now();
    lastClaimedDate = now;
    PlayerPrefs::SetString(GameConstants::kLastClaimedDateKey, std::to_string(now));
    LastDate = GameConstants::DayOfMonth(now);
    PlayerPrefs::SetInt(GameConstants::kLastDateKey, LastDate);
    Debug::Log("Reward " + std::to_string(dayNo), this);
    // Memory and store both change: RefreshSlots draws from the array, and the next visit reads
    // the store.
    day_[dayNo - 1] = 2;
    PlayerPrefs::SetInt(GameConstants::DayKey(dayNo), 2);
    RefreshSlots();
}

// ---- payout ----

void DailyRewardListener::RegisterListener(int /*dayNo*/, int rewValue, SpritePtr /*rewSprite*/, float pos_x,
                                           float pos_y, float pos_z) {
    // The coins are stored with the claim; only what the player sees waits for the flight.
    GameConstants::SetCoins(GameConstants::GetCoins() + rewValue);
    // Locked until Reveal has waited out the flight and enables it again.
    if (Button* button = back.get()) button->SetInteractable(false);
    if (RoyalCollectingController* flight = RoyalCollectingController::_instance())
        flight->CollectItemAtPosition(kFlightIcons, {pos_x, pos_y, pos_z});
    // Counts reveals still waiting, which tells OnDisable whether the header is yet to show stored
    // coins. It goes up before the coroutine starts, so Reveal's decrement has a matching
    // increment.
    ++_pendingReveals;
    StartCoroutine(Reveal());
}

Routine DailyRewardListener::Reveal() {
    co_await WaitForSeconds{kRevealSeconds};
    --_pendingReveals;
    // The balance was stored at the claim, so this changes only what is displayed.
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
    if (Button* button = back.get()) button->SetInteractable(true);
}

void DailyRewardListener::OnDisable() {
    // The screen goes before the coins have landed: the header shows them now.
    if (_pendingReveals == 0) return;
    // Cleared so that disabling the screen again without a new claim does not refresh the header
    // again.
    _pendingReveals = 0;
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
}

void DailyRewardListener::Back() {
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get())
        menus->LoadMenu(Plugin_MenuManager::MenuType::Welcome);
}

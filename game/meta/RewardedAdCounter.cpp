// The advert-paid rewards: the counter buttons, the one-shot button and the test stub. Sections:
// counter; one-shot button; test stub. The advert requests are in AdvertRequests.cpp.
#include "game/meta/RewardedAdCounter.h"

#include <string>

#include "game/meta/GameConstants.h"
#include "game/meta/TestGameManager.h"
#include "game/meta/WatchAdBtn.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

using namespace Platform;

// ---- counter ----

namespace {
// A null text reference is skipped, so a button without that label still counts its views.
void Show(const Ref<Text>& text, int value) {
    if (Text* t = text.get()) t->SetText(std::to_string(value));
}
}  // namespace

void RewardedAdCounter::Start() {
    for (const ButtonInfo& b : buttons) {
        Show(b.currentAdsText, b.currentAdViews);
        Show(b.totalAdsText, b.requiredAdViews);
    }
}

// The id is stored before the search, so an id that matches no button still replaces the previous
// one, and a result arriving later then counts for nothing.
void RewardedAdCounter::WatchAd(int id) {
    idOfButton = id;
    for (const ButtonInfo& b : buttons) {
        if (b.buttonId == id) {
            ShowRewardedVideo(b);
            return;
        }
    }
}

void RewardedAdCounter::HandleRewardedVideoResult(bool completed) {
    if (!completed) {
        Debug::Log(kSkippedMessage, this);
        return;
    }
    for (ButtonInfo& b : buttons) {
        // A full entry is passed over rather than ending the search, so a later entry with the
        // same id can count instead. An entry whose requiredAdViews is 0 is full from the start (0
        // >= 0) and never pays.
        if (b.buttonId != idOfButton || b.currentAdViews >= b.requiredAdViews) continue;
        ++b.currentAdViews;
        Show(b.currentAdsText, b.currentAdViews);
        // With requiredAdViews 3 the count goes 1, 2, 3; the third view pays, and the label ends
        // at 0, ready for another round.
        if (b.currentAdViews >= b.requiredAdViews) {
            GiveReward(b.reward);
            b.currentAdViews = 0;
            Show(b.currentAdsText, 0);
        }
        return;
    }
}

void RewardedAdCounter::GiveReward(int reward) {
    Debug::Log(kRewardPrefix + std::to_string(reward), this);
    // The default of 0 lets the first reward work before any balance has been stored.
    PlayerPrefs::SetInt(GameConstants::kCoinsKey, PlayerPrefs::GetInt(GameConstants::kCoinsKey, 0) + reward);
}

// ---- one-shot button ----

void WatchAdBtn::OnWatchAd() {
    if (GameObject* b = btn.get()) b->SetActive(false);
}

// ---- test stub ----

void TestGameManager::GetReward() {
    Debug::Log(kRewardMessage, this);
}

// The advert requests of the menus and their rewards, and the store-rating link. Sections: the
// request; welcome; prize wheel; counter buttons; one-shot button; test stub.
#include "game/ads/AD_Wrapper.h"
#include "game/meta/GameConstants.h"
#include "game/meta/HeaderBarListener.h"
#include "game/meta/RewardedAdCounter.h"
#include "game/meta/RewardedAdvert.h"
#include "game/meta/SpinWheelListener.h"
#include "game/meta/TestGameManager.h"
#include "game/meta/WatchAdBtn.h"
#include "game/meta/WelcomeMenuListener.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/services/Advertising.h"

using namespace Platform;

// ---- the request ----

void RequestRewardedAdvert(std::function<void()> onEarned) {
    AD_Wrapper* facade = AD_Wrapper::instance.get();
    if (!facade) {
        Debug::LogDebug("No advert facade: the rewarded advert was not requested");
        return;
    }
    facade->ShowRewarded(std::move(onEarned));
}

bool IsAdvertShowing() {
    return MobileAds::showingAdvert() != nullptr;
}

namespace {
void RefreshHeader() {
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
}
}  // namespace

// ---- welcome ----

void WelcomeMenuListener::WatchAd() {
    RequestRewardedAdvert([] {
        GameConstants::SetCoins(GameConstants::GetCoins() + 10);
        RefreshHeader();
    });
}

void WelcomeMenuListener::RateUs() {
    // Application::OpenURL hands on only http(s) addresses.
    if (!rateUsAddress.empty()) Application::OpenURL(rateUsAddress);
}

// ---- prize wheel ----

void SpinWheelListener::RequestAdvertSpin() {
    PrizeWheel* wheel = spinWheel.get();
    if (isFreeSpin || !wheel || wheel->IsSpinning()) return;
    Ref<SpinWheelListener> self(this);
    RequestRewardedAdvert([self] {
        if (SpinWheelListener* screen = self.get()) screen->OnRewardedWatch(true);
    });
}

// ---- counter buttons ----

void RewardedAdCounter::ShowRewardedVideo(ButtonInfo /*button*/) {
    Ref<RewardedAdCounter> self(this);
    RequestRewardedAdvert([self] {
        RewardedAdCounter* counter = self.get();
        if (!counter) return;
        counter->HandleRewardedVideoResult(true);
        // GiveReward leaves the header alone; the button that paid shows the new balance here.
        RefreshHeader();
    });
}

// ---- one-shot button ----

void WatchAdBtn::WatchAd() {
    Ref<WatchAdBtn> self(this);
    RequestRewardedAdvert([self] {
        if (WatchAdBtn* button = self.get()) button->OnWatchAd();
    });
}

// ---- test stub ----

void TestGameManager::WatchAd() {
    Ref<TestGameManager> self(this);
    RequestRewardedAdvert([self] {
        if (TestGameManager* stub = self.get()) stub->GetReward();
    });
}

// The menus' rewarded adverts end to end through the facade and the local advert network: the welcome
// coins, a counter button, the prize wheel's paid spin and the one-shot button, each watched to the
// end (paid) or skipped (nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaTestSupport.h"
#include "game/ads/AD_Wrapper.h"
#include "game/ads/AdServiceController_Single.h"
#include "game/ads/RemoteConfigHandler.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/RectTransform.h"

using namespace MetaTest;

namespace {

// Runs each rewarded-advert caller of the menus against the local advert network and checks the
// coins, the header text and the caller's own state afterwards. SetUp shortens the network's
// timings, starts the advert services, fixes the balance at 100 and returns only when an advert is
// loaded. A test then makes its request and calls Finish, which watches or skips the advert and
// waits for the next one to load, so requests can follow one another directly. The advert settings
// are shared by the whole process, which is why they are saved first and put back in TearDown.
class AdvertRewards : public MetaFixture {
  protected:
    void SetUp() override {
        MetaFixture::SetUp();
        savedSettings = MobileAds::settings();
        MobileAds::settings().loadDelaySeconds = 0.25f;
        MobileAds::settings().rewardedSeconds = 1.0f;
        GameObject* services = GameObject::Create("Services");
        auto* handler = services->AddComponent<RemoteConfigHandler>();
        handler->isTestMode = true;  // the switches below stay as authored
        handler->RewardedAd = true;
        controller = services->AddComponent<AdServiceController_Single>();
        // The advert ids and the switches above are filled in before InitializeADS is called, so
        // the services start with them in place.
        controller->_rewarded_VideoAd_ID_Android = "house-rewarded";
        controller->interstitialAd_ID_Android = "house-interstitial";
        services->AddComponent<AD_Wrapper>()->InitializeADS();
        GameObject* headerGo = GameObject::Create("Header");
        headerGo->AddComponent<HeaderBarListener>()->coinText =
            GameObject::Create("Coins")->AddComponent<Text>();
        header = headerGo->GetComponent<HeaderBarListener>();
        // Every expected balance below counts from these 100 coins; UpdateCoins follows so that
        // the header starts from the same figure.
        GameConstants::SetCoins(100);
        header->UpdateCoins();
        WaitForAdvert();
    }
    void TearDown() override {
        MobileAds::settings() = savedSettings;
        MetaFixture::TearDown();
    }
    void WaitForAdvert() {
        // Polls for at most 64 frames and stops as soon as an advert is ready, so a load that
        // never completes ends in a failed assertion instead of a hang. A failed ASSERT leaves
        // only this helper; the test body is skipped when that happens in SetUp, but not when it
        // happens through Finish.
        for (int i = 0; i < 64 && !controller->IsRewardedAdAvailable(); ++i) Step();
        ASSERT_TRUE(controller->IsRewardedAdAvailable());
    }
    // The advert the request put up, watched to its end (and closed), or skipped.
    void Finish(bool watch) {
        // The request needs a frame before its advert is looked up; the null check then guards the
        // button presses below.
        Step();
        FullScreenAd* ad = MobileAds::showingAdvert();
        ASSERT_NE(ad, nullptr) << "the request showed an advert";
        EXPECT_TRUE(IsAdvertShowing());
        if (watch) {
            Step(20);  // past the one-second countdown
            // The close button is looked up only after the countdown has passed, while the skip
            // button is pressed straight away, before the advert has run its time.
            ASSERT_NE(ad->closeButton(), nullptr);
            ad->closeButton()->Press();
        } else {
            ad->skipButton()->Press();
        }
        // One frame lets the closing take effect, so callers can check the reward as soon as
        // Finish returns.
        Step();
        EXPECT_FALSE(IsAdvertShowing());
        WaitForAdvert();  // the next one is loaded for the next request
    }
    [[nodiscard]] std::string HeaderText() const { return header->coinText->text(); }

    AdvertisingSettings savedSettings;
    AdServiceController_Single* controller = nullptr;
    HeaderBarListener* header = nullptr;
};

}  // namespace

TEST_F(AdvertRewards, WatchingForCoinsPaysTenOnlyWhenWatchedToTheEnd) {
    auto* welcome = GameObject::Create("Welcome")->AddComponent<WelcomeMenuListener>();
    welcome->WatchAd();
    Finish(false);
    EXPECT_EQ(GameConstants::GetCoins(), 100);
    welcome->WatchAd();
    Finish(true);
    EXPECT_EQ(GameConstants::GetCoins(), 110);
    // The test never refreshes the header itself, so the new text shows that the payment did.
    EXPECT_EQ(HeaderText(), "110");
}

TEST_F(AdvertRewards, ACounterButtonCountsWatchedAdvertsAndPaysOnTheThird) {
    auto* counter = GameObject::Create("Counter")->AddComponent<RewardedAdCounter>();
    ButtonInfo b;
    b.buttonId = 2;
    b.requiredAdViews = 3;
    b.reward = 250;
    b.currentAdsText = GameObject::Create("Current")->AddComponent<Text>();
    b.totalAdsText = GameObject::Create("Total")->AddComponent<Text>();
    // The vector holds a copy of b, so later checks read counter->buttons[0]. The id 2 differs
    // from the index 0, which shows that WatchAd looks a button up by its id.
    counter->buttons = {b};
    Step();
    std::vector<std::string> shown;
    for (bool watch : {true, false, true, true}) {
        counter->WatchAd(2);
        Finish(watch);
        shown.push_back(counter->buttons[0].currentAdsText->text());
    }
    // Watched, skipped, watched, watched: the count goes 1, 1, 2, and the third full view pays 250
    // and sets it back to 0.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "2", "0"})) << "the skipped one counted nothing";
    EXPECT_EQ(GameConstants::GetCoins(), 350);
    EXPECT_EQ(HeaderText(), "350") << "the paying button shows the new balance";
}

TEST_F(AdvertRewards, ThePaidSpinAsksForAnAdvertAndSpinsOnlyWhenItWasWatched) {
    GameObject* root = GameObject::Create("Spin Wheel");
    // Kept inactive until the wheel, buttons and listeners are all set, so the screen is first
    // activated with its references complete.
    root->SetActive(false);
    auto* wheel = RectTransform::Create("Wheel", &root->transform())->gameObject().AddComponent<PrizeWheel>();
    wheel->spinDuration = 1.0f;
    // With a single piece every spin lands on 50, which makes the balances exact: 100, then 150
    // after the free spin and 200 after the paid one.
    wheel->pieces = {{"50", 50}};
    auto* screen = root->AddComponent<SpinWheelListener>();
    screen->spinWheel = wheel;
    screen->backBtn = GameObject::Create("Back")->AddComponent<Button>();
    screen->spinButton = GameObject::Create("Spin")->AddComponent<Button>();
    // Each press calls both listeners in this order. The first press must give the free spin
    // without an advert, and later ones must lead to an advert and no free spin.
    screen->spinButton->onClick.AddPersistentListener([screen] { screen->Spin(); });
    screen->spinButton->onClick.AddPersistentListener([screen] { screen->RequestAdvertSpin(); });
    root->SetActive(true);

    screen->spinButton->Press();  // the free spin: no advert
    Step();
    EXPECT_FALSE(IsAdvertShowing());
    Step(16 + 48);
    ASSERT_EQ(GameConstants::GetCoins(), 150);
    ASSERT_TRUE(screen->spinButton->interactable());

    screen->spinButton->Press();
    Finish(false);
    EXPECT_FALSE(wheel->IsSpinning()) << "a skipped advert spins nothing";
    screen->spinButton->Press();
    Finish(true);
    // Finish also waits for the next advert before returning. That load takes 0.25 s against a
    // spin of 1 s, so the wheel is still turning here; a much longer load delay would break this
    // check.
    EXPECT_TRUE(wheel->IsSpinning());
    Step(16 + 48);
    EXPECT_EQ(GameConstants::GetCoins(), 200);
    EXPECT_EQ(HeaderText(), "200");
}

TEST_F(AdvertRewards, TheOneShotButtonGoesOnceWatchedAndTheStubLogs) {
    auto* once = GameObject::Create("Gift Cover")->AddComponent<WatchAdBtn>();
    // The button's target is its own object, so a paid advert switches that object off, while a
    // skipped one leaves it active for the second try.
    once->btn = &once->gameObject();
    once->WatchAd();
    Finish(false);
    EXPECT_TRUE(once->gameObject().activeSelf());
    once->WatchAd();
    Finish(true);
    EXPECT_FALSE(once->gameObject().activeSelf());

    auto* stub = GameObject::Create("Test Game Manager")->AddComponent<TestGameManager>();
    // The capture has to exist before the advert is finished, since the reward's log line is what
    // gets counted.
    LogCapture logs;
    stub->WatchAd();
    Finish(true);
    EXPECT_EQ(logs.Count("TestGameManager: reward granted"), 1);
    EXPECT_EQ(GameConstants::GetCoins(), 100) << "nothing paid by either";
}

TEST_F(AdvertRewards, WithoutANetworkNothingIsShownOrPaid) {
    // SetUp has already loaded an advert, so what is tested is a network lost afterwards, not an
    // advert that was never there.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto* welcome = GameObject::Create("Welcome")->AddComponent<WelcomeMenuListener>();
    welcome->WatchAd();
    Step(40);
    EXPECT_FALSE(IsAdvertShowing());
    EXPECT_EQ(GameConstants::GetCoins(), 100);
    // The override outlives the test unless cleared. The checks above are EXPECT, which carry on
    // after a failure, so this line is still reached.
    Application::ClearInternetReachability();
}

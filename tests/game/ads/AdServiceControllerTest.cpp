// The advertising-service controller: every log line of a format's life, rewards only through the
// show callbacks, adverts that cannot be shown again, the app-open window, and banners.
#include "game/ads/AdServiceController_Single.h"

#include "game/ads/AdsTestSupport.h"
#include "platform/ui/Button.h"

using namespace Platform;

namespace {

// These tests call the controller directly, past the facade's gates, and compare its log lines.
// Loads finish some frames after they are requested, so each test waits with StepUntil before
// going on.
class AdServiceControllerTest : public AdsTest::AdsFixture {};

TEST_F(AdServiceControllerTest, AnInterstitialsLifeIsLoggedLineByLineAndItReloadsAfterClosing) {
    Services s = MakeServices();
    AdServiceController_Single& c = *s.controller;
    ASSERT_TRUE(StepUntil([&] { return s.config->isInitialized; }));
    bool initialised = false;
    c.InitializeAds([&] { initialised = true; });
    // The id in use is copied from the Android field during the InitializeAds call itself, before
    // the service reports that it is ready.
    EXPECT_EQ(c.interstitialAd_ID, "house-interstitial");
    ASSERT_TRUE(StepUntil([&] { return initialised; }));
    log.Clear();
    c.Request_Interstitials();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Request Interstitial", "Requesting Interstitial ad."}));
    ASSERT_TRUE(StepUntil([&] { return c.IsInterstitialAdAvailable(); }));
    log.Clear();
    c.Request_Interstitials();  // one is ready: nothing
    c.ShowInterstitial();
    Step();
    FullScreenAd* ad = MobileAds::showingAdvert();
    ASSERT_NE(ad, nullptr);
    // Pressing the card is the click and the close button ends the advert; each adds its own line
    // to the list below.
    ad->cardButton()->Press();
    StepSeconds(1.0f);
    ad->closeButton()->Press();
    // The last two lines are the reload: closing an interstitial makes the same request that
    // Request_Interstitials made above, with no call from the test.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Interstitial ad opening.", "Interstitial ad recorded an impression.",
                                        "Interstitial ad received a paid event. (currency: USD, value: 0",
                                        "Interstitial ad recorded a click.", "Interstitial ad closed.",
                                        "Request Interstitial", "Requesting Interstitial ad."}));
    log.Clear();
    ASSERT_TRUE(StepUntil([&] { return c.IsInterstitialAdAvailable(); }));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Interstitial ad loaded."});

    log.Clear();
    MobileAds::settings().fillRate = 0;
    // Unlike Request_Interstitials, this loads even when an advert is ready, dropping the held one
    // first. A fill rate of 0 then leaves the controller with none.
    c.RequestAndLoadInterstitialAd();
    ASSERT_TRUE(StepUntil([&] { return Logged("Interstitial ad failed to load with error: No fill."); }));
    EXPECT_FALSE(c.IsInterstitialAdAvailable());  // the load destroyed the one it held
    c.ShowInterstitial();
    // Showing with nothing held turns into a load request instead of an error.
    EXPECT_TRUE(Logged("Load Interstitial"));
}

TEST_F(AdServiceControllerTest, ShowRewardedWithoutAnAdvertLogsTheErrorRequestsOneAndNeverCallsBack) {
    Services s = MakeServices();
    bool initialised = false;
    s.controller->InitializeAds([&] { initialised = true; });
    // Initialising by itself loads no advert, so the request below meets an empty controller.
    ASSERT_TRUE(StepUntil([&] { return initialised; }));
    log.Clear();
    int paid = 0;
    s.controller->ShowRewarded([&] { ++paid; });
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Rewarded ad is not ready yet."});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Request_rewardedAd", "Requesting Rewarded ad."}));
    ASSERT_TRUE(StepUntil([&] { return s.controller->IsRewardedAdAvailable(); }));
    // The advert has arrived by now, but the earlier request is not remembered: nothing opens and
    // its callback is never run.
    StepSeconds(3.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
}

// Taken literally, a watched rewarded advert whose reload failed stays in its handle and every later
// request shows it again, fails and reloads nothing. It must be treated as missing instead.
TEST_F(AdServiceControllerTest, AUsedRewardedAdvertWhoseReloadFailedIsRequestedAgainNotShownAgain) {
    Services s = StartedServices();
    AdServiceController_Single& c = *s.controller;
    int paid = 0;
    c.ShowRewarded([&] { ++paid; });
    StepSeconds(2.0f);
    EXPECT_EQ(paid, 1);
    // Set before the advert is closed, because closing is what starts the reload that has to fail.
    MobileAds::settings().failureRate = 1;
    MobileAds::showingAdvert()->closeButton()->Press();
    ASSERT_TRUE(StepUntil([&] { return Logged("Rewarded ad failed to load with error: Internal error."); }));
    EXPECT_TRUE(c.rewardedAd != nullptr);  // the handle still points at the used advert

    log.Clear();
    MobileAds::settings().failureRate = 0;
    c.ShowRewarded([&] { ++paid; });
    Step();
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Rewarded ad is not ready yet."});
    EXPECT_TRUE(Logged("Requesting Rewarded ad."));
    EXPECT_FALSE(Logged("Rewarded ad failed to show with error: The ad has already been shown."));
    ASSERT_TRUE(StepUntil([&] { return c.IsRewardedAdAvailable(); }));
    c.ShowRewarded([&] { ++paid; });
    StepSeconds(2.0f);
    // The callback handed over while no advert was ready was dropped. Had it been kept, this count
    // would be 3.
    EXPECT_EQ(paid, 2);
}

TEST_F(AdServiceControllerTest, AnAppOpenAdvertShowsWhenItLoadsAndOnlyWithinFourHoursOfTheLoad) {
    Services s = StartedServices();
    AdServiceController_Single& c = *s.controller;
    const auto t0 = AdServiceController_Single::Clock::now();
    auto clock = t0;
    // The controller reads the time through this function, which refers to the local variable, so
    // assigning to clock moves the controller's time without waiting.
    c.now = [&] { return clock; };
    // With a rewarded advert on screen the app-open advert cannot show when it loads, so it stays ready.
    c.ShowRewarded(nullptr);
    c.RequestAndLoadAppOpen();
    ASSERT_TRUE(
        StepUntil([&] { return Logged("App Open ad loaded. Please background the app and return."); }));
    Step();
    EXPECT_TRUE(Logged("App open ad failed to show with error: Another full-screen ad is already showing."));
    // Clears the rewarded advert off the screen; while it is up, no other full-screen advert can
    // open.
    MobileAds::showingAdvert()->skipButton()->Press();
    // The load happened while the clock stood at t0, so the advert's age is just the distance from
    // t0: 3:59:59 is still accepted and 4:00:01 is not.
    clock = t0 + std::chrono::hours(4) - std::chrono::seconds(1);
    EXPECT_TRUE(c.IsAppOpenAdAvailable());
    clock = t0 + std::chrono::hours(4) + std::chrono::seconds(1);
    EXPECT_FALSE(c.IsAppOpenAdAvailable());
    c.ShowAppOpen();
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    // Turning the clock back makes the same call succeed, so age alone was the reason for the
    // refusal.
    clock = t0;
    c.ShowAppOpen();
    ASSERT_NE(MobileAds::showingAdvert(), nullptr);
    Step();
    EXPECT_TRUE(Logged("App open ad opened."));
}

TEST_F(AdServiceControllerTest, ASecondBannerReplacesTheFirstAndHideAfterDestroyDoesNothingMore) {
    Services s = StartedServices();
    AdServiceController_Single& c = *s.controller;
    c.RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner());
    EXPECT_EQ(Lines(), std::vector<std::string>{"Requesting Banner ad."});
    EXPECT_EQ(c.bannerView, nullptr);  // made on the main thread in a later frame
    ASSERT_TRUE(StepUntil([&] { return c.IsBannerOnScreen(); }));
    // A copy of the handle, so the first banner can still be questioned after the controller has
    // moved on to the second.
    auto first = c.bannerView;
    EXPECT_TRUE(Logged("Banner ad loaded."));
    EXPECT_TRUE(Logged("Banner ad received a paid event. (currency: USD, value: 0"));
    c.RequestAndShowBannerAd(AdPosition::Top, AdSize::Leaderboard());
    // Banner work is carried out in a later frame, so the replacement needs frames before the
    // first one is gone.
    Step(2);
    EXPECT_TRUE(first->isDestroyed());
    ASSERT_TRUE(StepUntil([&] { return c.bannerView->isVisible(); }));
    EXPECT_EQ(c.sizeVarBanner, AdSize::Leaderboard());
    c.DestroyBannerAd();
    // Hiding after destroying finds a view that is already gone. The handle is not cleared, which
    // is why bannerView can still be asked whether it is destroyed.
    c.HideBanner();
    Step(2);
    EXPECT_FALSE(c.IsBannerOnScreen());
    EXPECT_TRUE(c.bannerView->isDestroyed());

    log.Clear();
    MobileAds::settings().failureRate = 1;
    c.RequestAndShowMRECAd(AdPosition::Center);
    ASSERT_TRUE(StepUntil([&] { return Logged("MREC ad failed to load with error: Internal error."); }));
    // A failed load leaves no MREC on screen.
    EXPECT_FALSE(c.IsMrecOnScreen());
}

}  // namespace

// The facade's gates and pacing, and the interstitial clock.
#include "game/ads/AD_Wrapper.h"

#include "game/ads/AdsTestSupport.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

using namespace Platform;

namespace {

// Adds nothing to the shared fixture. Tests of the device check need only MakeServices, while
// tests that show adverts use StartedServices, which returns with an interstitial and a rewarded
// advert loaded and the log emptied.
class AD_WrapperTest : public AdsTest::AdsFixture {};

TEST_F(AD_WrapperTest, LowEndIsAtMost3584MegabytesOrAListedMaker) {
    struct Case {
        int memory;
        std::string model;
        bool byMaker;
        std::string maker;
        bool lowEnd;
        std::string line;
    };
    // The first two rows sit on either side of the memory limit. The rest have plenty of memory
    // and test the maker rule: it needs its switch on, the match is case-sensitive ("acme" is not
    // in "Acme X"), and an empty maker matches nothing. The log line follows memory alone, so the
    // third row is low-end and still logs "Greater than 3GB".
    const Case cases[] = {
        {3584, "Acme X", false, "", true, "Device Ram: 3GB"},
        {3585, "Acme X", false, "", false, "Device Ram: Greater than 3GB"},
        {8192, "Acme X", true, "Acme", true, "Device Ram: Greater than 3GB"},
        {8192, "Acme X", true, "acme", false, "Device Ram: Greater than 3GB"},
        {8192, "Acme X", false, "Acme", false, "Device Ram: Greater than 3GB"},
        {8192, "Acme X", true, "", false, "Device Ram: Greater than 3GB"},
    };
    Services s = MakeServices();
    for (const Case& c : cases) {
        SystemInfo::SetSystemMemorySizeOverride(c.memory);
        SystemInfo::SetDeviceModelOverride(c.model);
        s.facade->setMakerLowEnd = c.byMaker;
        s.facade->lowEndMakerText = c.maker;
        // Cleared for each case because the whole list of lines is compared, not just the last.
        log.Clear();
        s.facade->SetDeviceSettings();
        EXPECT_EQ(s.facade->isLowEndDevice, c.lowEnd) << c.memory << " " << c.maker;
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(AD_WrapperTest, OnALowEndDeviceOnlyEveryThirdInterstitialIsShown) {
    // Set before the services start, since the device is judged during start-up. 3000 is under the
    // 3584 limit.
    SystemInfo::SetSystemMemorySizeOverride(3000);
    Services s = StartedServices();
    ASSERT_TRUE(s.facade->isLowEndDevice);
    s.facade->ShowInterstitial();
    s.facade->ShowInterstitial();
    // Calls 1 and 2 are counted and skipped, so nothing is on screen until call 3.
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    s.facade->ShowInterstitial();
    EXPECT_NE(MobileAds::showingAdvert(), nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Interstitial Call Count: 1", "Skipped Interstitial",
                                                 "Interstitial Call Count: 2", "Skipped Interstitial",
                                                 "Interstitial Call Count: 3"}));
    s.facade->ShowBanner(AdPosition::Bottom, AdSize::Banner());
    s.facade->ShowAppOpen();
    EXPECT_FALSE(Logged("Requesting Banner ad."));
}

TEST_F(AD_WrapperTest, WithoutANetworkOrASwitchARequestDoesNothingAndARewardIsNeverPaid) {
    Services s = StartedServices();
    int paid = 0;
    // First every request is made offline with the switches on, then two of them online with their
    // switches off, so each gate is tried by itself.
    Application::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    s.facade->ShowInterstitial();
    s.facade->ShowRewarded([&] { ++paid; });
    s.facade->ShowRewardedInterstitial([&] { ++paid; });
    s.facade->ShowBanner(AdPosition::Bottom, AdSize::Banner());
    s.facade->ShowMREC(AdPosition::Center);
    Application::SetInternetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    s.config->InterstitialAd = false;
    s.config->RewardedAd = false;
    s.facade->ShowInterstitial();
    s.facade->ShowRewarded([&] { ++paid; });
    // Time for a late reward to turn up before the count is checked.
    StepSeconds(3.0f);
    // The gates come before the counter, so a refused request does not use up a turn in the
    // low-end pacing.
    EXPECT_EQ(s.facade->interstitialCallCount, 0);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    EXPECT_TRUE(log.entries().empty());

    // With the switch back on the same call pays, which shows that the zeros above came from the
    // gates and not from a service that had stopped working.
    s.config->RewardedAd = true;
    s.facade->ShowRewarded([&] { ++paid; });
    StepSeconds(2.0f);
    EXPECT_EQ(paid, 1);
}

TEST_F(AD_WrapperTest, TheClockAsksAt184SecondsAndRestartsAt180WhetherOrNotAnAdvertWasReady) {
    Services s = StartedServices();
    auto* clock = s.root->AddComponent<AdTimer>();
    const double start = Time::timeAsDouble();
    double askedAt = -1;
    // The limit of 190 seconds ends the loop if the clock never asks; askedAt then stays at -1 and
    // the checks below fail.
    while (askedAt < 0 && Time::timeAsDouble() - start < 190) {
        Step();
        if (Logged("Interstitial Call Count: 1")) askedAt = Time::timeAsDouble() - start;
    }
    EXPECT_GE(askedAt, 184.0);
    EXPECT_LT(askedAt, 184.0 + 2 * ServicesTest::kFrame);
    // The timer went back to zero at 180 and kept running through the wait before the request, so
    // at 184 seconds it reads about 4.
    EXPECT_NEAR(clock->timer, askedAt - 180.0, 1e-3);
    EXPECT_NE(MobileAds::showingAdvert(), nullptr);
}

// Taken literally, the clock asks only when an interstitial is already loaded, so after one failed load
// it never asks again. It must request one instead.
TEST_F(AD_WrapperTest, WithNoInterstitialReadyTheClockRequestsOne) {
    // Set before start-up so that the first loads fail. StartedServices cannot be used here, as it
    // waits for those loads to succeed.
    MobileAds::settings().failureRate = 1;
    Services s = MakeServices();
    ASSERT_TRUE(StepUntil([&] { return s.config->isInitialized; }));
    s.facade->InitializeADS();
    ASSERT_TRUE(
        StepUntil([&] { return Logged("Interstitial ad failed to load with error: Internal error."); }));
    MobileAds::settings().failureRate = 0;
    auto* clock = s.root->AddComponent<AdTimer>();
    // A short period in place of the 180 seconds, so two rounds fit in a brief test: the first
    // finds no advert and requests one, the second shows it.
    clock->adDelay = 8.0f;
    log.Clear();
    StepSeconds(8.0f);
    EXPECT_TRUE(Logged("Request Interstitial"));
    ASSERT_TRUE(StepUntil([&] { return s.controller->IsInterstitialAdAvailable(); }));
    StepSeconds(8.0f + AdTimer::kShowDelaySeconds);
    // The count is still 1 here, so the round that found nothing ready did not count as a show.
    EXPECT_TRUE(Logged("Interstitial Call Count: 1"));
    EXPECT_NE(MobileAds::showingAdvert(), nullptr);
}

TEST_F(AD_WrapperTest, OneFacadeForTheRun) {
    Services first = MakeServices();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<AD_Wrapper>();
    // The duplicate is found within a frame and its whole object removed, not just the component;
    // the first facade stays the instance.
    Step();
    EXPECT_EQ(AD_Wrapper::instance.get(), first.facade);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

}  // namespace

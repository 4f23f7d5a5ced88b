// The local advert network: scripted load answers, the full-screen card with its countdown, close and
// skip buttons, rewards only for adverts watched to the end, refused shows, banners and the inspector.
#include "platform/services/Advertising.h"

#include "platform/core/GameObject.h"
#include "platform/services/BannerView.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/ui/Button.h"

using namespace Platform;

namespace {

// Turns the callback interface into straight-line steps: Initialize and Load make the call, check
// that nothing was answered inside it, and step the engine until the answer is in. Watch writes to
// one list per test, so the events of two watched adverts would mix there.
class AdvertisingTest : public ServicesTest::ServicesFixture {
  protected:
    void Initialize() {
        bool ready = false;
        MobileAds::Initialize([&](const InitializationStatus&) { ready = true; });
        EXPECT_FALSE(ready);
        ASSERT_TRUE(StepUntil([&] { return ready; }, 10));
        EXPECT_TRUE(MobileAds::isInitialized());
    }
    // Returns the advert, or null when the load failed. The message is written only on failure, so
    // a caller that reuses its string must clear it between loads.
    template <class Ad>
    std::shared_ptr<Ad> Load(const std::string& id, std::string* error = nullptr) {
        bool answered = false;
        std::shared_ptr<Ad> got;
        Ad::Load(id, AdRequest{}, [&](std::shared_ptr<Ad> ad, const LoadAdError* e) {
            answered = true;
            got = ad;
            if (e && error) *error = e->GetMessage();
        });
        // Holds for refusals too: even a load before Initialize is answered on a later step.
        EXPECT_FALSE(answered);
        EXPECT_TRUE(StepUntil([&] { return answered; }, 20));
        return got;
    }
    // Records the events of an advert as lines.
    std::vector<std::string> events;
    void Watch(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Subscribe(this, [this] { events.push_back("opened"); });
        ad.OnAdImpressionRecorded.Subscribe(this, [this] { events.push_back("impression"); });
        // The value prints as "0" and not "0.000000", so the expected lines rely on it being an
        // integer.
        ad.OnAdPaid.Subscribe(this, [this](const AdValue& v) {
            events.push_back("paid " + v.CurrencyCode + " " + std::to_string(v.Value));
        });
        ad.OnAdClicked.Subscribe(this, [this] { events.push_back("click"); });
        ad.OnAdFullScreenContentClosed.Subscribe(this, [this] { events.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Subscribe(
            this, [this](const AdError& e) { events.push_back("failed " + e.GetMessage()); });
    }
};

TEST_F(AdvertisingTest, LoadsAnswerAsTheSettingsScriptThem) {
    std::string error;
    // Must come before Initialize, as it checks the answer of a network that has not been started.
    EXPECT_EQ(Load<InterstitialAd>("unit", &error), nullptr);
    EXPECT_EQ(error, "The Mobile Ads SDK is not initialized.");
    Initialize();
    struct Case {
        float fill, failure;
        std::string id;
        bool advert;
        std::string error;
    };
    // A failure rate of 1 wins over a fill rate of 1, and an empty id is refused even when the
    // rates would give an advert.
    const Case cases[] = {
        {1, 0, "unit", true, ""},
        {0, 0, "unit", false, "No fill."},
        {1, 1, "unit", false, "Internal error."},
        {1, 0, "", false, "Invalid ad unit id."},
    };
    for (const Case& c : cases) {
        // Both rates are set for each case, so none inherits those of the case before.
        MobileAds::settings().fillRate = c.fill;
        MobileAds::settings().failureRate = c.failure;
        error.clear();
        auto ad = Load<RewardedAd>(c.id, &error);
        EXPECT_EQ(ad != nullptr, c.advert) << c.error;
        EXPECT_EQ(error, c.error);
        if (ad) {
            EXPECT_TRUE(ad->CanShowAd());
        }
    }
}

TEST_F(AdvertisingTest, AnInterstitialShowsACardClosableOnlyAfterItsCountdownAndOnlyOnce) {
    Initialize();
    auto ad = Load<InterstitialAd>("unit");
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    ad->Show();
    // Show puts the card up at once, but its events wait for the next step: the list is empty here
    // and holds three lines after Step.
    ASSERT_EQ(MobileAds::showingAdvert(), ad.get());
    EXPECT_EQ(ad->cardTitle(), "Caramel popcorn");
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD 0"}));
    ASSERT_NE(ad->closeButton(), nullptr);
    // The close button exists from the start and stays inactive until the countdown ends, so a
    // press on it before then must leave the advert up.
    EXPECT_FALSE(ad->closeButton()->gameObject().activeInHierarchy());
    ad->closeButton()->Press();  // not yet: hidden
    // A press on the card counts as a click and does not close it; the click shows up in the list
    // below.
    ad->cardButton()->Press();
    EXPECT_TRUE(ad->isShowing());
    StepSeconds(1.0f);
    EXPECT_TRUE(ad->closeButton()->gameObject().activeInHierarchy());
    ad->closeButton()->Press();
    EXPECT_FALSE(ad->isShowing());
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    // No step lies between the press and this check, so "closed" is raised inside the press,
    // unlike the opening events.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD 0", "click", "closed"}));

    events.clear();
    // An advert is used up by its first show. The second is refused through the failed event, one
    // step later.
    ad->Show();
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"failed The ad has already been shown."});
}

TEST_F(AdvertisingTest, ARewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
    Initialize();
    MobileAds::settings().rewardAmount = 2.5;
    auto watched = Load<RewardedAd>("unit");
    auto skipped = Load<RewardedAd>("unit");
    ASSERT_TRUE(watched && skipped);
    std::vector<double> rewards;

    // Skipped after one second. The three seconds that follow would bring out a reward that was
    // merely late.
    skipped->Show([&](const Reward& r) { rewards.push_back(r.Amount); });
    StepSeconds(1.0f);
    ASSERT_NE(skipped->skipButton(), nullptr);
    skipped->skipButton()->Press();
    EXPECT_FALSE(skipped->isShowing());
    StepSeconds(3.0f);
    EXPECT_TRUE(rewards.empty());

    watched->Show([&](const Reward& r) { rewards.push_back(r.Amount); });
    Watch(*skipped);  // a second full-screen advert is refused while one is up
    // The -1 would stand out among the rewards if the refused show paid.
    skipped->Show([&](const Reward&) { rewards.push_back(-1); });
    // 1.9375 is 2 less 0.0625, so this stops just short of the end with nothing paid, and the
    // single step after it brings the reward.
    StepSeconds(1.9375f);
    EXPECT_TRUE(rewards.empty());
    Step();
    EXPECT_EQ(rewards, std::vector<double>{2.5});
    // Once the reward is earned there is nothing left to skip, and the advert is left through its
    // close button.
    EXPECT_EQ(watched->skipButton(), nullptr);
    StepSeconds(5.0f);
    EXPECT_EQ(rewards, std::vector<double>{2.5});  // once
    watched->closeButton()->Press();
    // The skipped advert had already had its one show, so that is the reason given. The other
    // advert was not passed to Watch, so its own events are absent.
    EXPECT_EQ(events, std::vector<std::string>{"failed The ad has already been shown."});
}

TEST_F(AdvertisingTest, DestroyingAShowingAdvertTakesTheCardDownWithoutEvents) {
    Initialize();
    auto ad = Load<AppOpenAd>("unit");
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    ad->Show();
    // No step has run since Show, so the opening events are still waiting; destroying the advert
    // must drop them.
    ad->Destroy();
    Step();
    EXPECT_FALSE(ad->isShowing());
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    EXPECT_TRUE(events.empty());
    // A destroyed advert gives its own reason, not the one for a second show.
    ad->Show();
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"failed The ad has been destroyed."});
}

TEST_F(AdvertisingTest, BannersLoadShowHideAndDestroyAndTheInspectorListsThem) {
    std::string inspectorError;
    // A null error means that the inspector closed normally, which is noted as "none".
    MobileAds::OpenAdInspector([&](const AdError* e) { inspectorError = e ? e->GetMessage() : "none"; });
    Step();
    EXPECT_EQ(inspectorError, "The Mobile Ads SDK is not initialized.");
    Initialize();
    auto banner = BannerView::Create("banner", AdSize::Banner(), AdPosition::Bottom);
    std::vector<std::string> seen;
    banner->OnBannerAdLoaded.Subscribe(this, [&] { seen.push_back("loaded"); });
    banner->OnAdImpressionRecorded.Subscribe(this, [&] { seen.push_back("impression"); });
    banner->OnAdClicked.Subscribe(this, [&] { seen.push_back("click"); });
    banner->OnBannerAdLoadFailed.Subscribe(this,
                                           [&](const LoadAdError& e) { seen.push_back(e.GetMessage()); });
    banner->LoadAd(AdRequest{});
    ASSERT_TRUE(StepUntil([&] { return banner->isLoaded(); }, 20));
    // A loaded banner is visible without a call to Show.
    EXPECT_TRUE(banner->isVisible());
    banner->surface()->Press();
    // Hiding and showing again must not repeat the loaded or impression events; the list at the
    // end would reveal it.
    banner->Hide();
    EXPECT_FALSE(banner->isVisible());
    banner->Show();
    EXPECT_TRUE(banner->isVisible());

    // The string still holds the earlier error, so "none" can only come from this second callback,
    // which is checked after the close button is pressed.
    MobileAds::OpenAdInspector([&](const AdError* e) { inspectorError = e ? e->GetMessage() : "none"; });
    ASSERT_NE(MobileAds::inspectorCloseButton(), nullptr);
    MobileAds::inspectorCloseButton()->Press();
    Step();
    EXPECT_EQ(inspectorError, "none");

    banner->Destroy();
    EXPECT_FALSE(banner->isVisible());
    // After Destroy both calls are without effect: the banner stays hidden and adds no line to the
    // list.
    banner->Show();
    banner->LoadAd(AdRequest{});
    StepSeconds(1.0f);
    EXPECT_FALSE(banner->isVisible());

    MobileAds::settings().fillRate = 0;
    auto empty = BannerView::Create("mrec", AdSize::MediumRectangle(), AdPosition::Center);
    empty->OnBannerAdLoadFailed.Subscribe(this,
                                          [&](const LoadAdError& e) { seen.push_back(e.GetMessage()); });
    empty->LoadAd(AdRequest{});
    StepSeconds(1.0f);
    // Both banners write to this list. The first three lines come from the first banner, and the
    // last from the second, which found no fill and so stays hidden.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression", "click", "No fill."}));
    EXPECT_FALSE(empty->isVisible());
}

}  // namespace

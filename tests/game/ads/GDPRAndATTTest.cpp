// Consent handling before adverts start: consent already stored, a form left open past the 3-second
// start, the ATT-first setting on this platform, and consent-client errors.
#include "game/ads/GDPRAndATT.h"

#include "game/ads/AdsTestSupport.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

using namespace Platform;

namespace {

// Each test builds its services first, adds the consent component, then steps the engine by hand,
// so every wait is measured in engine time.
class GDPRAndATTTest : public AdsTest::AdsFixture {
  protected:
    // The options are set before the caller takes another step, so whatever the component does
    // from the next frame on sees them.
    GDPRAndATT* MakeConsent(Services& s, bool flowControl, FirstLoadOption first = FirstLoadOption::GDPR) {
        auto* g = s.root->AddComponent<GDPRAndATT>();
        g->use_AdsFlowControl = flowControl;
        g->firstLoadOption = first;
        return g;
    }
    // Seconds from now until the facade reports the service initialised, or -1.
    double SecondsUntilAdsStart(AD_Wrapper& facade, float limit) {
        // The clock starts at this call, so frames stepped earlier are not counted. A service that
        // is already up gives 0 and a timeout gives -1; both fail the lower bounds the callers
        // check.
        const double start = Time::timeAsDouble();
        while (!facade.adsInitialized && Time::timeAsDouble() - start < limit) Step();
        return facade.adsInitialized ? Time::timeAsDouble() - start : -1.0;
    }
};

TEST_F(GDPRAndATTTest, WithConsentStoredAdvertsStartAboutOneSecondAfterStartWithoutAnyRequest) {
    PlayerPrefs::SetInt(GameConstants::kGDPRConsentKey, 1);
    Services s = MakeServices();
    (void)MakeConsent(s, true);
    Step(2);
    EXPECT_TRUE(Logged("GDPR Consent Provided"));
    EXPECT_FALSE(ConsentForm::isShowing());
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);  // no request made
    const double started = SecondsUntilAdsStart(*s.facade, 5);
    EXPECT_GT(started, 1.0);
    EXPECT_LT(started, 1.5);  // one second, then the service's own start-up
}

TEST_F(GDPRAndATTTest, AFormLeftOpenPastThreeSecondsDoesNotHoldAdvertsBackOrStartThemTwice) {
    Services s = MakeServices();
    (void)MakeConsent(s, false);
    ASSERT_TRUE(StepUntil([] { return ConsentForm::isShowing(); }));
    const double started = SecondsUntilAdsStart(*s.facade, 10);
    // Timing begins once the form is seen, some frames into the three-second wait, so the lower
    // bound is 2 and not 3.
    EXPECT_GT(started, 2.0);
    EXPECT_LT(started, 3.5);
    ASSERT_TRUE(ConsentForm::isShowing());
    StepSeconds(30.0f);
    ConsentForm::showingAcceptButton()->Press();
    // Long enough for a second start, one second after the answer, to leave a second log line for
    // the count below.
    StepSeconds(3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::kGDPRConsentKey, 0), 1);
    EXPECT_TRUE(Logged("GDPR Consent Provided"));
    EXPECT_EQ(log.Count("Device Ram: Greater than 3GB"), 1);  // initialised once
}

TEST_F(GDPRAndATTTest, ConsentGivenInTheFormStartsAdvertsOneSecondLater) {
    Services s = MakeServices();
    (void)MakeConsent(s, true);
    ASSERT_TRUE(StepUntil([] { return ConsentForm::isShowing(); }));
    // Five seconds is past the three-second start, so only the unanswered form can be holding
    // adverts back.
    StepSeconds(5.0f);
    EXPECT_FALSE(s.facade->adsInitialized);
    ConsentForm::showingAcceptButton()->Press();
    const double started = SecondsUntilAdsStart(*s.facade, 5);
    EXPECT_GT(started, 1.0);
    EXPECT_LT(started, 1.5);
}

TEST_F(GDPRAndATTTest, TheChoiceCanBeMadeAgainAndTheNewAnswerIsKept) {
    Services s = MakeServices();
    GDPRAndATT* consent = MakeConsent(s, true);
    ASSERT_TRUE(StepUntil([] { return ConsentForm::isShowing(); }));
    ConsentForm::showingAcceptButton()->Press();
    Step(2);
    // The stored choice is optional, so a refusal (false) differs from no answer yet (empty).
    ASSERT_EQ(ConsentInformation::StoredChoice(), std::optional<bool>(true));

    consent->ChooseAgain();
    ASSERT_TRUE(StepUntil([] { return ConsentForm::isShowing(); }));
    consent->ChooseAgain();  // while the form is up: nothing more
    ConsentForm::showingDeclineButton()->Press();
    Step(2);
    // Had the repeated call queued another form, it would be showing now that the first is
    // answered.
    EXPECT_FALSE(ConsentForm::isShowing());
    EXPECT_EQ(ConsentInformation::StoredChoice(), std::optional<bool>(false));
    StepSeconds(3.0f);
    EXPECT_EQ(log.Count("Device Ram: Greater than 3GB"), 1) << "the service started once";
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(GDPRAndATTTest, AttFirstOnThisPlatformLogsTheErrorAndAdvertsNeverStart) {
    Services s = MakeServices();
    (void)MakeConsent(s, true, FirstLoadOption::ATT);
    StepSeconds(10.0f);
    // Comparing the whole list also proves that the error is logged once and not on every frame.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Select GDPR option as you are on android (ATT is for IOS only)"});
    EXPECT_FALSE(s.facade->adsInitialized);
    EXPECT_FALSE(ConsentForm::isShowing());
}

TEST_F(GDPRAndATTTest, AnUpdateErrorIsLoggedAndConsentStaysUnwrittenForTheNextStart) {
    // Set before the services exist, so the first update request already meets the error.
    ConsentInformation::settings().updateError = "Network error.";
    Services s = MakeServices();
    (void)MakeConsent(s, true);
    StepSeconds(5.0f);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Network error."});
    EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::kGDPRConsentKey, 0), 0);
    // The read above gives 0 for a missing key and for a stored 0 alike; this check tells them
    // apart.
    EXPECT_FALSE(PlayerPrefs::HasKey(GameConstants::kGDPRConsentKey));
    EXPECT_FALSE(s.facade->adsInitialized);
}

}  // namespace

// The consent client: the status a request leads to, the dialog answered with the mouse and from code,
// the choice kept for later runs, and the errors it answers with.
#include "platform/services/Consent.h"

#include <optional>

#include "platform/input/ScriptedInput.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {

class ConsentTest : public ServicesTest::ServicesFixture {
  protected:
    // Sends the request and steps until it is answered. An empty result means success, so
    // EXPECT_FALSE(Update(...)) reads as "no error".
    std::optional<FormError> Update(ConsentRequestParameters request) {
        bool answered = false;
        std::optional<FormError> error;
        ConsentInformation::Update(request, [&](std::optional<FormError> e) {
            answered = true;
            error = e;
        });
        EXPECT_FALSE(answered) << "answered inside the call";
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return error;
    }
    // A request that leads to Required whatever the region setting says, as long as no choice is
    // stored and the user is not tagged as under age.
    static ConsentRequestParameters Eea() {
        ConsentRequestParameters p;
        p.consentDebugSettings.debugGeography = DebugGeography::EEA;
        p.consentDebugSettings.testDeviceHashedIds = {"TEST-DEVICE-HASHED-ID"};
        return p;
    }
};

TEST_F(ConsentTest, TheRequestDecidesTheStatus) {
    struct Case {
        DebugGeography geography;
        bool underAge;
        bool regionRequires;
        ConsentStatus status;
        bool form;
    };
    // The under-age tag decides first, then a debug geography, and with that disabled the region
    // setting. The second row shows NotEEA winning over a region that requires consent, the last
    // one the tag winning over EEA. A form is available just where the status is Required.
    const Case cases[] = {
        {DebugGeography::EEA, false, false, ConsentStatus::Required, true},
        {DebugGeography::NotEEA, false, true, ConsentStatus::NotRequired, false},
        {DebugGeography::Disabled, false, true, ConsentStatus::Required, true},
        {DebugGeography::Disabled, false, false, ConsentStatus::NotRequired, false},
        {DebugGeography::EEA, true, true, ConsentStatus::NotRequired, false},
    };
    for (const Case& c : cases) {
        ConsentInformation::settings().regionRequiresConsent = c.regionRequires;
        ConsentRequestParameters p;
        p.consentDebugSettings.debugGeography = c.geography;
        p.tagForUnderAgeOfConsent = c.underAge;
        EXPECT_FALSE(Update(p));
        EXPECT_EQ(ConsentInformation::consentStatus(), c.status);
        EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), c.form);
    }
}

TEST_F(ConsentTest, TheDialogAnswersToTheMouseAndTheChoiceIsKeptForTheNextRun) {
    auto input = ScriptedInput::Attach(engine);
    ASSERT_FALSE(Update(Eea()));
    bool done = false;
    std::optional<FormError> error;
    ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
        done = true;
        error = e;
    });
    // The form comes up on a later step, so its buttons can be asked for only after this wait.
    ASSERT_TRUE(StepUntil([] { return ConsentForm::isShowing(); }));
    Button* decline = ConsentForm::showingDeclineButton();
    ASSERT_NE(decline, nullptr);
    Step();  // laid out
    // Read after the layout step, since the click is aimed at the middle of this rectangle and
    // would miss with a position from before it.
    const Rect r = decline->GetComponent<RectTransform>()->worldRect();
    input->Click({r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_TRUE(StepUntil([&] { return done; }, 20));
    EXPECT_FALSE(error);
    EXPECT_FALSE(ConsentForm::isShowing());
    // Obtained means that the user has answered, not that they agreed: the status is the same
    // after a refusal, and the stored choice tells the two apart.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(ConsentInformation::StoredChoice(), std::optional<bool>(false));

    // The first engine is shut down before another is made, which plays the part of the next run.
    engine.Shutdown();
    Engine next;
    // The same request led to Required in the first run. Now the stored answer turns it into
    // Obtained.
    ASSERT_FALSE(Update(Eea()));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    // Reset, or the wait below would end at once on the answer from the first run.
    done = false;
    ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
        done = true;
        error = e;
    });
    // With the choice already made nothing is required, so the callback comes without an error and
    // without a form to answer.
    ASSERT_TRUE(StepUntil([&] { return done; }, 3));
    EXPECT_FALSE(error);
    EXPECT_FALSE(ConsentForm::isShowing());
}

TEST_F(ConsentTest, AFormIsShownOnceAndNeedsAnUpdatedRequestAndTheClientAnswersWithItsErrors) {
    std::optional<FormError> loadError;
    bool loaded = false;
    // No request has been updated yet, so the answer is a null form together with the reason.
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
        loaded = true;
        loadError = e;
        EXPECT_EQ(f, nullptr);
    });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    ASSERT_TRUE(loadError);
    EXPECT_EQ(loadError->message, "Consent information has not been updated.");

    ConsentInformation::settings().updateError = "Publisher misconfiguration";
    std::optional<FormError> updateError = Update(Eea());
    ASSERT_TRUE(updateError);
    EXPECT_EQ(updateError->message, "Publisher misconfiguration");
    // A failed update leaves the status as it was at the start.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    // Cleared, because the setting would make the next update fail as well.
    ConsentInformation::settings().updateError.clear();

    ASSERT_FALSE(Update(Eea()));
    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = f; });
    ASSERT_TRUE(StepUntil([&] { return form != nullptr; }));
    bool dismissed = false;
    // Becomes true only if the form closes without an error, so a refused show cannot pass for a
    // dismissal.
    form->Show([&](std::optional<FormError> e) { dismissed = !e; });
    ASSERT_TRUE(ConsentForm::isShowing());
    std::optional<FormError> again;
    // Asked while the form is still up. The refusal goes to this second callback alone, and the
    // form on screen stays usable.
    form->Show([&](std::optional<FormError> e) { again = e; });
    ASSERT_TRUE(StepUntil([&] { return again.has_value(); }));
    EXPECT_EQ(again->message, "This form has already been shown.");
    // The first callback must still arrive after the refused second show, and accepting stores
    // true.
    ConsentForm::showingAcceptButton()->Press();
    ASSERT_TRUE(StepUntil([&] { return dismissed; }));
    EXPECT_EQ(ConsentInformation::StoredChoice(), std::optional<bool>(true));
}

}  // namespace

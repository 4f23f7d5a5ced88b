/*
 * Runs the consent flow as a chain of coroutines and callbacks. Start begins a one-frame wait,
 * which goes on either from the stored flag or through the client's information update and form.
 * Both ways reach OnGDPRConsentGiven, which schedules a delayed advert start. Delayed starts share
 * isInitializationDone, so the first to wake calls the facade and the later ones return.
 */
#include "game/ads/GDPRAndATT.h"

#include "game/ads/AD_Wrapper.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Platform;

void GDPRAndATT::Start() {
    if (firstLoadOption == FirstLoadOption::ATT) {
        Debug::LogError("Select GDPR option as you are on android (ATT is for IOS only)");
        RequestATTTrackingAuthorization([this] { OnATTConsentGiven(); });
    }
    if (firstLoadOption == FirstLoadOption::GDPR)
        StartCoroutine(ConsentWait([this] { OnGDPRConsentGiven(); }));
    // This timer runs beside the consent flow. With consent already stored, the other start wakes
    // after about one frame plus 1 s, so the 3 s one finds isInitializationDone set and returns.
    if (!use_AdsFlowControl) StartCoroutine(DelayedAdStart(kUncontrolledStartSeconds));
}

bool GDPRAndATT::CheckGDPRConsent() const {
    return PlayerPrefs::GetInt(GameConstants::kGDPRConsentKey, 0) == 1;
}

void GDPRAndATT::SetGDPRConsent(bool accept) {
    PlayerPrefs::SetInt(GameConstants::kGDPRConsentKey, accept ? 1 : 0);
    OnGDPRConsentGiven();
}

void GDPRAndATT::ShowGDPRConsentPopup() {
    ConsentRequestParameters request;
    request.consentDebugSettings.debugGeography = DebugGeography::EEA;
    request.consentDebugSettings.testDeviceHashedIds = {kTestDeviceId};
    // The answer arrives later, when this component may be gone, so the callback holds a Ref and
    // tests it instead of capturing this.
    Ref<GDPRAndATT> self = this;
    ConsentInformation::Update(request, [self](std::optional<FormError> error) {
        if (self) self->OnGDPRConsentInfoUpdated(error);
    });
}

void GDPRAndATT::ChooseAgain() {
    if (ConsentForm::isShowing()) return;  // G5
    // The reset has to come first: while the earlier choice stands no form is required, and the
    // popup would show nothing.
    ConsentInformation::Reset();
    ShowGDPRConsentPopup();
}

void GDPRAndATT::OnGDPRConsentInfoUpdated(const std::optional<FormError>& error) {
    if (error) {
        Debug::LogError(error->message, this);
        return;
    }
    Ref<GDPRAndATT> self = this;
    ConsentForm::LoadAndShowConsentFormIfRequired([self](std::optional<FormError> formError) {
        GDPRAndATT* g = self.get();
        if (!g) return;
        // No error means either that the form was completed or that none was required; both go on
        // to store 1.
        if (formError) {
            Debug::LogError(formError->message, g);
            return;
        }
        g->SetGDPRConsent(true);
    });
}

void GDPRAndATT::OnGDPRConsentGiven() {
    Debug::Log("GDPR Consent Provided");
    if (firstLoadOption == FirstLoadOption::ATT)
        Debug::Log("Done Consent");
    else
        RequestATTTrackingAuthorization([this] { OnATTConsentGiven(); });
    StartCoroutine(DelayedAdStart(kStartAfterConsentSeconds));
}

void GDPRAndATT::OnATTConsentGiven() {
    Debug::Log("ATT Consent Provided");
    if (firstLoadOption == FirstLoadOption::ATT)
        StartCoroutine(ConsentWait([this] { OnGDPRConsentGiven(); }));
    else
        Debug::Log("Done Consent");
    StartCoroutine(DelayedAdStart(kStartAfterConsentSeconds));
}

void GDPRAndATT::InitializeGDPR(std::function<void()> completeMethod) {
    StartCoroutine(ConsentWait(std::move(completeMethod)));
}

void GDPRAndATT::InitializeAdvertiser() {
    Debug::Log("Initializing Advertiser...");
    if (AD_Wrapper* facade = AD_Wrapper::instance.get()) facade->InitializeADS();
}

Routine GDPRAndATT::ConsentWait(std::function<void()> completion) {
    co_await NextFrame{};
    if (CheckGDPRConsent()) {
        if (completion) completion();
    } else {
        // completion is not called on this path; the form's callback continues through
        // SetGDPRConsent instead.
        ShowGDPRConsentPopup();
    }
}

Routine GDPRAndATT::DelayedAdStart(float seconds) {
    co_await WaitForSeconds{seconds};
    // No suspension lies between this test and the assignment, so two pending starts cannot both
    // get past it.
    if (isInitializationDone) co_return;
    isInitializationDone = true;
    if (AD_Wrapper* facade = AD_Wrapper::instance.get()) facade->InitializeADS();
}

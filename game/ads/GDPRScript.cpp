/*
 * Drives the consent form as a loop of callbacks: the information update leads to LoadForm, a
 * loaded form is shown while consent is required, and its dismissal calls LoadForm again. The loop
 * stops once the status is no longer Required or an error arrives.
 */
#include "game/ads/GDPRScript.h"

#include "platform/core/Debug.h"

using namespace Platform;

void GDPRScript::Start() {
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.consentDebugSettings.debugGeography = DebugGeography::EEA;
    request.consentDebugSettings.testDeviceHashedIds = {testDeviceHashedId};
    Ref<GDPRScript> self = this;
    ConsentInformation::Update(request, [self](std::optional<FormError> error) {
        GDPRScript* g = self.get();
        if (!g) return;
        if (error) {
            Debug::LogError(error->message, g);
            return;
        }
        if (ConsentInformation::IsConsentFormAvailable()) g->LoadForm();
    });
}

void GDPRScript::LoadForm() {
    Ref<GDPRScript> self = this;
    ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        GDPRScript* g = self.get();
        if (!g) return;
        // A null form without an error also counts as a failure, hence the fallback text.
        if (error || !form) {
            Debug::LogError(error ? error->message : std::string("No consent form was loaded."), g);
            return;
        }
        // Stored before the status test, so _consentForm is set even when the form is not shown.
        g->_consentForm = form;
        if (ConsentInformation::consentStatus() != ConsentStatus::Required) return;
        form->Show([self](std::optional<FormError> dismissError) {
            GDPRScript* s = self.get();
            if (!s) return;
            if (dismissError) {
                Debug::LogError(dismissError->message, s);
                return;
            }
            s->LoadForm();
        });
    });
}

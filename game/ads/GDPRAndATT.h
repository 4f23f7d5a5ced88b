#pragma once
// GDPRAndATT: asks the user's consent for advertising before adverts start, remembers a completed
// consent flow in the preference store ("GDPRConsent" = 1), and then starts the advertising service once
// through the facade (AD_Wrapper::InitializeADS).
//
// Rules:
//   G1. At start: with firstLoadOption ATT it logs (error) "Select GDPR option as you are on android (ATT
//       is for IOS only)" and asks for the tracking permission, which does nothing on this platform; with
//       GDPR it starts the consent wait. Without use_AdsFlowControl the service is also started 3 s after
//       start, whatever the state of consent.
//   G2. The consent wait waits one frame, then completes at once when consent is stored, else asks the
//       consent client (debug geography EEA, the test device "TEST-DEVICE-HASHED-ID") and shows the form
//       if required. A flow that ends without error stores 1 and counts as consent given.
//   G3. Consent given logs "GDPR Consent Provided" and starts the service 1 s later. Every start goes
//       through isInitializationDone, so the service is started once per run however many are pending.
//   G4. Every error from the consent client is logged at error level with its text and ends the flow:
//       nothing is retried and "GDPRConsent" is not written.
//   G5. ChooseAgain (the settings' "Privacy choices") forgets the client's stored choice and puts the
//       form up again, so the user can change the answer the dialog says can be changed; the new
//       answer is stored by the client as the first was. Nothing happens while a form is up.
#include <functional>
#include <optional>

#include "platform/core/MonoBehaviour.h"
#include "platform/services/Consent.h"

enum class FirstLoadOption { GDPR, ATT };

class GDPRAndATT : public Platform::MonoBehaviour {
  public:
    static constexpr const char* kTestDeviceId = "TEST-DEVICE-HASHED-ID";
    static constexpr float kUncontrolledStartSeconds = 3.0f;
    static constexpr float kStartAfterConsentSeconds = 1.0f;

    void Start() override;

    [[nodiscard]] bool CheckGDPRConsent() const;
    void SetGDPRConsent(bool accept);
    void ShowGDPRConsentPopup();
    void ChooseAgain();
    void OnGDPRConsentInfoUpdated(const std::optional<Platform::FormError>& error);
    void OnGDPRConsentGiven();
    void OnATTConsentGiven();
    void InitializeGDPR(std::function<void()> completeMethod);
    void InitializeATT(std::function<void()> completeMethod) { (void)completeMethod; }
    void RequestATTTrackingAuthorization(std::function<void()> completeMethod) { (void)completeMethod; }
    void InitializeAdvertiser();

    bool use_AdsFlowControl = true;                           // editor
    FirstLoadOption firstLoadOption = FirstLoadOption::GDPR;  // editor
    bool isInitializationDone = false;

  private:
    Platform::Routine ConsentWait(std::function<void()> completion);
    Platform::Routine DelayedAdStart(float seconds);
};

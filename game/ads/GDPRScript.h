#pragma once
// GDPRScript: an older, self-contained consent component. When it first runs it updates the consent
// information (debug geography EEA, one hashed test device, not under the age of consent), loads a form
// when one is available and shows it while the status says a form is required; after each dismissal it
// loads a fresh form, shown again only while the status still says required. Errors are logged at error
// level and end the flow. It never starts adverts and never writes "GDPRConsent".
#include <memory>
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/services/Consent.h"

class GDPRScript : public Platform::MonoBehaviour {
  public:
    void Start() override;

    // The hashed test-device identifier, 32 upper-case hexadecimal digits (a setting).
    std::string testDeviceHashedId = "6A3D0C81F2B94E5D8C7A1B0E9F3D2C4B";
    std::shared_ptr<Platform::ConsentForm> _consentForm;

  private:
    void LoadForm();
};

#pragma once
// The consent-management client: it decides whether a consent form is required, loads it and shows it
// as an in-game dialog, and keeps the user's choices itself (in "consent.json" in the persistent-data
// directory; the game's own preference keys stay the game's).
//
// Rules:
//   C1. Every answer arrives on the main thread in a later frame, never inside the call.
//   C2. Update decides the status from the request: under the age of consent: not required, no form;
//       a debug geography (this local client treats the machine as a test device) or else the
//       setting `regionRequiresConsent` picks the region; in the EEA the status is Obtained when a
//       choice is stored and Required otherwise, with a form available; elsewhere it is NotRequired.
//       The scripted `updateError` answers with that error instead and changes nothing.
//   C3. A form loads only after a successful Update and while a form is available ("No available form
//       can be built."); it answers after `formLoadDelaySeconds` of real time.
//   C4. Show puts up the dialog (the backdrop takes every press): "Consent" stores a yes, "Do not
//       consent" a no; either stores the choice, sets the status to Obtained, takes the dialog down and
//       answers with no error. A form is shown once; showing it again, or while another is up, answers
//       with an error.
//   C5. LoadAndShowConsentFormIfRequired answers at once (next frame) when the status is not Required,
//       else loads and shows, answering when the dialog is dismissed or with the first error.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace Platform {

class GameObject;
class Button;

enum class DebugGeography { Disabled, EEA, NotEEA };
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

// Process-wide settings of the local client (content sets the texts; tests script the answers).
struct ConsentSettings {
    bool regionRequiresConsent = true;  // the region when no debug geography is given
    float formLoadDelaySeconds = 0.25f;
    std::string updateError;  // non-empty: Update answers with this error (tests)
    std::string fileName = "consent.json";
    std::string title = "Your privacy";
    std::string body =
        "We and our partners use your device's data to show adverts that fit you and to measure them. "
        "You can change your choice at any time in the settings.";
    std::string acceptLabel = "Consent";
    std::string declineLabel = "Do not consent";
};

class ConsentForm {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
    using DoneCallback = std::function<void(std::optional<FormError>)>;

    static void Load(LoadCallback callback);
    void Show(DoneCallback callback);
    static void LoadAndShowConsentFormIfRequired(DoneCallback callback);

    // The dialog while it is up: its buttons, for the bot and tests (null otherwise).
    [[nodiscard]] static Button* showingAcceptButton();
    [[nodiscard]] static Button* showingDeclineButton();
    [[nodiscard]] static bool isShowing();

  private:
    bool _shown = false;
};

class ConsentInformation {
  public:
    static void Update(const ConsentRequestParameters& request,
                       std::function<void(std::optional<FormError>)> callback);
    [[nodiscard]] static ConsentStatus consentStatus();
    [[nodiscard]] static bool IsConsentFormAvailable();
    // Whether adverts may be requested: consent obtained or not required.
    [[nodiscard]] static bool CanRequestAds();
    // The stored choice: true for a yes; empty when none is stored.
    [[nodiscard]] static std::optional<bool> StoredChoice();
    // Forgets the stored choice and the status (the settings screen, tests).
    static void Reset();

    [[nodiscard]] static ConsentSettings& settings();
};

}  // namespace Platform

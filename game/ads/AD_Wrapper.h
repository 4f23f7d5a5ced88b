#pragma once
// AD_Wrapper: the single advert facade the rest of the game calls. It starts the advertising service
// once consent handling allows it, classifies the device, and applies the pacing rules before it hands
// a request to AdServiceController_Single.
//
// Rules:
//   F1. Every request needs a network (Application::internetReachability, carrier data or a local
//       network) and its format's switch from RemoteConfigHandler::Instance (no handler: off). A request
//       whose gate fails does nothing and reports nothing; a rewarded callback is then never invoked.
//   F2. Banners and app-open adverts are never shown on low-end devices. A device is low-end with
//       3584 MB of memory or less ("Device Ram: 3GB" / "Device Ram: Greater than 3GB"), or, with
//       setMakerLowEnd, when its model text contains lowEndMakerText (exact, case-sensitive).
//   F3. Interstitial requests that pass the gate are counted from 0 for the life of the process
//       ("Interstitial Call Count: N"); on a low-end device only every third is passed on, the others log
//       "Skipped Interstitial".
//   F4. One facade for the whole run: the first registers itself in `instance`; a later copy destroys its
//       own scene object and leaves the first registered.
//   F5. `onCompleted` of a rewarded request runs only when the service reports the reward earned.
#include <functional>
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/BannerView.h"
#include "platform/ui/Text.h"

class AD_Wrapper : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<AD_Wrapper> instance;
    // Memory at or below which a device is low-end, in MB.
    static constexpr int kLowEndMemoryMB = 3584;

    void Awake() override;

    void InitializeADS();
    void ShowInterstitial();
    void ShowBanner(Platform::AdPosition position, Platform::AdSize size);
    void HideBanner();
    void ShowAppOpen();
    void ShowRewarded(std::function<void()> onCompleted);
    void ShowRewardedInterstitial(std::function<void()> onCompleted);
    void ShowMREC(Platform::AdPosition position);
    void HideMREC();
    void ShowStatus(const std::string& status);

    // The controller's initialisation answer.
    void OnAdsInitialized();
    void SetDeviceSettings();

    bool adsInitialized = false;
    bool isLowEndDevice = false;
    bool showAppOpen = false;     // editor
    bool setMakerLowEnd = false;  // editor
    std::string lowEndMakerText;  // editor; empty by default
    int interstitialCallCount = 0;
    bool isTestMode = false;  // editor: enables the status text
    Platform::Ref<Platform::Text> statusText;

  private:
    [[nodiscard]] static bool NetworkPresent();
};

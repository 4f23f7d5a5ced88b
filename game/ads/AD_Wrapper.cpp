/*
 * Filters the game's advert requests and forwards the survivors to the controller. Start-up runs
 * from InitializeADS through the controller's answer to OnAdsInitialized, which classifies the
 * device and then preloads. The show methods look up switches and controller afresh on each call,
 * so if either is absent the request ends silently. The low-end flag and the interstitial count
 * are the state that pacing rests on.
 */
#include "game/ads/AD_Wrapper.h"

#include "game/ads/AdServiceController_Single.h"
#include "game/ads/RemoteConfigHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/Advertising.h"
#include "platform/services/SystemInfo.h"

using namespace Platform;

namespace {
AdServiceController_Single* Controller() {
    return AdServiceController_Single::instance.get();
}
RemoteConfigHandler* Switches() {
    return RemoteConfigHandler::Instance.get();
}
}  // namespace

void AD_Wrapper::Awake() {
    // Comparing with this keeps the registered facade from destroying itself if Awake runs on it
    // again.
    if (AD_Wrapper* first = instance.get(); first && first != this) {
        Object::Destroy(&gameObject());  // F4
        return;
    }
    instance = this;
}

bool AD_Wrapper::NetworkPresent() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

void AD_Wrapper::InitializeADS() {
    // The answer comes back through the controller's queue, possibly after this component is gone,
    // so the callback holds a Ref and tests it.
    Ref<AD_Wrapper> self = this;
    if (AdServiceController_Single* c = Controller())
        c->InitializeAds([self] {
            if (self) self->OnAdsInitialized();
        });
}

void AD_Wrapper::OnAdsInitialized() {
    adsInitialized = true;
    // Runs before the requests below because isLowEndDevice stays false until it has run.
    SetDeviceSettings();
    MobileAds::SetRaiseAdEventsOnUnityMainThread(true);
    AdServiceController_Single* c = Controller();
    if (!c) return;
    if (showAppOpen) c->RequestAndLoadAppOpen();
    // Rewarded interstitials are not preloaded here; the first ShowRewardedInterstitial call
    // starts their load.
    c->Request_Interstitials();
    c->Request_RewardedAds();
}

void AD_Wrapper::SetDeviceSettings() {
    const int memory = SystemInfo::systemMemorySize();
    Debug::Log(memory <= kLowEndMemoryMB ? "Device Ram: 3GB" : "Device Ram: Greater than 3GB");
    // Exactly 3584 MB counts as low-end, 3585 MB does not. The assignment comes first because the
    // model test below can only raise the flag, never clear it.
    isLowEndDevice = memory <= kLowEndMemoryMB;
    if (setMakerLowEnd && !lowEndMakerText.empty() &&
        SystemInfo::deviceModel().find(lowEndMakerText) != std::string::npos)
        isLowEndDevice = true;
}

void AD_Wrapper::ShowInterstitial() {
    RemoteConfigHandler* s = Switches();
    if (!NetworkPresent() || !s || !s->InterstitialAd) return;
    ++interstitialCallCount;
    Debug::Log("Interstitial Call Count: " + std::to_string(interstitialCallCount));
    // The count is raised before this test, so on a low-end device calls 1 and 2 are skipped, 3
    // goes through, 4 and 5 are skipped and 6 goes through.
    if (isLowEndDevice && interstitialCallCount % 3 != 0) {
        Debug::Log("Skipped Interstitial");
        return;
    }
    if (AdServiceController_Single* c = Controller()) c->ShowInterstitial();
}

void AD_Wrapper::ShowBanner(AdPosition position, AdSize size) {
    RemoteConfigHandler* s = Switches();
    if (!NetworkPresent() || !s || !s->BannerAd || isLowEndDevice) return;
    if (AdServiceController_Single* c = Controller()) c->RequestAndShowBannerAd(position, size);
}

void AD_Wrapper::HideBanner() {
    // Destroys the view instead of hiding it, and needs no network or switch, so a banner can be
    // removed offline.
    if (AdServiceController_Single* c = Controller()) c->DestroyBannerAd();
}

void AD_Wrapper::ShowAppOpen() {
    RemoteConfigHandler* s = Switches();
    if (!NetworkPresent() || !s || !s->AppOpenAd || isLowEndDevice) return;
    if (AdServiceController_Single* c = Controller()) c->ShowAppOpen();
}

void AD_Wrapper::ShowRewarded(std::function<void()> onCompleted) {
    RemoteConfigHandler* s = Switches();
    if (!NetworkPresent() || !s || !s->RewardedAd) return;
    if (AdServiceController_Single* c = Controller())
        c->ShowRewarded([onCompleted] {
            // Calling an empty std::function throws, so a request without a callback is tested
            // here.
            if (onCompleted) onCompleted();
        });
}

void AD_Wrapper::ShowRewardedInterstitial(std::function<void()> onCompleted) {
    RemoteConfigHandler* s = Switches();
    if (!NetworkPresent() || !s || !s->RewardedInterstitialAd) return;
    if (AdServiceController_Single* c = Controller())
        c->ShowRewardedInterstitial([onCompleted] {
            if (onCompleted) onCompleted();
        });
}

void AD_Wrapper::ShowMREC(AdPosition position) {
    RemoteConfigHandler* s = Switches();
    // Unlike ShowBanner, this has no low-end test.
    if (!NetworkPresent() || !s || !s->MRECAd) return;
    if (AdServiceController_Single* c = Controller()) c->RequestAndShowMRECAd(position);
}

void AD_Wrapper::HideMREC() {
    if (AdServiceController_Single* c = Controller()) c->DestroyMRECAd();
}

void AD_Wrapper::ShowStatus(const std::string& status) {
    if (!isTestMode) return;
    if (Text* t = statusText.get()) t->SetText(status);
}

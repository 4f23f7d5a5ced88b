/*
 * Turns the outcome of each completed fetch into plain fields that other objects read through the
 * getters. Awake claims the shared Instance, Start subscribes and then requests, and ApplyConfig
 * runs later, when the service announces a result. Subscribing comes before requesting so that the
 * answer cannot be missed.
 */
#include "game/ads/RemoteConfigHandler.h"

#include "game/ads/RemoteConfigValues.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

using namespace Platform;

void RemoteConfigHandler::Awake() {
    if (RemoteConfigHandler* first = Instance.get(); first && first != this) {
        Object::Destroy(&gameObject());  // H4
        return;
    }
    Instance = this;
}

void RemoteConfigHandler::Start() {
    InitilizeAndFetch();
}

void RemoteConfigHandler::OnDestroy() {
    // The subscribed lambda holds a raw this, so it must be removed before the object goes; a copy
    // that never subscribed has nothing to remove.
    if (_subscribed && Engine::HasCurrent())
        RemoteConfigService::current().FetchCompleted.UnsubscribeOwner(this);
}

void RemoteConfigHandler::InitilizeAndFetch() {
    // A repeated call fetches again but must not subscribe again, or ApplyConfig would run twice
    // for each fetch.
    if (!_subscribed) {
        RemoteConfigService::current().FetchCompleted.Subscribe(
            this, [this](ConfigResponse response) { ApplyConfig(response); });
        _subscribed = true;
    }
    FetchConfiguration();
}

void RemoteConfigHandler::FetchConfiguration() {
    RemoteConfigService::current().FetchConfigs(UserAttributes{}, AppAttributes{});
}

void RemoteConfigHandler::ApplyConfig(const ConfigResponse&) {
    if (!isTestMode) {
        const std::string json = RemoteConfigService::current().appConfig().GetJson("ADS_ANDROID", "{}");
        Debug::Log(json);
        // Filled apart from the live fields, so a failed read changes none of them. A good read
        // replaces all eight: {"BannerAd": true} also turns the other five switches off and
        // empties both links.
        AdSettings settings;
        std::string error;
        if (AdSettings::FromJson(json, settings, error)) {
            BannerAd = settings.BannerAd;
            InterstitialAd = settings.InterstitialAd;
            RewardedAd = settings.RewardedAd;
            RewardedInterstitialAd = settings.RewardedInterstitialAd;
            AppOpenAd = settings.AppopenAd;
            MRECAd = settings.MrecAd;
            link1 = settings.Link1;
            link2 = settings.Link2;
        } else {
            Debug::LogError(
                "Could not read ADS_ANDROID: " + error + "; keeping the previous advert settings.", this);
        }
    }
    isInitialized = true;
}

bool RemoteConfigHandler::LoadKeyValue(bool defaultVal, const std::string& keyName) const {
    const RuntimeConfig& config = RemoteConfigService::current().appConfig();
    // defaultVal stands in only for a missing key, so a caller that passes true can still receive
    // false.
    if (!config.HasKey(keyName)) return defaultVal;
    return config.GetBool(keyName, false);
}

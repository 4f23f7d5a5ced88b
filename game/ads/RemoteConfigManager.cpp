/*
 * Brings the online services up in order, requests the configuration and passes its promotion
 * catalogue on. Start launches Run, a coroutine that suspends at each co_await, so sign-in begins
 * only once initialisation has finished. The answer arrives separately through FetchCompleted in
 * ApplyRemoteSettings, which hands a catalogue over only after it has been read in full.
 */
#include "game/ads/RemoteConfigManager.h"

#include "game/ads/RemoteConfigValues.h"
#include "game/ads/RemoteDataHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

using namespace Platform;

void RemoteConfigManager::Awake() {
    if (RemoteConfigManager* first = _instance.get(); first && first != this) {
        Object::Destroy(&gameObject());  // M4
        return;
    }
    _instance = this;
}

void RemoteConfigManager::Start() {
    StartCoroutine(Run());
}

void RemoteConfigManager::OnDestroy() {
    if (_subscribed && Engine::HasCurrent())
        RemoteConfigService::current().FetchCompleted.UnsubscribeOwner(this);
}

Routine RemoteConfigManager::Run() {
    if (Application::internetReachability() != NetworkReachability::NotReachable) {
        Task init = ServicePlatform::InitializeAsync();
        co_await init;
        // Leaving here also skips the subscription, so this object then misses fetches started
        // elsewhere too, such as those of RemoteConfigHandler.
        if (init.IsFaulted()) co_return;  // M1: not reported further
        if (!Authentication::IsSignedIn()) {
            Task signIn = Authentication::SignInAnonymouslyAsync();
            co_await signIn;
            if (signIn.IsFaulted()) co_return;
        }
    }
    RemoteConfigService& service = RemoteConfigService::current();
    if (!_subscribed) {
        // Subscribed ahead of the request so that its answer is heard. The notification belongs to
        // the shared service, so a fetch requested by RemoteConfigHandler ends up here as well.
        service.FetchCompleted.Subscribe(this, [this](ConfigResponse r) { ApplyRemoteSettings(r); });
        _subscribed = true;
    }
    service.FetchConfigs(UserAttributes{}, AppAttributes{});
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse& response) {
    const RuntimeConfig& config = RemoteConfigService::current().appConfig();
    Debug::Log("Remote configuration: " + config.config().ToJson());
    // There is no default branch: an origin added to the enumeration later would carry on below as
    // if it were Remote.
    switch (response.requestOrigin) {
        case ConfigOrigin::Default:
            Debug::Log("No settings loaded this session; using default values.");
            return;
        case ConfigOrigin::Cached:
            Debug::Log("No settings loaded this session; using cached values from a previous session.");
            return;
        case ConfigOrigin::Remote:
            break;
    }
    Debug::Log("New settings loaded this session; update values accordingly.");
    // Tested before the read because GetJson would fall back to "{}", which reads without error
    // and would replace the catalogue with an empty one.
    if (!config.HasKey("CrosspromoSettings")) {
        Debug::LogWarning(
            "The fetched configuration has no CrosspromoSettings; the catalogue stays as it was.", this);
        return;
    }
    const std::string text = config.GetJson("CrosspromoSettings", "{}");
    Debug::Log(text);
    CrosspromoData data;
    std::string error;
    if (!CrosspromoData::FromJson(text, data, error)) {
        Debug::LogError("Could not read CrosspromoSettings: " + error + "; the catalogue stays as it was.",
                        this);
        return;
    }
    // With no holder registered the catalogue is dropped, and a holder that appears later gets
    // nothing until another remote fetch completes.
    if (RemoteDataHandler* holder = RemoteDataHandler::instance.get()) holder->SetData(data);
}

#pragma once
// Shared world for the advert and configuration components: the service fixture plus a services
// object made the way content makes it (facade, controller with house ad-unit ids, configuration
// handler with every switch on), and helpers that start the advertising service and read log lines.
#include <string>
#include <vector>

#include "game/ads/AD_Wrapper.h"
#include "game/ads/AdServiceController_Single.h"
#include "game/ads/AdTimer.h"
#include "game/ads/RemoteConfigHandler.h"
#include "platform/core/GameObject.h"
#include "platform/services/ServicesTestSupport.h"

namespace AdsTest {

inline constexpr const char* kAllOn =
    R"({"ADS_ANDROID":{"BannerAd":true,"InterstitialAd":true,"RewardedAd":true,"RewardedInterstitialAd":true,"AppopenAd":true,"MrecAd":true}})";

class AdsFixture : public ServicesTest::ServicesFixture {
  protected:
    AdsFixture() { Platform::RemoteConfigService::settings().defaultsJson = kAllOn; }

    struct Services {
        Platform::GameObject* root = nullptr;
        AD_Wrapper* facade = nullptr;
        AdServiceController_Single* controller = nullptr;
        RemoteConfigHandler* config = nullptr;
    };
    Services MakeServices() {
        Services s;
        s.root = Platform::GameObject::Create("Services");
        s.facade = s.root->AddComponent<AD_Wrapper>();
        s.controller = s.root->AddComponent<AdServiceController_Single>();
        s.controller->interstitialAd_ID_Android = "house-interstitial";
        s.controller->_rewarded_VideoAd_ID_Android = "house-rewarded";
        s.controller->_rewarded_interstitialAd_ID_Android = "house-rewarded-interstitial";
        s.controller->appOpenAd_ID_Android = "house-app-open";
        s.controller->bannerAd_ID_Android = "house-banner";
        s.controller->mrecAd_ID_Android = "house-mrec";
        s.config = s.root->AddComponent<RemoteConfigHandler>();
        return s;
    }
    // Starts the service through the facade and waits for the first interstitial and rewarded loads.
    Services StartedServices() {
        Services s = MakeServices();
        EXPECT_TRUE(StepUntil([&] { return s.config->isInitialized; }));
        s.facade->InitializeADS();
        EXPECT_TRUE(StepUntil([&] {
            return s.controller->IsInterstitialAdAvailable() && s.controller->IsRewardedAdAvailable();
        }));
        log.Clear();
        return s;
    }
    // Information lines since the last Clear.
    std::vector<std::string> Lines() const { return log.Messages(Platform::LogLevel::Info); }
    bool Logged(const std::string& line) const { return log.Contains(line); }
};

}  // namespace AdsTest

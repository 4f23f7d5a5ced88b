#pragma once
// The Boot scene's services object: one persistent object that holds the advertising facade and its
// controller, consent handling, remote configuration (handler, manager and catalogue holder) and the
// interstitial clock, for the whole run. AuthorServiceSettings sets what the local services ship with:
// the default remote configuration (every advert format on), the house-advert cards (features of the
// game) and the advert network's answers.
class AD_Wrapper;
class AdServiceController_Single;
class AdTimer;
class GDPRAndATT;
class RemoteConfigHandler;
class RemoteConfigManager;
class RemoteDataHandler;

namespace Platform {
class GameObject;
}

namespace Content::Boot {

inline constexpr const char* kServicesName = "Services";

// The shipped remote configuration: every advert format on, no promotion links (nothing to fetch them
// from without a server) and an empty catalogue.
inline constexpr const char* kDefaultRemoteConfig =
    R"({"ADS_ANDROID":{"BannerAd":true,"InterstitialAd":true,"RewardedAd":true,"RewardedInterstitialAd":true,)"
    R"("AppopenAd":true,"MrecAd":true,"Link1":"","Link2":""},"CrosspromoSettings":{"isVideoPromo":"false","games":[]}})";

struct ServicesObject {
    Platform::GameObject* root = nullptr;
    AD_Wrapper* facade = nullptr;
    AdServiceController_Single* controller = nullptr;
    AdTimer* clock = nullptr;
    GDPRAndATT* consent = nullptr;
    RemoteConfigHandler* configHandler = nullptr;
    RemoteConfigManager* configManager = nullptr;
    RemoteDataHandler* catalogue = nullptr;
};

// Sets the process-wide settings of the local services (keeps the service address given on the
// command line).
void AuthorServiceSettings();

// Makes the services object in the scene being built and moves it to the persistent scene.
ServicesObject BuildServicesObject();

}  // namespace Content::Boot

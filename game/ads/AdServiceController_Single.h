#pragma once
// AdServiceController_Single: the only component that talks to the advertising service. It initialises
// the service, loads and shows six formats (interstitial, rewarded video, rewarded interstitial,
// app-open, banner, medium rectangle), keeps one loaded advert of each full-screen format, reloads
// interstitials and rewarded videos after they close, and logs every advert event with a fixed message
// (information level, through PrintStatus; the one error is "Rewarded ad is not ready yet.").
//
// Rules:
//   S1. The newest controller wins: Awake destroys the previously registered controller component and
//       registers itself in `instance`.
//   S2. Loads, banner creation, hiding and destruction, and initialisation run through the main-thread
//       dispatcher, so they happen in a later frame than the request.
//   S3. Shows only an advert that is available (a handle that can still be shown); asked to show one
//       that is not, it logs as for a missing one and requests a new one. (A used advert whose reload
//       failed would otherwise stay "shown" for the rest of the session.)
//   S4. An interstitial or rewarded video that fails to show is reloaded, as after a close.
//   S5. An app-open advert is shown as soon as it loads, only within APPOPEN_TIMEOUT (4 hours) of its
//       load, and is not reloaded after it closes.
//   S6. Rewards reach callers only through the callbacks given to the show operations;
//       OnAdFailedToShowEvent and OnUserEarnedRewardEvent never fire.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EditorEvent.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Outside.h"
#include "platform/core/Ref.h"
#include "platform/services/Advertising.h"
#include "platform/services/BannerView.h"

class AdServiceController_Single : public Platform::MonoBehaviour {
  public:
    using Clock = std::chrono::system_clock;
    enum class AppState { Foreground, Background };

    static inline Platform::Ref<AdServiceController_Single> instance;

    void Awake() override;

    // Called by the facade.
    void InitializeAds(std::function<void()> onInit);
    void Request_Interstitials();
    void Request_RewardedAds();
    void RequestAndLoadAppOpen();
    void ShowInterstitial();
    void ShowRewarded(std::function<void()> rewardCallback);
    void ShowRewardedInterstitial(std::function<void()> rewardCallback);
    void ShowAppOpen();
    void RequestAndShowBannerAd(Platform::AdPosition position, Platform::AdSize size);
    void RequestAndShowMRECAd(Platform::AdPosition position);
    void DestroyBannerAd();
    void DestroyMRECAd();

    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();

    [[nodiscard]] bool IsAppOpenAdAvailable() const;
    [[nodiscard]] bool IsInterstitialAdAvailable() const;
    [[nodiscard]] bool IsRewardedAdAvailable() const;
    [[nodiscard]] bool IsRewardedInterstitialAdAvailable() const;
    [[nodiscard]] bool IsBannerOnScreen() const { return isBannerShown; }
    [[nodiscard]] bool IsMrecOnScreen() const { return isMRECShown; }
    void HideBanner();
    void HideMREC();
    void DestroyAppOpenAd();
    void OpenAdInspector();
    void OnAppStateChanged(AppState state);
    void LoadConsentScene() {}
    void ExecuteOnMainThread(std::function<void()> action);
    void PrintStatus(const std::string& message);

    // How long a loaded app-open advert may be shown.
    Clock::duration APPOPEN_TIMEOUT = std::chrono::hours(4);
    Clock::time_point appOpenExpireTime{};
    // The clock read for app-open expiry (tests move it).
    std::function<Clock::time_point()> now = [] {
        return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
            std::chrono::microseconds(Platform::WallClock::Now().unixMicroseconds)));
    };

    std::shared_ptr<Platform::AppOpenAd> appOpenAd;
    std::shared_ptr<Platform::InterstitialAd> interstitialAd;
    std::shared_ptr<Platform::RewardedAd> rewardedAd;
    std::shared_ptr<Platform::RewardedInterstitialAd> rewardedInterstitialAd;
    std::shared_ptr<Platform::BannerView> bannerView;
    std::shared_ptr<Platform::BannerView> mrecView;

    Platform::EditorEvent<> OnAdLoadedEvent;
    Platform::EditorEvent<> OnAdFailedToLoadEvent;
    Platform::EditorEvent<> OnAdOpeningEvent;
    Platform::EditorEvent<> OnAdFailedToShowEvent;
    Platform::EditorEvent<> OnUserEarnedRewardEvent;
    Platform::EditorEvent<> OnAdClosedEvent;

    // Application and ad-unit identifiers (editor values; the system holds none of its own).
    std::string appId_Android, interstitialAd_ID_Android, _rewarded_interstitialAd_ID_Android,
        _rewarded_VideoAd_ID_Android, bannerAd_ID_Android, mrecAd_ID_Android, appOpenAd_ID_Android;
    std::string appId_IOS, interstitialAd_ID_IOS, _rewarded_interstitialAd_ID_IOS, _rewarded_VideoAd_ID_IOS,
        bannerAd_ID_IOS, mrecAd_ID_IOS, appOpenAd_ID_IOS;
    // The identifiers in use, copied from the Android set at initialisation.
    std::string appId, interstitialAd_ID, _rewarded_interstitialAd_ID, _rewarded_VideoAd_ID, bannerAd_ID,
        mrecAd_ID, appOpenAd_ID;

    Platform::AdSize sizeVarBanner;
    Platform::AdPosition posVarBanner = Platform::AdPosition::Bottom;
    bool isBannerShown = false;
    Platform::AdPosition posVarMrec = Platform::AdPosition::Bottom;
    bool isMRECShown = false;

    // The messages of one full-screen format.
    struct FormatText;

  private:
    // Subscribes the six events of a full-screen advert.
    void Watch(Platform::FullScreenAd& ad, const FormatText& text, std::function<void()> afterClose);
    void WatchBanner(Platform::BannerView& view, bool mrec);
};

#pragma once
// RemoteConfigHandler: fetches the advert switches and the two promotion image links ("ADS_ANDROID")
// and holds them for the facade (AD_Wrapper) and the promotion image loader (LoadPromotionOnline).
//
// Rules:
//   H1. When it first runs it subscribes ApplyConfig to the client's fetch-completed notification (until
//       it is destroyed) and fetches.
//   H2. On every completed fetch, whatever its origin: unless isTestMode, the JSON text under
//       "ADS_ANDROID" (default "{}") is logged and read; its eight members replace the switches and
//       links (absent ones read as false or empty). In every case isInitialized is set.
//   H3. A value that cannot be read (not a JSON object, a member of the wrong kind) is logged as an
//       error ("Could not read ADS_ANDROID: <reason>; keeping the previous advert settings.") and the
//       switches and links keep their values; isInitialized is still set.
//   H4. One handler for the run: a later copy destroys its own scene object.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/RemoteConfig.h"

class RemoteConfigHandler : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<RemoteConfigHandler> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] bool CanShowBannerAd() const { return BannerAd; }
    [[nodiscard]] bool CanShowInterstitialAd() const { return InterstitialAd; }
    [[nodiscard]] bool CanShowRewardedAd() const { return RewardedAd; }
    [[nodiscard]] bool CanShowRewardedInterstitialAd() const { return RewardedInterstitialAd; }
    [[nodiscard]] bool CanShowMRECAd() const { return MRECAd; }
    [[nodiscard]] bool CanShowAppOpenAd() const { return AppOpenAd; }
    // link2 when index is 2, otherwise link1.
    [[nodiscard]] const std::string& GetLink(int index) const { return index == 2 ? link2 : link1; }
    // The configuration's boolean under keyName (false if it is not a boolean) when the key exists,
    // otherwise defaultVal.
    [[nodiscard]] bool LoadKeyValue(bool defaultVal, const std::string& keyName) const;

    void InitilizeAndFetch();
    void FetchConfiguration();
    void ApplyConfig(const Platform::ConfigResponse& response);

    // Editor values until the first fetch completes.
    bool BannerAd = false;
    bool InterstitialAd = false;
    bool RewardedAd = false;
    bool RewardedInterstitialAd = false;
    bool AppOpenAd = false;
    bool MRECAd = false;
    bool isTestMode = false;
    bool isInitialized = false;
    std::string link1;
    std::string link2;

  private:
    bool _subscribed = false;
};

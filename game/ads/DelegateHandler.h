#pragma once
// DelegateHandler: a stub that tracks whether a banner is meant to be on screen; the other operations
// do nothing.
#include "platform/core/MonoBehaviour.h"

class DelegateHandler : public Platform::MonoBehaviour {
  public:
    void ShowBannerAd() { bannerAdDisplayed = true; }
    void DestroyBannerAd() { bannerAdDisplayed = false; }
    void ShowInterstitialAd() {}
    void DestroyInterstitialAd() {}
    void ShowRewardedAd() {}
    void DestroyRewardedAd() {}

    bool bannerAdDisplayed = false;
};

/*
 * Prepares the advert, consent and remote configuration services in two stages.
 * AuthorServiceSettings writes values into settings shared by the whole process, and BootScene.cpp
 * calls it at registration. BuildServicesObject runs later, when the Boot scene is built: it puts
 * the components on one root object, fills in their fields and makes the root persistent.
 */
#include "content/boot/ServicesObject.h"

#include "game/ads/AD_Wrapper.h"
#include "game/ads/AdServiceController_Single.h"
#include "game/ads/AdTimer.h"
#include "game/ads/GDPRAndATT.h"
#include "game/ads/RemoteConfigHandler.h"
#include "game/ads/RemoteConfigManager.h"
#include "game/ads/RemoteDataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/services/Advertising.h"
#include "platform/services/Consent.h"
#include "platform/services/RemoteConfig.h"

namespace Content::Boot {

using namespace Platform;

void AuthorServiceSettings() {
    // Only this field is assigned, not the whole settings object, so values set earlier, such as a
    // service address, are kept.
    RemoteConfigService::settings().defaultsJson = kDefaultRemoteConfig;

    // A reference to the live settings, so each assignment below takes effect directly.
    AdvertisingSettings& ads = MobileAds::settings();
    ads.initializationDelaySeconds = 0.2f;
    ads.loadDelaySeconds = 0.5f;
    // Together with a failure rate of 0, this makes the local network answer requests with an
    // advert.
    ads.fillRate = 1.0f;
    ads.failureRate = 0.0f;
    ads.interstitialSeconds = 5.0f;
    ads.rewardedSeconds = 10.0f;
    ads.appOpenSeconds = 3.0f;
    ads.rewardType = "Reward";
    ads.rewardAmount = 1.0;
    // Assignment replaces the whole list, so calling this function again does not add the cards
    // twice.
    ads.cards = {
        {"Caramel popcorn", "Unlock the caramel machine and sell a sweeter snack at the popcorn stand.",
         IconShape::Star, Color::FromBytes(214, 132, 48)},
        {"Red juice", "Open the red-drink dispenser and keep the drink bar full.", IconShape::Plus,
         Color::FromBytes(196, 52, 72)},
        {"Spin the wheel", "Try the prize wheel in the main menu for free coins.", IconShape::Coin,
         Color::FromBytes(72, 110, 200)},
        {"Daily reward", "Come back every day: the seventh day pays the most.", IconShape::Check,
         Color::FromBytes(46, 150, 110)},
        {"Hire a runner", "A runner carries popcorn from the machine to the stand while you serve.",
         IconShape::Arrow, Color::FromBytes(120, 84, 180)},
    };

    ConsentSettings& consent = ConsentInformation::settings();
    consent.regionRequiresConsent = true;
    consent.formLoadDelaySeconds = 0.25f;
}

ServicesObject BuildServicesObject() {
    ServicesObject s;
    s.root = GameObject::Create(kServicesName);
    // The facade first: a second services object (the boot loaded again) destroys itself here.
    s.facade = s.root->AddComponent<AD_Wrapper>();
    s.facade->showAppOpen = false;  // no app-open card at every start
    s.facade->setMakerLowEnd = false;
    s.facade->isTestMode = false;

    // The components all sit on the same root, so they live and die together.
    s.controller = s.root->AddComponent<AdServiceController_Single>();
    AdServiceController_Single& c = *s.controller;
    // Only the Android fields are filled: the app id, then one id for each of six advert formats.
    c.appId_Android = "house-app";
    c.interstitialAd_ID_Android = "house-interstitial";
    c._rewarded_interstitialAd_ID_Android = "house-rewarded-interstitial";
    c._rewarded_VideoAd_ID_Android = "house-rewarded";
    c.bannerAd_ID_Android = "house-banner";
    c.mrecAd_ID_Android = "house-mrec";
    c.appOpenAd_ID_Android = "house-app-open";

    s.clock = s.root->AddComponent<AdTimer>();
    s.clock->adDelay = 180.0f;

    s.consent = s.root->AddComponent<GDPRAndATT>();
    s.consent->use_AdsFlowControl = true;
    s.consent->firstLoadOption = FirstLoadOption::GDPR;

    s.configHandler = s.root->AddComponent<RemoteConfigHandler>();
    RemoteConfigHandler& h = *s.configHandler;
    // Turns on the same six formats as kDefaultRemoteConfig, so the handler's starting values
    // agree with the shipped configuration. Keep the two in step.
    h.BannerAd = h.InterstitialAd = h.RewardedAd = h.RewardedInterstitialAd = h.AppOpenAd = h.MRECAd = true;
    h.isTestMode = false;

    s.configManager = s.root->AddComponent<RemoteConfigManager>();
    s.catalogue = s.root->AddComponent<RemoteDataHandler>();
    // Without this, loading the next scene would destroy the root along with the Boot scene. One
    // call on the root covers every component added above.
    Object::DontDestroyOnLoad(s.root);
    // The struct only points at the components; the root object owns them, so the pointers are
    // good only while it exists.
    return s;
}

}  // namespace Content::Boot

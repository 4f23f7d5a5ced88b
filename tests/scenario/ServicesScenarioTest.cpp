// The services from the boot on, as a person meets them: the consent dialog answered with the mouse,
// adverts starting, the configuration fetched from a local server, cached and used on the next run
// without it, and a house advert watched to the end that pays its reward.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/boot/ServicesObject.h"
#include "game/ads/AD_Wrapper.h"
#include "game/ads/AdServiceController_Single.h"
#include "game/ads/RemoteConfigHandler.h"
#include "game/ads/RemoteDataHandler.h"
#include "game/meta/GameConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture2D.h"

using namespace Platform;

namespace {

class ServicesScenario : public ServicesTest::ServicesFixture {
  protected:
    void ClickOn(ScriptedInput& input, Button& button) {
        Step();  // laid out
        const Rect r = button.GetComponent<RectTransform>()->worldRect();
        input.Click({r.x + r.width / 2, r.y + r.height / 2});
        Step(2);
    }
    static std::string Config(const std::string& base) {
        return R"({"ADS_ANDROID":{"BannerAd":true,"InterstitialAd":true,"RewardedAd":true,"RewardedInterstitialAd":false,)"
               R"("AppopenAd":false,"MrecAd":false,"Link1":")" +
               base +
               R"(/images/a.png","Link2":""},"CrosspromoSettings":{"isVideoPromo":"false","games":[)"
               R"({"game_img":")" +
               base + R"(/images/a.png","game_name":"Carry Snacks","game_id":"com.corvane.carrysnacks"}]}})";
    }
};

TEST_F(ServicesScenario, FromTheBootConsentAdvertsAndAFetchedConfigurationThenTheCacheOnTheNextRun) {
    std::string base;
    std::atomic<int> configFetches = 0;
    Serve("/config", [&base, &configFetches](const std::string&) {
        ++configFetches;
        return Json(Config(base));
    });
    // The picture of the catalogue's game, which the main menu's panel downloads.
    Texture2D picture(2, 2);
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    Serve("/images/a.png", [body = std::string(png.begin(), png.end())](const std::string&) {
        return LocalHttpServer::Answer(200, body, "image/png");
    });
    base = StartServer();
    auto input = ScriptedInput::Attach(engine);
    Content::RegisterAll();
    RemoteConfigService::settings().serviceUrl = base;
    SceneManager::LoadScene("Boot");

    ASSERT_TRUE(StepUntil([] { return ConsentForm::isShowing(); }));
    ClickOn(*input, *ConsentForm::showingAcceptButton());
    EXPECT_FALSE(ConsentForm::isShowing());
    ASSERT_TRUE(StepUntil([] {
        return AD_Wrapper::instance && AD_Wrapper::instance->adsInitialized &&
               AdServiceController_Single::instance->IsRewardedAdAvailable();
    }));
    EXPECT_EQ(GameConstants::GetCoins(), 0);
    EXPECT_EQ(RemoteConfigHandler::Instance->link1, base + "/images/a.png");
    ASSERT_TRUE(
        StepUntil([] { return RemoteDataHandler::instance && !RemoteDataHandler::instance->games.empty(); }));
    EXPECT_EQ(RemoteDataHandler::instance->games[0].game_name, "Carry Snacks");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Plugin");
    EXPECT_NE(GameObject::Find(Content::Boot::kServicesName), nullptr);  // kept across the scene load

    // A rewarded feature pays 25 coins once the advert has been watched to the end.
    AD_Wrapper::instance->ShowRewarded([] { GameConstants::SetCoins(GameConstants::GetCoins() + 25); });
    FullScreenAd* ad = MobileAds::showingAdvert();
    ASSERT_NE(ad, nullptr);
    StepSeconds(MobileAds::settings().rewardedSeconds - 1.0f);
    EXPECT_EQ(GameConstants::GetCoins(), 0);
    StepSeconds(1.5f);
    EXPECT_EQ(GameConstants::GetCoins(), 25);
    ClickOn(*input, *ad->closeButton());
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    input->Detach(engine);
    engine.Shutdown();
    Assets::Clear();

    // The next run, without the server: the cached values serve and consent is not asked again.
    log.Clear();
    RemoteConfigService::settings().serviceUrl.clear();
    Engine next;
    Content::RegisterAll();
    SceneManager::LoadScene("Boot");
    ASSERT_TRUE(StepUntil([] { return AD_Wrapper::instance && AD_Wrapper::instance->adsInitialized; }));
    EXPECT_TRUE(
        log.Contains("No settings loaded this session; using cached values from a previous session."));
    EXPECT_EQ(RemoteConfigHandler::Instance->link1, base + "/images/a.png");
    EXPECT_FALSE(ConsentForm::isShowing());
    EXPECT_EQ(configFetches, 2);  // the handler's and the manager's fetch of the first run
    next.Shutdown();
    Assets::Clear();
}

TEST_F(ServicesScenario, WithNoServerTheGameRunsOnItsShippedConfigurationWithEveryFormatOn) {
    PlayerPrefs::SetInt(GameConstants::kGDPRConsentKey, 1);
    Content::RegisterAll();
    SceneManager::LoadScene("Boot");
    ASSERT_TRUE(StepUntil([] { return AD_Wrapper::instance && AD_Wrapper::instance->adsInitialized; }));
    EXPECT_TRUE(log.Contains("No settings loaded this session; using default values."));
    RemoteConfigHandler& h = *RemoteConfigHandler::Instance;
    EXPECT_TRUE(h.BannerAd && h.InterstitialAd && h.RewardedAd && h.RewardedInterstitialAd && h.AppOpenAd &&
                h.MRECAd);
    EXPECT_TRUE(RemoteDataHandler::instance->games.empty());
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

}  // namespace

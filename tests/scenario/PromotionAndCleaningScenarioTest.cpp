// The services' content from the boot on, against the test's own loopback server standing in for
// cinema-services, played by taps and the joystick: the main menu's cross-promotion panel shows the
// fetched catalogue's games with their downloaded pictures and opens the shown game's store page; in
// the cinema the billboard shows the fetched promotion picture; after a show the player walks to the
// cleaning station, skips a first advert (the hall stays NOT READY) and watches a second to the end
// (READY at once, the litter gone).
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/CleaningStation.h"
#include "content/gameplay/GameplayScene.h"
#include "content/gameplay/PromotionBillboard.h"
#include "content/mainmenu/CrossPromotionPanel.h"
#include "content/menus/MenuTemplates.h"
#include "content/plugin/PluginScene.h"
#include "game/ads/AdServiceController_Single.h"
#include "game/meta/GameConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/files/File.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;
namespace G = Content::Gameplay;
namespace Menu = Content::MainMenu;
namespace Screens = Content::Menus;

namespace {

constexpr float kFrameTime = 1.0f / 64.0f;  // exact in binary; short enough for the joystick walks

// A picture of a size of its own, so what is shown tells which download it came from.
std::string Png(int w, int h, Color c) {
    Texture2D t(w, h);
    t.Fill(c);
    const std::vector<std::uint8_t> bytes = t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

struct Game {
    std::string name, id, picture;
    int w, h;
};
const Game kGames[] = {{"Carry Snacks", "com.corvane.carrysnacks", "carry.png", 3, 5},
                       {"Popcorn Workshop", "com.corvane.popcornworkshop", "workshop.png", 5, 3}};
constexpr int kPosterW = 9, kPosterH = 16;

class PromotionAndCleaning : public ServicesTest::ServicesFixture {
  protected:
    PromotionAndCleaning() {
        Serve("/config", [this](const std::string&) { return Json(Config()); });
        for (const Game& g : kGames) {
            const std::string body = Png(g.w, g.h, Color(1, 0, 0, 1));
            Serve("/images/" + g.picture,
                  [body](const std::string&) { return LocalHttpServer::Answer(200, body, "image/png"); });
        }
        const std::string poster = Png(kPosterW, kPosterH, Color(0, 0, 1, 1));
        Serve("/images/poster.png",
              [poster](const std::string&) { return LocalHttpServer::Answer(200, poster, "image/png"); });
        base = StartServer();
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);  // the cinema is named already
        Random::InitState(5);
        Content::RegisterAll();
        RemoteConfigService::settings().serviceUrl = base;
        SceneManager::LoadScene(Content::kFirstScene);
    }

    [[nodiscard]] std::string Config() const {
        std::string games;
        for (const Game& g : kGames) {
            games += std::string(games.empty() ? "" : ",") + R"({"game_img":")" + base + "/images/" +
                     g.picture + R"(","game_video":"","game_name":")" + g.name + R"(","game_id":")" + g.id +
                     R"(","description":"A game."})";
        }
        return R"({"ADS_ANDROID":{"BannerAd":true,"InterstitialAd":true,"RewardedAd":true,"RewardedInterstitialAd":true,)"
               R"("AppopenAd":true,"MrecAd":true,"Link1":")" +
               base +
               R"(/images/poster.png","Link2":""},"CrosspromoSettings":{"isVideoPromo":"false","games":[)" +
               games + "]}}";
    }

    // One frame. A person closes an interstitial that the clock puts up on the way, once it can be.
    void Frame() {
        engine.Step(kFrameTime);
        FullScreenAd* ad = MobileAds::showingAdvert();
        if (ad && ad->format() == AdFormat::Interstitial && ad->closeButton() &&
            ad->closeButton()->gameObject().activeInHierarchy())
            Click(*ad->closeButton());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done`; `network` gives the HTTP workers a moment between frames.
    template <class F>
    bool Until(F done, float seconds, bool network = false) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameTime); ++i) {
            if (done()) return true;
            Frame();
            if (network) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Click(Selectable& control) {
        engine.Step(kFrameTime);  // laid out
        input->Click(control.GetComponent<RectTransform>()->worldRect().center());
        engine.Step(kFrameTime);
        engine.Step(kFrameTime);
    }
    // Waits for an interactable control of that name that holds still (menu panels may slide in: its
    // centre moves less than half a pixel in a frame) and taps its centre.
    void Tap(const std::string& name) {
        Selectable* control = nullptr;
        Vector2 last{-1e6f, -1e6f};
        ASSERT_TRUE(Until(
            [&] {
                GameObject* go = GameObject::Find(name);
                control = go ? go->GetComponent<Selectable>() : nullptr;
                if (!control || !control->IsInteractable()) return false;
                const Vector2 at = control->GetComponent<RectTransform>()->worldRect().center();
                const bool still = (at - last).magnitude() < 0.5f;
                last = at;
                return still;
            },
            10.0f))
            << name;
        Click(*control);
    }
    [[nodiscard]] Vector2 At() const {
        const Vector3 p = GameObject::FindWithTag(G::kPlayerTag)->transform().position();
        return {p.x, p.z};
    }
    // A finger on the joystick pushed towards each point in turn, as in the cinema's own scenario.
    bool Walk(std::vector<Vector2> points, float within = 0.35f, float seconds = 20.0f) {
        const Vector2 rest{270, 300};
        input->PointerDown(rest).Wait();
        engine.Step(kFrameTime);
        std::size_t next = 0;
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameTime); ++frame) {
            const Vector2 way = points[next] - At();
            const bool last = next + 1 == points.size();
            if (way.magnitude() <= (last ? within : 0.6f)) {
                if (!last) {
                    ++next;
                    continue;
                }
                input->PointerUp(rest);
                Frames(2);
                return true;
            }
            const float push = last ? std::clamp(way.magnitude() / 1.2f, 0.35f, 1.0f) : 1.0f;
            input->PointerMove(rest + way.normalized() * (60.0f * push)).Wait();
            engine.Step(kFrameTime);
        }
        input->PointerUp(rest);
        Frame();
        return false;
    }
    [[nodiscard]] static std::string Status() {
        return GameObject::Find(G::kStatusLabelName)->GetComponent<TextMesh>()->text();
    }
    [[nodiscard]] static std::size_t Litter() {
        return GameObject::FindGameObjectsWithTag(G::kLitterTag).size();
    }
    [[nodiscard]] static bool Shows(const char* name) { return GameObject::Find(name) != nullptr; }
    [[nodiscard]] static FullScreenAd* Advert() { return MobileAds::showingAdvert(); }

    std::shared_ptr<ScriptedInput> input = ScriptedInput::Attach(engine);
    std::string base;
    std::vector<std::string> opened;
};

TEST_F(PromotionAndCleaning, TheCataloguesGamesThePromotionPictureAndTheRewardedCleaning) {
    ASSERT_TRUE(Until([] { return ConsentForm::isShowing(); }, 10, true));
    Click(*ConsentForm::showingAcceptButton());

    // The main menu: the panel shows once its first picture has come, then rotates every 10 s.
    ASSERT_TRUE(Until(
        [] {
            return SceneManager::GetActiveScene()->name() == "MainMenu" &&
                   !Shows(Content::Plugin::kLoadingScreenName) && Shows(Screens::kPlayButton);
        },
        20, true));
    auto* panel = GameObject::Find(Menu::kCrossPromoPanelName)->GetComponent<CanvasGroup>();
    auto* picture = GameObject::Find(Menu::kCrossPromoPictureName)->GetComponent<RawImage>();
    auto* name = GameObject::Find(Menu::kCrossPromoGameName)->GetComponent<Text>();
    const auto shownGame = [&]() -> const Game* {
        for (const Game& g : kGames)
            if (g.name == name->text()) return &g;
        return nullptr;
    };
    // The shown game's own picture: the download for the name on show has landed.
    const auto pictureMatches = [&] {
        const Game* g = shownGame();
        return g && picture->texture() && picture->texture()->width() == g->w &&
               picture->texture()->height() == g->h;
    };
    ASSERT_TRUE(Until([&] { return panel->alpha() == 1.0f && pictureMatches(); }, 5, true));
    EXPECT_TRUE(panel->blocksRaycasts);
    std::set<std::string> seen;
    for (int rotation = 0; rotation < 12 && seen.size() < std::size(kGames); ++rotation) {
        ASSERT_TRUE(Until(pictureMatches, 5, true)) << "rotation " << rotation << " shows " << name->text();
        seen.insert(name->text());
        Frames(static_cast<int>(10.0f / kFrameTime));
    }
    EXPECT_EQ(seen.size(), std::size(kGames)) << "every game of the catalogue comes round";
    ASSERT_TRUE(Until(pictureMatches, 5, true));
    const Game* onShow = shownGame();
    Click(*picture->GetComponent<Button>());
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + onShow->id});

    // Into the cinema with the first character.
    Tap(Screens::kPlayButton);
    Tap("Character 0");
    ASSERT_TRUE(Until([] { return SceneManager::GetActiveScene()->name() == G::kSceneName; }, 10));
    ASSERT_TRUE(Until([] { return GameObject::FindWithTag(G::kPlayerTag) != nullptr; }, 3));

    // The billboard shows the fetched promotion picture, saved in the data folder too.
    const std::shared_ptr<Material> poster =
        GameObject::Find(G::kBillboardPictureName)->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(Until([&] { return poster->mainTexture()->width() == kPosterW; }, 5, true));
    EXPECT_EQ(poster->mainTexture()->height(), kPosterH);
    EXPECT_TRUE(File::Exists(Path::Combine(Application::persistentDataPath(), "DownloadedImage.png")));

    // A show: the hall fills by itself; the player walks in, and the show's end leaves litter.
    const Vector2 hallDoorOut{0, G::kHallWallZ - 1.8f}, hallDoorIn{0, G::kHallWallZ + 1.4f};
    ASSERT_TRUE(Walk({{0, -3}, hallDoorOut}));
    EXPECT_FALSE(Shows(G::kCleaningCaptionName)) << "the station shows only while the hall is not ready";
    ASSERT_TRUE(Until([] { return Shows(G::kMovieTriggerName); }, 90)) << "the hall should fill";
    ASSERT_TRUE(Walk({hallDoorIn, {G::kMovieTrigger.x, G::kMovieTrigger.z}}, 0.4f));
    ASSERT_TRUE(Until([] { return Status() == "NOT READY"; }, 17));
    Frame();
    EXPECT_TRUE(Shows(G::kCleaningCaptionName));

    // To the cleaning station, from outside its volume: walking in opens the offer.
    const Vector2 station{G::kCleaningStation.x, G::kCleaningStation.z};
    ASSERT_TRUE(Walk({hallDoorIn, hallDoorOut, {station.x, station.y - 2.2f}, station}, 0.4f));
    ASSERT_TRUE(Until([] { return Shows(G::kCleaningOfferName); }, 1));
    const std::size_t litter = Litter();
    ASSERT_GT(litter, 0u);

    // A skipped advert: nothing changes, the offer stays.
    ASSERT_TRUE(Until([] { return AdServiceController_Single::instance->IsRewardedAdAvailable(); }, 3, true));
    Tap(G::kCleaningWatchButtonName);
    FullScreenAd* ad = Advert();
    ASSERT_NE(ad, nullptr);
    ASSERT_EQ(ad->format(), AdFormat::Rewarded);
    Frames(64);
    Click(*ad->skipButton());
    EXPECT_EQ(Advert(), nullptr);
    EXPECT_EQ(Status(), "NOT READY");
    EXPECT_EQ(Litter(), litter);
    EXPECT_TRUE(Shows(G::kCleaningOfferName));

    // Watched to the end: READY at once and the litter gone, before the card is closed.
    ASSERT_TRUE(Until([] { return AdServiceController_Single::instance->IsRewardedAdAvailable(); }, 3, true));
    Tap(G::kCleaningWatchButtonName);
    ad = Advert();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(
        Until([&] { return ad->closeButton() && ad->closeButton()->gameObject().activeInHierarchy(); },
              MobileAds::settings().rewardedSeconds + 1));
    EXPECT_EQ(Status(), "READY");
    EXPECT_EQ(Litter(), 0u);
    EXPECT_FALSE(Shows(G::kCleaningOfferName));
    Click(*ad->closeButton());
    EXPECT_EQ(Advert(), nullptr);
    Frame();
    EXPECT_FALSE(Shows(G::kCleaningCaptionName));

    for (const LogEntry& e : log.entries())
        if (!e.message.starts_with("Audio:")) {
            EXPECT_LT(e.level, LogLevel::Warning) << e.message;
        }
}

}  // namespace

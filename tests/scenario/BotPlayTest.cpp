// The bot plays from the boot on, through the joystick and taps only: in the main menu it claims the
// daily reward and spins the prize wheel before it starts the game; then it names the cinema, keeps
// the stands stocked, starts each show, cleans the hall after it (by hand, carrying litter to the bin,
// and after every other show with a rewarded advert at the cleaning station), picks up cash and closes
// the interstitial the clock puts up. The hall fills within a minute of the cinema opening, show follows
// show, and nothing is logged at warning level or above.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/CinemaBot.h"
#include "content/Content.h"
#include "content/gameplay/GameplayScene.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/TextMesh.h"
#include "platform/services/Advertising.h"

using namespace Platform;
namespace G = Content::Gameplay;

TEST(BotPlay, ShowAfterShowFromTheBootWithTheHallFullWithinAMinute) {
    TestSupport::TestDataDir dir;
    LogCapture log;
    double opened = -1, firstShow = -1;
    int shows = 0;
    // The tutorial's cut-scene hides the player for a few seconds; cash thrown meanwhile looks for the
    // player as it lands and says it found none (it is picked up by touch all the same). Such lines,
    // logged in a frame with no player on show, are the only warnings allowed.
    constexpr const char* kHidden = "Player with tag 'Player' not found.";
    std::size_t read = 0;
    std::vector<std::string> problems;
    int cleanedByAdvert = 0;  // NOT READY to READY while a rewarded advert was on screen
    {
        Engine engine;
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(Content::kFirstScene);
        Bot::CinemaBot& bot = engine.System<Bot::BotSystem>().Start();
        constexpr int kMinutes = 4;
        std::string status;
        for (int frame = 0; frame < kMinutes * 60 * 60; ++frame) {
            engine.Step(1.0f / 60.0f);
            if (GameObject* label = GameObject::Find(G::kStatusLabelName)) {
                const std::string now = label->GetComponent<TextMesh>()->text();
                const FullScreenAd* ad = MobileAds::showingAdvert();
                if (status == "NOT READY" && now == "READY" && ad && ad->format() == AdFormat::Rewarded)
                    ++cleanedByAdvert;
                status = now;
            }
            const Scene* scene = SceneManager::GetActiveScene();
            const double now = (frame + 1) / 60.0;
            if (opened < 0 && scene && scene->name() == G::kSceneName) opened = now;
            if (firstShow < 0 && bot.ShowsStarted() > 0) firstShow = now;
            GameObject* player = GameObject::FindWithTag(G::kPlayerTag);
            if (player) {
                const Vector3 p = player->transform().position();
                ASSERT_GT(p.y, -0.5f) << "frame " << frame;
                ASSERT_LT(p.y, 1.5f) << "frame " << frame;
            }
            for (; read < log.entries().size(); ++read) {
                const LogEntry& e = log.entries()[read];
                if (e.level < LogLevel::Warning || e.message.starts_with("Audio:")) continue;
                if (e.message == kHidden && !player) continue;
                problems.push_back(e.message);
            }
        }
        shows = bot.ShowsStarted();
        EXPECT_GT(GameConstants::GetCoins(), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::DayKey(1), 0), 2) << "the daily reward was claimed";
        EXPECT_EQ(log.Count("Reward 1"), 1);
        // The wheel's handlers subscribe when its screen opens and again once a spin has stopped.
        EXPECT_EQ(log.Count("Subscribed Events"), 2) << "the prize wheel was spun once";
        EXPECT_EQ(PlayerPrefs::GetString(GameConstants::kNameOfCinemaKey, ""), "Bot Cinema");
        EXPECT_GE(cleanedByAdvert, 1) << "the bot watched a rewarded advert to clean the hall";
        EXPECT_GE(log.Count("Interstitial ad opening."), 1) << "the clock asked for one at 184 s";
        EXPECT_EQ(log.Count("Interstitial ad closed."), log.Count("Interstitial ad opening."))
            << "every interstitial was closed";
        engine.Shutdown();
    }
    Assets::Clear();
    ASSERT_GE(opened, 0.0) << "the bot should reach the cinema";
    ASSERT_GE(firstShow, 0.0);
    // The name screen holds time still while the bot types; the rest is the hall filling.
    EXPECT_LT(firstShow - opened, 60.0) << "the hall should fill within a minute";
    ::testing::Test::RecordProperty("seconds_to_first_show", std::to_string(firstShow - opened));
    EXPECT_GE(shows, 3);
    int reported = 0;
    for (const std::string& m : log.Messages(LogLevel::Info)) reported += m.starts_with("Bot: show ");
    EXPECT_EQ(reported, shows) << "one line per show";
    int binned = 0;  // litter pieces carried to the bin, one line each
    for (const std::string& m : log.Messages(LogLevel::Info))
        binned += m.starts_with("In Left: ") || m.starts_with("In Right: ");
    EXPECT_GE(binned, 3) << "the bot readied the hall by hand too, three pieces binned";
    for (; read < log.entries().size(); ++read) {
        const LogEntry& e = log.entries()[read];
        if (e.level >= LogLevel::Warning && !e.message.starts_with("Audio:")) problems.push_back(e.message);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// No advert ever comes (none is filled): the cleaning station's offer brings nothing, so the bot leaves
// it be and carries the litter to the bin after every show, and show follows show.
TEST(BotPlay, WithNoAdvertToWatchTheHallIsBinnedByHandAndShowsGoOn) {
    TestSupport::TestDataDir dir;
    LogCapture log;
    const AdvertisingSettings before = MobileAds::settings();
    MobileAds::settings().fillRate = 0.0f;
    int shows = 0, readied = 0;
    {
        Engine engine;
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(G::kSceneName);
        Bot::CinemaBot& bot = engine.System<Bot::BotSystem>().Start();
        std::string status;
        for (int frame = 0; frame < 6 * 60 * 60; ++frame) {
            engine.Step(1.0f / 60.0f);
            ASSERT_EQ(MobileAds::showingAdvert(), nullptr) << "frame " << frame;
            if (GameObject* label = GameObject::Find(G::kStatusLabelName)) {
                const std::string now = label->GetComponent<TextMesh>()->text();
                readied += status == "NOT READY" && now == "READY";
                status = now;
            }
        }
        shows = bot.ShowsStarted();
        engine.Shutdown();
    }
    Assets::Clear();
    MobileAds::settings() = before;
    EXPECT_GE(shows, 4);
    EXPECT_GE(readied, shows - 1) << "the hall was readied after every show but the last";
    int binned = 0;
    for (const std::string& m : log.Messages(LogLevel::Info))
        binned += m.starts_with("In Left: ") || m.starts_with("In Right: ");
    EXPECT_GE(binned, shows - 1 + 2) << "three pieces ready the hall once, one piece each time after";
}

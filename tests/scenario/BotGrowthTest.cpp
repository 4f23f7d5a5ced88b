// The bot plays the grown cinema from its doors opening, through the joystick and taps only: within
// twelve minutes it plays the tutorial to its level-won screen, catches a thief, slaps the cleaner awake,
// buys both unlock stations with the coins it earns, earns Tickets, buys the sickle and harvests the
// corn patch with it, buys an unlock zone, and walks through a storeroom and home again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/CinemaBot.h"
#include "content/Content.h"
#include "content/boot/SaveAssets.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/WorkerBehavior.h"
#include "game/meta/GameConstants.h"
#include "game/thieves/CameraThief.h"
#include "game/thieves/ThiefMovement.h"
#include "layer/data/UniqueIntListVariable.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Platform;
namespace G = Content::Gameplay;

TEST(BotGrowth, TheBotCatchesSlapsBuysHarvestsAndWalksAStoreroom) {
    TestSupport::TestDataDir dir;
    LogCapture log;
    bool caught = false, slapped = false, harvested = false, wentDown = false, cameHome = false;
    bool wasSeated = false;
    std::vector<std::string> problems;
    {
        Engine engine;
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(G::kSceneName);
        engine.System<Bot::BotSystem>().Start();
        std::size_t read = 0;
        for (int frame = 0; frame < 12 * 60 * 60; ++frame) {
            engine.Step(1.0f / 60.0f);
            GameObject* player = GameObject::FindWithTag(G::kPlayerTag);
            // Cash thrown while the tutorial's cut-scene hides the player says it found none.
            for (; read < log.entries().size(); ++read) {
                const LogEntry& e = log.entries()[read];
                if (e.level < LogLevel::Warning || e.message.starts_with("Audio:")) continue;
                if (e.message == "Player with tag 'Player' not found." && !player) continue;
                // The desk's own warning whenever the player crosses its staff spot, as in the soak.
                if (e.message == "No customer at the ticket counter.") continue;
                problems.push_back(e.message);
            }
            if (frame % 15 != 0) continue;  // a look at the game every quarter of a second
            for (ThiefMovement* thief : FindObjectsOfType<ThiefMovement>())
                caught = caught || (thief->isReversing && !thief->itemHeld);
            for (CameraThief* thief : FindObjectsOfType<CameraThief>())
                caught = caught || (thief->camera && !thief->camera->activeSelf());
            if (GameObject* go = GameObject::Find(G::kCleanerName)) {
                const bool seated = !go->GetComponent<WorkerBehavior>()->isWorking;
                slapped = slapped || (wasSeated && !seated);
                wasSeated = seated;
            }
            if (player) {
                Transform* back = player->transform().Find(G::kBackStackName);
                for (int i = 0; back && i < back->childCount(); ++i)
                    harvested = harvested || back->GetChild(i)->gameObject().name.starts_with("Corn");
                const float x = player->transform().position().x;
                wentDown = wentDown || x < G::kBackyardWestX - 10.0f;
                cameHome = cameHome || (wentDown && x > -G::kHalfWidth && x < G::kHalfWidth);
            }
        }
        EXPECT_EQ(PlayerPrefs::GetInt(G::kTutorialDoneKey, 0), 1) << "the tutorial was won";
        EXPECT_TRUE(caught) << "a thief was caught";
        EXPECT_TRUE(slapped) << "the cleaner was slapped awake";
        EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::kCaramelPopcornKey, 0), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::kRedJuiceKey, 0), 1);
        EXPECT_FALSE(Content::Boot::GetSaveAssets().ownedTools->RuntimeValue().empty())
            << "a tool was bought";
        EXPECT_TRUE(harvested) << "corn from the patch on the back";
        const std::vector<int> zones = Content::Boot::GetSaveAssets().unlockedZones->RuntimeValue();
        EXPECT_TRUE(std::ranges::find(zones, G::kSecondSackZoneId) != zones.end() ||
                    std::ranges::find(zones, G::kRunnerZoneId) != zones.end())
            << "an unlock zone was bought";
        EXPECT_TRUE(wentDown && cameHome) << "down a cellar door and home from the storeroom";
        engine.Shutdown();
    }
    Assets::Clear();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The game's start as the executable runs it, headless: the real Boot scene restores the save file,
// boots into the next scene, play changes the saved values, and a normal quit (pause, then quit)
// writes gamedata.json. Three players: a first start, a returning player and a damaged save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/boot/BootScene.h"
#include "content/boot/SaveAssets.h"
#include "layer/data/SaveData.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"

using namespace Platform;
using Corvane::TillrunEngine::Data::SaveData;
using TestSupport::TestDataDir;
namespace Boot = Content::Boot;

namespace {

constexpr const char* kSavedBefore =
    R"({"$id":"1","$type":"Corvane.TillrunEngine.Data.SaveData","Saves":{"$id":"2",)"
    R"("$type":"Dictionary<String,Object>","$values":{"Tickets":250,)"
    R"("OwnedTools":{"$id":"3","$type":"List<Int32>","$values":[1,0]}}},"Version":0})";
constexpr const char* kGarbage = "\x9c\x01{\"Saves\": [tru";

struct Player {
    const char* name;
    const char* fileBefore;  // null: no save file yet
    int ticketsAfterBoot;
    std::vector<int> toolsAfterBoot;
    bool damaged;
};

class BootScenario : public ::testing::TestWithParam<Player> {
  protected:
    void TearDown() override { Assets::Clear(); }

    // Runs the game for `seconds` of 1/60 s frames from the first scene, noting each scene that
    // becomes active.
    void Run(float seconds) {
        SceneManager::sceneLoaded().Subscribe(this, [this](Scene& s) { scenes.push_back(s.name()); });
        SceneManager::LoadScene(Content::kFirstScene);
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) engine.Step(1.0f / 60.0f);
    }
    void Quit() {
        engine.SetPaused(true);
        engine.Shutdown();
    }
    [[nodiscard]] std::string SavePath() const { return dir.File("gamedata.json"); }

    TestDataDir dir;  // first: the save manager reads the data path when it is made
    Engine engine;
    LogCapture log;
    std::vector<std::string> scenes;
};

TEST_P(BootScenario, BootsIntoPluginAndTheQuitWritesWhatWasPlayed) {
    const Player& p = GetParam();
    if (p.fileBefore) TestDataDir::Write(SavePath(), p.fileBefore);
    Screen::SetSize(540, 960);
    Content::RegisterAll();

    Run(3.0f);
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], "Boot");
    EXPECT_EQ(scenes[1], "Plugin");

    const Boot::SaveAssets saves = Boot::GetSaveAssets();
    EXPECT_EQ(saves.tickets->RuntimeValue(), p.ticketsAfterBoot);
    EXPECT_EQ(saves.ownedTools->RuntimeValue(), p.toolsAfterBoot);
    const std::string damagedPath = SavePath() + ".damaged";
    EXPECT_EQ(std::filesystem::exists(damagedPath), p.damaged);
    if (p.damaged) {
        EXPECT_EQ(TestDataDir::Read(damagedPath), p.fileBefore);  // kept whole for a person to rescue
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    } else {
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    }

    // Play: tickets earned and a tool bought, then a normal quit.
    saves.tickets->SetRuntimeValue(saves.tickets->RuntimeValue() + 10);
    saves.ownedTools->AddElement(2);
    Quit();

    SaveData written;
    std::string error;
    ASSERT_TRUE(SaveData::FromJson(TestDataDir::Read(SavePath()), written, error)) << error;
    EXPECT_EQ(written.Version, 0);
    // A save written before the zones bought were kept has no list of them: it starts empty.
    ASSERT_EQ(written.Saves.size(), 3u);
    const BoxedValue* tickets = written.Saves.Find("Tickets");
    const BoxedValue* tools = written.Saves.Find("OwnedTools");
    const BoxedValue* zones = written.Saves.Find("UnlockedZones");
    ASSERT_TRUE(zones && zones->TryGet<std::vector<int>>());
    EXPECT_EQ(*zones->TryGet<std::vector<int>>(), std::vector<int>{});
    ASSERT_TRUE(tickets && tickets->TryGet<int>());
    ASSERT_TRUE(tools && tools->TryGet<std::vector<int>>());
    EXPECT_EQ(*tickets->TryGet<int>(), p.ticketsAfterBoot + 10);
    std::vector<int> toolsAfter = p.toolsAfterBoot;
    toolsAfter.push_back(2);
    EXPECT_EQ(*tools->TryGet<std::vector<int>>(), toolsAfter);
}

INSTANTIATE_TEST_SUITE_P(Players, BootScenario,
                         ::testing::Values(Player{"FirstStart", nullptr, 0, {}, false},
                                           Player{"Returning", kSavedBefore, 250, {1, 0}, false},
                                           Player{"DamagedFile", kGarbage, 0, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

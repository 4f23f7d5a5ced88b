// A recorded run played back ends in the same state. Each case starts a scene headless from a data
// folder with a save and preferences in it, plays it with an input driver while the run tape records,
// writes the recording as a file and reads it back; then plays the recording back in a new engine
// from a fresh folder that gets the recorded files, with other frame times, another screen size and
// the driver's own input pressed on every frame (the recording's replaces it). Both runs end with the
// pause and quit notifications (or end where the play quit the game); the coins, the save file and the
// preference database are the same byte for byte, and so is the engine's state at every check and at
// the end.
//
// Cases take the scene, the simulated length and the input driver: random presses, or the bot, which
// plays through the same input and so is replaced by the recording as a person's hands would be.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/CinemaBot.h"
#include "content/Content.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/File.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/DataFiles.h"
#include "platform/replay/RunTape.h"

namespace {

using namespace Platform;

// Writes one frame's input before the frame is stepped; frame counts from 0.
using InputDriver = std::function<void(ScriptedInput& script, int frame)>;

// A small generator of its own, so the driver does the same whatever else draws random numbers.
struct Dice {
    std::uint32_t state;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    float Unit() { return static_cast<float>(Next() % 10000u) / 10000.0f; }
};

// Random play as a restless person would: presses, drags and releases anywhere, movement keys held
// and let go, typing, Escape, and the odd resize of the window.
InputDriver RandomPlay(std::uint32_t seed) {
    auto dice = std::make_shared<Dice>(Dice{seed});
    auto pressed = std::make_shared<bool>(false);
    return [dice, pressed](ScriptedInput& script, int) {
        static const KeyCode keys[] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                                       KeyCode::DownArrow, KeyCode::W,          KeyCode::A,
                                       KeyCode::S,         KeyCode::D};
        const Vector2 at{dice->Unit() * static_cast<float>(Screen::width()),
                         dice->Unit() * static_cast<float>(Screen::height())};
        const int roll = dice->Below(100);
        if (roll < 6) {
            if (*pressed)
                script.PointerUp(at);
            else
                script.PointerDown(at);
            *pressed = !*pressed;
        } else if (roll < 40 && *pressed) {
            script.PointerMove(at);
        } else if (roll < 44) {
            const KeyCode k = keys[dice->Below(8)];
            if (dice->Below(2) == 0)
                script.KeyDown(k);
            else
                script.KeyUp(k);
        } else if (roll < 45) {
            script.Type(dice->Below(3) == 0 ? "\n" : "hi");
        } else if (roll == 45 && dice->Below(8) == 0) {
            script.KeyDown(KeyCode::Escape).Wait().KeyUp(KeyCode::Escape);
        } else if (roll < 49 && !*pressed) {
            script.Click(at);
        } else if (roll == 49 && dice->Below(20) == 0) {
            Screen::SetSize(300 + dice->Below(900), 300 + dice->Below(1800));
        }
    };
}

// The bot from the boot on (once started it presses the engine's input itself, after every frame's
// late updates).
InputDriver BotPlay(Engine& engine) {
    engine.System<Bot::BotSystem>().Start();
    return [](ScriptedInput&, int) {};
}

struct ReplayCase {
    const char* name;
    const char* scene;
    int seconds;  // simulated, at 60 frames per second
    // Makes the driver for one run, on the engine that runs it.
    std::function<InputDriver(Engine&)> driver;
    // What the recorded run must have done for the case to cover what it says (none: anything).
    std::function<void(const LogCapture&)> covers;
};

struct EndState {
    int coins = 0;
    std::string saveFile;
    std::string prefsFile;
    std::uint64_t checksum = 0;
};

std::string FreshFolder(const std::string& name) {
    const std::string dir = ::testing::TempDir() + "record-replay-" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The state a run left in `dir`, read once the store is closed (its journal folded into the file).
EndState ReadEnd(const std::string& dir, std::uint64_t checksum) {
    PlayerPrefs::Close();
    EndState end;
    end.checksum = checksum;
    end.saveFile = File::ReadAllBytes(Path::Combine(dir, "gamedata.json")).bytes;
    end.prefsFile = File::ReadAllBytes(Path::Combine(dir, PlayerPrefs::kFileName)).bytes;
    Application::SetPersistentDataPath(dir);
    end.coins = GameConstants::GetCoins();
    PlayerPrefs::Close();
    return end;
}

// What a new process has: no assets, no process-wide values, no store open.
void AsANewProcess() {
    Assets::Clear();
    GameConstants::ResetProcessValues();
    PlayerPrefs::Close();
}

class RecordReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(RecordReplay, ThePlaybackEndsInTheRecordedState) {
    const ReplayCase& c = GetParam();
    const int frames = c.seconds * 60;
    LogCapture log;

    // The first run's folder: coins and a claimed daily reward, the consent choice and a cached remote
    // configuration from an earlier session.
    const std::string first = FreshFolder(std::string(c.name) + "-recorded");
    Application::SetPersistentDataPath(first);
    PlayerPrefs::SetInt(GameConstants::kCoinsKey, 250);
    PlayerPrefs::SetString(GameConstants::kLastClaimedDateKey, "638400000000000000");
    PlayerPrefs::Close();
    ASSERT_TRUE(File::WriteAllBytes(Path::Combine(first, "consent.json"),
                                    R"({"status":"obtained","personalizedAds":false})"));
    ASSERT_TRUE(File::WriteAllBytes(
        Path::Combine(first, "remote-config.json"),
        R"({"ADS_ANDROID":{"BannerAd":true,"InterstitialAd":true,"RewardedAd":true,)"
        R"("RewardedInterstitialAd":true,"AppopenAd":false,"MrecAd":true,"Link1":"","Link2":""},)"
        R"("CrosspromoSettings":{"isVideoPromo":"false","games":[]}})"));
    std::vector<DataFile> files;
    std::string error;
    ASSERT_TRUE(CaptureDataFiles(first, nullptr, files, error)) << error;
    ASSERT_FALSE(files.empty());

    EndState recorded;
    std::string file;
    int ran = 0;  // frames, fewer than asked when the play quit the game
    {
        Engine engine;
        auto script = ScriptedInput::Attach(engine);
        auto& tape = engine.System<RunTape>();
        Screen::SetSize(540, 960);
        tape.StartRecording({{"scene", c.scene}}, files);
        Content::RegisterAll();
        SceneManager::LoadScene(c.scene);
        const InputDriver drive = c.driver(engine);
        for (; ran < frames && !engine.isShutDown(); ++ran) {
            drive(*script, ran);
            script->Wait();
            engine.Step(1.0f / 60.0f);
        }
        const std::uint64_t checksum = engine.StateChecksum();
        engine.SetPaused(true);
        engine.Shutdown();
        RunRecord record = tape.FinishRecording();
        EXPECT_EQ(record.frames, ran);
        file = record.Encode();
        recorded = ReadEnd(first, checksum);
    }
    AsANewProcess();
    if (c.covers) c.covers(log);

    RunRecord record;
    ASSERT_TRUE(RunRecord::Decode(file, record, error)) << error;
    const std::string second = FreshFolder(std::string(c.name) + "-played-back");
    ASSERT_TRUE(RestoreDataFiles(second, record.files, nullptr, error)) << error;
    Application::SetPersistentDataPath(second);
    EndState playedBack;
    {
        Engine engine;
        auto script = ScriptedInput::Attach(engine);
        auto& tape = engine.System<RunTape>();
        Screen::SetSize(320, 200);
        tape.StartReplay(std::move(record));
        Content::RegisterAll();
        SceneManager::LoadScene(c.scene);
        const InputDriver drive = c.driver(engine);
        int frame = 0;
        while (!tape.finished()) {
            drive(*script, frame++);
            script->Wait();
            engine.Step(0.25f);
        }
        const std::uint64_t checksum = engine.StateChecksum();
        engine.SetPaused(true);
        engine.Shutdown();
        EXPECT_EQ(frame, ran);
        EXPECT_FALSE(tape.diverged()) << tape.divergence();
        EXPECT_EQ(tape.checksPassed(), ran / tape.checkInterval);
        playedBack = ReadEnd(second, checksum);
    }
    AsANewProcess();

    EXPECT_EQ(playedBack.coins, recorded.coins);
    EXPECT_EQ(playedBack.checksum, recorded.checksum);
    EXPECT_TRUE(playedBack.saveFile == recorded.saveFile) << "the save files differ";
    EXPECT_FALSE(recorded.prefsFile.empty());
    EXPECT_TRUE(playedBack.prefsFile == recorded.prefsFile) << "the preference databases differ";
    for (const LogEntry& e : log.entries()) {
        if (e.level >= LogLevel::Error) ADD_FAILURE() << e.message;
    }
}

// The bot's few minutes from the boot: the main menu, the daily reward claimed, the wheel spun, the
// cinema named and a show started.
void BotCoversTheGame(const LogCapture& log) {
    EXPECT_EQ(log.Count("Reward 1"), 1) << "the daily reward should be claimed";
    EXPECT_GE(log.Count("Subscribed Events"), 2) << "the prize wheel should be spun";
    int shows = 0;
    for (const std::string& m : log.Messages(LogLevel::Info)) shows += m.starts_with("Bot: show ");
    EXPECT_GE(shows, 1) << "a show should start";
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordReplay,
                         ::testing::Values(ReplayCase{"StacksTenMinutes", "Stacks", 600,
                                                      [](Engine&) { return RandomPlay(11); }, nullptr},
                                           ReplayCase{"BootTwoMinutes", "Boot", 120,
                                                      [](Engine&) { return RandomPlay(7); }, nullptr},
                                           ReplayCase{"BotFromTheBoot", "Boot", 150, BotPlay,
                                                      BotCoversTheGame}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) { return info.param.name; });

}  // namespace

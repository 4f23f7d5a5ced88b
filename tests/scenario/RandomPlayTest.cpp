// A long run of random play from the boot on: presses, drags and releases anywhere on the screen,
// movement keys, typing, Escape and the odd resize, which walks the player about, trades goods,
// presses every button (so it goes in and out of the scenes) and types into the text fields. Whatever
// it does, nothing is logged at warning level or above, the engine keeps its objects in check, and
// the player never leaves the floor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace Platform;

// A small generator of its own, so the run is the same whatever else uses Random.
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

class RandomPlay : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomPlay, NothingGoesWrongWhateverThePlayerDoes) {
    const std::string dataDir = ::testing::TempDir() + "random-play-" + std::to_string(GetParam());
    Application::SetPersistentDataPath(dataDir);
    LogCapture log;
    {
        Engine engine;
        auto script = ScriptedInput::Attach(engine);
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene("Boot");
        Dice dice{GetParam()};
        bool pressed = false;
        std::vector<std::string> visited;
        const KeyCode keys[] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow,
                                KeyCode::W,         KeyCode::A,          KeyCode::S,       KeyCode::D};
        for (int frame = 0; frame < 60 * 120; ++frame) {
            const Vector2 at{dice.Unit() * static_cast<float>(Screen::width()),
                             dice.Unit() * static_cast<float>(Screen::height())};
            const int roll = dice.Below(100);
            if (roll < 6) {
                if (pressed)
                    script->PointerUp(at);
                else
                    script->PointerDown(at);
                pressed = !pressed;
            } else if (roll < 40 && pressed) {
                script->PointerMove(at);
            } else if (roll < 44) {
                const KeyCode k = keys[dice.Below(8)];
                if (dice.Below(2) == 0)
                    script->KeyDown(k);
                else
                    script->KeyUp(k);
            } else if (roll < 45) {
                script->Type(dice.Below(3) == 0 ? "\n" : "hi");
            } else if (roll == 45 && dice.Below(8) == 0) {
                script->KeyDown(KeyCode::Escape).Wait().KeyUp(KeyCode::Escape);
            } else if (roll < 49 && !pressed) {
                script->Click(at);
            } else if (roll == 49 && dice.Below(20) == 0) {
                Screen::SetSize(300 + dice.Below(900), 300 + dice.Below(1800));
            }
            script->Wait();
            engine.Step(1.0f / 60.0f);
            const std::string scene = SceneManager::GetActiveScene()->name();
            if (visited.empty() || visited.back() != scene) visited.push_back(scene);
            if (GameObject* player = GameObject::FindWithTag("Player")) {
                ASSERT_GT(player->transform().position().y, -0.5f) << "frame " << frame << " in " << scene;
                ASSERT_LT(player->transform().position().y, 1.5f) << "frame " << frame << " in " << scene;
            }
            ASSERT_LT(engine.liveGameObjectCount(), 3000) << "frame " << frame << " in " << scene;
        }
        EXPECT_GE(visited.size(), 3u) << "the run should have gone into a scene and back";
        engine.Shutdown();
    }
    Assets::Clear();
    std::vector<std::string> problems;
    for (const LogEntry& e : log.entries())
        if (e.level >= LogLevel::Warning) problems.push_back(e.message);
    // No sound device in tests: the one warning that says so is expected. So is the ticket desk's, each
    // time the player steps up to it: no customer ever waits there for a ticket.
    std::erase_if(problems, [](const std::string& m) {
        return m.starts_with("Audio:") || m == "No customer at the ticket counter.";
    });
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1u, 7u, 2024u));

}  // namespace

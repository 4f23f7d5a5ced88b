// The development components: the loggers, the scene restart key and the frame-rate unlocker.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layer/booting/FrameRateUnlocker.h"
#include "layer/booting/experimental/EditorOnlyDebugger.h"
#include "layer/booting/experimental/SceneRestart.h"
#include "layer/booting/experimental/SimpleLogger.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/ScriptedInput.h"

namespace Experimental = Corvane::TillrunEngine::Experimental;
using Corvane::TillrunEngine::Booting::FrameRateUnlocker;
using namespace Platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The capture is declared after the engine, so it's destroyed first and listens during the whole
// test body.
struct DevelopmentComponents : ::testing::Test {
    Engine engine;
    LogCapture log;
};

TEST_F(DevelopmentComponents, LoggersWriteTheirMessageAtInformationLevelOnce) {
    GameObject::Create("Logger")->AddComponent<Experimental::SimpleLogger>("Lobby ready");
    EXPECT_TRUE(log.entries().empty());  // not before it first runs
    // Writes during the call, while the component added earlier waits for its first frame. That's
    // why this message comes first in the expected list.
    Experimental::EditorOnlyDebugger::Log("Checking the hall");
    engine.Step(kFrame);
    // A second frame shows that the logger doesn't repeat itself.
    engine.Step(kFrame);
    EXPECT_EQ(log.Messages(LogLevel::Info), (std::vector<std::string>{"Checking the hall", "Lobby ready"}));
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(DevelopmentComponents, SpaceLoadsBuildIndexOneOnlyInTheFrameItGoesDown) {
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    int oneBuilt = 0;
    // Registration order gives the build index, so "Zero" must be registered before "One".
    SceneManager::RegisterScene(
        "Zero", [] { GameObject::Create("Restart")->AddComponent<Experimental::SceneRestart>(); });
    SceneManager::RegisterScene("One", [&oneBuilt] {
        ++oneBuilt;
        // The new scene needs its own restart component, or the second press would go unheard.
        GameObject::Create("Restart")->AddComponent<Experimental::SceneRestart>();
    });
    SceneManager::LoadScene("Zero");
    // Return goes down in frame 1, Space in frame 3, up in frame 8 and down again in frame 10. The
    // steps below are grouped as 2, 1, 6 and 1 to match.
    script->KeyDown(KeyCode::Return).Wait(2).KeyDown(KeyCode::Space).Wait(5).KeyUp(KeyCode::Space).Wait(2);
    script->KeyDown(KeyCode::Space);

    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Zero");  // another key does nothing
    engine.Step(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    for (int i = 0; i < 6; ++i) engine.Step(kFrame);  // held down, then released: no reload
    EXPECT_EQ(oneBuilt, 1);
    engine.Step(kFrame);  // pressed again
    EXPECT_EQ(oneBuilt, 2);
}

TEST_F(DevelopmentComponents, FrameRateUnlockerSetsTheTargetWhenCreated) {
    struct Case {
        int authored;
        int expected;
    };
    // An authored 0 stands for leaving the argument out, which gives the default of 60.
    for (Case c : {Case{0, 60}, Case{30, 30}, Case{120, 120}}) {
        // Reset for each case, so a target left by the previous one can't satisfy the check. No
        // frame is stepped: adding the component is enough.
        Application::SetTargetFrameRate(-1);
        auto* go = GameObject::Create("Unlocker");
        if (c.authored == 0)
            go->AddComponent<FrameRateUnlocker>();
        else
            go->AddComponent<FrameRateUnlocker>(c.authored);
        EXPECT_EQ(Application::targetFrameRate(), c.expected) << c.authored;
    }
}

}  // namespace

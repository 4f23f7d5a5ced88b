// The Widgets scene played headless with scripted input: the intro's animations on screen, walking,
// sprinting, crouching and jumping in the yard with the keys, the orbit camera turned by dragging
// and kept clear of the wall, the prompt's buttons and the developer switch with its debug column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/common/DeveloperMode.h"
#include "content/widgets/WidgetsScene.h"
#include "game/controllers/CameraController.h"
#include "game/controllers/CommentedThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace Platform;

struct WidgetsScenario : ::testing::Test {
    TestSupport::TestDataDir dir;  // the developer switch lives in the preference store
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    LogCapture log;
    Transform* player = nullptr;
    CameraController* rig = nullptr;
    CommentedThirdPersonController* controller = nullptr;

    WidgetsScenario() {
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(Content::Widgets::kSceneName);
        Step();
        player = &GameObject::FindWithTag("Player")->transform();
        rig = GameObject::Find("Camera Rig")->GetComponent<CameraController>();
        controller = player->gameObject().GetComponent<CommentedThirdPersonController>();
    }
    ~WidgetsScenario() override {
        engine.Shutdown();
        std::vector<std::string> problems;
        for (const LogEntry& e : log.entries())
            if (e.level >= LogLevel::Warning) problems.push_back(e.message);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    static RectTransform& Rect(const char* name) {
        return *GameObject::Find(name)->GetComponent<RectTransform>();
    }
    static Vector2 CentreOf(const char* name) { return Rect(name).worldRect().center(); }
    static std::string TextOf(const char* name) {
        return GameObject::Find(name)->GetComponent<Text>()->text();
    }
    [[nodiscard]] Vector3 CameraPosition() const { return Camera::main()->transform().position(); }
    // Holds the keys for `frames` frames, then lets them go.
    void Hold(std::vector<KeyCode> keys, int frames) {
        for (KeyCode k : keys) script->KeyDown(k);
        Step(frames);
        for (KeyCode k : keys) script->KeyUp(k);
        Step();
    }
};

TEST_F(WidgetsScenario, TheIntroSlidesPulsesSpinsCyclesAndTypesOnScreen) {
    RectTransform& panel = Rect("IntroPanel");
    EXPECT_LT(panel.anchoredPosition().x, -1500.0f) << "the panel starts off screen to the left";
    const Color titleBefore = GameObject::Find("Title")->GetComponent<Text>()->color();
    const Quaternion iconBefore = Rect("LoadingIcon").transform().localRotation();
    float biggestButton = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Step();
        biggestButton = std::max(biggestButton, Rect("ReplayButton").transform().localScale().x);
    }
    EXPECT_NEAR(panel.anchoredPosition().x, 0.0f, 1.0f);  // slid into its place
    EXPECT_NE(GameObject::Find("Title")->GetComponent<Text>()->color(), titleBefore);
    EXPECT_GT(Quaternion::Angle(Rect("LoadingIcon").transform().localRotation(), iconBefore), 10.0f);
    EXPECT_GT(biggestButton, 1.05f) << "the button pulses";
    EXPECT_GT(GameObject::Find("Fill")->GetComponent<Image>()->fillAmount(), 0.3f);
    const std::string typed = TextOf("Prompt");
    EXPECT_TRUE(typed.starts_with("> Welcome to the yard!")) << typed;

    // Skip finishes the prompt at once; the press is the button's, not a drag of the camera.
    script->Click(CentreOf("SkipButton"));
    Step(2);
    EXPECT_TRUE(TextOf("Prompt").ends_with("keeps clear of the walls.")) << TextOf("Prompt");
    EXPECT_EQ(rig->mouseX, 0.0f);

    // Replay sends the panel off screen and in again.
    script->Click(CentreOf("ReplayButton"));
    Step(2);
    EXPECT_LT(panel.anchoredPosition().x, -1000.0f);
    Step(180);
    EXPECT_NEAR(panel.anchoredPosition().x, 0.0f, 1.0f);
}

TEST_F(WidgetsScenario, TheKeysWalkSprintAndCrouchAndTheCameraFollows) {
    Step(30);
    const Vector3 start = player->position();
    Hold({KeyCode::W}, 60);
    const float walked = player->position().z - start.z;
    EXPECT_GT(walked, 3.0f);  // about 4 m in a second, facing the camera's forward (+Z)
    EXPECT_NEAR(rig->transform().position().z, player->position().z, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), rig->player->position()), rig->cameraDistance, 1e-2f);

    Step(30);
    const float z0 = player->position().z;
    Hold({KeyCode::S, KeyCode::LeftShift}, 30);
    const float sprinted = z0 - player->position().z;
    script->KeyDown(KeyCode::LeftControl).Wait().KeyUp(KeyCode::LeftControl);
    Step(30);
    EXPECT_TRUE(controller->isCrouching);
    const float z1 = player->position().z;
    Hold({KeyCode::S, KeyCode::LeftShift}, 30);
    const float crouched = z1 - player->position().z;
    EXPECT_GT(sprinted, 2.0f * crouched) << "crouching wins over sprinting: half the walking speed";
    EXPECT_TRUE(player->gameObject().GetComponent<Animator>()->GetBool("crouch"));
}

TEST_F(WidgetsScenario, WalkingBackToTheWallPullsTheCameraInFrontOfIt) {
    Step(30);
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), rig->player->position()), rig->cameraDistance, 1e-2f);
    Hold({KeyCode::S}, 90);  // towards the tall wall behind the start
    const float wallFace = GameObject::Find("TallWall")->transform().position().z + 0.2f;
    EXPECT_LT(Vector3::Distance(CameraPosition(), rig->player->position()), rig->cameraDistance - 1.0f);
    EXPECT_GE(CameraPosition().z, wallFace - 1e-3f) << "the camera went behind the wall";
}

TEST_F(WidgetsScenario, AJumpUnderTheLowRoofEndsBelowItWhileOneInTheOpenRisesHigh) {
    Step(30);
    auto jumpHeight = [&] {
        const float ground = player->position().y;
        script->KeyDown(KeyCode::Space).Wait().KeyUp(KeyCode::Space);
        float highest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            Step();
            highest = std::max(highest, player->position().y - ground);
        }
        return highest;
    };
    const float open = jumpHeight();
    // Under the roof: walk right, then forward, to its centre (3.5, 2.5).
    Hold({KeyCode::D}, 50);
    Hold({KeyCode::W}, 36);
    Step(30);
    const Vector3 at = player->position();
    ASSERT_NEAR(at.x, 3.5f, 0.8f);
    ASSERT_NEAR(at.z, 2.5f, 0.8f);
    const float underRoof = jumpHeight();
    EXPECT_GT(open, 2.0f);
    EXPECT_GT(underRoof, 0.1f);
    EXPECT_LT(underRoof, 0.6f) << "the head check ends the jump as the head nears the roof";
    EXPECT_LT(player->position().y, 0.1f);
}

TEST_F(WidgetsScenario, DraggingOffTheButtonsTurnsTheCamera) {
    Step(10);
    script->PointerDown({270, 560});
    for (int i = 1; i <= 10; ++i) script->Wait().PointerMove({270.0f + 8 * i, 560});
    script->Wait().PointerUp({350, 560});
    Step(14);
    EXPECT_EQ(rig->mouseX, 80.0f);  // a pixel a degree
    EXPECT_EQ(rig->transform().rotation(), Quaternion::Euler(0, 80, 0));
    // The camera now looks along the rig's turned forward: W walks that way.
    const Vector3 start = player->position();
    Hold({KeyCode::W}, 40);
    const Vector3 d = player->position() - start;
    EXPECT_GT(d.x, 5.0f * std::abs(d.z));
}

TEST_F(WidgetsScenario, TheDeveloperSwitchShowsTheDebugColumnAndRemembersIt) {
    auto switchLabel = [] {
        return GameObject::Find("DeveloperButton")
            ->transform()
            .Find("Label")
            ->gameObject()
            .GetComponent<Text>();
    };
    EXPECT_FALSE(Content::DeveloperMode::IsOn());
    EXPECT_EQ(GameObject::Find("DebugButtons"), nullptr);  // built switched off
    EXPECT_TRUE(GUI::drawList().empty());
    EXPECT_EQ(switchLabel()->text(), "Dev tools: off");

    script->Click(CentreOf("DeveloperButton"));
    Step(2);
    EXPECT_TRUE(Content::DeveloperMode::IsOn());
    EXPECT_EQ(switchLabel()->text(), "Dev tools: on");
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].text, "Log a line");
    EXPECT_EQ(list[3].text, "Reset view");

    // Its first button logs a line; GUI space runs from the top, the screen from the bottom.
    const Platform::Rect first = list[0].rect;
    script->Click({first.center().x, 960.0f - first.center().y});
    Step(2);
    EXPECT_EQ(log.Count("Debug column: hello"), 1);
    EXPECT_EQ(rig->mouseX, 0.0f) << "a press on the column is not a drag of the camera";

    // The flag stays on for the next visit; switched off, the column goes.
    SceneManager::LoadScene(Content::Widgets::kSceneName);
    Step(2);
    EXPECT_NE(GameObject::Find("DebugButtons"), nullptr);
    script->Click(CentreOf("DeveloperButton"));
    Step(2);
    EXPECT_FALSE(Content::DeveloperMode::IsOn());
    EXPECT_EQ(GameObject::Find("DebugButtons"), nullptr);
}

}  // namespace

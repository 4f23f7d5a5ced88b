// The cinema with the keyboard controls (the "Controls " preference at 1), played headless with keys and
// the mouse: no joystick shows, the keys walk the character by the camera, a pad trades only with a
// character standing still on it, holding Alt while the mouse moves turns the view (and the keys walk
// by it then), and the cellar's stairs take the keyboard body down to the storeroom too.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayScene.h"
#include "game/controllers/CommentedCameraController.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "scenario/GameplayPilot.h"

using namespace Platform;
namespace G = Content::Gameplay;

namespace {

class KeyboardControls : public ScenarioSupport::GameplayPilot {
  public:
    using GameplayPilot::At;  // read by the lambdas of the tests
    void SetUp() override {
        PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
        PlayerPrefs::SetInt(G::kTutorialDoneKey, 1);
        GameConstants::SetControlType(1);
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(G::kSceneName);
        Step(5);
        player = GameObject::FindWithTag(G::kPlayerTag);
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        engine.Shutdown();
        Assets::Clear();
    }
    [[nodiscard]] int Carried() const { return player->transform().Find(G::kBackStackName)->childCount(); }
    // Holds the arrow keys that lead towards each point in turn (the camera looks north: W is north,
    // D east) until within `within` of the last, or `stop` holds; the keys are let go at the end.
    bool KeyWalk(std::vector<Vector2> points, float within = 0.4f, float seconds = 20.0f,
                 bool (*stop)(const KeyboardControls&) = nullptr) {
        std::size_t next = 0;
        bool ok = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (stop && stop(*this)) {
                ok = true;
                break;
            }
            const Vector2 way = points[next] - At();
            const bool last = next + 1 == points.size();
            if (way.magnitude() <= (last ? within : 0.6f)) {
                if (last) {
                    ok = true;
                    break;
                }
                ++next;
                continue;
            }
            Press(KeyCode::W, way.y > 0.2f);
            Press(KeyCode::S, way.y < -0.2f);
            Press(KeyCode::D, way.x > 0.2f);
            Press(KeyCode::A, way.x < -0.2f);
            script->Wait();
            Step();
        }
        for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) Press(k, false);
        script->Wait();
        Step(20);  // standing still again
        return ok;
    }
    void Press(KeyCode key, bool down) {
        bool& held = _held[static_cast<int>(key) & 0xff];
        if (held == down) return;
        held = down;
        if (down) {
            script->KeyDown(key);
        } else {
            script->KeyUp(key);
        }
    }

    TestSupport::TestDataDir dir;
    bool _held[256] = {};
};

// No joystick shows; W walks the character north (the way the camera looks), at its walking speed.
TEST_F(KeyboardControls, NoJoystickAndTheKeysWalkByTheCamera) {
    EXPECT_EQ(GameObject::Find("Joystick"), nullptr);
    EXPECT_NE(player->GetComponent<CharacterController>(), nullptr);
    const Vector2 from = At();
    script->KeyDown(KeyCode::W).Wait();
    Step(60);
    script->KeyUp(KeyCode::W).Wait();
    Step(10);
    const Vector2 moved = At() - from;
    EXPECT_GT(moved.y, 3.0f);
    EXPECT_LT(std::fabs(moved.x), 0.2f);
}

// Walking across the popcorn machine's pad takes nothing; standing still on it fills the back.
TEST_F(KeyboardControls, APadTradesOnlyWithACharacterStandingStill) {
    const Vector2 above{G::kPopcornFeeder.x, G::kPopcornFeeder.z + 2.2f};
    ASSERT_TRUE(KeyWalk({{-4.6f, -5.6f}, above}));
    ASSERT_TRUE(StepUntil(
        [] { return GameObject::Find(G::kPopcornTraySlotsName)->transform().childCount() >= 6; }, 15));
    // Down across the pad and back up, without stopping on it.
    script->KeyDown(KeyCode::S).Wait();
    ASSERT_TRUE(StepUntil([&] { return At().y < G::kPopcornFeeder.z - 0.6f; }, 3));
    script->KeyUp(KeyCode::S).KeyDown(KeyCode::W).Wait();
    ASSERT_TRUE(StepUntil([&] { return At().y > above.y; }, 3));
    script->KeyUp(KeyCode::W).Wait();
    Step(20);
    EXPECT_EQ(Carried(), 0) << "nothing taken on the move";
    // Onto the pad, and still.
    ASSERT_TRUE(KeyWalk({{G::kPopcornFeeder.x, G::kPopcornFeeder.z}}, 0.5f));
    EXPECT_TRUE(StepUntil([&] { return Carried() >= 4; }, 6));
}

// Holding Alt while the mouse moves turns the view; W then walks where the camera now looks.
TEST_F(KeyboardControls, AltAndTheMouseTurnTheViewAndTheKeysFollowIt) {
    auto* mouse = FindObjectOfType<CommentedCameraController>();
    ASSERT_NE(mouse, nullptr);
    script->KeyDown(KeyCode::LeftAlt).PointerMove({270, 480}).Wait();
    for (int i = 1; i <= 20; ++i) script->PointerMove({270.0f + 6.0f * static_cast<float>(i), 480}).Wait();
    script->KeyUp(KeyCode::LeftAlt).Wait();
    Step(25);
    EXPECT_GT(std::fabs(mouse->mouseX), 20.0f) << "the rig turned";
    const Vector3 forward = Camera::main()->transform().forward();
    const Vector2 look = Vector2{forward.x, forward.z}.normalized();
    const Vector2 from = At();
    script->KeyDown(KeyCode::W).Wait();
    Step(45);
    script->KeyUp(KeyCode::W).Wait();
    Step(10);
    const Vector2 moved = (At() - from).normalized();
    EXPECT_GT(moved.x * look.x + moved.y * look.y, 0.95f) << "walked the way the camera looks";
}

// Through the backyard to the cellar door: its stairs take the keyboard body down to the storeroom.
TEST_F(KeyboardControls, TheCellarsStairsTakeTheKeyboardBodyDown) {
    const float doorZ = G::kBackyardDoorZ;
    auto down = [](const KeyboardControls& t) { return t.At().x < G::kBackyardWestX - 10.0f; };
    EXPECT_TRUE(KeyWalk({{-4.6f, -5.6f},
                         {-10.6f, doorZ},
                         {-13.6f, doorZ},
                         {-17.0f, doorZ + 0.2f},
                         {-22.0f, doorZ + 0.2f},
                         {G::kCellarDoor.x, G::kCellarDoor.z}},
                        0.3f, 30.0f, down))
        << "at " << At().x << ", " << At().y;
}

}  // namespace

// CameraController: following, turning by the touch field, the pitch clamp, zoom and the camera
// pulled in front of obstacles.
#include "game/controllers/CameraController.h"

#include "game/cinema/FlowManager.h"
#include "game/cinema/GameManager.h"
#include "game/controllers/FixedTouchField.h"
#include "tests/game/controllers/ControllersTestSupport.h"

namespace ControllersTest {
namespace {

class CameraControllerTest : public ControllersFixture {
  protected:
    CameraControllerTest() {
        player = GameObject::Create("Player");
        player->tag = "Player";
        field = Area("TouchField")->gameObject().AddComponent<FixedTouchField>();
        camera = MainCamera();
        GameObject* rigObject = GameObject::Create("Camera Rig");
        rigObject->transform().SetPosition({0, 1.5f, 0});
        camera->transform().SetParent(&rigObject->transform(), false);
        rig = rigObject->AddComponent<CameraController>();
        rig->touchField = field;
        rig->obstacleLayers = LayerMask::GetMask("Obstacle");
    }
    // Where the camera goes with nothing in the way, for the rig's current rotation.
    [[nodiscard]] Vector3 Unobstructed() const {
        const Vector3 from = player->transform().position();
        return from + (rig->transform().rotation() * rig->cameraOffset).normalized() * rig->cameraDistance;
    }
    static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }

    GameObject* player = nullptr;
    FixedTouchField* field = nullptr;
    Camera* camera = nullptr;
    CameraController* rig = nullptr;
};

TEST_F(CameraControllerTest, StartsBehindThePlayerAndFollowsAtTheRigsHeight) {
    player->transform().SetPosition({2, 0, 3});
    Step();
    EXPECT_EQ(rig->player.get(), &player->transform());
    EXPECT_EQ(rig->offsetDistanceY, 1.5f);
    player->transform().SetPosition({4, 0, 3});
    Step();
    EXPECT_EQ(rig->transform().position(), Vector3(4, 1.5f, 3));
    ExpectNear(camera->transform().position(), Unobstructed());
    ExpectNear(rig->desiredCameraPosition, Vector3(4, 2, -2));
}

// In the play scene the rig follows the game manager's active character, not the first object tagged
// "Player", and places the flow manager's player camera, not the main camera.
TEST_F(CameraControllerTest, InThePlaySceneItFollowsTheActiveCharacterWithThePlayerCamera) {
    GameObject* chosen = GameObject::Create("Chosen Character");
    chosen->transform().SetPosition({-3, 0, 6});
    auto* game = GameObject::Create("Game Manager")->AddComponent<GameManager>();
    game->currPlayer = chosen;
    game->SetEnabled(false);  // its scene start (music, name screen) is not under test
    Camera* playerCamera = GameObject::Create("Player Camera")->AddComponent<Camera>();
    playerCamera->transform().SetParent(&rig->transform(), false);
    GameObject::Create("Flow Manager")->AddComponent<FlowManager>()->playerCamera = playerCamera;
    const Vector3 mainLocal = camera->transform().localPosition();
    Step();
    EXPECT_EQ(rig->player.get(), &chosen->transform());
    EXPECT_EQ(rig->transform().position(), Vector3(-3, 1.5f, 6));
    ExpectNear(playerCamera->transform().position(),
               Vector3(-3, 0, 6) + rig->cameraOffset.normalized() * rig->cameraDistance);
    EXPECT_EQ(camera->transform().localPosition(), mainLocal) << "the main camera is left alone";
}

TEST_F(CameraControllerTest, ThePitchNeverLeavesItsLimitsHoweverFarTheDrag) {
    struct Leg {
        Vector2 to;
        float mouseY;  // at the end of the leg
    };
    // Drags of 300 pixels up and down (one pixel is one degree); the yaw follows freely.
    const Leg legs[] = {{{270, 780}, 40.0f}, {{270, 180}, -45.0f}, {{300, 200}, -25.0f}};
    Vector2 at{270, 480};
    for (const Leg& leg : legs) {
        // Pressed, moved over 20 frames, released in the frame after the last move.
        script->PointerDown(at);
        for (int i = 1; i <= 20; ++i) script->Wait().PointerMove(Vector2::Lerp(at, leg.to, i / 20.0f));
        script->Wait().PointerUp(leg.to);
        for (int i = 0; i < 22; ++i) {
            Step();
            ASSERT_GE(rig->mouseY, -45.0f);
            ASSERT_LE(rig->mouseY, 40.0f);
        }
        EXPECT_EQ(rig->mouseY, leg.mouseY);
        EXPECT_EQ(rig->transform().rotation(), Quaternion::Euler(-rig->mouseY, rig->mouseX, 0));
        ExpectNear(camera->transform().position(), Unobstructed());
        at = leg.to;
    }
    EXPECT_EQ(rig->mouseX, 30.0f);
}

TEST_F(CameraControllerTest, AnObstacleOnTheObstacleLayersPullsTheCameraToTheHitPoint) {
    // Straight behind the player: the offset (0, 2, -5) points up and back; a wall whose near face
    // is at z = -2 cuts that line at y = 0.8.
    struct Case {
        const char* name;
        int layer;  // -1: no wall
        Vector3 camera;
    };
    const Vector3 free = Vector3(0, 2, -5).normalized() * 5.0f;
    const Case cases[] = {
        {"nothing in the way", -1, free},
        {"a wall on Obstacle", kObstacleLayer, {0, 0.8f, -2}},
        {"a wall on another layer", kDefaultLayer, free},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = c.layer >= 0 ? Block("Wall", {0, 1, -2.5f}, {6, 4, 1}, c.layer) : nullptr;
        Step(2);
        ExpectNear(camera->transform().position(), c.camera);
        ExpectNear(rig->desiredCameraPosition, {0, 2, -5});
        if (wall) Object::DestroyImmediate(wall);
    }
}

TEST_F(CameraControllerTest, ClickToMoveLeavesTheCameraWhereItWasUntilFireTwoIsHeld) {
    rig->clickToMoveCamera = true;
    Step();
    const Vector3 before = camera->transform().position();
    player->transform().SetPosition({3, 0, 0});
    script->Drag({100, 480}, {160, 480}, 6);  // left button: "Fire2" stays up
    Step(8);
    EXPECT_EQ(rig->mouseX, 0.0f);
    EXPECT_EQ(rig->transform().position(), Vector3(3, 1.5f, 0));          // the rig follows...
    EXPECT_EQ(camera->transform().position(), before + Vector3(3, 0, 0))  // ...carrying its child
        << "the camera was placed although Fire2 was up";

    // The right button is "Fire2": now the drag turns the rig and the camera is placed.
    script->PointerDown({100, 480}, 1).Wait();
    for (int i = 1; i <= 6; ++i) script->PointerMove({100.0f + 10 * i, 480}).Wait();
    script->PointerUp({160, 480}, 1);
    Step(8);
    EXPECT_EQ(rig->mouseX, 60.0f);
    ExpectNear(camera->transform().position(), Unobstructed());
}

TEST_F(CameraControllerTest, TheScrollWheelZoomsTheCameraUnlessZoomIsOff) {
    Step();
    script->Scroll(1);  // the axis reads 0.1 a notch: the view narrows by 0.1 x 5 x 2 degrees
    Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 59.0f);
    rig->canZoom = false;
    script->Scroll(-3);
    Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 59.0f);
}

}  // namespace
}  // namespace ControllersTest

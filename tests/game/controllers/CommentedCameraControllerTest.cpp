// CommentedCameraController: mouse-look turning with the pitch clamp, and the cursor it locks.
#include "game/controllers/CommentedCameraController.h"

#include "platform/input/Cursor.h"
#include "tests/game/controllers/ControllersTestSupport.h"

namespace ControllersTest {
namespace {

// Feeds scripted pointer moves to a CommentedCameraController and checks the angles it builds up,
// the pose it takes and the cursor state it sets. The constructor puts a tagged player and the rig
// at different spots; the tests queue input on script, and Step then plays it into the rig. The
// cursor is shared by the whole process, so the destructor leaves it unlocked and visible for
// whatever test runs next.
class CommentedCameraControllerTest : public ControllersFixture {
  protected:
    CommentedCameraControllerTest() {
        GameObject* player = GameObject::Create("Player");
        player->tag = "Player";
        player->transform().SetPosition({1, 0, 1});
        GameObject* rigObject = GameObject::Create("Mouse Rig");
        rigObject->transform().SetPosition({0, 1.6f, 0});
        rig = rigObject->AddComponent<CommentedCameraController>();
    }
    ~CommentedCameraControllerTest() override {
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
    }
    CommentedCameraController* rig = nullptr;
};

TEST_F(CommentedCameraControllerTest, TheMouseTurnsTheRigWithinThePitchLimits) {
    Step();
    EXPECT_EQ(rig->transform().position(), Vector3(1, 1.6f, 1));
    // "Mouse X" / "Mouse Y" read 0.1 a pixel, times sensitivity 5: half a degree a pixel.
    script->PointerMove({40, 30});
    Step();
    EXPECT_FLOAT_EQ(rig->mouseX, 20.0f);
    EXPECT_FLOAT_EQ(rig->mouseY, 15.0f);
    script->PointerMove({40, 400});
    Step();
    // The 370 pixels upwards would add 185 to the 15 already held, and the resulting 200 is cut to
    // the upper limit of 40.
    EXPECT_FLOAT_EQ(rig->mouseY, 40.0f);
    script->PointerMove({40, 0}).Wait().PointerMove({40, 0});
    Step(2);
    // The clamped 40 is what accumulates: 400 pixels down give 40 - 200 = -160, cut to -45,
    // whereas an unclamped total of 200 would have come back to 0.
    EXPECT_FLOAT_EQ(rig->mouseY, -45.0f);
    EXPECT_EQ(rig->transform().rotation(), Quaternion::Euler(45, 20, 0));
}

TEST_F(CommentedCameraControllerTest, TheCursorItLocksIsGivenBackWhenItIsSwitchedOff) {
    Step();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    rig->gameObject().SetActive(false);
    // No Step lies between the switch and this check, so the cursor must be released within
    // SetActive itself.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    rig->gameObject().SetActive(true);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);

    // Click-to-move leaves the cursor alone and turns only while "Fire2" is held.
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    GameObject* other = GameObject::Create("Click Rig");
    auto* clickRig = other->AddComponent<CommentedCameraController>();
    clickRig->clickToMoveCamera = true;
    rig->gameObject().SetActive(false);
    Step();
    script->PointerMove({100, 0});
    Step();
    EXPECT_EQ(clickRig->mouseX, 0.0f);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    script->KeyDown(KeyCode::LeftAlt).PointerMove({120, 0});
    Step();
    // Only the 20 pixels moved with the key down count; the earlier 100 are not caught up.
    EXPECT_FLOAT_EQ(clickRig->mouseX, 10.0f);
}

}  // namespace
}  // namespace ControllersTest

// FixedTouchField: per-frame pointer movement while pressed, from the mouse or the pressing finger.
#include "game/controllers/FixedTouchField.h"

#include "platform/input/InputSystem.h"
#include "tests/game/controllers/ControllersTestSupport.h"

namespace ControllersTest {
namespace {

class FixedTouchFieldTest : public ControllersFixture {
  protected:
    FixedTouchField* field = nullptr;
    FixedTouchFieldTest() {
        field = Area("TouchField", 270, 540)->gameObject().AddComponent<FixedTouchField>();
    }
};

TEST_F(FixedTouchFieldTest, AMouseDragGivesItsMovementEachFrameAndNothingOnceReleased) {
    script->PointerDown({300, 400}).Wait();
    script->PointerMove({310, 395}).Wait();
    script->PointerMove({330, 395}).Wait();
    script->PointerUp({330, 395}).Wait();
    script->PointerMove({400, 500});
    struct Row {
        Vector2 dist;
        bool pressed;
    };
    const Row rows[] = {
        {{0, 0}, true},                     // the press frame: no movement yet
        {{10, -5}, true},                   // pixels since the last frame
        {{20, 0}, true},  {{0, 0}, false},  // released
        {{0, 0}, false},                    // moving without a press turns nothing
    };
    for (const Row& r : rows) {
        Step();
        EXPECT_EQ(field->TouchDist, r.dist);
        EXPECT_EQ(field->Pressed, r.pressed);
    }
    EXPECT_EQ(field->PointerId, kMouseLeftPointerId);
}

TEST_F(FixedTouchFieldTest, TheFieldFollowsItsOwnFingerWhenAnotherIsLiftedFirst) {
    script->TouchBegin(0, {100, 300}).Wait();  // a finger on the left half (a joystick, say)
    script->TouchBegin(1, {400, 300}).Wait();  // the field's finger
    script->TouchMove(1, {404, 300}).Wait();
    script->TouchEnd(0, {100, 300}).TouchMove(1, {410, 302}).Wait();  // finger 1 is now the only touch
    script->TouchMove(1, {413, 302});
    Step(2);
    EXPECT_TRUE(field->Pressed);
    EXPECT_EQ(field->PointerId, 1);
    Step();
    EXPECT_EQ(field->TouchDist, Vector2(4, 0));
    Step();
    EXPECT_EQ(field->TouchDist, Vector2(6, 2)) << "read another pointer once the list got shorter";
    Step();
    EXPECT_EQ(field->TouchDist, Vector2(3, 0));
}

TEST_F(FixedTouchFieldTest, SwitchedOffMidPressItIsNoLongerPressed) {
    script->PointerDown({300, 400});
    Step();
    ASSERT_TRUE(field->Pressed);
    field->gameObject().SetActive(false);
    field->gameObject().SetActive(true);
    script->PointerMove({350, 450});
    Step();
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(field->TouchDist, Vector2::zero()) << "the bare mouse would turn the camera";
}

}  // namespace
}  // namespace ControllersTest

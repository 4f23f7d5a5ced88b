// UIImpulse: the grow-and-snap pulse and the held tilt with its reset, frame by frame. The physics
// step is set to the frame length (1/64 s), so its clock advances one step per frame.
#include "game/ui_widgets/UIImpulse.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class UIImpulseTest : public WidgetsFixture {
  protected:
    UIImpulseTest() { Time::SetFixedDeltaTime(kFrame); }
    ~UIImpulseTest() override { Time::SetFixedDeltaTime(0.02f); }

    UIImpulse* Pulse(RectTransform& rt, bool repeat) {
        UIImpulse* p = rt.gameObject().AddComponent<UIImpulse>();
        p->typeOfImpulse = UIImpulse::Type::scale;
        p->from = {1, 1, 1};
        p->to = {1.2f, 1.2f, 1.2f};
        p->speed = 0.03f * 64.0f * std::sqrt(3.0f);  // 0.03 per axis per step
        p->delay = 4 * kFrame;
        p->repeat = repeat;
        return p;
    }
};

TEST_F(UIImpulseTest, GrowsAlongTheDiagonalUntilAsLongAsToThenSnapsBackAndWaitsTheDelay) {
    RectTransform* button = Element("StartButton");
    button->transform().SetLocalScale({3, 3, 3});  // replaced by `from` when it first runs
    Pulse(*button, true);
    // Per frame: the scale's x (y and z stay equal to it).
    const float expected[] = {
        1.0f, 1.0f, 1.0f, 1.03f, 1.06f, 1.09f, 1.12f, 1.15f, 1.18f, 1.21f,  // frames 1-10: wait, grow
        1.0f,                                                               // 11: as long as `to`: snap
        1.0f, 1.0f, 1.0f, 1.03f,                                            // 12-15: the delay again
    };
    int frame = 0;
    for (float x : expected) {
        Step();
        ++frame;
        const Vector3 s = button->transform().localScale();
        EXPECT_NEAR(s.x, x, 1e-4f) << "frame " << frame;
        EXPECT_EQ(s.y, s.x);
        EXPECT_EQ(s.z, s.x);
    }
}

TEST_F(UIImpulseTest, WithoutRepeatItStaysGrownAndAZeroTargetAddsNothing) {
    RectTransform* button = Element("Button");
    UIImpulse* p = Pulse(*button, false);
    Step(30);
    EXPECT_NEAR(button->transform().localScale().x, 1.21f, 1e-4f);
    p->to = Vector3::zero();
    p->from = Vector3::zero();
    RectTransform* other = Element("Other");
    UIImpulse* q = Pulse(*other, true);
    q->to = Vector3::zero();
    q->from = {0, 0, 0};
    Step(10);
    EXPECT_EQ(other->transform().localScale(), Vector3::zero());
}

TEST_F(UIImpulseTest, ATiltIsHeldWhileTimeRemainsThenResetAfterTheDelayInRealTime) {
    RectTransform* sign = Element("Sign");
    UIImpulse* p = sign->gameObject().AddComponent<UIImpulse>();
    p->typeOfImpulse = UIImpulse::Type::rotate;
    p->maxRotation = 10.0f;
    p->speed = 30.0f;
    p->timeOfAnim = 4 * kFrame;
    p->delay = 8 * kFrame;
    LogCapture log;
    std::vector<std::vector<std::string>> journal;
    for (int frame = 1; frame <= 15; ++frame) {
        Step();
        journal.push_back(log.Messages(LogLevel::Info));
        log.Clear();
    }
    using Lines = std::vector<std::string>;
    const Lines rotate{"rotate"}, none{};
    const std::vector<Lines> expected{
        rotate,         rotate, rotate, rotate,                    // 1-4: time left 3/64 .. 0
        none,                                                      // 5: run out: the reset routine starts
        none,           none,   none,   none,   none, none, none,  // 6-12: waiting 8 frames of real time
        Lines{"reset"},                                            // 13: time restored
        rotate,         rotate,                                    // 14-15: held again
    };
    EXPECT_EQ(journal, expected);
    // A fixed tilt: the angle does not change with time.
    const float tilt = 10.0f * std::sin(kFrame * 30.0f);
    EXPECT_NEAR(sign->transform().eulerAngles().z, tilt, 1e-3f);
    EXPECT_FALSE(p->resetCalled);
    EXPECT_EQ(p->startTimeOfAnim, 4 * kFrame);
}

}  // namespace
}  // namespace WidgetsTest

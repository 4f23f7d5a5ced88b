/*
 * Checks that a spinning element turns at its set speed in both directions, by stepping a fresh
 * icon for one second and then on to a full turn.
 */
#include "game/ui_widgets/UISpin.h"

#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class UISpinTest : public WidgetsFixture {};

TEST_F(UISpinTest, NinetyDegreesPerSecondIsAQuarterTurnPerSecondEitherWay) {
    struct Case {
        bool clockwise;
        // Clockwise raises z to 90; the other way gives -90, which reads as 270.
        float afterOneSecond;  // local z, degrees in [0, 360)
    };
    for (const Case c : {Case{true, 90.0f}, Case{false, 270.0f}}) {
        SCOPED_TRACE(c.clockwise);
        RectTransform* icon = Element("LoadingIcon");
        UISpin* spin = icon->gameObject().AddComponent<UISpin>();
        spin->speed = 90.0f;
        spin->clockwise = c.clockwise;
        Step(64);
        EXPECT_NEAR(icon->transform().localEulerAngles().z, c.afterOneSecond, 1e-3f);
        EXPECT_NEAR(icon->transform().localEulerAngles().x, 0.0f, 1e-3f);
        Step(64 * 3);  // a whole turn in 4 s
        // Comparing whole rotations avoids the jump between 0 and 360 in the z angle.
        EXPECT_NEAR(Quaternion::Angle(icon->transform().localRotation(), Quaternion::identity()), 0.0f,
                    0.05f);
        Object::DestroyImmediate(&icon->gameObject());
    }
}

}  // namespace
}  // namespace WidgetsTest

// UIAnimation: each animated property shuttles between its end values at constant speed.
#include "game/ui_widgets/UIAnimation.h"

#include <cmath>
#include <vector>

#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class UIAnimationTest : public WidgetsFixture {};

TEST_F(UIAnimationTest, PositionTakesTwoSecondsPerLegAndReversesExactlyAtEachEnd) {
    RectTransform* arrow = Element("Arrow");
    UIAnimation* a = arrow->gameObject().AddComponent<UIAnimation>();
    a->rectTransform = arrow;
    a->startPosition = {0, 0, 0};
    a->endPosition = {0, 100, 0};
    a->posSpeed = 50.0f;
    a->animatePosition = true;

    std::vector<int> endsReached;  // frames on which the element rested on an end
    float previous = 0.0f;
    bool rising = true;
    for (int frame = 1; frame <= 4 * 128; ++frame) {
        Step();
        const float y = arrow->transform().localPosition().y;
        ASSERT_GE(y, 0.0f);
        ASSERT_LE(y, 100.0f);
        ASSERT_EQ(arrow->transform().localPosition().x, 0.0f);
        if (y == 100.0f || y == 0.0f) endsReached.push_back(frame);
        if (rising && y < previous) rising = false;
        if (!rising && y > previous) rising = true;
        previous = y;
    }
    // 50 units per second over 100 units: 2 s = 128 frames per leg.
    EXPECT_EQ(endsReached, (std::vector<int>{128, 256, 384, 512}));
    EXPECT_EQ(a->endPosition, Vector3(0, 100, 0)) << "an even number of legs leaves the ends as authored";
}

TEST_F(UIAnimationTest, ScaleAndRotationShuttleTooAndTheStartRotationIsNoted) {
    RectTransform* badge = Element("Badge");
    UIAnimation* a = badge->gameObject().AddComponent<UIAnimation>();
    a->rectTransform = badge;
    a->startScale = {1, 1, 1};
    a->endScale = {1.5f, 1.5f, 1};
    // A hair over the diagonal's length per second, so each leg ends on its 64th frame.
    a->scaleSpeed = std::sqrt(0.5f) * 1.01f;
    a->animateScale = true;
    a->startRotation = {0, 0, -30};
    a->endRotation = {0, 0, 30};
    a->rotSpeed = 30.3f;  // 0 to 30 degrees in 64 frames, 30 to -30 in 127
    a->animateRotation = true;

    Step(64);
    EXPECT_EQ(badge->transform().localScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_NEAR(badge->transform().localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(a->endScale, Vector3(1, 1, 1));  // heading back
    EXPECT_EQ(a->endRotation, Vector3(0, 0, -30));
    EXPECT_EQ(a->currentRotation, -30.0f);
    Step(64);
    EXPECT_EQ(badge->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(a->endScale, Vector3(1.5f, 1.5f, 1));
    Step(63);
    EXPECT_NEAR(badge->transform().localEulerAngles().z, 330.0f, 1e-2f);
    EXPECT_EQ(a->endRotation, Vector3(0, 0, 30));
}

}  // namespace
}  // namespace WidgetsTest

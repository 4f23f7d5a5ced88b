// UIAnimatorSimple: one tween from the authored start value, once per component lifetime.
#include "game/ui_widgets/UIAnimatorSimple.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class UIAnimatorSimpleTest : public WidgetsFixture {};

TEST_F(UIAnimatorSimpleTest, MovesScalesAndFillsFromTheStartValueOverTheDuration) {
    // The authored (500, 500) differs from both ends of the tween, so the check before the first
    // step proves that startPos replaced it.
    RectTransform* mover = Element("Mover", {500, 500});
    AddAuthored<UIAnimatorSimple>(mover->gameObject(), [](UIAnimatorSimple& a) {
        a.animType = UIAnimatorSimple::AnimType::Position;
        a.startPos = {-100, 0};
        a.endPos = {100, 40};
        a.duration = 0.5f;
        a.ease = Ease::Linear;
    });
    RectTransform* grower = Element("Grower");
    AddAuthored<UIAnimatorSimple>(grower->gameObject(), [](UIAnimatorSimple& a) {
        a.animType = UIAnimatorSimple::AnimType::Scale;
        a.startScale = 0.0f;
        a.endScale = 1.0f;
        a.duration = 0.5f;  // no easing chosen: the library's out-quad
    });
    RectTransform* bar = Element("Bar");
    Image* image = bar->gameObject().AddComponent<Image>();
    // No start or end fill is authored here: the bar runs from 0 to 1, and its vertical fill grows
    // from the bottom edge.
    AddAuthored<UIAnimatorSimple>(bar->gameObject(), [](UIAnimatorSimple& a) {
        a.animType = UIAnimatorSimple::AnimType::Filler;
        a.duration = 0.5f;
        a.ease = Ease::Linear;
    });
    // The start values are in place at once.
    EXPECT_EQ(mover->anchoredPosition(), Vector2(-100, 0));
    EXPECT_EQ(grower->transform().localScale(), Vector3::zero());
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin, static_cast<int>(OriginVertical::Bottom));
    EXPECT_EQ(image->fillAmount(), 0.0f);

    Step(16);  // half of 0.5 s
    // Linear at half time: x is -100 + 0.5 x 200 = 0 and y is 0.5 x 40 = 20.
    EXPECT_EQ(mover->anchoredPosition(), Vector2(0, 20));
    // Out-quad gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(grower->transform().localScale().x, 0.75f);  // out-quad at half time
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    // 32 frames of 1/64 s make exactly 0.5 s, so the end values can be compared for equality.
    Step(16);
    EXPECT_EQ(mover->anchoredPosition(), Vector2(100, 40));
    EXPECT_EQ(grower->transform().localScale(), Vector3::one());
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UIAnimatorSimpleTest, PlaysOncePerLifetimeAndNothingWithoutAnimType) {
    RectTransform* mover = Element("Mover", {7, 7});
    AddAuthored<UIAnimatorSimple>(mover->gameObject(), [](UIAnimatorSimple& a) {
        a.animType = UIAnimatorSimple::AnimType::Position;
        a.endPos = {100, 0};
        a.duration = 0.25f;
    });
    // The tween needs 16 frames for 0.25 s; the other four show that it rests at the end.
    Step(20);
    EXPECT_EQ(mover->anchoredPosition(), Vector2(100, 0));
    mover->gameObject().SetActive(false);
    mover->gameObject().SetActive(true);
    // A replay would put the start value in place at once, as the first activation does, so an
    // unchanged position right after switching on shows that none began.
    EXPECT_EQ(mover->anchoredPosition(), Vector2(100, 0));
    EXPECT_FALSE(Tweens::IsTweening(*mover));

    RectTransform* still = Element("Still", {7, 7});
    // With animType left unset even startPos is not applied: the element keeps (7, 7) and no tween
    // is created.
    AddAuthored<UIAnimatorSimple>(still->gameObject(), [](UIAnimatorSimple& a) {
        a.startPos = {50, 50};
        a.duration = 1.0f;
    });
    EXPECT_EQ(still->anchoredPosition(), Vector2(7, 7));
    EXPECT_FALSE(Tweens::IsTweening(*still));
}

}  // namespace
}  // namespace WidgetsTest

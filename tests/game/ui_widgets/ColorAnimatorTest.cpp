// ColorAnimator: the rainbow runs round the hue range and wraps without advancing on the wrap frame.
#include "game/ui_widgets/ColorAnimator.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class ColorAnimatorTest : public WidgetsFixture {};

TEST_F(ColorAnimatorTest, ReachesTheEndHueShowsItForAFrameThenRestartsAtTheStart) {
    RectTransform* title = Element("Title");
    Text* text = title->gameObject().AddComponent<Text>();
    ColorAnimator* c = title->gameObject().AddComponent<ColorAnimator>();
    c->type = ColorAnimator::GraphicType::Text;
    c->speed = 1.0f;  // the whole circle in 1 s

    Step(16);
    EXPECT_EQ(c->hue, 0.25f);
    EXPECT_EQ(text->color(), Color::HSVToRGB(0.25f, 1, 1));
    EXPECT_EQ(text->color(), Color(0.5f, 1, 0));
    Step(48);
    EXPECT_EQ(c->hue, 1.0f);  // reached exactly
    EXPECT_EQ(text->color(), Color::red());
    Step();
    EXPECT_EQ(c->hue, 0.0f) << "the wrap frame restarts without advancing";
    Step();
    EXPECT_EQ(c->hue, 1.0f / 64.0f);
}

TEST_F(ColorAnimatorTest, ANarrowRangeWrapsToItsMinimumAndOnlyTheChosenTargetIsLookedUp) {
    RectTransform* badge = Element("Badge");
    Image* image = badge->gameObject().AddComponent<Image>();
    badge->gameObject().AddComponent<Text>();
    ColorAnimator* c = badge->gameObject().AddComponent<ColorAnimator>();
    c->type = ColorAnimator::GraphicType::Image;
    c->minHueVal = 0.5f;
    c->maxHueVal = 0.625f;
    c->hue = 0.5f;
    c->speed = 0.75f;  // 3/256 hue per frame: passes 0.625 on the 11th frame
    Step(11);
    EXPECT_GT(c->hue, 0.625f);
    EXPECT_EQ(image->color(), Color::HSVToRGB(c->hue, 1, 1));
    Step();
    EXPECT_EQ(c->hue, 0.5f);
    EXPECT_EQ(image->color(), Color(0, 1, 1));  // cyan
    EXPECT_TRUE(c->image);
    EXPECT_FALSE(c->text) << "only the target of `type` is looked up";
}

}  // namespace
}  // namespace WidgetsTest

// UIColor: blends through the gradient's colour keys in order, back to the first after the last.
#include "game/ui_widgets/UIColor.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class UIColorTest : public WidgetsFixture {
  protected:
    static Gradient Keys(std::vector<Color> colors) {
        Gradient g;
        std::vector<GradientColorKey> keys;
        // Times are ignored by UIColor: put them out of order on purpose.
        for (std::size_t i = 0; i < colors.size(); ++i) keys.push_back({colors[i], 1.0f - 0.1f * i});
        g.colorKeys = keys;
        return g;
    }
};

TEST_F(UIColorTest, RedGreenBlueAtOneTransitionPerSecondIsEachKeyOnTheSecond) {
    RectTransform* title = Element("Title");
    Image* image = title->gameObject().AddComponent<Image>();
    UIColor* c = title->gameObject().AddComponent<UIColor>();
    c->colorComponentType = ColorComponentType::Image;
    c->gradient = Keys({Color::red(), Color::green(), Color::blue()});
    c->speed = 1.0f;
    struct Row {
        int frames;  // since the start, 64 per second
        Color color;
    };
    const Row rows[] = {
        {1, Color(63.0f / 64.0f, 1.0f / 64.0f, 0)},  // just after 0 s: red, a first step towards green
        {32, Color(0.5f, 0.5f, 0)},                  // half way
        {64, Color::green()},                        // 1 s
        {128, Color::blue()},                        // 2 s
        {160, Color(0.5f, 0, 0.5f)},                 // from blue back towards red
        {192, Color::red()},                         // 3 s
    };
    int frame = 0;
    for (const Row& r : rows) {
        Step(r.frames - frame);
        frame = r.frames;
        EXPECT_EQ(image->color(), r.color) << "frame " << r.frames;
    }
    EXPECT_EQ(c->currentKey, 0);
}

TEST_F(UIColorTest, ASingleKeyIsConstantAndTheColourReachesTheChosenKindOfGraphic) {
    RectTransform* label = Element("Label");
    Text* text = label->gameObject().AddComponent<Text>();
    UIColor* c = label->gameObject().AddComponent<UIColor>();
    c->colorComponentType = ColorComponentType::Text;
    c->gradient = Keys({Color(0.2f, 0.4f, 0.6f, 0.5f)});
    c->speed = 3.0f;
    for (int i = 0; i < 100; ++i) {
        Step();
        ASSERT_EQ(text->color(), Color(0.2f, 0.4f, 0.6f, 0.5f)) << "frame " << i + 1;
    }

    GameObject* sprite = GameObject::Create("Sprite");
    auto* renderer = sprite->AddComponent<SpriteRenderer>();
    UIColor* s = sprite->AddComponent<UIColor>();
    s->colorComponentType = ColorComponentType::SpriteRenderer;
    s->gradient = Keys({Color::black(), Color::white()});
    s->speed = 2.0f;
    Step(16);  // a quarter second: half the first transition
    EXPECT_EQ(renderer->color(), Color(0.5f, 0.5f, 0.5f, 1));

    // No keys at all: nothing happens (and nothing divides by zero).
    UIColor* empty = sprite->AddComponent<UIColor>();
    empty->gradient.colorKeys.clear();
    empty->speed = 1.0f;
    s->SetEnabled(false);
    Step(3);
    EXPECT_EQ(empty->currentKey, 0);
}

}  // namespace
}  // namespace WidgetsTest

// The shaped motions: jumps, punches, shakes, and the fill and fade of interface elements.
#include <algorithm>
#include <cmath>

#include "TweenTestSupport.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;
using TweenTest::ExpectNear;

namespace {

class TweenMotion : public TweenTest::TweenFixture {};

// Stand-ins with the interface of a filled image and of a canvas group.
class FillProbe : public MonoBehaviour {
  public:
    [[nodiscard]] float fillAmount() const { return _fill; }
    void SetFillAmount(float v) { _fill = std::clamp(v, 0.0f, 1.0f); }

  private:
    float _fill = 0.0f;
};

class AlphaProbe : public MonoBehaviour {
  public:
    [[nodiscard]] float alpha() const { return _alpha; }
    void SetAlpha(float v) { _alpha = v; }

  private:
    float _alpha = 1.0f;
};

}  // namespace

TEST_F(TweenMotion, JumpArcsAndLandsExactly) {
    Transform& t = MakeObject("j", {0, 1, 0});
    Tween jump = Tweens::Jump(t, {4, 3, 0}, 2.0f, 1, 1.0f);
    EXPECT_EQ(jump.ease(), Ease::Linear);  // a jump is timed linearly unless told otherwise
    Step(2);  // a quarter: horizontal and base height linear, the hop three quarters up (out-quad)
    ExpectNear(t.position(), {1, 1.5f + 2.0f * 0.75f, 0});
    Step(2);  // the top of the arc
    ExpectNear(t.position(), {2, 2.0f + 2.0f, 0});
    Step(4);
    ExpectNear(t.position(), {4, 3, 0});

    // Two hops: between them it touches the straight path.
    Transform& u = MakeObject("u");
    Tweens::LocalJump(u, {2, 0, 0}, 1.0f, 2, 1.0f);
    Step(2);
    ExpectNear(u.localPosition(), {0.5f, 1, 0});
    Step(2);
    ExpectNear(u.localPosition(), {1, 0, 0});
}

TEST_F(TweenMotion, PunchAlternatesDecaysAndEndsOnTheStart) {
    Transform& t = MakeObject();
    t.SetLocalScale({2, 2, 2});
    Tween punch = Tweens::PunchScale(t, {1, 1, 1}, 1.0f, 4, 0.5f).SetEase(Ease::Linear);
    // 4 swings with growing lengths 0.1, 0.2, 0.3, 0.4 s: +1, -0.75 × 0.5, +0.5, rest.
    float peak = 0.0f, dip = 0.0f;
    for (int k = 0; k < 100; ++k) {
        Step(1, 0.01f);
        const float off = t.localScale().x - 2.0f;
        peak = std::max(peak, off);
        dip = std::min(dip, off);
        if (k == 9) {
            EXPECT_NEAR(off, 1.0f, 1e-3f);  // end of the first swing
        }
        if (k == 29) {
            EXPECT_NEAR(off, -0.375f, 1e-3f);  // end of the second
        }
        if (k == 59) {
            EXPECT_NEAR(off, 0.5f, 1e-3f);  // end of the third
        }
    }
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    EXPECT_NEAR(dip, -0.375f, 1e-3f);
    Step(1, 0.01f);  // a hundred steps of 0.01 s add up to a little less than 1 s
    ExpectNear(t.localScale(), {2, 2, 2});
    EXPECT_FALSE(punch.IsActive());

    // Elasticity 0 never swings back past the start.
    Transform& s = MakeObject("s");
    Tweens::PunchScale(s, {1, 1, 1}, 1.0f, 10, 0.0f);
    float lowest = 1.0f;
    for (int k = 0; k < 8; ++k) {
        Step();
        lowest = std::min(lowest, s.localScale().x);
    }
    EXPECT_GE(lowest, 1.0f - 1e-5f);
}

TEST_F(TweenMotion, ShakeStaysWithinItsStrengthFadesAndEnds) {
    Transform& t = MakeObject();
    Tweens::ShakeScale(t, 1.0f, {1, 1, 1}, 10, 90.0f, true);
    float early = 0.0f, late = 0.0f;
    for (int k = 0; k < 100; ++k) {
        Step(1, 0.01f);
        const float off = (t.localScale() - Vector3::one()).magnitude();
        EXPECT_LE(off, std::sqrt(3.0f) + 1e-4f);
        if (k < 30) early = std::max(early, off);
        if (k >= 70 && k < 99) late = std::max(late, off);
    }
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, early);  // fading out
    ExpectNear(t.localScale(), {1, 1, 1});

    // The directions come from the engine's random numbers: the same seed shakes the same way.
    auto run = [&](std::uint32_t seed) {
        Random::InitState(seed);
        Transform& o = MakeObject("o");
        Tweens::ShakeScale(o, 1.0f, {1, 1, 1}, 10, 180.0f, false);
        Step(3);
        return o.localScale();
    };
    const Vector3 a = run(11), b = run(11), c = run(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(TweenMotion, FillAndFadeOfInterfaceElements) {
    GameObject* go = GameObject::Create("ui");
    auto* fill = go->AddComponent<FillProbe>();
    auto* group = go->AddComponent<AlphaProbe>();
    Tweens::Fill(*fill, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween fade = Tweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    // The element is the target: per-target operations find it.
    EXPECT_EQ(Tweens::TweensOf(*group), 1);
    Tweens::Kill(*group);
    EXPECT_FALSE(fade.IsActive());
    Step(4);
    EXPECT_NEAR(fill->fillAmount(), 1.0f, 1e-5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
}

TEST_F(TweenMotion, RestartingAPreparedPunchStartsFromRest) {
    Transform& t = MakeObject();
    Tween punch = Tweens::PunchScale(t, {0.7f, 0.7f, 0.7f}, 0.25f, 10, 0.0f).SetAutoKill(false);
    punch.Pause();
    for (int round = 0; round < 3; ++round) {
        punch.Restart();
        Step(1);
        EXPECT_GT(t.localScale().x, 1.0f);
        Step(2);
        ExpectNear(t.localScale(), {1, 1, 1});
        EXPECT_TRUE(punch.IsComplete());
    }
}

TEST_F(TweenMotion, FillAndFadeOfTheInterfaceClasses) {
    GameObject* go = GameObject::Create("bar");
    auto* image = go->AddComponent<Image>();
    image->type = ImageType::Filled;
    image->SetFillAmount(0.0f);
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto* group = go->AddComponent<CanvasGroup>();
    GameObject* label = GameObject::Create("label");
    auto* text = label->AddComponent<Text>();
    const Color textColour = text->color();

    Tweens::Fill(*image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tween fadeImage = Tweens::Fade(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(*text, 0.5f, 1.0f).SetEase(Ease::Linear);
    Step(2);
    // Someone recolours the image meanwhile: the fade changes only the alpha.
    image->SetColor(Color(1.0f, 0.0f, 0.0f, image->color().a));
    Step(2);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-5f);
    EXPECT_EQ(image->color().r, 1.0f);
    EXPECT_EQ(image->color().g, 0.0f);
    EXPECT_NEAR(text->color().a, 0.75f, 1e-5f);
    EXPECT_EQ(text->color().r, textColour.r);
    // Both tweens of the image are its own: per-target operations reach them.
    EXPECT_EQ(Tweens::TweensOf(*image), 2);
    Step(4);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_EQ(text->color().a, 0.5f);
    EXPECT_FALSE(fadeImage.IsActive());

    // A fill whose image is destroyed ends silently.
    GameObject* other = GameObject::Create("other");
    auto* gone = other->AddComponent<Image>();
    int callbacks = 0;
    Tweens::Fill(*gone, 0.0f, 1.0f).OnComplete([&] { ++callbacks; });
    Step();
    Object::DestroyImmediate(other);
    Step(8);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(engine.System<TweenManager>().activeCount(), 0);
}

TEST_F(TweenMotion, AnchoredPositionOfAnInterfaceElement) {
    RectTransform* panel = RectTransform::Create("panel");
    RectTransform* button = RectTransform::Create("button", &panel->gameObject().transform());
    button->SetAnchoredPosition({-300, 40});
    Tween slide = Tweens::AnchorPos(*button, {100, 40}, 1.0f).SetEase(Ease::Linear);
    // Placed anew before the tween starts (as an animator sets its start): the tween starts there.
    button->SetAnchoredPosition({-100, 40});
    Step(4);
    EXPECT_NEAR(button->anchoredPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(button->anchoredPosition().y, 40.0f, 1e-4f);
    EXPECT_EQ(Tweens::TweensOf(*button), 1);
    Step(4);
    EXPECT_EQ(button->anchoredPosition().x, 100.0f);
    EXPECT_FALSE(slide.IsActive());

    // Relative and looping back and forth, like any other tween.
    Tweens::AnchorPos(*button, {0, 20}, 0.5f).SetRelative().SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Step(4);
    EXPECT_NEAR(button->anchoredPosition().y, 60.0f, 1e-4f);
    Step(4);
    EXPECT_NEAR(button->anchoredPosition().y, 40.0f, 1e-4f);
    EXPECT_FALSE(Tweens::IsTweening(*button));
}

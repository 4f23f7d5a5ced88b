// UIAnimatorOld: the start state it prepares on each activation and its exponential approach.
#include "game/ui_widgets/UIAnimatorOld.h"

#include "platform/ui/Image.h"
#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class UIAnimatorOldTest : public WidgetsFixture {
  protected:
    // The fields are set while the object is off, so activation already knows the side. If the
    // object was active, the panel is at its off-screen start when this returns, before any Step.
    // The start delay keeps its default.
    UIAnimatorOld* Slide(RectTransform& rt, UIAnimatorOld::PosAnimType side) {
        return AddAuthored<UIAnimatorOld>(rt.gameObject(), [side](UIAnimatorOld& a) {
            a.animType = UIAnimatorOld::AnimType::Position;
            a.posAnimType = side;
        });
    }
    // Steps until the start delay is over (the routine sets the flag after the frame's Update).
    void StepUntilRunning(const UIAnimatorOld& a) {
        // The cap of 100 frames turns a flag that is never set into a failure instead of an
        // endless loop. The frame that sets the flag has not moved the element yet, so the
        // caller's next step is the first one that does.
        for (int i = 0; i < 100 && !a.isWaitOnStart; ++i) Step();
        ASSERT_TRUE(a.isWaitOnStart);
    }
};

TEST_F(UIAnimatorOldTest, SlidesInFromEachSideCoveringItsShareOfTheRestEachFrame) {
    struct Case {
        UIAnimatorOld::PosAnimType side;
        Vector2 start;
    };
    // Only the sliding axis is replaced by 2000 or -2000; the other keeps its authored value. From
    // (120, -40), Left gives (-2000, -40) and Top gives (120, 2000).
    const Case cases[] = {
        {UIAnimatorOld::PosAnimType::Left, {-2000, -40}},
        {UIAnimatorOld::PosAnimType::Right, {2000, -40}},
        {UIAnimatorOld::PosAnimType::Top, {120, 2000}},
        {UIAnimatorOld::PosAnimType::Bottom, {120, -2000}},
    };
    const Vector2 authored{120, -40};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        RectTransform* rt = Element("Panel", authored);
        UIAnimatorOld* a = Slide(*rt, c.side);
        EXPECT_EQ(rt->anchoredPosition(), c.start);
        // The authored position is noted before the panel is moved away, and it is the target of
        // the slide.
        EXPECT_EQ(a->initialPos, Vector3(120, -40, 0));
        StepUntilRunning(*a);
        EXPECT_EQ(rt->anchoredPosition(), c.start) << "moved before the start delay was over";

        // A 1/60 s frame at the default speed 2 covers 1/30 of the remaining distance.
        engine.Step(1.0f / 60.0f);
        // For Left the distance is 2120, so the first frame covers 70.67 and x becomes about
        // -1929.33, while y stays at -40.
        const Vector2 expected = c.start + (authored - c.start) * (1.0f / 30.0f);
        EXPECT_NEAR(rt->anchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, expected.y, 1e-3f);

        // It approaches for ever without passing the target.
        for (int i = 0; i < 600; ++i) {
            engine.Step(1.0f / 60.0f);
            const Vector2 p = rt->anchoredPosition();
            ASSERT_LE((p - authored).magnitude(), (c.start - authored).magnitude());
        }
        // After 600 more frames the rest is 2120 x (29/30)^601, about 3e-6, well inside the
        // tolerance.
        EXPECT_NEAR((rt->anchoredPosition() - authored).magnitude(), 0.0f, 1e-2f);
        Object::DestroyImmediate(&rt->gameObject());
    }
}

TEST_F(UIAnimatorOldTest, ScaleAndFillStartFromTheirPreparedStateAndApproachTheTarget) {
    RectTransform* badge = Element("Badge");
    badge->transform().SetLocalScale({2, 2, 2});
    UIAnimatorOld* scale = AddAuthored<UIAnimatorOld>(badge->gameObject(), [](UIAnimatorOld& a) {
        a.animType = UIAnimatorOld::AnimType::Scale;
        // This is the scale the badge starts from, not the one it ends at: activation sets 3, and
        // the authored 2 becomes the target.
        a.DesiredScale = 3.0f;
    });
    RectTransform* bar = Element("Bar");
    Image* image = bar->gameObject().AddComponent<Image>();
    // Starting from a full bar makes the reset to 0 on activation visible in the check below.
    image->SetFillAmount(1.0f);
    AddAuthored<UIAnimatorOld>(bar->gameObject(), [](UIAnimatorOld& a) {
        a.animType = UIAnimatorOld::AnimType::Filler;
        a.isHorizontalfiller = true;
    });
    EXPECT_EQ(badge->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(scale->initialPos, Vector3(2, 2, 2));
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin, static_cast<int>(OriginHorizontal::Left));
    EXPECT_EQ(image->fillAmount(), 0.0f);

    // Both components woke before the first step with the same default delay, so waiting for the
    // badge covers the bar too.
    StepUntilRunning(*scale);
    Step();  // k = 1/64 x 2 = 1/32 of the rest
    // The badge has 3 - 2 = 1 to cover, so it shrinks by 1/32 to 2.96875; the bar rises from 0 by
    // the same share.
    EXPECT_FLOAT_EQ(badge->transform().localScale().x, 3.0f - 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f / 32.0f);

    // A vertical fill grows from the top edge.
    RectTransform* column = Element("Column");
    Image* tall = column->gameObject().AddComponent<Image>();
    AddAuthored<UIAnimatorOld>(column->gameObject(),
                               [](UIAnimatorOld& a) { a.animType = UIAnimatorOld::AnimType::Filler; });
    EXPECT_EQ(tall->fillMethod, FillMethod::Vertical);
    EXPECT_EQ(tall->fillOrigin, static_cast<int>(OriginVertical::Top));
}

TEST_F(UIAnimatorOldTest, AStalledFrameMovesNothingAndALongFrameLandsWithoutOvershoot) {
    Time::SetMaximumDeltaTime(2.0f);  // let a frame last longer than a second
    RectTransform* rt = Element("Panel", {120, -40});
    UIAnimatorOld* a = Slide(*rt, UIAnimatorOld::PosAnimType::Left);
    StepUntilRunning(*a);
    engine.Step(1.5f);
    // By the usual rule 1.5 s x speed 2 would be limited to the whole way and land the panel.
    // Staying at the start shows that so long a frame is skipped, not limited.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-2000, -40));
    // 0.75 s x speed 2 would be 1.5 of the rest: limited to all of it, so it lands exactly.
    engine.Step(0.75f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(120, -40));
    Time::SetMaximumDeltaTime(1.0f / 3.0f);
}

TEST_F(UIAnimatorOldTest, TheStartDelayCountsRealTimeAndRestartsWithEachActivation) {
    RectTransform* rt = Element("Panel", {120, -40});
    UIAnimatorOld* a = AddAuthored<UIAnimatorOld>(rt->gameObject(), [](UIAnimatorOld& x) {
        x.startDelay = 0.25f;  // 16 frames
    });
    Time::SetTimeScale(0.0f);  // a paused game: menus still slide in
    Step(15);
    EXPECT_FALSE(a->isWaitOnStart);
    Step();  // 16 frames of 1/64 s: 0.25 s of real time have passed
    // The flag appears only after the 16th frame's Update, so movement is checked one step later.
    EXPECT_TRUE(a->isWaitOnStart);
    Step();
    EXPECT_GT(rt->anchoredPosition().x, -2000.0f);
    Time::SetTimeScale(1.0f);

    rt->gameObject().SetActive(false);
    rt->gameObject().SetActive(true);
    // No step lies between switching on and this check, so activation itself clears the flag and
    // the delay begins anew.
    EXPECT_FALSE(a->isWaitOnStart);
}

TEST_F(UIAnimatorOldTest, ActivatedAgainHalfWayItTakesTheHalfWayPoseAsItsTarget) {
    RectTransform* rt = Element("Panel", {120, -40});
    UIAnimatorOld* a = Slide(*rt, UIAnimatorOld::PosAnimType::Left);
    StepUntilRunning(*a);
    while (rt->anchoredPosition().x < -940.0f) Step();  // about half way
    const Vector2 halfWay = rt->anchoredPosition();

    rt->gameObject().SetActive(false);
    rt->gameObject().SetActive(true);
    // Each activation reads the current position as the target, so the authored 120 is replaced by
    // the place where the slide was interrupted.
    EXPECT_EQ(a->initialPos, Vector3(halfWay.x, halfWay.y, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-2000, -40));
    for (int i = 0; i < 900; ++i) Step();
    EXPECT_NEAR(rt->anchoredPosition().x, halfWay.x, 1e-2f);
    // The half-way x is negative and the authored x positive, so the sign alone tells the two
    // targets apart.
    EXPECT_LT(rt->anchoredPosition().x, 0.0f) << "went on to the authored place";
}

}  // namespace
}  // namespace WidgetsTest

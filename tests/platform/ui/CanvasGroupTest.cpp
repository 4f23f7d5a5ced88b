/*
 * Checks how two nested CanvasGroups act together on a button inside both: drawn alpha,
 * interactability and whether a press arrives. GroupFixture builds the chain and counts clicks;
 * the first test sets both groups afresh for each table row, clicks and steps one frame. The
 * second lets the pointer through to an image drawn beneath.
 */
#include "platform/ui/CanvasGroup.h"

#include "UIFixture.h"
#include "platform/ui/Button.h"

using namespace UITest;

namespace {
// outer (group) > inner (group) > button: the groups' combined effect on the button.
struct GroupFixture : UIFixture {
    // Initializers run in declaration order, so each parent must stay declared above its child.
    CanvasGroup* outer = Group("outer", &canvas->transform());
    CanvasGroup* inner = Group("inner", &outer->transform());
    Image* image = Box("button", {270, 480}, {100, 100}, &inner->transform());
    Button* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    GroupFixture() {
        button->onClick.AddListener([this] { ++clicks; });
    }
    static CanvasGroup* Group(const char* name, Transform* parent) {
        RectTransform* rt = RectTransform::Create(name, parent);
        // Stretched groups fill the canvas, so the button's {270, 480} is also its screen
        // position, where the tests click.
        rt->Stretch();
        return rt->gameObject().AddComponent<CanvasGroup>();
    }
};
}  // namespace

using CanvasGroupNesting = GroupFixture;

TEST_F(CanvasGroupNesting, ValuesCombineDownTheTreeUntilAGroupIgnoresItsParents) {
    struct Case {
        const char* name;
        bool outerOff;  // outer: alpha 0.5, not interactable, does not block
        bool innerIgnoresParents, innerEnabled;
        float alpha;
        bool interactable, clicks;
    };
    // With both groups in force alpha is 0.5 * 0.8 = 0.4. Disabling the inner one drops its 0.8
    // along with its ignore flag, leaving the outer 0.5.
    const Case cases[] = {
        {"outer restrictive, inner plain", true, false, true, 0.4f, false, false},
        {"inner ignores the outer group", true, true, true, 0.8f, true, true},
        {"a disabled inner group ignores nothing", true, true, false, 0.5f, false, false},
        {"nothing restrictive", false, false, true, 0.8f, true, true},
    };
    for (const Case& c : cases) {
        outer->SetAlpha(c.outerOff ? 0.5f : 1.0f);
        outer->interactable = outer->blocksRaycasts = !c.outerOff;
        inner->SetAlpha(0.8f);
        inner->ignoreParentGroups = c.innerIgnoresParents;
        inner->SetEnabled(c.innerEnabled);
        clicks = 0;
        script->Click({270, 480});
        Step();
        EXPECT_NEAR(CanvasGroup::GroupAlpha(image->gameObject()), c.alpha, 1e-6f) << c.name;
        EXPECT_EQ(button->IsInteractable(), c.interactable) << c.name;
        EXPECT_EQ(clicks > 0, c.clicks) << c.name;
    }
}

TEST_F(CanvasGroupNesting, AGroupThatStopsBlockingLetsThePointerReachWhatLiesBelow) {
    // A panel under the groups, lower in the draw order, takes the press once the groups let it through.
    Image* back = Box("back", {270, 480}, {300, 300});
    // Created after the groups, it would otherwise be drawn over them and take the press anyway.
    back->transform().SetAsFirstSibling();
    Probe(back);
    // The outer group is left as it was: one non-blocking group above the button is enough.
    inner->blocksRaycasts = false;
    script->Click({270, 480});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));
}

/*
 * Plays scripted pointer input against one button and checks its clicks, selection state and tint.
 * Tests queue pointer actions on `script`, with Wait separating frames, and Step then lets the
 * engine consume them. The fixture's own listener counts clicks, so tests that run several cases
 * reset the counter each time.
 */
#include "platform/ui/Button.h"

#include "UIFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

using namespace UITest;

namespace {
struct ButtonFixture : UIFixture {
    // Must stay declared before `button`, whose initialiser adds the component to this image's
    // object.
    Image* image = Box("button", {270, 480}, {200, 100});
    Button* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    ButtonFixture() {
        button->onClick.AddListener([this] { ++clicks; });
    }
};
}  // namespace

using ButtonClick = ButtonFixture;

TEST_F(ButtonClick, ClicksOnlyWhenReleasedInsideAfterPressingInside) {
    struct Case {
        const char* name;
        Vector2 press, release;
        bool sameFrame;
        int clicks;
    };
    // The second inside point is 90 and 40 units from the first, within half of the 200 by 100
    // box; the outside one is 220 away vertically.
    const Vector2 inside{270, 480}, inside2{360, 520}, outside{270, 700};
    const Case cases[] = {
        {"press and release inside", inside, inside2, false, 1},
        {"press and release inside in one frame", inside, inside, true, 1},
        {"release outside", inside, outside, false, 0},
        {"press outside, release inside", outside, inside, false, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        script->PointerDown(c.press);
        // Without a Wait, press and release arrive in the same frame, and the click must still be
        // recognised.
        if (!c.sameFrame) script->Wait().PointerMove(c.release).Wait();
        script->PointerUp(c.release).Wait();
        Step(4);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(ButtonClick, NoClickWhenNotInteractableOrDisabledOrGroupForbids) {
    auto* group = GameObject::Create("Group")->AddComponent<CanvasGroup>();
    group->transform().SetParent(&canvas->transform(), false);
    // Passing true keeps the button where it was on screen, so the scripted click at (270, 480)
    // still hits it.
    button->transform().SetParent(&group->transform(), true);
    struct Case {
        const char* name;
        bool interactable, enabled, groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"all on", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"component disabled", true, false, true, 0},
        {"group not interactable", true, true, false, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.enabled);
        group->interactable = c.groupInteractable;
        script->Click({270, 480});
        Step();
        EXPECT_EQ(clicks, c.clicks) << c.name;
        Step();
        // Disabled is reported only while the component itself is enabled. With the component off,
        // the click is blocked but the state is something else.
        EXPECT_EQ(button->currentSelectionState() == SelectionState::Disabled,
                  c.enabled && (!c.interactable || !c.groupInteractable))
            << c.name;
    }
}

TEST_F(ButtonClick, PressedTintWhileHeldOverItAndPersistentListenersRunFirst) {
    std::vector<int> order;
    button->onClick.AddPersistentListener([&] { order.push_back(1); });
    button->onClick.AddListener([&] { order.push_back(2); });
    const ColorBlock colors;
    // The frames are press, drag away while held, return, release. One Step per check below
    // samples the tint after each, and the click counts because the pointer is back inside at
    // release.
    script->PointerMove({270, 480})
        .PointerDown({270, 480})
        .Wait()
        .PointerMove({270, 800})
        .Wait()
        .PointerMove({270, 480});
    script->Wait().PointerUp({270, 480});
    Step();
    EXPECT_EQ(image->tint(), colors.pressedColor);
    Step();
    EXPECT_EQ(image->tint(), colors.selectedColor);  // held, but the pointer left
    Step();
    EXPECT_EQ(image->tint(), colors.pressedColor);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(image->color(), Color::white());  // the authored colour is untouched
}

TEST_F(ButtonClick, ButtonHiddenByItsOwnClickComesBackUnpressedAndUnselected) {
    button->onClick.AddListener([this] { button->gameObject().SetActive(false); });
    script->PointerMove({270, 480}).Click({270, 480});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
    button->gameObject().SetActive(true);
    // The pointer has to leave the button first, since hovering over it could give a state other
    // than Normal.
    script->PointerMove({10, 10});
    Step();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(image->tint(), ColorBlock{}.normalColor);
}

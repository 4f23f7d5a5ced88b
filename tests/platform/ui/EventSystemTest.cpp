/*
 * Checks which element a pointer press reaches. The tests queue pointer or touch records on the
 * script, where Wait puts what follows into the next frame, then step the engine and compare the
 * log that the probes write. Two of them also call RaycastAll, which returns the hits topmost
 * first without delivering messages. Between them they cover sibling and canvas order, groups,
 * handlers on parents, several touches, turned or scaled rects and a screen resize.
 */
#include "platform/ui/EventSystem.h"

#include "UIFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"

using namespace UITest;

using EventSystemHitTest = UIFixture;

TEST_F(EventSystemHitTest, TopmostTargetTakesThePressAndBlockingGroupsLetItThrough) {
    Image* back = Box("back", {200, 200}, {200, 200});
    Image* front = Box("front", {250, 250}, {100, 100});  // later sibling: drawn and hit on top
    Probe(back);
    Probe(front);

    // The back image spans 100 to 300 on both axes and the front one 200 to 300, so (250, 250)
    // lies in both and (120, 120) in the back one alone.
    script->Click({250, 250}).Wait().Click({120, 120});
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up", "front:click", "back:down", "back:up",
                                             "back:click"}));

    // A group that does not block raycasts makes the front image transparent to the pointer;
    // a non-target graphic is transparent too.
    log.clear();
    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    script->Click({250, 250});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));

    log.clear();
    // Blocking is switched back on so that raycastTarget alone accounts for the result.
    group->blocksRaycasts = true;
    front->raycastTarget = false;
    script->Click({250, 250});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));

    // Inactive elements take nothing, and nothing is hit outside every rect.
    log.clear();
    // The front image is still no raycast target, so with the back one inactive nothing is left to
    // hit at (250, 250).
    back->gameObject().SetActive(false);
    script->Click({250, 250}).Click({500, 900});
    Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemHitTest, HandlerOnAParentTakesHitsOnItsChildren) {
    Image* panel = Box("panel", {270, 480}, {300, 300});
    Box("icon", {150, 150}, {50, 50}, &panel->transform());  // child without handlers
    Probe(panel);
    // The icon is anchored to the panel's bottom-left corner: (270 - 150 + 150, 480 - 150 + 150).
    script->Click({270, 480});
    Step();
    EXPECT_EQ(log.front(), "panel:down");
    // The raycast lists graphics whether or not they have handlers: the icon comes first, and its
    // press goes up to the panel.
    auto hits = engine.System<EventSystem>().RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "icon");
    EXPECT_EQ(hits[1].gameObject->name, "panel");
}

TEST_F(EventSystemHitTest, HigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    auto* top = GameObject::Create("TopCanvas")->AddComponent<Canvas>();
    top->sortingOrder = 5;
    Image* over = Box("over", {100, 100}, {80, 80}, &top->transform());
    canvas->sortingOrder = 1;
    Image* under = Box("under", {100, 100}, {80, 80});  // created later, on a lower canvas
    Probe(over);
    Probe(under);
    script->Click({100, 100});
    Step();
    EXPECT_EQ(log.front(), "over:down");
    // Draw order runs from lowest to highest, the reverse of the order in which canvases are hit.
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{canvas, top}));
}

TEST_F(EventSystemHitTest, TouchesArePointersOfTheirOwnAndAreNotDeliveredTwiceAsMouse) {
    Probe(Box("a", {100, 100}, {100, 100}));
    Probe(Box("b", {400, 400}, {100, 100}));
    script->TouchBegin(0, {100, 100})
        .TouchBegin(1, {400, 400})
        .Wait()
        .TouchEnd(1, {400, 400})
        .Wait()
        .TouchEnd(0, {100, 100});
    // Two waits make three frames: both fingers go down in the first, then finger 1 lifts, then
    // finger 0. Each release must end the press of its own finger.
    Step(3);
    // Comparing the whole log matters: a touch also delivered as mouse would add entries.
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "b:up", "b:click", "a:up", "a:click"}));
}

TEST_F(EventSystemHitTest, RotatedScaledAndTiltedRectsAreHitWhereTheyShowOnScreen) {
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 scale;
        Vector2 offset;  // from the element's centre, screen pixels
        bool hit;
    };
    // A 200 x 100 element at the screen centre.
    const Case cases[] = {
        {"plain, inside", {0, 0, 0}, {1, 1, 1}, {90, 40}, true},
        {"plain, outside", {0, 0, 0}, {1, 1, 1}, {90, 60}, false},
        {"quarter turn about z, along the screen's y", {0, 0, 90}, {1, 1, 1}, {0, 90}, true},
        {"quarter turn about z, along the screen's x", {0, 0, 90}, {1, 1, 1}, {90, 0}, false},
        {"scaled twice", {0, 0, 0}, {2, 2, 1}, {190, 90}, true},
        {"scaled twice, outside", {0, 0, 0}, {2, 2, 1}, {210, 0}, false},
        // Tilted 60 degrees about y, it shows half its width: 100 pixels.
        {"tilted about y, inside what shows", {0, 60, 0}, {1, 1, 1}, {45, 0}, true},
        {"tilted about y, outside what shows", {0, 60, 0}, {1, 1, 1}, {70, 0}, false},
        {"tilted about x, outside what shows", {60, 0, 0}, {1, 1, 1}, {0, 35}, false},
        {"edge on", {0, 90, 0}, {1, 1, 1}, {0, 0}, false},
    };
    // The offsets lie on either side of the visible edge. Tilted 60 degrees about y, the half
    // width is 100 * cos 60 = 50, so 45 hits and 70 misses; about x the half height is 25, so 35
    // misses. Edge on, the rect shows no area, and even its centre is no hit.
    Image* image = Box("image", {270, 480}, {200, 100});
    for (const Case& c : cases) {
        // Rotation and scale are both set for each row, so nothing carries over from the row
        // before.
        image->transform().SetLocalEulerAngles(c.euler);
        image->transform().SetLocalScale(c.scale);
        const auto hits = engine.System<EventSystem>().RaycastAll(Vector2{270, 480} + c.offset);
        EXPECT_EQ(!hits.empty(), c.hit) << c.name;
    }
}

TEST_F(EventSystemHitTest, ScaledCanvasIsHitAtItsNewSizeInTheFrameAfterAResize) {
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    RectTransform* rt = RectTransform::Create("centre", &canvas->transform());
    rt->SetSizeDelta({200, 200});  // 100 pixels on the 540 x 960 screen
    Probe(rt->gameObject().AddComponent<Image>());
    // The element reaches 50 pixels from its centre at scale 0.5, so 60 is just outside.
    script->Click({270 + 60, 480});
    Step();
    EXPECT_TRUE(log.empty());
    Screen::SetSize(1080, 1920);  // now 200 pixels, around the new centre
    // Resize and click meet in one step, so the canvas must take its new scale before the pointer
    // is delivered. With the old layout, around (270, 480), this point would miss.
    script->Click({540 + 90, 960 + 90});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"centre:down", "centre:up", "centre:click"}));
}

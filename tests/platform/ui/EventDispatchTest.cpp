// Handlers that change the interface while the event system is delivering to it: elements destroyed or
// deactivated by their own messages, canvases made and removed in the middle of a frame's pointer records.
#include <functional>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

using namespace UITest;

namespace {
// Runs an action from one pointer message, and logs every message it receives.
struct ActingProbe final : Behaviour,
                           IPointerEnterHandler,
                           IPointerExitHandler,
                           IPointerDownHandler,
                           IPointerUpHandler,
                           IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    std::string actOn;
    std::function<void(ActingProbe&)> action;
    bool logHover = true;
    void Note(const std::string& m) {
        if (!logHover && (m == "enter" || m == "exit")) return;
        log->push_back(gameObject().name + ":" + m);
        if (m == actOn && action) action(*this);
    }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
};

struct DispatchFixture : UIFixture {
    ActingProbe* Acting(Image* on, std::string actOn, std::function<void(ActingProbe&)> action) {
        auto* p = on->gameObject().AddComponent<ActingProbe>();
        p->log = &log;
        p->actOn = std::move(actOn);
        p->action = std::move(action);
        return p;
    }
};
}  // namespace

using EventDispatch = DispatchFixture;

TEST_F(EventDispatch, ElementThatRemovesItselfInItsOwnMessageEndsThePressCleanly) {
    using Action = std::function<void(ActingProbe&)>;
    const Action destroyNow = [](ActingProbe& p) { Object::DestroyImmediate(&p.gameObject()); };
    const Action deactivate = [](ActingProbe& p) { p.gameObject().SetActive(false); };
    struct Case {
        const char* name;
        const char* actOn;
        Action action;
        std::vector<std::string> expected;
    };
    // "it" lies over "under". It acts on itself during the first press and release; a second press
    // and release in the same frame must reach what is left without touching what was removed.
    const Case cases[] = {
        {"destroyed at once on enter",
         "enter",
         destroyNow,
         {"it:enter", "under:down", "under:up", "under:click", "under:down", "under:up", "under:click"}},
        {"destroyed at once on down",
         "down",
         destroyNow,
         {"it:enter", "it:down", "under:down", "under:up", "under:click"}},
        {"destroyed at once on up",
         "up",
         destroyNow,
         {"it:enter", "it:down", "it:up", "under:down", "under:up", "under:click"}},
        {"destroyed at once on click",
         "click",
         destroyNow,
         {"it:enter", "it:down", "it:up", "it:click", "under:down", "under:up", "under:click"}},
        {"deactivated on down",
         "down",
         deactivate,
         {"it:enter", "it:down", "under:down", "under:up", "under:click"}},
        {"destroyed at the end of the frame on click",
         "click",
         [](ActingProbe& p) { Object::Destroy(&p.gameObject()); },
         {"it:enter", "it:down", "it:up", "it:click", "it:down", "it:up", "it:click"}},
    };
    for (const Case& c : cases) {
        log.clear();
        RectTransform* root = RectTransform::Create("root", &canvas->transform());
        root->Stretch();
        Image* under = Box("under", {200, 200}, {200, 200}, &root->transform());
        Acting(under, "", nullptr)->logHover = false;
        Acting(Box("it", {200, 200}, {100, 100}, &root->transform()), c.actOn, c.action);
        script->PointerMove({200, 200}).PointerDown({200, 200}).PointerUp({200, 200});
        script->PointerDown({200, 200}).PointerUp({200, 200});
        Step();
        EXPECT_EQ(log, c.expected) << c.name;
        Object::DestroyImmediate(&root->gameObject());
        script->PointerMove({500, 900});
        Step();
    }
}

namespace {
struct DragProbe final : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler, IDropHandler {
    std::vector<std::string>* log = nullptr;
    std::vector<Vector2> deltas;
    void OnBeginDrag(PointerEventData&) override { log->push_back(gameObject().name + ":begin"); }
    void OnDrag(PointerEventData& d) override {
        log->push_back(gameObject().name + ":drag");
        deltas.push_back(d.delta);
    }
    void OnEndDrag(PointerEventData&) override { log->push_back(gameObject().name + ":end"); }
    void OnDrop(PointerEventData&) override { log->push_back(gameObject().name + ":drop"); }
};
}  // namespace

TEST_F(EventDispatch, DragPastTheThresholdTakesThePressFromAChildAndDropsOnWhatIsUnderTheRelease) {
    Image* list = Box("list", {200, 300}, {300, 500});
    auto* drag = list->gameObject().AddComponent<DragProbe>();
    drag->log = &log;
    Image* item = Box("item", {150, 250}, {100, 100}, &list->transform());  // at (200, 300) on screen
    Probe(item);
    auto* target = Box("target", {450, 300}, {100, 100})->gameObject().AddComponent<DragProbe>();
    target->log = &log;

    // Moves under the threshold (10 pixels) keep it a press and the item is clicked.
    script->PointerDown({200, 300}).Wait().PointerMove({205, 300}).Wait().PointerUp({205, 300}).Wait();
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"item:down", "item:up", "item:click"}));

    // Past it the list takes the drag, the item's press ends without a click, and the release over the
    // target drops there.
    log.clear();
    script->TouchBegin(0, {200, 300}).Wait().TouchMove(0, {230, 300}).Wait().TouchMove(0, {450, 310}).Wait();
    script->TouchEnd(0, {450, 310});
    Step(4);
    EXPECT_EQ(log, (std::vector<std::string>{"item:down", "list:begin", "item:up", "list:drag", "list:drag",
                                             "target:drop", "list:end"}));
    EXPECT_EQ(drag->deltas, (std::vector<Vector2>{{30, 0}, {220, 10}}));
}

TEST_F(EventDispatch, MenuReplacedFromItsOwnButtonHandsThePointerToTheNewMenu) {
    // Each menu is a canvas of its own with one button at the same place; a click on a menu's button
    // destroys that menu and opens the next, as the menu manager does.
    int opened = 0;
    std::function<void()> open = [&] {
        const std::string name = "menu" + std::to_string(++opened);
        auto* menu = GameObject::Create(name)->AddComponent<Canvas>();
        Image* image = Box(name + "-button", {270, 480}, {200, 100}, &menu->transform());
        Probe(image);
        auto* button = image->gameObject().AddComponent<Button>();
        button->onClick.AddListener([&, menu] {
            Object::Destroy(&menu->gameObject());
            open();
        });
    };
    open();
    Step();
    script->Click({270, 480}).Wait().Click({270, 480}).Wait().PointerDown({270, 480});
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"menu1-button:down", "menu1-button:up", "menu1-button:click",
                                             "menu2-button:down", "menu2-button:up", "menu2-button:click",
                                             "menu3-button:down"}));
    EXPECT_EQ(EventSystem::current().canvases().size(), 2u);  // the fixture's and the open menu
    // A menu opened during this frame's dispatch lies over the one queued for destruction and takes
    // the next press of the same frame.
    log.clear();
    script->PointerUp({270, 480}).Click({270, 480});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"menu3-button:up", "menu3-button:click", "menu4-button:down",
                                             "menu4-button:up", "menu4-button:click"}));
    EXPECT_EQ(opened, 5);
}

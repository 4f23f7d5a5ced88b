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

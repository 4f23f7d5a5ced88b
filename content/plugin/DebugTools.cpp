// Sections: placement; the tools; building.
#include "content/plugin/DebugTools.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "content/art/Skin.h"
#include "content/common/DeveloperMode.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/TheaterHandler.h"
#include "game/meta/GameConstants.h"
#include "game/meta/HeaderBarListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/ui_widgets/GUIButtonScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/present/ScenePresenter.h"

namespace Content::Plugin {

using namespace Platform;
using MenuType = Plugin_MenuManager::MenuType;

namespace {

constexpr Vector2 kButtonSize{190, 44};  // pixels; rows get lower when the column would not fit
constexpr float kEdgeMargin = 12.0f;     // pixels from the right and bottom edges
constexpr float kTopShare = 0.32f;       // of the screen's height: below the main menu's title
constexpr MenuType kAllMenus[] = {MenuType::Welcome,     MenuType::CharacterSelection,
                                  MenuType::SpinWheel,   MenuType::DailyReward,
                                  MenuType::LevelSelect, MenuType::LevelWin,
                                  MenuType::LevelLose,   MenuType::Settings,
                                  MenuType::Pause,       MenuType::Name,
                                  MenuType::Exit};

// ---- placement ----

// D5: keeps its column at the right edge as the screen changes size. Only a shown column runs it.
void Place(GUIButtonScript& column) {
    // Worked example on a 1080 x 600 screen: top is 192, which leaves 396 pixels of room. The menu
    // column's 12 rows (11 menus and "Back") get 396 / 12 = 33 pixels each instead of 44, and the
    // left edge lands at 1080 - 190 - 12 = 878.
    const auto height = static_cast<float>(Screen::height());
    const float top = height * kTopShare;
    const float room = height - top - kEdgeMargin;
    // An empty column counts as one row, so the division below never has a zero divisor.
    const int rows = column.NumButtons() > 0 ? column.NumButtons() : 1;
    column.scale = {kButtonSize.x, std::min(kButtonSize.y, room / static_cast<float>(rows))};
    column.position = {static_cast<float>(Screen::width()) - kButtonSize.x - kEdgeMargin, top};
}

// Repeats Place every frame, so a resize or a change in the number of buttons needs no event of
// its own.
class KeepAtRightEdge final : public MonoBehaviour {
  public:
    Ref<GUIButtonScript> column;
    void LateUpdate() override {
        if (GUIButtonScript* c = column.get()) Place(*c);
    }
};

// Returns an empty, hidden column. Refresh fills it and ShowMenus turns it on, so nothing appears
// until the flag and the scene have been checked.
GUIButtonScript* MakeColumn(Transform& parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent, false);
    auto* column = go->AddComponent<GUIButtonScript>();
    go->AddComponent<KeepAtRightEdge>()->column = column;
    go->SetActive(false);
    return column;
}

// A show runs from its start until the audience is sent out; the hall's screen is on for most of it.
bool ShowRunning() {
    // Each link may be absent: without a flow manager there is no show at all, and without a hall
    // or its screen only isPlayingMovie decides.
    const FlowManager* flow = FlowManager::instance.get();
    if (!flow) return false;
    const TheaterHandler* hall = flow->theatreHandler.get();
    const GameObject* screen = hall ? hall->movieScreen.get() : nullptr;
    return flow->isPlayingMovie || (screen && screen->activeSelf());
}

void AddButton(GUIButtonScript& column, std::string label, std::function<void()> action) {
    GUIButtonScript::Button b;
    b.label = std::move(label);
    b.action.AddPersistentListener(std::move(action));
    column.buttons.push_back(std::move(b));
}

}  // namespace

// ---- the tools ----

void DebugTools::OnEnable() {
    // Subscribed with this object as the owner, which is the key OnDisable uses to drop it. The
    // handler holds a bare `this`, so the two calls must stay paired.
    SceneManager::sceneLoaded().Subscribe(this, [this](Scene& scene) { Refresh(scene.name()); });
}

void DebugTools::OnDisable() {
    SceneManager::sceneLoaded().UnsubscribeOwner(this);
}

// Serves the scene that is already active, without waiting for another load. If the load event has
// also called Refresh, the second pass just rebuilds the same lists.
void DebugTools::Start() {
    if (const Scene* scene = SceneManager::GetActiveScene()) Refresh(scene->name());
}

// Hides both columns, rebuilds what depends on the scene and ends by showing the actions. It can
// run any number of times, and each scene load closes a menu column that was left open.
void DebugTools::Refresh(const std::string& scene) {
    GUIButtonScript* a = actions.get();
    GUIButtonScript* m = menus.get();
    // BuildDebugTools adds this component before it sets the two columns, so a call that comes too
    // early stops here.
    if (!a || !m) return;
    const bool play = scene == "Gameplay";
    // Set before the early return and before ShowMenus, which reads it. With the flag on,
    // "Gameplay" gives true and "Sandbox" gives false.
    _shown = DeveloperMode::IsOn() && (play || scene == "MainMenu");
    // The columns are hidden while their lists change: nothing is drawing from them.
    a->gameObject().SetActive(false);
    m->gameObject().SetActive(false);
    if (!_shown) return;

    // The button actions outlive this call, so they hold a Ref and look the tools up again at each
    // press; once the object is gone, a press does nothing.
    Ref<DebugTools> self = this;
    // The actions differ by scene, four in Gameplay and two in MainMenu. Without the clear, each
    // load would append another set.
    a->buttons.clear();
    AddButton(*a, "+" + std::to_string(kDebugCoins) + " coins", [self] {
        if (DebugTools* t = self.get()) t->AddCoins();
    });
    if (play) {
        AddButton(*a, "Ready the hall", [self] {
            if (DebugTools* t = self.get()) t->ReadyHall();
        });
        AddButton(*a, "Skip the show", [self] {
            if (DebugTools* t = self.get()) t->SkipShow();
        });
    }
    AddButton(*a, "Menus", [self] {
        if (DebugTools* t = self.get()) t->ShowMenus(true);
    });

    // The menu list is the same in both scenes, so it is filled once and kept. Dropping this check
    // would add 12 more buttons on each refresh.
    if (m->buttons.empty()) {
        for (MenuType type : kAllMenus) {
            AddButton(*m, Plugin_MenuManager::MenuName(type), [self, type] {
                DebugTools* t = self.get();
                Plugin_MenuManager* manager = Plugin_MenuManager::instance.get();
                if (!t || !manager) return;
                t->Say(std::string("open ") + Plugin_MenuManager::MenuName(type));
                manager->LoadMenu(type);
            });
        }
        AddButton(*m, "Back", [self] {
            if (DebugTools* t = self.get()) t->ShowMenus(false);
        });
    }
    ShowMenus(false);
}

// Does nothing while _shown is false, so a late call cannot bring a column up in a scene that
// rules it out.
void DebugTools::ShowMenus(bool on) {
    if (!_shown) return;
    for (GUIButtonScript* column : {actions.get(), menus.get()}) {
        if (!column) continue;
        // Placed before it is switched on, so its first frame already has the right position and
        // row height rather than waiting for LateUpdate.
        Place(*column);
        // Exactly one column ends up active. With `on` true, the menus compare true == true and
        // show, while the actions compare true == false and hide; with `on` false it is the
        // reverse.
        column->gameObject().SetActive(on == (column == menus.get()));
    }
}

void DebugTools::AddCoins() {
    const int coins = GameConstants::GetCoins();
    // The space left is worked out by subtraction, because testing coins + kDebugCoins would
    // already overflow. With 2147483000 coins the room is 647, so 647 are added and the total
    // stops at 2147483647.
    const int room = std::numeric_limits<int>::max() - coins;
    GameConstants::SetCoins(coins + (room < kDebugCoins ? room : kDebugCoins));
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
    // Reads the balance back, so the line reports what is stored rather than what was asked for.
    Say("coins added, " + std::to_string(GameConstants::GetCoins()) + " in all");
}

void DebugTools::ReadyHall() {
    FlowManager* flow = FlowManager::instance.get();
    if (!flow) {
        Say("no hall in this scene");
        return;
    }
    flow->SetTheatreReady();
    Say("the hall is ready");
}

void DebugTools::SkipShow() {
    if (!ShowRunning()) {
        Say("no show is running");
        return;
    }
    // A second press during a skip leaves the running coroutine alone, so there is one waiter to
    // restore the time scale.
    if (_skip.IsRunning()) return;
    Time::SetTimeScale(kSkipTimeScale);
    Say("fast-forwarding the show");
    _skip = StartCoroutine(FastForward());
}

Routine DebugTools::FastForward() {
    // Waits on the show's state, not on a length of time, so it ends with the show whatever the
    // time scale. The exact comparison below works because the scale was set from the same
    // constant, with no arithmetic in between.
    co_await WaitWhile{[] { return ShowRunning(); }};
    // Another switch of the time scale (the connection watch, the name screen) wins over this one.
    if (Time::timeScale() == kSkipTimeScale) Time::SetTimeScale(1.0f);
    Say("the show is over");
}

// Goes through the actions column's log even while that column is hidden behind the menus. Without
// the column the line is dropped.
void DebugTools::Say(const std::string& line) {
    if (GUIButtonScript* a = actions.get()) a->LogMsg("Debug: " + line);
}

// ---- building ----

DebugTools* BuildDebugTools(Transform& layer) {
    GameObject* go = GameObject::Create("Debug Tools");
    go->transform().SetParent(&layer, false);
    auto* tools = go->AddComponent<DebugTools>();
    // Both columns are children of the tools object, which hangs under the layer, so they persist
    // across scene loads along with it.
    tools->actions = MakeColumn(go->transform(), kDebugActionsName);
    tools->menus = MakeColumn(go->transform(), kDebugMenusName);
    // The skin belongs to the engine's presenter, so this step is skipped when the tools are built
    // without a running engine.
    if (Engine::HasCurrent()) Engine::Current().System<Present::ScenePresenter>().guiSkin = Art::Skin::Gui();
    return tools;
}

}  // namespace Content::Plugin

// The menu templates: one per menu the game asks for, each built and shown without a complaint, with
// the structure their handlers rely on, and the back key over them.
#include "content/menus/MenuTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/menus/MenuBackKey.h"
#include "content/menus/MenuKit.h"
#include "content/plugin/PluginScene.h"
#include "game/meta/CharacterSelectionListener.h"
#include "game/meta/Daily.h"
#include "game/meta/GameConstants.h"
#include "game/meta/HUDButtonListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SpinWheelListener.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/PrizeWheel.h"

using namespace Platform;
using MenuType = Plugin_MenuManager::MenuType;

namespace {

// Runs the real menu manager and the back-key component on one object in an otherwise empty world.
// Tests open a menu through the manager or press Escape through the scripted input, step a few
// frames, then look at which menu the manager holds.
class MenuTemplates : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        // These values are static and outlive a test, so they are reset before any menu reads what
        // an earlier test left.
        GameConstants::ResetProcessValues();
        // Templates have to be registered before the manager is asked for a menu, and the alert's
        // before the Resources::Load below looks it up by name.
        Content::Menus::RegisterMenuTemplates();
        Content::Plugin::Register();  // the alert template
        GameObject* layer = GameObject::Create("Menu Layer");
        manager = layer->AddComponent<Plugin_MenuManager>();
        manager->alertMenu = Resources::Load("Alert");
        layer->AddComponent<Content::Menus::MenuBackKey>();
    }
    void TearDown() override {
        // The engine and its objects go first and the registered assets after them, so nothing
        // still running is left without its templates.
        engine.Shutdown();
        Assets::Clear();
    }
    void Step(int frames = 1) {
        // A step of 1/64 second is exact in binary floating point, so adding up frames brings in
        // no rounding error.
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 64.0f);
    }
    // Loads a menu, gives it two frames to come up and returns the instance the manager now holds.
    // The pointer is good only until the next menu takes its place, and is null if none was made.
    GameObject* Show(MenuType type) {
        manager->LoadMenu(type);
        Step(2);
        return manager->menu.get();
    }
    [[nodiscard]] static Button* Find(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<Button>() : nullptr;
    }

    // Members are built in this order: the data directory exists before the engine starts, and the
    // scripted input needs an engine to attach to.
    TestSupport::TestDataDir dir;
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    Plugin_MenuManager* manager = nullptr;
};

}  // namespace

TEST_F(MenuTemplates, EveryMenuTheGameAsksForShowsWithoutAComplaint) {
    const MenuType all[] = {MenuType::Welcome,     MenuType::CharacterSelection, MenuType::SpinWheel,
                            MenuType::DailyReward, MenuType::LevelSelect,        MenuType::LevelWin,
                            MenuType::LevelLose,   MenuType::Settings,           MenuType::Pause,
                            MenuType::Exit};
    for (MenuType type : all) {
        // A new capture for each menu, so a complaint is reported against the menu that caused it.
        LogCapture logs;
        GameObject* menu = Show(type);
        ASSERT_NE(menu, nullptr) << Plugin_MenuManager::MenuName(type);
        EXPECT_TRUE(menu->activeInHierarchy());
        EXPECT_NE(menu->GetComponent<Content::Menus::MenuBackButton>(), nullptr)
            << Plugin_MenuManager::MenuName(type) << " has a control for the back key";
        for (const LogEntry& e : logs.entries())
            EXPECT_LT(e.level, LogLevel::Warning) << Plugin_MenuManager::MenuName(type) << ": " << e.message;
    }
}

TEST_F(MenuTemplates, TheScreensHaveThePartsTheirHandlersReadByPosition) {
    GameObject* characters = Show(MenuType::CharacterSelection);
    auto* selection = characters->GetComponent<CharacterSelectionListener>();
    ASSERT_EQ(selection->characterBtns.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        Transform& button = selection->characterBtns[i]->transform();
        // This must be an ASSERT: with fewer than three children the GetChild(2) below would ask
        // for a child that is not there.
        ASSERT_GE(button.childCount(), 3);
        EXPECT_EQ(button.GetChild(2)->gameObject().name, "Lock") << "child 2 is the lock badge";
        // Characters 0 and 1 come unlocked and hide the badge; 2 and 3 show it.
        EXPECT_EQ(button.GetChild(2)->gameObject().activeSelf(), i >= 2) << "two to buy";
    }

    GameObject* wheelMenu = Show(MenuType::SpinWheel);
    auto* wheel = wheelMenu->GetComponent<SpinWheelListener>();
    // The listener reaches the badge as child 1 of the spin button, so reordering the button's
    // children in the template breaks it.
    EXPECT_EQ(wheel->spinButton->transform().GetChild(1)->gameObject().name, "Advert Badge");
    EXPECT_FALSE(wheel->spinButton->transform().GetChild(1)->gameObject().activeSelf()) << "free spin first";
    EXPECT_EQ(wheel->spinWheel->pieces.size(), 8u);

    GameObject* dailyMenu = Show(MenuType::DailyReward);
    auto* daily = dailyMenu->GetComponent<Daily>();
    for (int d = 0; d < Daily::kDays; ++d) {
        GameObject* active = daily->active_[d].get();
        ASSERT_NE(active, nullptr);
        // The search includes inactive objects because on a first visit days 2 and later are
        // switched off, and their claim buttons with them.
        EXPECT_NE(active->GetComponentInChildren<Button>(true), nullptr)
            << "day " << d + 1 << "'s claim is inside it";
        EXPECT_EQ(active->activeSelf(), d == 0) << "first visit: day 1 opens";
    }
}

TEST_F(MenuTemplates, TheBackKeyPressesTheTopmostBackAndRespectsLocks) {
    // Settings is opened directly, with no menu before it, and its back still leads to Welcome.
    // From there the key alternates between Exit and Welcome.
    Show(MenuType::Settings);
    script->KeyPress(KeyCode::Escape);
    Step(2);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Welcome) << "Back";
    script->KeyPress(KeyCode::Escape);
    Step(2);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Exit) << "the back key on the main menu asks to leave";
    script->KeyPress(KeyCode::Escape);
    Step(2);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Welcome) << "and staying is its back";

    // An alert is above the menu: the back key closes it first.
    Show(MenuType::CharacterSelection);
    // The alert's message is put in place before the alert is shown.
    GameConstants::alertMsg = "Character purchased successfully.";
    manager->ShowAlert();
    Step();
    script->KeyPress(KeyCode::Escape);
    Step(3);
    // An instance carries its template's name with "(Clone)" added, so finding none means the
    // alert was closed. The check after it shows that the same key press did not also leave the
    // menu underneath.
    EXPECT_EQ(GameObject::Find("Alert(Clone)"), nullptr);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::CharacterSelection);

    // While the wheel turns its Back is locked: the key does nothing.
    Show(MenuType::SpinWheel);
    // The spin is started through the listener, and the key is pressed while the wheel is still
    // turning.
    manager->menu->GetComponent<SpinWheelListener>()->Spin();
    script->KeyPress(KeyCode::Escape);
    Step(3);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::SpinWheel);
}

TEST_F(MenuTemplates, InThePlaySceneWithNoMenuTheBackKeyPauses) {
    SceneManager::RegisterScene("Gameplay",
                                [] { GameObject::Create("Buttons")->AddComponent<HUDButtonListener>(); });
    // Loading a scene destroys the objects of the one before it. The manager and the back-key
    // component share this object, so keeping it keeps both.
    Object::DontDestroyOnLoad(&manager->gameObject());
    SceneManager::LoadScene("Gameplay");
    Step(2);
    // The pause below means something only if no menu was open when the key was pressed.
    ASSERT_EQ(manager->menu.get(), nullptr);
    script->KeyPress(KeyCode::Escape);
    Step(3);
    ASSERT_NE(manager->menu.get(), nullptr);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Pause);
    script->KeyPress(KeyCode::Escape);
    Step(3);
    EXPECT_EQ(manager->menu.get(), nullptr) << "and again resumes";
}

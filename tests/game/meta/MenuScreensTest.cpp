// The handlers of the main menu, settings, pause and character screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaTestSupport.h"
#include "game/meta/AlertListener.h"
#include "game/meta/CharacterSelectionListener.h"
#include "game/meta/HeaderBarListener.h"
#include "game/meta/PauseMenuListener.h"
#include "game/meta/SettingsListener.h"
#include "game/meta/WelcomeMenuListener.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace MetaTest;
using MenuType = Plugin_MenuManager::MenuType;

namespace {

// Sets up a loader, a menu manager with templates, an alert prefab and a coin header, so that a
// screen's handler can be called directly and its effect read from the store, the open menu, the
// header text and the alerts.
class MenuScreens : public MetaFixture {
  protected:
    void SetUp() override {
        MetaFixture::SetUp();
        for (const char* name :
             {"Welcome", "CharacterSelection", "SpinWheel", "DailyReward", "Settings", "Pause", "Exit"})
            MakeMenuTemplate(name);
        auto* alert = Assets::Create<Prefab>("Alert");
        // The build function runs when the alert is instantiated, and the result is named
        // "Alert(Clone)", the name that Alerts() counts.
        alert->SetBuild([] {
            GameObject* panel = GameObject::Create("Alert Panel");
            GameObject* label = GameObject::Create("Alert Text");
            label->transform().SetParent(&panel->transform(), false);
            panel->AddComponent<AlertListener>()->alertMsgText = label->AddComponent<Text>();
            return panel;
        });
        loader = MakeLoader();
        // The manager and the header are kept across scene loads because tests here load scenes
        // and go on using both. Without this the load would destroy them and leave the header
        // pointer dangling.
        Object::DontDestroyOnLoad(&MakeMenuManager()->gameObject());
        Plugin_MenuManager::instance->alertMenu = alert;
        GameObject* headerGo = GameObject::Create("Header");
        headerGo->AddComponent<HeaderBarListener>()->coinText =
            GameObject::Create("Coins")->AddComponent<Text>();
        Object::DontDestroyOnLoad(headerGo);
        header = headerGo->GetComponent<HeaderBarListener>();
    }
    // Steps until `scene` is active, at most 12 s of frames (the paced bar takes about 7).
    bool StepUntilScene(const std::string& scene) {
        // A frame here is 1/16 s, so 192 of them make the 12 s. A load that never finishes gives
        // false instead of hanging the test.
        for (int i = 0; i < 192 && ActiveScene() != scene; ++i) Step();
        Step(2);  // the loader puts its screen away once the load reports done
        return ActiveScene() == scene;
    }
    [[nodiscard]] std::string HeaderText() const { return header->coinText->text(); }
    // Counts the alerts that exist now, including those left by earlier steps of a test, so a
    // caller that repeats an action compares the counts before and after.
    [[nodiscard]] static int Alerts() {
        int n = 0;
        for (GameObject* go : detail::AllSceneObjects()) n += go->name == "Alert(Clone)";
        return n;
    }
    // A fresh character screen (each visit makes one), with four buttons whose child 2 is the badge.
    CharacterSelectionListener* VisitCharacters() {
        auto* screen = GameObject::Create("Characters")->AddComponent<CharacterSelectionListener>();
        for (int i = 0; i < 4; ++i) {
            GameObject* button = GameObject::Create("Character " + std::to_string(i));
            // The order matters: "Lock" goes in third and is therefore child 2, the one BadgeShown
            // reads.
            for (const char* part : {"Portrait", "Name", "Lock"})
                GameObject::Create(part)->transform().SetParent(&button->transform(), false);
            screen->characterBtns.emplace_back(button);
        }
        Step();  // Start
        return screen;
    }
    [[nodiscard]] static bool BadgeShown(CharacterSelectionListener& s, int i) {
        return s.characterBtns[i]->transform().GetChild(2)->gameObject().activeSelf();
    }

    SceneLoader* loader = nullptr;
    HeaderBarListener* header = nullptr;
};

}  // namespace

// The two rows sit on either side of the price of 2000: with 2000 coins the purchase leaves 0,
// with 1999 it is refused and the balance stays as it was.
TEST_F(MenuScreens, BuyingACharacterNeedsTheWholePrice) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    for (Case c : {Case{2000, true, 0}, Case{1999, false, 1999}}) {
        // Forgets the purchase of the round before, which would otherwise leave character 2 owned.
        // The alert text is not in the store, so it is cleared separately.
        PlayerPrefs::DeleteAll();
        GameConstants::alertMsg.clear();
        GameConstants::SetCoins(c.coins);
        header->UpdateCoins();
        CharacterSelectionListener* screen = VisitCharacters();
        // An alert from the first round may still be in the scene, so only the difference counts.
        const int alertsBefore = Alerts();
        EXPECT_TRUE(BadgeShown(*screen, 2));
        screen->SelectChar(2);  // locked: buying
        EXPECT_EQ(GameConstants::GetCoins(), c.coinsAfter) << c.coins;
        EXPECT_EQ(HeaderText(), std::to_string(c.coinsAfter)) << c.coins;
        EXPECT_EQ(PlayerPrefs::HasKey("Player: 2"), c.bought)
            << c.coins << ": nothing stored without the price";
        EXPECT_EQ(CharacterSelectionListener::IsLocked(2), !c.bought);
        EXPECT_EQ(BadgeShown(*screen, 2), !c.bought);
        EXPECT_EQ(Alerts() - alertsBefore, c.bought ? 1 : 0);
        EXPECT_EQ(GameConstants::alertMsg, c.bought ? "Character purchased successfully." : "");
        EXPECT_EQ(GameConstants::selectedCharacter, 0) << "buying does not select";
        EXPECT_EQ(loader->gameObject().activeSelf(), false) << "nor start the game";
        // The screen goes before the next round builds its own; the step lets the destruction take
        // effect.
        Object::Destroy(&screen->gameObject());
        Step();
    }
}

// 5000 coins less the price of 2000 leave 3000, enough for another purchase. The two later calls
// must therefore be refused because characters 3 and 1 are already owned, not for want of coins,
// and they raise no further alert.
TEST_F(MenuScreens, AnOwnedCharacterIsNeverSoldTwice) {
    GameConstants::SetCoins(5000);
    CharacterSelectionListener* screen = VisitCharacters();
    screen->BuyCharacter(3);
    ASSERT_EQ(GameConstants::GetCoins(), 3000);
    screen->BuyCharacter(3);
    screen->BuyCharacter(1);
    EXPECT_EQ(GameConstants::GetCoins(), 3000);
    EXPECT_EQ(Alerts(), 1);
}

TEST_F(MenuScreens, TheFirstTwoCharactersAreOwnedAgainOnEveryVisit) {
    CharacterSelectionListener* first = VisitCharacters();
    EXPECT_FALSE(BadgeShown(*first, 0));
    EXPECT_FALSE(BadgeShown(*first, 1));
    EXPECT_TRUE(BadgeShown(*first, 3));
    Object::Destroy(&first->gameObject());
    Step();
    // A stored 1 means locked. IsLocked is static and sees the change at once, while the badge
    // follows when the next screen starts and unlocks the first two again.
    PlayerPrefs::SetInt("Player: 1", 1);  // wiped
    EXPECT_TRUE(CharacterSelectionListener::IsLocked(1));
    CharacterSelectionListener* second = VisitCharacters();
    EXPECT_FALSE(CharacterSelectionListener::IsLocked(1));
    EXPECT_FALSE(BadgeShown(*second, 1));
}

TEST_F(MenuScreens, ChoosingAnOwnedCharacterStartsTheGameWithIt) {
    Plugin_MenuManager::instance->LoadMenu(MenuType::CharacterSelection);
    // Held by Ref so that the test can see the menu go when the game loads. The manager still
    // names CharacterSelection as current afterwards, because closing a menu does not change the
    // identifier.
    Ref<GameObject> menu = Plugin_MenuManager::instance->menu;
    CharacterSelectionListener* screen = VisitCharacters();
    screen->SelectChar(1);
    EXPECT_EQ(GameConstants::selectedCharacter, 1);
    EXPECT_EQ(loader->scene, SceneLoader::SceneToLoad::Gameplay);
    EXPECT_TRUE(loader->gameObject().activeSelf()) << "the loading screen is up";
    EXPECT_TRUE(StepUntilScene("Gameplay"));
    EXPECT_EQ(menu.get(), nullptr);
    EXPECT_EQ(Plugin_MenuManager::instance->CurrentMenu(), MenuType::CharacterSelection);
}

TEST_F(MenuScreens, TheWelcomeButtonsOpenTheirMenus) {
    auto* welcome = GameObject::Create("Welcome")->AddComponent<WelcomeMenuListener>();
    struct Case {
        void (WelcomeMenuListener::*press)();
        MenuType opens;
    };
    // The handlers are held as member pointers and pressed in turn on one object. Each press has
    // to replace the menu opened by the one before.
    const Case cases[] = {
        {&WelcomeMenuListener::StartGame, MenuType::CharacterSelection},
        {&WelcomeMenuListener::SpinWheel, MenuType::SpinWheel},
        {&WelcomeMenuListener::DailyReward, MenuType::DailyReward},
        {&WelcomeMenuListener::Settings, MenuType::Settings},
        {&WelcomeMenuListener::Exit, MenuType::Exit},
    };
    for (const Case& c : cases) {
        (welcome->*c.press)();
        EXPECT_EQ(Plugin_MenuManager::instance->CurrentMenu(), c.opens);
        EXPECT_EQ(Plugin_MenuManager::instance->menu->name,
                  std::string(Plugin_MenuManager::MenuName(c.opens)) + "(Clone)");
    }
}

TEST_F(MenuScreens, TheTestCoinsButtonReplacesTheBalance) {
    auto* welcome = GameObject::Create("Welcome")->AddComponent<WelcomeMenuListener>();
    // The button sets the balance and does not add to it: 250 becomes 10000, not 10250, and 12345
    // goes down to 10000.
    for (int before : {0, 250, 12345}) {
        GameConstants::SetCoins(before);
        welcome->GetTestCoins();
        EXPECT_EQ(GameConstants::GetCoins(), 10000) << before;
        EXPECT_EQ(HeaderText(), "10000");
    }
}

TEST_F(MenuScreens, TheMusicSwitchTwiceRestoresIconAndSetting) {
    // Run from both stored values, since the icon must match the setting on arrival as well as
    // after each press. Starting at 1, the setting goes 1, 0, 1 and the icon shown, hidden, shown.
    for (int stored : {1, 0}) {
        GameConstants::SetMusicStatus(stored);
        GameObject* screen = GameObject::Create("Settings");
        // Kept inactive until musicIcon is assigned, so the icon is there when the screen becomes
        // active and reads the setting.
        screen->SetActive(false);
        auto* settings = screen->AddComponent<SettingsListener>();
        GameObject* icon = GameObject::Create("Music On");
        icon->transform().SetParent(&screen->transform(), false);
        settings->musicIcon = icon;
        screen->SetActive(true);
        EXPECT_EQ(icon->activeSelf(), stored == 1);
        settings->ToggleMusic();
        EXPECT_EQ(GameConstants::GetMusicStatus(), 1 - stored);
        EXPECT_EQ(icon->activeSelf(), stored == 0);
        settings->ToggleMusic();
        EXPECT_EQ(GameConstants::GetMusicStatus(), stored);
        EXPECT_EQ(icon->activeSelf(), stored == 1);
        settings->Back();
        EXPECT_EQ(Plugin_MenuManager::instance->CurrentMenu(), MenuType::Welcome);
        Object::Destroy(screen);
        Step();
    }
}

TEST_F(MenuScreens, PauseResumesRestartsOrGoesHome) {
    auto* pause = GameObject::Create("Pause Handler")->AddComponent<PauseMenuListener>();
    // Restart loads a scene while this handler is still needed for Home, so it has to outlive the
    // load.
    Object::DontDestroyOnLoad(&pause->gameObject());
    Plugin_MenuManager& menus = *Plugin_MenuManager::instance;

    menus.LoadMenu(MenuType::Pause);
    // Resume closes the menu and nothing more. The step lets the destroyed menu go before the
    // pointer is checked.
    pause->Resume();
    Step();
    EXPECT_EQ(menus.menu.get(), nullptr);
    EXPECT_FALSE(loader->gameObject().activeSelf()) << "resume loads nothing";

    menus.LoadMenu(MenuType::Pause);
    pause->Restart();
    EXPECT_TRUE(StepUntilScene("Gameplay"));
    EXPECT_EQ(menus.menu.get(), nullptr);

    menus.LoadMenu(MenuType::Pause);
    // Gameplay is the active scene after Restart, so waiting for MainMenu below proves a real
    // load. Welcome is opened before that load ends and must still be there after it.
    pause->Home();
    Step();
    ASSERT_NE(menus.menu.get(), nullptr);
    EXPECT_EQ(menus.menu->name, "Welcome(Clone)") << "Welcome shows over the loading screen";
    EXPECT_TRUE(loader->gameObject().activeSelf());
    EXPECT_TRUE(StepUntilScene("MainMenu"));
    EXPECT_NE(menus.menu.get(), nullptr);
}

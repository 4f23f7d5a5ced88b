// The menus of the main menu and the play scene. Sections: welcome; settings; pause; exit; levels;
// level won; level lost.
#include <memory>
#include <string>

#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/mainmenu/MenuTemplates.h"
#include "content/menus/MenuBuilders.h"
#include "content/menus/MenuKit.h"
#include "content/menus/MenuMotion.h"
#include "content/menus/MenuTemplates.h"
#include "content/menus/SettingsSwitches.h"
#include "game/ads/GDPRAndATT.h"
#include "game/meta/GameConstants.h"
#include "game/meta/PauseMenuListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/RoyalStarsManager.h"
#include "game/meta/SceneLoader.h"
#include "game/meta/SettingsListener.h"
#include "game/meta/TestGameManager.h"
#include "game/meta/WelcomeMenuListener.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Menus {

using namespace Platform;
namespace Palette = Art::Palette;
using MenuType = Plugin_MenuManager::MenuType;

namespace {
// Used by the buttons that lead back to Welcome. Without a menu manager the press does nothing.
void OpenMenu(MenuType menu) {
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get()) menus->LoadMenu(menu);
}
}  // namespace

// ---- welcome ----

// The main menu keeps the scene behind it in view: no backdrop, the title at the top and the buttons
// along the bottom, so the main menu's coin header, reward box and promotion panel show around it.
// The title plate drops in from the top and the buttons rise from the bottom each time Welcome shows;
// the title runs through the rainbow and Play pulses.
GameObject* BuildWelcome() {
    // Put together by hand because MakeScreen would add a backdrop and a panel in the middle.
    RectTransform* root = RectTransform::Create("Welcome");
    root->Stretch();
    // The same sorting order as the screens from MakeScreen, so the back key ranks Welcome level
    // with them.
    Canvas* canvas = MakeOverlayCanvas(root->gameObject(), kMenuSortingOrder);
    RectTransform& c = canvas->rectTransform();
    // Sits on the root of the tree that holds the buttons. Their handlers keep the bare pointer,
    // so the listener has to stay on this tree for as long as they can be pressed.
    auto* w = root->gameObject().AddComponent<WelcomeMenuListener>();
    w->rateUsAddress = "";  // no store page yet: the button opens nothing

    // The title and subtitle are children of the plate, so the one slide carries all three.
    Image* plate = Art::Skin::MakePanel(c, kTitlePlateName, {820, 300});
    plate->SetColor(kOpaquePanel);
    plate->rectTransform().SetAnchoredPosition({0, 520});
    (void)SlideIn(plate->rectTransform(), SlideFrom::Top);
    Text* title = AddLabel(plate->rectTransform(), "Title", "CINEMA", {780, 170}, {0, 40}, 140);
    title->SetColor(Palette::kGold);
    title->fontStyle = FontStyle::Bold;
    (void)Rainbow(*title);
    (void)AddLabel(plate->rectTransform(), "Subtitle", "Run your own movie theatre", {780, 70}, {0, -85}, 46);

    // The buttons, on a panel of their own that fills the screen and shows nothing itself.
    RectTransform* panel = RectTransform::Create(kWelcomePanelName, &c.transform());
    // Stretched over the whole canvas, so the button positions below count from the screen's
    // centre and a single slide moves all the buttons together.
    panel->Stretch();
    (void)SlideIn(*panel, SlideFrom::Bottom);
    RectTransform& p = *panel;
    // The two rows of paired buttons further down are 440 wide at x -240 and 240, which leaves a
    // gap of 40 between the columns.
    Button* play = AddButton(p, kPlayButton, "Play", {620, 150}, {0, -420}, [w] { w->StartGame(); });
    Tint(play, Palette::kGold);
    (void)Pulse(play->gameObject());
    (void)AddButton(p, kWheelButton, "Prize wheel", {440, 120}, {-240, -590}, [w] { w->SpinWheel(); });
    (void)AddButton(p, kDailyButton, "Daily reward", {440, 120}, {240, -590}, [w] { w->DailyReward(); });
    (void)AddButton(p, kSettingsButton, "Settings", {440, 120}, {-240, -730}, [w] { w->Settings(); });
    Button* exit = AddButton(p, kExitButton, "Exit", {440, 120}, {240, -730}, [w] { w->Exit(); });
    // The bottom row has three buttons, each 310 wide and 340 apart, so the gaps there are 30.
    Button* ad = AddButton(p, kWatchAdButton, "Advert: +10", {310, 96}, {-340, -860}, [w] { w->WatchAd(); });
    Tint(ad, Palette::kCounter);
    (void)AddButton(p, "Rate Us Button", "Rate us", {310, 96}, {0, -860}, [w] { w->RateUs(); });
    (void)AddButton(p, "More Games Button", "More games", {310, 96}, {340, -860}, [w] { w->MoreGames(); });

    // The Development entry: the development scenes, and the test controls.
    MainMenu::DevelopmentEntry dev = MainMenu::AddDevelopmentEntry(c, {370, 745}, {270, 300}, {480, 660});
    auto* tester = root->gameObject().AddComponent<TestGameManager>();
    (void)AddButton(*dev.panel, "Test Coins Button", "Test coins", {400, 100}, {0, dev.nextY},
                    [w] { w->GetTestCoins(); });
    (void)AddButton(*dev.panel, "Test Advert Button", "Test advert", {400, 100}, {0, dev.nextY - 125},
                    [tester] { tester->WatchAd(); });
    // Filled in by hand only so that SetBackButton can be used, which reads nothing but the root.
    // The last field is null because no single slide stands for this menu.
    Screen s{&root->gameObject(), &c, panel, title, nullptr};
    SetBackButton(s, exit);  // the back key on the main menu asks whether to leave
    return &root->gameObject();
}

// ---- settings ----

namespace {
// A labelled switch row: the label on the left, a round switch on the right whose check icon (the
// returned icon object) shows while the setting is on.
Button* SwitchRow(RectTransform& panel, const std::string& name, const std::string& label, float y,
                  GameObject*& icon) {
    // 420 wide around x -200, so the text of each row starts at -410, which is 40 inside the edge
    // of the 900 wide settings panel.
    AddLabel(panel, name + " Label", label, {420, 110}, {-200, y}, 52)->alignment = TextAnchor::MiddleLeft;
    // Made without a handler: the caller adds its own, since music and sound are switched by
    // different components.
    Button* button = AddPlainButton(panel, name, {150, 110}, {250, y}, Palette::kAccentDark, nullptr);
    // Handed back through the reference, so the caller's pointer is valid once this function
    // returns.
    icon =
        &AddIcon(*button->GetComponent<RectTransform>(), IconShape::Check, {80, 80}, {0, 0}, Palette::kGold)
             ->gameObject();
    return button;
}
}  // namespace

GameObject* BuildSettings() {
    Screen s = MakeScreen("Settings", "Settings", {900, 1100});
    // Two components share this screen: SettingsListener switches the music and goes back,
    // SettingsSwitches takes the sound and the controls.
    auto* settings = s.root->AddComponent<SettingsListener>();
    auto* switches = s.root->AddComponent<SettingsSwitches>();
    GameObject* musicIcon = nullptr;
    GameObject* soundIcon = nullptr;
    Button* music = SwitchRow(*s.panel, kMusicSwitch, "Music", 270, musicIcon);
    // The setting is flipped first and applied second, so ApplyMusic works with the new state.
    music->onClick.AddPersistentListener([settings] {
        settings->ToggleMusic();
        SettingsSwitches::ApplyMusic();
    });
    // Can be set only after SwitchRow has filled musicIcon in. The sound icon below follows the
    // same order.
    settings->musicIcon = musicIcon;
    Button* sound = SwitchRow(*s.panel, kSoundSwitch, "Sound", 120, soundIcon);
    sound->onClick.AddPersistentListener([switches] { switches->ToggleSound(); });
    switches->soundIcon = soundIcon;

    (void)AddLabel(*s.panel, "Controls Label", "Controls", {700, 80}, {0, -20}, 48);
    // Control scheme 0 is the joystick and 1 the keyboard. Both buttons are kept in the component
    // as well as wired to it.
    switches->joystickButton = AddButton(*s.panel, "Joystick Button", "Joystick", {340, 110}, {-180, -130},
                                         [switches] { switches->SetControls(0); });
    switches->keyboardButton = AddButton(*s.panel, "Keyboard Button", "Keys + mouse", {340, 110}, {180, -130},
                                         [switches] { switches->SetControls(1); });
    (void)AddLabel(*s.panel, "Controls Hint", "Used from the next time you play", {760, 60}, {0, -230}, 34);
    // The consent dialog says the choice can be changed here: this puts it up again.
    (void)AddButton(*s.panel, kPrivacyButton, "Privacy choices", {460, 96}, {0, -325}, [] {
        // Looked up at the moment of the press, not while the menu is built. With no consent
        // object in the scene the press does nothing.
        if (GDPRAndATT* consent = FindObjectOfType<GDPRAndATT>()) consent->ChooseAgain();
    });
    Button* back =
        AddButton(*s.panel, kBackButton, "Back", {420, 120}, {0, -455}, [settings] { settings->Back(); });
    SetBackButton(s, back);
    return s.root;
}

// ---- pause ----

GameObject* BuildPause() {
    // The three buttons are 130 high and 160 apart, at y 160, 0 and -160, which leaves 30 between
    // them.
    Screen s = MakeScreen("Pause", "Paused", {800, 900}, SlideFrom::Top);
    auto* pause = s.root->AddComponent<PauseMenuListener>();
    Button* resume =
        AddButton(*s.panel, kResumeButton, "Resume", {520, 130}, {0, 160}, [pause] { pause->Resume(); });
    Tint(resume, Palette::kGold);
    (void)AddButton(*s.panel, kRestartButton, "Restart", {520, 130}, {0, 0}, [pause] { pause->Restart(); });
    (void)AddButton(*s.panel, kHomeButton, "Main menu", {520, 130}, {0, -160}, [pause] { pause->Home(); });
    (void)AddLabel(*s.panel, "Hint", "The cinema keeps running", {700, 60}, {0, -320}, 34);
    // Resume is the back control, so the key that opens this menu during play also closes it.
    SetBackButton(s, resume);
    return s.root;
}

// ---- exit ----

GameObject* BuildExit() {
    Screen s = MakeScreen("Exit", "Leave?", {800, 700}, SlideFrom::Bottom);
    (void)AddLabel(*s.panel, "Question", "Close the cinema for today?", {700, 120}, {0, 70}, 46);
    Button* yes =
        AddButton(*s.panel, "Yes Button", "Leave", {300, 120}, {-170, -150}, [] { Application::Quit(); });
    Tint(yes, Palette::kWarning);
    // Loads Welcome afresh through the menu manager.
    Button* no = AddButton(*s.panel, "No Button", "Stay", {300, 120}, {170, -150},
                           [] { OpenMenu(MenuType::Welcome); });
    // The back key presses Stay, so it returns to Welcome and doesn't quit.
    SetBackButton(s, no);
    return s.root;
}

// ---- levels ----

GameObject* BuildLevelSelect() {
    Screen s = MakeScreen("LevelSelect", "Levels", {900, 1200});
    // Read once for each build. The lock icons show the progress at that moment and don't change
    // while the menu is open.
    const int unlocked = GameConstants::GetLevelsUnlocked();
    for (int i = 0; i < kLevelCount; ++i) {
        // Three to a row, filled from the top left. The row is a whole-number division made before
        // the cast: i = 5 gives column 2 and row 1, so (250, 0).
        const Vector2 at{-250.0f + 250.0f * static_cast<float>(i % 3),
                         260.0f - 260.0f * static_cast<float>(i / 3)};
        // Names and labels count from 1, while the captured i and the stored level index count
        // from 0.
        Button* level =
            AddButton(*s.panel, "Level " + std::to_string(i + 1), std::to_string(i + 1), {200, 200}, at, [i] {
                // Set before the load starts, so the play scene finds the chosen level when it
                // comes up.
                GameConstants::indexOfCurrentLevel = i;
                if (SceneLoader* loader = SceneLoader::instance.get()) {
                    // LoadScene takes no argument: it goes by this field, which has to be set
                    // first.
                    loader->scene = SceneLoader::SceneToLoad::Gameplay;
                    loader->LoadScene();
                }
                // Last, because it takes down the menu that holds this very button.
                if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get())
                    menus->DestroyMenusOnSceneChange();
            });
        // With two levels unlocked, i = 0 and 1 stay open and i = 2 is the first one locked.
        if (i >= unlocked) {
            // The handler is attached all the same. It is the interactable flag that keeps a press
            // from reaching it.
            level->SetInteractable(false);
            (void)AddIcon(*level->GetComponent<RectTransform>(), IconShape::Lock, {90, 90}, {0, 0},
                          Palette::kText);
        }
    }
    Button* back =
        AddButton(*s.panel, kBackButton, "Back", {420, 120}, {0, -470}, [] { OpenMenu(MenuType::Welcome); });
    SetBackButton(s, back);
    return s.root;
}

// ---- level won ----

GameObject* BuildLevelWin() {
    Screen s = MakeScreen("LevelWin", "Level complete!", {900, 1000}, SlideFrom::Top);
    auto* row = s.root->AddComponent<RoyalStarsManager>();
    // Stars and foulStars grow together, so the same index means the same slot in both. The slots
    // sit at x -230, 0 and 230.
    for (int i = 0; i < 3; ++i) {
        Image* slot = AddIcon(*s.panel, IconShape::Star, {190, 190},
                              {-230.0f + 230.0f * static_cast<float>(i), 190}, Palette::kGold);
        // AddIcon takes no name, so the slot gets its numbered one here.
        slot->gameObject().name = "Star Slot " + std::to_string(i + 1);
        row->stars.emplace_back(slot);
        row->foulStars.push_back(false);
    }
    // Matches the three slots made above. Change the loop and this number together.
    row->StarsNumber = 3;
    // Both effects are looked up by name while the menu is built, so they have to be registered
    // under these names before it opens.
    row->startStarTemplate = Resources::Load("Flying Star");
    row->endStarTemplate = Resources::Load("Star Burst");
    row->colorStars = {Palette::kGold, Color(0.32f, 0.33f, 0.40f, 1.0f)};
    Button* collect = AddButton(*s.panel, kCollectStarsButton, "Collect stars", {520, 130}, {0, -60},
                                [row] { row->On3Stars(); });
    Tint(collect, Palette::kGold);
    // Only takes the menus down. It loads no scene, so play goes on in the one that is behind the
    // menu.
    Button* next = AddButton(*s.panel, kContinueButton, "Continue", {520, 130}, {0, -230}, [] {
        if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get())
            menus->DestroyMenusOnSceneChange();
    });
    // Starts locked. As Continue is also the back control, the back key does nothing here until
    // the button is made interactable.
    next->SetInteractable(false);
    // Collect first, Continue second.
    row->popPostions = {&collect->gameObject(), &next->gameObject()};
    SetBackButton(s, next);
    return s.root;
}

// ---- level lost ----

GameObject* BuildLevelLose() {
    Screen s = MakeScreen("LevelLose", "Not this time", {800, 800}, SlideFrom::Bottom);
    // The pause menu's listener serves here too: restarting and going home are the same calls as
    // there.
    auto* pause = s.root->AddComponent<PauseMenuListener>();
    (void)AddLabel(*s.panel, "Message", "The audience went home unhappy.", {700, 100}, {0, 130}, 42);
    Button* retry =
        AddButton(*s.panel, "Retry Button", "Try again", {520, 130}, {0, -40}, [pause] { pause->Restart(); });
    Tint(retry, Palette::kGold);
    Button* home =
        AddButton(*s.panel, kHomeButton, "Main menu", {520, 130}, {0, -200}, [pause] { pause->Home(); });
    // The back key leaves for the main menu and doesn't start another try.
    SetBackButton(s, home);
    return s.root;
}

}  // namespace Content::Menus

// The handlers of the main menu, settings, pause and character screens. Sections: shared; welcome;
// settings; pause; character selection.
#include <string>

#include "game/meta/AudioManager.h"
#include "game/meta/CharacterSelectionListener.h"
#include "game/meta/GameConstants.h"
#include "game/meta/HeaderBarListener.h"
#include "game/meta/PauseMenuListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SceneLoader.h"
#include "game/meta/SettingsListener.h"
#include "game/meta/WelcomeMenuListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Platform;
using MenuType = Plugin_MenuManager::MenuType;

// ---- shared ----

namespace {

// Does nothing without a menu manager, so the button handlers need no check of their own. A
// successful call replaces the menu now open.
void OpenMenu(MenuType menu) {
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get()) menus->LoadMenu(menu);
}

void CloseMenu() {
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get()) menus->DestroyMenusOnSceneChange();
}

// LoadScene takes no argument: the target goes through the loader's scene field, which must be set
// first. The menu manager also reads that field when it is enabled.
void LoadScene(SceneLoader::SceneToLoad scene) {
    if (SceneLoader* loader = SceneLoader::instance.get()) {
        loader->scene = scene;
        loader->LoadScene();
    }
}

void RefreshHeader() {
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
}

}  // namespace

// ---- welcome ----

void WelcomeMenuListener::StartGame() {
    OpenMenu(MenuType::CharacterSelection);
}
void WelcomeMenuListener::SpinWheel() {
    OpenMenu(MenuType::SpinWheel);
}
void WelcomeMenuListener::DailyReward() {
    OpenMenu(MenuType::DailyReward);
}
void WelcomeMenuListener::Settings() {
    OpenMenu(MenuType::Settings);
}
void WelcomeMenuListener::Exit() {
    OpenMenu(MenuType::Exit);
}

void WelcomeMenuListener::MoreGames() {}

void WelcomeMenuListener::GetTestCoins() {
    // Sets the balance and does not add to it, so 12000 coins would become 10000.
    GameConstants::SetCoins(10000);
    RefreshHeader();
}

// ---- settings ----

void SettingsListener::OnEnable() {
    // Any stored value other than 1 counts as off.
    if (GameObject* icon = musicIcon.get()) icon->SetActive(GameConstants::GetMusicStatus() == 1);
}

void SettingsListener::ToggleMusic() {
    GameObject* icon = musicIcon.get();
    // The icon's visibility, and not the stored setting, decides the direction of the toggle.
    // OnEnable has matched the two beforehand. Without an icon the else branch runs and stores 1.
    if (icon && icon->activeInHierarchy()) {
        icon->SetActive(false);
        GameConstants::SetMusicStatus(0);
    } else {
        if (icon) icon->SetActive(true);
        GameConstants::SetMusicStatus(1);
    }
}

void SettingsListener::Back() {
    OpenMenu(MenuType::Welcome);
}

// ---- pause ----

void PauseMenuListener::Resume() {
    CloseMenu();
}

void PauseMenuListener::Restart() {
    LoadScene(SceneLoader::SceneToLoad::Gameplay);
    CloseMenu();
}

void PauseMenuListener::Home() {
    LoadScene(SceneLoader::SceneToLoad::MainMenu);
    // Must come before Welcome is opened: CloseMenu destroys whatever menu the manager holds, so
    // in the other order it would take Welcome away again.
    CloseMenu();
    OpenMenu(MenuType::Welcome);
}

// ---- character selection ----

bool CharacterSelectionListener::IsLocked(int character) {
    // An absent key reads as 1, so a character that was never bought is locked.
    return PlayerPrefs::GetInt(GameConstants::PlayerKey(character), 1) == 1;
}

void CharacterSelectionListener::Start() {
    // Characters 0 and 1 are free. Their keys are written before the check below, or a fresh store
    // would show both as locked.
    PlayerPrefs::SetInt(GameConstants::PlayerKey(0), 0);
    PlayerPrefs::SetInt(GameConstants::PlayerKey(1), 0);
    CheckCharacterStatus();
}

void CharacterSelectionListener::CheckCharacterStatus() {
    for (std::size_t i = 0; i < characterBtns.size(); ++i) {
        GameObject* button = characterBtns[i].get();
        // The lock mark is the button's third child, so a button with fewer than three children is
        // skipped. The button's position in the list is the character's number in its key.
        if (!button || button->transform().childCount() < 3) continue;
        button->transform().GetChild(2)->gameObject().SetActive(IsLocked(static_cast<int>(i)));
    }
}

void CharacterSelectionListener::SelectChar(int index) {
    if (IsLocked(index)) {
        // A purchase does not start the game; the player has to tap the character again once it is
        // owned.
        BuyCharacter(index);
        return;
    }
    // Stored before the scene load is requested, so the play scene finds the choice in place.
    GameConstants::selectedCharacter = index;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayClickSound();
    LoadScene(SceneLoader::SceneToLoad::Gameplay);
    CloseMenu();
}

void CharacterSelectionListener::BuyCharacter(int id) {
    // A character already owned is not sold again (that would take the price twice).
    if (GameConstants::GetCoins() >= kCharacterPrice && IsLocked(id)) {
        // Ownership is written before the price is taken. Each write is committed at once, so a
        // game closed between the two leaves the player with the character and not with a charge
        // for nothing.
        PlayerPrefs::SetInt(GameConstants::PlayerKey(id), 0);
        // ShowAlert takes no text, so the message has to be in place before the panel is created.
        GameConstants::alertMsg = kPurchasedMessage;
        if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get()) menus->ShowAlert();
        GameConstants::SetCoins(GameConstants::GetCoins() - kCharacterPrice);
        // The header does not watch the store and would go on showing the old balance.
        RefreshHeader();
    }
    // Runs after a refused purchase too; the locks then simply stay as they were.
    CheckCharacterStatus();
}

void CharacterSelectionListener::Back() {
    OpenMenu(MenuType::Welcome);
}

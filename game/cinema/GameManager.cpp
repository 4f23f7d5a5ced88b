/*
 * Sets up the play scene and carries out sales at the snack counters. Awake switches on the player
 * character; Start then either puts the saved name on the signs or opens the name menu and stops
 * scaled time. That menu later calls SetName, which ends in the same SetCinemaName as the saved
 * path. RemovePopcorn and RemoveDrink pick a stock, an item kind and a thrower, and leave the sale
 * itself to Serve.
 */
#include "game/cinema/GameManager.h"

#include "game/cinema/CashThrowerAnimation.h"
#include "game/meta/GameConstants.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SingleInstance.h"
#include "layer/items/Item.h"
#include "layer/storage/Inventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/TextMesh.h"

using namespace Platform;

void GameManager::Awake() {
    RegisterSingleInstance(instance, this);
    Ref<GameObject> chosen;
    switch (GameConstants::selectedCharacter) {
        case 0:
            chosen = girl;
            break;
        case 1:
            chosen = boy;
            break;
        case 2:
            chosen = arabicGirl;
            break;
        case 3:
            chosen = arabi;
            break;
        default:
            // An index outside 0 to 3 leaves currPlayer untouched, so callers of GetPlayer must be
            // ready for null.
            return;
    }
    if (GameObject* character = chosen.get()) {
        character->SetActive(true);
        currPlayer = character;
    }
}

void GameManager::Start() {
    if (auto* music = GetComponent<AudioSource>()) music->SetEnabled(GameConstants::GetMusicStatus() != 0);
    if (PlayerPrefs::GetInt(GameConstants::kNameSetKey, 0) != 0) {
        SetCinemaName(PlayerPrefs::GetString(GameConstants::kNameOfCinemaKey, "Cinema"));
        return;
    }
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get()) {
        menus->LoadMenu(Plugin_MenuManager::MenuType::Name);
    } else {
        Debug::LogError("The name screen needs the menu manager; start the game from the Plugin scene.",
                        this);
    }
    Time::SetTimeScale(0.0f);
}

bool GameManager::Serve(Inventory* stock, ItemDefinition* kind, CashThrowerAnimation* thrower) {
    if (!stock) return false;
    Corvane::TillrunEngine::Items::Item* item = nullptr;
    // The sale goes on only if TryRemove reports success and also hands over an item; cash is
    // thrown after this check, so an empty stock pays nothing.
    if (!stock->TryRemove(kind, item) || !item) return false;
    // A missing thrower skips the cash but the sale still counts as true.
    if (thrower) thrower->ThrowCash();
    Object::Destroy(&item->gameObject());
    return true;
}

bool GameManager::RemovePopcorn(int n) {
    if (n == 1)
        return Serve(caramelPopcornInventory.get(), caramelPopcornDef.get(), cashThrowerPopcorn.get());
    if (n == 0) return Serve(popcornInventory.get(), popcornDef.get(), cashThrowerPopcorn.get());
    return false;
}

bool GameManager::RemoveDrink(int n) {
    if (n == 0) return Serve(redDrinkInventory.get(), redDrinkDef.get(), cashThrowerDrinks.get());
    if (n == 1) return Serve(blueDrinkInventory.get(), blueDrinkDef.get(), cashThrowerDrinks.get());
    return false;
}

void GameManager::SetName() {
    // The text must already be in GameConstants::nameOfTheatre when this runs; the flag set here
    // makes the next Start take the saved-name branch.
    PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
    PlayerPrefs::SetString(GameConstants::kNameOfCinemaKey, GameConstants::nameOfTheatre);
    SetCinemaName(GameConstants::nameOfTheatre);
}

void GameManager::SetCinemaName(const std::string& name) {
    if (TextMesh* sign = nameTxt1.get()) sign->SetText(name);
    if (TextMesh* sign = nameTxt2.get()) sign->SetText(name);
}

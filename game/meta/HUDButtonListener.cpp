/*
 * Opens the pause menu from the bar and shows a picture for a short time, with a coroutine to take
 * it away.
 */
#include "game/meta/HUDButtonListener.h"

#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SingleInstance.h"
#include "platform/core/GameObject.h"

using namespace Platform;

void HUDButtonListener::Awake() {
    RegisterSingleInstance(instance, this);
}

void HUDButtonListener::Pause() {
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get())
        menus->LoadMenu(Plugin_MenuManager::MenuType::Pause);
}

void HUDButtonListener::ShowSlap() {
    if (GameObject* image = slapImage.get()) image->SetActive(true);
    StartCoroutine(HideSlapLater());
}

Routine HUDButtonListener::HideSlapLater() {
    co_await WaitForSeconds{slapSeconds};
    // The reference is resolved again after the wait, because the picture may have been destroyed
    // in the meantime.
    if (GameObject* image = slapImage.get()) image->SetActive(false);
}

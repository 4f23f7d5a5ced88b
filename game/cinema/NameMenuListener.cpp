/*
 * Ends the name entry. The text goes into GameConstants before SetName is called, because SetName
 * reads it from there; without a field, the value already held is saved.
 */
#include "game/cinema/NameMenuListener.h"

#include "game/cinema/GameManager.h"
#include "game/meta/GameConstants.h"
#include "game/meta/Plugin_MenuManager.h"
#include "platform/core/Time.h"
#include "platform/ui/InputField.h"

void NameMenuListener::Save() {
    Platform::Time::SetTimeScale(1.0f);
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get()) menus->DestroyMenusOnSceneChange();
    if (Platform::InputField* entry = field.get()) GameConstants::nameOfTheatre = entry->text();
    if (GameManager* game = GameManager::instance.get()) game->SetName();
}

/*
 * Writes the stored coin balance into a text when asked; nothing here polls the store.
 */
#include "game/meta/HeaderBarListener.h"

#include <string>

#include "game/meta/GameConstants.h"
#include "game/meta/SingleInstance.h"
#include "platform/ui/Text.h"

void HeaderBarListener::Awake() {
    RegisterSingleInstance(instance, this);
}

void HeaderBarListener::OnEnable() {
    // The balance may have changed while the header was inactive, so it is read afresh.
    UpdateCoins();
}

void HeaderBarListener::UpdateCoins() {
    if (Platform::Text* text = coinText.get()) text->SetText(std::to_string(GameConstants::GetCoins()));
}

void HeaderBarListener::EnableHeader() {
    gameObject().SetActive(true);
}

void HeaderBarListener::DisableHeader() {
    gameObject().SetActive(false);
}

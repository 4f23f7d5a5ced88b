/*
 * Serves several callers with one shared panel, each opening overwriting the texts and the buy
 * action left by the one before.
 */
#include "game/cinema/UnlockItemListener.h"

#include "game/meta/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace Platform;

void UnlockItemListener::Awake() {
    RegisterSingleInstance(instance, this);
}

void UnlockItemListener::EnableMenu(const std::string& nameOfItem, const std::string& desc,
                                    std::function<void()> actionOnBuy) {
    Button* buy = buyBtn.get();
    // Without this the listeners would pile up, and one click would run the purchases of earlier
    // callers too.
    if (buy) buy->onClick.RemoveAllListeners();
    if (Text* title = nameText.get()) title->SetText(nameOfItem);
    if (Text* text = descriptionText.get()) text->SetText(desc);
    if (GameObject* panel = unlockPanel.get()) panel->SetActive(true);
    if (buy) buy->onClick.AddListener(std::move(actionOnBuy));
}

void UnlockItemListener::DisableMenu() {
    if (GameObject* panel = unlockPanel.get()) panel->SetActive(false);
}

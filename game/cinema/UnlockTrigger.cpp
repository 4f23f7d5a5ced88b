/*
 * Sells one feature for coins, with a stored preference as the record of the sale. Entering the
 * volume opens the shared panel, whose buy button leads back to OnBuyTry. A purchase writes the
 * preference and runs CheckUnlock again, so start-up and purchase reach the visible state by the
 * same path.
 */
#include "game/cinema/UnlockTrigger.h"

#include "game/cinema/CinemaTags.h"
#include "game/cinema/UnlockItemListener.h"
#include "game/meta/GameConstants.h"
#include "game/meta/HeaderBarListener.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Platform;

void UnlockTrigger::Start() {
    CheckUnlock();
}

void UnlockTrigger::CheckUnlock() {
    const bool unlocked = PlayerPrefs::GetInt(nameOfItem, 0) != 0;
    if (auto* volume = GetComponent<Collider>()) volume->SetEnabled(!unlocked);
    gameObject().SetActive(!unlocked);
    if (GameObject* feature = toUnlock.get()) feature->SetActive(unlocked);
}

void UnlockTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(CinemaTags::kPlayer)) return;
    UnlockItemListener* panel = UnlockItemListener::instance.get();
    if (!panel) return;
    // The panel outlives nothing of ours: the action holds this station by handle.
    Ref<UnlockTrigger> self = this;
    panel->EnableMenu(nameToDisplay, descToDisplay, [self] {
        // The click can come long after the panel opened; if the station is gone by then, it does
        // nothing.
        if (UnlockTrigger* station = self.get()) station->OnBuyTry();
    });
}

void UnlockTrigger::OnBuyTry() {
    // The balance is read at the click, not when the panel opened. At a price of 50, 49 coins stop
    // here and 50 go on.
    if (GameConstants::GetCoins() < priceOfItem) return;
    UnlockItem();
    if (UnlockItemListener* panel = UnlockItemListener::instance.get()) panel->DisableMenu();
}

void UnlockTrigger::UnlockItem() {
    Debug::Log("Unlocking " + nameOfItem, this);
    // Must come before CheckUnlock, which reads this key back to decide what to show.
    PlayerPrefs::SetInt(nameOfItem, 1);
    CheckUnlock();
    GameConstants::SetCoins(GameConstants::GetCoins() - priceOfItem);
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
}

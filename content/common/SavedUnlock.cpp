/*
 * Awake attaches the saving listener before Start may replay the unlock event, and OnDestroy
 * detaches it because the listener captures this object.
 */
#include "content/common/SavedUnlock.h"

#include "layer/data/UniqueIntListVariable.h"
#include "layer/interactables/Unlocker.h"
#include "platform/core/GameObject.h"

namespace Content {

void SavedUnlock::Awake() {
    auto* zone = unlocker.get();
    if (!zone) return;
    zone->_onUnlocked.AddListener(this, [this] {  // S1
        // The replay in Start arrives here too; the Contains test stops it from listing the id
        // twice.
        if (unlocked && !unlocked->Contains(zoneId)) unlocked->AddElement(zoneId);
    });
}

void SavedUnlock::Start() {
    auto* zone = unlocker.get();
    if (!zone || !unlocked || !unlocked->Contains(zoneId)) return;
    zone->_onUnlocked.Invoke();  // S2
    zone->gameObject().SetActive(false);
}

void SavedUnlock::OnDestroy() {
    if (auto* zone = unlocker.get()) zone->_onUnlocked.RemoveListeners(this);
}

}  // namespace Content

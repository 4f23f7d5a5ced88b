#pragma once
// UnlockTrigger: a station that sells a feature of the cinema for coins (the preference store's
// "Coins", never the layer's saved currencies). Its object carries the trigger volume.
//
// Rules:
//  U1. CheckUnlock, when it first runs and after every purchase, reads the preference nameOfItem
//      (default 0). Locked (0): the collider enabled, the station's object active, toUnlock inactive.
//      Unlocked (non-zero): the collider disabled, the station's object inactive, toUnlock active. A
//      station bought in an earlier run is hidden from the first frame.
//  U2. A body tagged "Player" entering the volume opens the offer panel with nameToDisplay,
//      descToDisplay and this station's OnBuyTry as the buy action (UnlockItemListener::EnableMenu),
//      replacing the buy action of any station that opened it before.
//  U3. OnBuyTry: with fewer coins than priceOfItem nothing happens and the panel stays open; otherwise
//      UnlockItem, then the panel closes.
//  U4. UnlockItem: logs "Unlocking " + nameOfItem, stores 1 under nameOfItem, applies U1, takes
//      priceOfItem from the balance and refreshes the coin header. Exactly the price leaves 0.
// Customers read the keys "CaramelPopcorn" and "RedJuice" to offer the second snack kinds.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class UnlockTrigger final : public Platform::MonoBehaviour {
  public:
    // Authored.
    std::string nameOfItem;                        // the preference key of the feature
    Platform::Ref<Platform::GameObject> toUnlock;  // shown once unlocked
    std::string nameToDisplay;                     // the offer panel's title
    std::string descToDisplay;                     // the offer panel's description
    int priceOfItem = 0;                           // coins

    void Start() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    void UnlockItem();  // U4
    void OnBuyTry();    // U3, the buy button's action

  private:
    void CheckUnlock();  // U1
};

#pragma once
// UnlockItemListener: the offer panel of the unlock stations. Single instance (SingleInstance.h).
//  - EnableMenu removes the buy button's run-time listeners (the ones wired in the editor stay), shows
//    the title and description, activates the panel and adds actionOnBuy as the click listener: the
//    station that opened the panel last is the one whose purchase runs.
//  - DisableMenu deactivates the panel; the panel's close button is wired to it by content.
#include <functional>
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

class UnlockItemListener final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<UnlockItemListener> instance;

    // Authored.
    Platform::Ref<Platform::GameObject> unlockPanel;
    Platform::Ref<Platform::Text> nameText;
    Platform::Ref<Platform::Text> descriptionText;
    Platform::Ref<Platform::Button> buyBtn;

    void Awake() override;

    void EnableMenu(const std::string& nameOfItem, const std::string& desc,
                    std::function<void()> actionOnBuy);
    void DisableMenu();
};

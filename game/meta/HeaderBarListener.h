#pragma once
// HeaderBarListener: the coin header, the one place that shows the preference store's coin balance.
// Single instance (SingleInstance.h). When it becomes active, and on UpdateCoins, coinText shows
// GameConstants::GetCoins() in decimal with no separators. Whoever changes "Coins" calls UpdateCoins.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Text;
}

class HeaderBarListener final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<HeaderBarListener> instance;

    Platform::Ref<Platform::Text> coinText;  // authored

    void Awake() override;
    void OnEnable() override;

    void UpdateCoins();
    // Show / hide the header's own object.
    void EnableHeader();
    void DisableHeader();
};

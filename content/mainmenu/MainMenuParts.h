#pragma once
// The interface parts of the MainMenu scene (the Welcome menu itself comes from the menu layer, over
// them):
//  - the coin header at the top (HeaderBarListener), over the menus so every coin change shows, with
//    the coin flight that the daily reward and the prize wheel pop into it (the registered
//    RoyalCollectingController); it steps out of sight while the loading screen is up;
//  - a reward box on the left behind a one-shot advert cover: watching the advert uncovers it, and a
//    tap opens it, pops its coins and gems into its own two counters and closes it again (the box
//    shows a reward; it credits nothing);
//  - an empty slot on the right for the cross-promotion panel (kCrossPromoSlotName);
//  - the menu music (MenuMusic).
// Each builder returns what it made.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace Platform

class HeaderBarListener;
class RoyalBoxManager;
class RoyalCollectingController;
class WatchAdBtn;

namespace Content::MainMenu {

inline constexpr const char* kCrossPromoSlotName = "Cross Promotion Slot";
inline constexpr const char* kRewardBoxName = "Reward Box";
inline constexpr const char* kGiftCoverName = "Gift Advert Cover";
// Icons a reward box pops.
inline constexpr int kBoxCoins = 8;
inline constexpr int kBoxGems = 3;

// Shows the reward box's lid up while its animator is in "Open".
class GiftBoxLook final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::RectTransform> lid;
    float openLift = 70.0f;  // canvas units the lid rises when open

    void LateUpdate() override;

  private:
    bool _open = false;
};

// Turns its canvas off while the scene loader's loading screen is up (the header sorts above it).
class HiddenWhileLoading final : public Platform::MonoBehaviour {
  public:
    void LateUpdate() override;
};

struct CoinHeader {
    HeaderBarListener* header = nullptr;
    Platform::Text* coinText = nullptr;
    RoyalCollectingController* flight = nullptr;  // into the header's coin
};
CoinHeader BuildCoinHeader();

struct RewardCorner {
    RoyalBoxManager* box = nullptr;
    WatchAdBtn* cover = nullptr;
    Platform::RectTransform* crossPromoSlot = nullptr;
};
// The box's controllers are made here, before the coin header's, so the header's flight is the
// registered one (the one made last).
RewardCorner BuildRewardCorner();

}  // namespace Content::MainMenu

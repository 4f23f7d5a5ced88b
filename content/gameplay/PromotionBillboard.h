#pragma once
// The promotion billboard of the Gameplay scene: a poster board on the hall's back wall, west of the
// screen, that shows the promotion picture of remote configuration (LoadPromotionOnline, link 1).
//
// Rules:
//  P1. The board opens on a picture of its own, drawn by code (HousePromotionPicture), so it never
//      shows nothing.
//  P2. PromotionLink waits for the configuration handler's first completed fetch. With no handler (the
//      scene started on its own) or an empty link (no server, shipped defaults) the board keeps its own
//      picture and logs nothing above debug itself.
//  P3. With a link: the picture saved by an earlier download (DownloadedImage.png) goes up at once, and
//      the loader (an inactive child) is switched on; it downloads, saves and applies the picture by its
//      own rules, and a failure leaves what the board showed.
#include <memory>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class GameObject;
class Material;
class Texture2D;
}  // namespace Platform

class LoadPromotionOnline;

namespace Content::Gameplay {

inline constexpr const char* kBillboardName = "Promotion Billboard";
inline constexpr const char* kBillboardPictureName = "Promotion Billboard Picture";
inline constexpr const char* kPromotionLoaderName = "Promotion Loader";
// The poster's middle, on the hall's back wall west of the screen.
inline constexpr Platform::Vector3 kBillboard{-5.4f, 2.3f, 17.15f};

// P2, P3: switches the loader on once a link is known.
class PromotionLink final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<LoadPromotionOnline> loader;  // on an inactive child

    void Start() override;

  private:
    Platform::Routine WaitForLink();
};

// P1: the board's own picture, portrait, 216 x 384 pixels.
[[nodiscard]] std::shared_ptr<Platform::Texture2D> HousePromotionPicture();

struct PromotionBillboard {
    Platform::GameObject* board = nullptr;
    std::shared_ptr<Platform::Material> material;  // the poster's; the loader's target
    LoadPromotionOnline* loader = nullptr;
    PromotionLink* link = nullptr;
};
PromotionBillboard BuildPromotionBillboard();

}  // namespace Content::Gameplay

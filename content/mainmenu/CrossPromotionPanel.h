#pragma once
// The MainMenu's cross-promotion panel, in the reward corner's slot on the right (kCrossPromoSlotName):
// a LoadCrosspromo over the fetched catalogue with its two surfaces (the picture and the video, each a
// button that opens the game's store page, http(s) only), the game's name and description.
//
// Rules:
//  X1. The panel rotates the catalogue's games by LoadCrosspromo's rules (at once, then every 10 s).
//  X2. It shows only once it has something to show: a game's name and, for a picture promotion, its
//      downloaded picture (PanelShowsWhenFilled). With an empty catalogue (no server, or a run that used
//      the cache) it stays out of sight and takes no press.
//  X3. A picture fills its frame whatever its shape: it is cropped about its middle (CoverFrame).
#include <memory>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class CanvasGroup;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
}  // namespace Platform

class LoadCrosspromo;

namespace Content::MainMenu {

inline constexpr const char* kCrossPromoPanelName = "Cross Promotion Panel";
inline constexpr const char* kCrossPromoPictureName = "Cross Promotion Picture";
inline constexpr const char* kCrossPromoVideoName = "Cross Promotion Video";
inline constexpr const char* kCrossPromoGameName = "Cross Promotion Game Name";
inline constexpr const char* kCrossPromoDescriptionName = "Cross Promotion Description";

// X2: shows its canvas group once the loader has filled the panel.
class PanelShowsWhenFilled final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<LoadCrosspromo> loader;
    Platform::Ref<Platform::CanvasGroup> group;

    void LateUpdate() override;
    [[nodiscard]] bool Filled() const;
};

// X3: sets its raw image's uvRect so the texture covers the element, cropped about its middle.
class CoverFrame final : public Platform::MonoBehaviour {
  public:
    void LateUpdate() override;

  private:
    std::weak_ptr<Platform::Texture2D> _fitted;  // the texture the crop was worked out for
    int _width = 0, _height = 0;                 // its size then, pixels
};

struct CrossPromotionPanel {
    LoadCrosspromo* loader = nullptr;
    Platform::RawImage* picture = nullptr;
    Platform::RawImage* video = nullptr;
    Platform::Text* name = nullptr;
    Platform::Text* description = nullptr;
    Platform::CanvasGroup* group = nullptr;
};
// Fills `slot` (300 x 440 canvas units).
CrossPromotionPanel BuildCrossPromotionPanel(Platform::RectTransform& slot);

}  // namespace Content::MainMenu

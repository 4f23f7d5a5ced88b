// The MainMenu's cross-promotion panel. Sections: the panel; showing once filled; the picture's crop.
#include "content/mainmenu/CrossPromotionPanel.h"

#include "content/art/Palette.h"
#include "content/menus/MenuKit.h"
#include "game/ads/LoadCrosspromo.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture2D.h"

namespace Content::MainMenu {

using namespace Platform;
namespace Palette = Art::Palette;

// ---- the panel ----

namespace {

constexpr Vector2 kFrame{240, 250};  // the picture's frame, canvas units
constexpr Vector2 kFrameAt{0, 40};

// Both surfaces take the same frame and place, so they lie exactly on top of each other; with both
// active, the one made later would cover the first.
RawImage* Surface(RectTransform& parent, const std::string& name, Color color) {
    RectTransform* rt = Menus::Place(parent, name, kFrame, kFrameAt);
    auto* image = rt->gameObject().AddComponent<RawImage>();
    image->SetColor(color);
    rt->gameObject().AddComponent<Button>();  // LoadCrosspromo listens to it
    return image;
}

}  // namespace

CrossPromotionPanel BuildCrossPromotionPanel(RectTransform& slot) {
    CrossPromotionPanel p;
    RectTransform* root = Menus::Place(slot, kCrossPromoPanelName, {300, 440}, {0, -30});
    p.group = root->gameObject().AddComponent<CanvasGroup>();
    p.group->SetAlpha(0.0f);  // X2: out of sight until filled
    // Zero alpha only makes the panel invisible; these two flags keep its buttons from taking
    // presses meanwhile.
    p.group->interactable = false;
    p.group->blocksRaycasts = false;
    (void)Menus::AddImage(*root, "Background", {300, 440}, {0, 0}, Palette::kPanel);
    Text* title = Menus::AddLabel(*root, "Title", "More games", {280, 44}, {0, 192}, 30);
    title->SetColor(Palette::kGold);

    p.picture = Surface(*root, kCrossPromoPictureName, Color::white());
    p.picture->gameObject().AddComponent<CoverFrame>();
    p.video = Surface(*root, kCrossPromoVideoName, Color::FromBytes(10, 10, 14));
    auto* player = p.video->gameObject().AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->isLooping = true;
    // With the video surface off at the start, the picture beneath it is the one in view.
    p.video->gameObject().SetActive(false);

    p.name = Menus::AddLabel(*root, kCrossPromoGameName, "", {280, 50}, {0, -112}, 32);
    p.name->fontStyle = FontStyle::Bold;
    p.description = Menus::AddLabel(*root, kCrossPromoDescriptionName, "", {280, 80}, {0, -172}, 21);

    GameObject* loaderGo = GameObject::Create("Cross Promotion Loader");
    loaderGo->transform().SetParent(&root->transform(), false);
    p.loader = loaderGo->AddComponent<LoadCrosspromo>();
    p.loader->game_image_container = p.picture;
    p.loader->game_video_container = p.video;
    p.loader->game_name_text = p.name;
    p.loader->description_text = p.description;
    p.loader->video = player;
    p.loader->link_prefix = LoadCrosspromo::kDefaultStorePrefix;

    // This sits on the root, which is hidden through its canvas group and not by deactivation: on
    // an inactive object LateUpdate would stop running and the panel could never come into view.
    auto* shows = root->gameObject().AddComponent<PanelShowsWhenFilled>();
    shows->loader = p.loader;
    shows->group = p.group;
    return p;
}

// ---- showing once filled ----

bool PanelShowsWhenFilled::Filled() const {
    const LoadCrosspromo* l = loader.get();
    if (!l) return false;
    // The label is built empty, so a non-empty name is the sign that a game has been filled in.
    const Text* name = l->game_name_text.get();
    if (!name || name->text().empty()) return false;
    if (l->is_video) return true;
    const RawImage* picture = l->game_image_container.get();
    return picture && picture->texture();
}

void PanelShowsWhenFilled::LateUpdate() {
    CanvasGroup* g = group.get();
    if (!g) return;
    const bool on = Filled();
    // Alpha and blocksRaycasts are both compared, so a frame without a change writes nothing. The
    // test works both ways: if the name is emptied or the picture goes away, the panel hides
    // again.
    if ((g->alpha() > 0.0f) == on && g->blocksRaycasts == on) return;
    g->SetAlpha(on ? 1.0f : 0.0f);
    g->interactable = on;
    g->blocksRaycasts = on;
}

// ---- the picture's crop ----

void CoverFrame::LateUpdate() {
    auto* image = GetComponent<RawImage>();
    // The nullptr branch makes the whole expression a temporary shared_ptr; binding it to a const
    // reference keeps it alive until the method ends.
    const std::shared_ptr<Texture2D>& texture = image ? image->texture() : nullptr;
    if (!texture) return;
    // The size is compared as well as the object, so the same texture refilled at another size is
    // fitted again. The weak pointer does not keep a replaced picture in memory.
    if (_fitted.lock() == texture && texture->width() == _width && texture->height() == _height) return;
    _fitted = texture;
    _width = texture->width();
    _height = texture->height();
    const Rect frame = image->rectTransform().rect();
    if (frame.width <= 0 || frame.height <= 0) return;
    const float frameAspect = frame.width / frame.height;
    const float textureAspect = static_cast<float>(_width) / static_cast<float>(_height);
    // A wider texture loses its sides. With the 240 by 250 frame (aspect 0.96) and a 1920 by 1080
    // picture (1.778), w is 0.54 and the crop starts at 0.23, so the middle 54 percent of the
    // width shows.
    if (textureAspect > frameAspect) {
        const float w = frameAspect / textureAspect;
        image->uvRect = {(1.0f - w) / 2, 0, w, 1};
    } else {
        // A taller texture loses top and bottom: 500 by 1000 has aspect 0.5, so h is about 0.52
        // and starts at about 0.24. With equal aspects h is 1 and nothing is cut.
        const float h = textureAspect / frameAspect;
        image->uvRect = {0, (1.0f - h) / 2, 1, h};
    }
}

}  // namespace Content::MainMenu

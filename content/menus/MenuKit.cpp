/*
 * Builds the pieces that the menus are put together from: a whole screen with its own canvas, and
 * labels, buttons, images and icons at given positions. A builder usually starts with MakeScreen,
 * adds its parts to the panel in the returned Screen and ends with SetBackButton, which ties the
 * screen to the back key. Each helper creates its object under the given parent and returns a
 * plain pointer to it, so the object lives and dies with that tree.
 */
#include "content/menus/MenuKit.h"

#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/menus/MenuTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Menus {

using namespace Platform;
namespace Palette = Art::Palette;

Canvas* MakeOverlayCanvas(GameObject& on, int sortingOrder) {
    auto* canvas = on.AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    canvas->overrideSorting = true;  // a root of its own even under another canvas
    auto* scaler = on.AddComponent<CanvasScaler>();
    // Positions and sizes in the menus are in reference units. Expand lets the canvas grow past
    // the reference on a screen of another shape, so the reference area fits in whole.
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    return canvas;
}

Screen MakeScreen(const std::string& name, const std::string& title, Vector2 panelSize, SlideFrom from) {
    Screen s;
    RectTransform* root = RectTransform::Create(name);
    root->Stretch();  // under the menu manager's canvas, the whole screen
    s.root = &root->gameObject();
    // The canvas goes on the root object itself, so s.root and s.canvas are the same object seen
    // in two ways.
    Canvas* canvas = MakeOverlayCanvas(*s.root, kMenuSortingOrder);
    s.canvas = &canvas->rectTransform();
    // Made before the panel, so it lies behind it.
    RectTransform* dim = RectTransform::Create("Backdrop", &root->transform());
    dim->Stretch();
    dim->gameObject().AddComponent<Image>()->SetColor(Color(0.03f, 0.03f, 0.07f, 0.55f));
    Image* panel = Art::Skin::MakePanel(*s.canvas, kPanelName, panelSize);
    panel->SetColor(kOpaquePanel);
    s.panel = &panel->rectTransform();
    // Leaves 40 on each side and sits 90 below the top edge: a panel of 900 by 1100 gets a title
    // 820 wide at y 460.
    s.title = AddLabel(*s.panel, "Title", title, {panelSize.x - 80.0f, 110.0f},
                       {0, panelSize.y * 0.5f - 90.0f}, 64);
    s.title->SetColor(Palette::kGold);
    s.title->fontStyle = FontStyle::Bold;
    // Only the panel slides. The backdrop covers the screen from the start.
    s.slide = SlideIn(*s.panel, from);
    return s;
}

// Makes a bare rectangle with nothing to draw. The callers add their own image or button to it.
RectTransform* Place(RectTransform& parent, const std::string& name, Vector2 size, Vector2 position) {
    RectTransform* rt = RectTransform::Create(name, &parent.transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Button* AddButton(RectTransform& parent, const std::string& name, const std::string& label, Vector2 size,
                  Vector2 position, std::function<void()> onClick) {
    Button* button = Art::Skin::MakeButton(parent, name, label, size);
    button->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    // An empty function is allowed and adds no listener, for callers that attach their handler
    // later.
    if (onClick) button->onClick.AddPersistentListener(std::move(onClick));
    return button;
}

// Uses the skin's button sprite but adds no label, so the caller decides on all the children.
Button* AddPlainButton(RectTransform& parent, const std::string& name, Vector2 size, Vector2 position,
                       Color color, std::function<void()> onClick) {
    RectTransform* rt = Place(parent, name, size, position);
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite(Art::Skin::ButtonSprite());
    image->type = ImageType::Sliced;
    image->SetColor(color);
    auto* button = rt->gameObject().AddComponent<Button>();
    if (onClick) button->onClick.AddPersistentListener(std::move(onClick));
    return button;
}

Text* AddLabel(RectTransform& parent, const std::string& name, const std::string& text, Vector2 size,
               Vector2 position, int fontSize) {
    Text* label = Art::Skin::MakeLabel(parent, name, text, size, fontSize);
    label->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    return label;
}

Image* AddImage(RectTransform& parent, const std::string& name, Vector2 size, Vector2 position, Color color) {
    auto* image = Place(parent, name, size, position)->gameObject().AddComponent<Image>();
    image->SetSprite(Art::Skin::PanelSprite());
    image->type = ImageType::Sliced;
    image->SetColor(color);
    // Decoration only: a press on it goes to the button it lies on.
    image->raycastTarget = false;
    return image;
}

Image* AddIcon(RectTransform& parent, IconShape shape, Vector2 size, Vector2 position, Color color) {
    Image* icon = Art::Skin::MakeIcon(parent, shape, size, color);
    icon->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    return icon;
}

const SpritePtr& DiscSprite() {
    // Made at the first call and shared by every later one. It is white so that each image can
    // give it its own colour.
    static const SpritePtr sprite = SpriteShapes::Circle(128, Color::white(), "Disc");
    return sprite;
}

void SetBackButton(Screen& screen, Button* button) {
    // Goes on the root because that object carries the canvas. MenuBackKey reads the sorting order
    // from the same object, and on any other it would count as 0.
    screen.root->AddComponent<MenuBackButton>()->button = button;
}

// Colours the image on the button's own object and leaves the label alone. A button without an
// image stays as it is.
void Tint(Button* button, Color color) {
    if (auto* image = button->GetComponent<Image>()) image->SetColor(color);
}

}  // namespace Content::Menus

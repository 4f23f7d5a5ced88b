/*
 * Builds overlay screens from code. MakeOverlay gives the root canvas, and the other helpers hang
 * panels, labels, buttons and icons under the RectTransform they are given. Under such a canvas,
 * sizes and positions are in units of the 1080 x 1920 reference, which the scaler maps to the real
 * screen. Each call creates new objects, while panels and buttons share one sprite.
 */
#include "platform/services/ServiceUi.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace Platform::ServiceUi {

namespace {
// Built on first use and then shared; it is white so that the image colour set in Panel alone
// decides the tint.
const SpritePtr& PanelSprite() {
    static const SpritePtr sprite =
        SpriteShapes::RoundedPanel(64, 22.0f, 0.0f, Color::white(), "ServicePanel");
    return sprite;
}
RectTransform& Child(RectTransform& parent, const std::string& name, Vector2 size, Vector2 at) {
    RectTransform* rt = RectTransform::Create(name, &parent.transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return *rt;
}
}  // namespace

GameObject* MakeOverlay(const std::string& name, int sortingOrder, bool backdrop) {
    GameObject* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    // Without a backdrop the root gets no image here, so nothing added by this function stops a
    // press.
    if (backdrop) {
        RectTransform* dim = RectTransform::Create("Backdrop", &go->transform());
        dim->Stretch();
        auto* image = dim->gameObject().AddComponent<Image>();
        image->SetColor(Color(0.02f, 0.02f, 0.05f, 0.82f));
        image->raycastTarget = true;  // nothing under the overlay takes a press
    }
    Object::DontDestroyOnLoad(go);
    return go;
}

RectTransform& Panel(RectTransform& parent, const std::string& name, Vector2 size, Vector2 at, Color color) {
    RectTransform& rt = Child(parent, name, size, at);
    auto* image = rt.gameObject().AddComponent<Image>();
    image->SetSprite(PanelSprite());
    // Slicing keeps the rounded corners at their own size while the middle stretches, so one
    // sprite fits panels of different sizes.
    image->type = ImageType::Sliced;
    image->SetColor(color);
    return rt;
}

Text* Label(RectTransform& parent, const std::string& name, const std::string& text, Vector2 size, Vector2 at,
            int fontSize, Color color, TextAnchor alignment) {
    auto* label = Child(parent, name, size, at).gameObject().AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->SetColor(color);
    label->raycastTarget = false;
    label->supportRichText = false;  // outside text is shown as written
    return label;
}

Button* MakeButton(RectTransform& parent, const std::string& name, const std::string& label, Vector2 size,
                   Vector2 at, Color color) {
    RectTransform& rt = Panel(parent, name, size, at, color);
    auto* button = rt.gameObject().AddComponent<Button>();
    RectTransform* textRect = RectTransform::Create("Label", &rt.transform());
    textRect->Stretch(8, 8, 8, 8);
    auto* text = textRect->gameObject().AddComponent<Text>();
    text->SetText(label);
    // The text size follows the button: 42% of its height, cut to a whole number, so a height of
    // 90 gives 37.
    text->fontSize = static_cast<int>(size.y * 0.42f);
    text->alignment = TextAnchor::MiddleCenter;
    text->SetColor(Color::white());
    // Leaves the press to the button's own object, whose panel image lies under the text.
    text->raycastTarget = false;
    return button;
}

Image* Icon(RectTransform& parent, IconShape shape, Vector2 size, Vector2 at, Color color) {
    auto* image = Child(parent, SpriteShapes::IconName(shape), size, at).gameObject().AddComponent<Image>();
    image->SetSprite(SpriteShapes::Icon(shape, 128));
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

}  // namespace Platform::ServiceUi

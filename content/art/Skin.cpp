// The interface skin. Sections: sprites; GUI; elements.
#include "content/art/Skin.h"

#include <array>

#include "content/art/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Art::Skin {

using namespace Platform;

// ---- sprites ----

const SpritePtr& PanelSprite() {
    // The static is built on the first call, not at program start, so no sprite is drawn before
    // something asks for it. Two 18 px corners on a 64 px side leave 28 px between them for
    // slicing to stretch.
    static const SpritePtr sprite = SpriteShapes::RoundedPanel(64, 18.0f, 0.0f, Color::white(), "Panel");
    return sprite;
}

const SpritePtr& ButtonSprite() {
    // Two 24 px corners leave just 16 px of straight edge (64 - 48), so the corner radius must
    // stay below 32 for any middle to remain.
    static const SpritePtr sprite = SpriteShapes::RoundedPanel(64, 24.0f, 0.0f, Color::white(), "Button");
    return sprite;
}

const SpritePtr& OutlineSprite() {
    // The third argument is the band's width: 4 draws a hollow frame, where the 0 passed by the
    // two sprites above gives a filled shape.
    static const SpritePtr sprite = SpriteShapes::RoundedPanel(64, 18.0f, 4.0f, Color::white(), "Outline");
    return sprite;
}

const SpritePtr& IconSprite(IconShape shape) {
    // One slot per shape, each null until that shape is first asked for. The array never resizes,
    // so the returned references stay valid.
    static std::array<SpritePtr, 8> icons;
    auto i = static_cast<std::size_t>(shape);
    // The cast to an unsigned type turns a negative value into a huge one, so this single test
    // covers both ends. A shape numbered 8, for example, becomes 0, and the sprite is then built
    // from `i`, not `shape`, so slot 0 still holds the right icon. If IconShape grows past eight
    // values, the array must grow too.
    if (i >= icons.size()) i = 0;
    if (!icons[i]) icons[i] = SpriteShapes::Icon(static_cast<IconShape>(i), 64);
    return icons[i];
}

// ---- GUI ----

Present::GuiSkin Gui() {
    Present::GuiSkin s;
    s.box = Palette::kPanel;
    s.button = Palette::kAccent;
    s.buttonHover = Palette::kAccent * 1.12f;
    // Hover is the accent made 12% brighter (green 0.70 becomes 0.784). Alpha is set back to 1 so
    // the button stays opaque whatever the multiplication did to it.
    s.buttonHover.a = 1.0f;
    s.buttonActive = Palette::kAccentDark;
    s.buttonDisabled = Color(0.45f, 0.47f, 0.52f, 1.0f);
    s.text = Palette::kText;
    s.label = Palette::kText;
    s.fontSize = 20.0f;
    s.cornerRadius = 12.0f;
    return s;
}

// ---- elements ----

namespace {

// Anchors are left as Create makes them, so a caller may move the element afterwards, as the
// placeholder scene does with its buttons.
RectTransform& Child(RectTransform& parent, const std::string& name, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, &parent.transform());
    rt->SetSizeDelta(size);
    return *rt;
}

// Fills the parent's rect, inset by `inset` canvas units on every side.
RectTransform& Filling(RectTransform& parent, const std::string& name, float inset) {
    RectTransform* rt = RectTransform::Create(name, &parent.transform());
    // With the anchors on opposite corners, the offsets act as margins and the child follows the
    // parent's size. The maximum is negative because it is measured inwards from the top right
    // corner: an inset of 6 in a 560 x 120 button leaves 548 x 108.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({inset, inset});
    rt->SetOffsetMax({-inset, -inset});
    return *rt;
}

// The shared sprites are white, so `color` alone decides the final look and one sprite serves many
// colours.
Image* SlicedImage(RectTransform& rt, const SpritePtr& sprite, Color color) {
    auto* image = rt.gameObject().AddComponent<Image>();
    image->SetSprite(sprite);
    image->type = ImageType::Sliced;
    image->SetColor(color);
    return image;
}

}  // namespace

Image* MakePanel(RectTransform& parent, const std::string& name, Vector2 size) {
    return SlicedImage(Child(parent, name, size), PanelSprite(), Palette::kPanel);
}

Text* MakeLabel(RectTransform& parent, const std::string& name, const std::string& text, Vector2 size,
                int fontSize) {
    auto* label = Child(parent, name, size).gameObject().AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->SetColor(Palette::kText);
    // Labels ignore the pointer, so a press on one reaches whatever lies behind it.
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(RectTransform& parent, const std::string& name, const std::string& label, Vector2 size) {
    RectTransform& rt = Child(parent, name, size);
    (void)SlicedImage(rt, ButtonSprite(), Palette::kAccent);
    auto* button = rt.gameObject().AddComponent<Button>();
    auto* text = Filling(rt, "Label", 6.0f).gameObject().AddComponent<Text>();
    text->SetText(label);
    // The text scales with the button's height and the fraction is cut off: a height of 120 gives
    // 50.4, so 50.
    text->fontSize = static_cast<int>(size.y * 0.42f);
    text->alignment = TextAnchor::MiddleCenter;
    text->SetColor(Palette::kText);
    text->raycastTarget = false;
    return button;
}

InputField* MakeTextField(RectTransform& parent, const std::string& name, const std::string& placeholder,
                          Vector2 size) {
    RectTransform& rt = Child(parent, name, size);
    (void)SlicedImage(rt, PanelSprite(), Palette::kPanelLight);
    auto* field = rt.gameObject().AddComponent<InputField>();
    // Computed once for both texts, so the placeholder and the typed text have the same size and
    // inset and the text does not jump when typing starts. A height of 80 gives 33.
    const int fontSize = static_cast<int>(size.y * 0.42f);
    auto* hint = Filling(rt, "Placeholder", 14.0f).gameObject().AddComponent<Text>();
    hint->SetText(placeholder);
    hint->fontSize = fontSize;
    hint->alignment = TextAnchor::MiddleLeft;
    hint->SetColor(Color(0.55f, 0.56f, 0.60f, 1.0f));
    hint->raycastTarget = false;
    auto* text = Filling(rt, "Text", 14.0f).gameObject().AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleLeft;
    // A long entry runs on along one line instead of wrapping inside the field.
    text->horizontalOverflow = true;
    text->SetColor(Palette::kTextDark);
    text->raycastTarget = false;
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return field;
}

Image* MakeIcon(RectTransform& parent, IconShape shape, Vector2 size, Color color) {
    auto* image = Child(parent, SpriteShapes::IconName(shape), size).gameObject().AddComponent<Image>();
    image->SetSprite(IconSprite(shape));
    image->SetColor(color);
    // The icons are square, so a size of 100 x 50 draws a 50 x 50 icon instead of a squashed one.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace Art::Skin

#pragma once
// Skin: the interface's look, drawn by code. Rounded panels and buttons are nine-sliced sprites, so
// one small texture stretches to any size; icons are white shapes tinted by the image colour. The
// sprites are made once and shared. The helpers build ready-made elements under a parent
// RectTransform, sized in canvas units and anchored at the parent's centre unless moved after.
#include <string>

#include "platform/core/Vector2.h"
#include "platform/present/InterfaceDrawing.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteShapes.h"

namespace Platform {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace Platform

namespace Art::Skin {

// The shared sprites.
[[nodiscard]] const Platform::SpritePtr& PanelSprite();    // 64 px, corner radius 18
[[nodiscard]] const Platform::SpritePtr& ButtonSprite();   // 64 px, corner radius 24 (pill-like)
[[nodiscard]] const Platform::SpritePtr& OutlineSprite();  // 64 px, radius 18, 4 px band
[[nodiscard]] const Platform::SpritePtr& IconSprite(Platform::IconShape shape);  // 64 px

// The immediate-mode GUI in the palette's colours.
[[nodiscard]] Platform::Present::GuiSkin Gui();

// A dark rounded panel.
Platform::Image* MakePanel(Platform::RectTransform& parent, const std::string& name, Platform::Vector2 size);
// A label; white, centred, at the given font size in canvas units.
Platform::Text* MakeLabel(Platform::RectTransform& parent, const std::string& name, const std::string& text,
                          Platform::Vector2 size, int fontSize = 28);
// A teal rounded button with a centred label (the label is the button's child named "Label").
Platform::Button* MakeButton(Platform::RectTransform& parent, const std::string& name,
                             const std::string& label, Platform::Vector2 size);
// A light rounded text field with a placeholder ("Placeholder") and a text ("Text") child.
Platform::InputField* MakeTextField(Platform::RectTransform& parent, const std::string& name,
                                    const std::string& placeholder, Platform::Vector2 size);
// An icon image tinted with `color`.
Platform::Image* MakeIcon(Platform::RectTransform& parent, Platform::IconShape shape, Platform::Vector2 size,
                          Platform::Color color);

}  // namespace Art::Skin

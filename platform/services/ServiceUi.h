#pragma once
// The look of the service overlays (house adverts, the consent dialog, the ad inspector): a screen-space
// canvas above the game's own (sorting order 1000 and up, reference resolution 1080 x 1920, portrait),
// kept across scene loads while it is up, with a dimmed backdrop that takes every press, rounded panels,
// labels and buttons drawn by code. Used only inside platform/services.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

namespace Platform::ServiceUi {

inline constexpr int kOverlaySortingOrder = 1000;

// A new root object with an overlay canvas, moved to the persistent scene. With a backdrop the whole
// screen is dimmed and blocks the pointer.
GameObject* MakeOverlay(const std::string& name, int sortingOrder, bool backdrop);
RectTransform& Panel(RectTransform& parent, const std::string& name, Vector2 size, Vector2 at, Color color);
Text* Label(RectTransform& parent, const std::string& name, const std::string& text, Vector2 size, Vector2 at,
            int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
Button* MakeButton(RectTransform& parent, const std::string& name, const std::string& label, Vector2 size,
                   Vector2 at, Color color);
Image* Icon(RectTransform& parent, IconShape shape, Vector2 size, Vector2 at, Color color);

}  // namespace Platform::ServiceUi

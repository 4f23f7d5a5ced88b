/*
 * Maps a component kind to a lookup on the given object and colours what it finds. Nothing is
 * cached, so each call searches the object again and sees components added or removed since.
 */
#include "game/ui_widgets/ColorComponentType.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;

bool ApplyColor(GameObject& go, ColorComponentType type, Color color) {
    switch (type) {
        case ColorComponentType::Image:
            if (auto* image = go.GetComponent<Image>()) {
                image->SetColor(color);
                return true;
            }
            return false;
        case ColorComponentType::Text:
            if (auto* text = go.GetComponent<Text>()) {
                text->SetColor(color);
                return true;
            }
            return false;
        case ColorComponentType::SpriteRenderer:
            if (auto* sprite = go.GetComponent<SpriteRenderer>()) {
                sprite->SetColor(color);
                return true;
            }
            return false;
    }
    // Reached only when type holds a value outside the three enumerators, which a cast can
    // produce.
    return false;
}

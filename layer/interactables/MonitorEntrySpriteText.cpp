/*
 * Feeds one monitor line: both setters skip an unassigned widget, and _shown is stored first, so
 * ShownText answers even when no text component is there.
 */
#include "layer/interactables/MonitorEntrySpriteText.h"

namespace Corvane::TillrunEngine::Interactables {

void MonitorEntrySpriteText::Initialize(const Platform::SpritePtr& sprite, std::string startingValue) {
    if (Platform::Image* image = _image.get(); image && sprite) image->SetSprite(sprite);
    SetText(std::move(startingValue));
}

void MonitorEntrySpriteText::SetText(std::string text) {
    _shown = std::move(text);
    if (Platform::Text* t = _text.get()) t->SetText(_shown);
}

}  // namespace Corvane::TillrunEngine::Interactables

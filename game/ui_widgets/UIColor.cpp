#include "game/ui_widgets/UIColor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace Platform;

void UIColor::Start() {
    colorKeys = gradient.colorKeys;
}

void UIColor::Update() {
    const int count = static_cast<int>(colorKeys.size());
    if (count == 0) return;  // nothing to blend (and no key to wrap around)
    t += Time::deltaTime() * speed;
    if (t >= 1.0f) {
        currentKey = (currentKey + 1) % count;
        t = 0.0f;
    }
    currentKey = ((currentKey % count) + count) % count;  // an index authored out of range wraps
    const Color from = colorKeys[static_cast<std::size_t>(currentKey)].color;
    const Color to = colorKeys[static_cast<std::size_t>((currentKey + 1) % count)].color;
    ApplyColor(gameObject(), colorComponentType, Color::Lerp(from, to, t));
}

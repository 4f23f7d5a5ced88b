#pragma once
// MonitorEntrySpriteText: one line of a station monitor, an item kind's icon beside a number (how
// many the machine still needs, how many the station holds). The monitors own the wording; this
// only shows it.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Corvane::TillrunEngine::Interactables {

class MonitorEntrySpriteText : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Image> _image;
    Platform::Ref<Platform::Text> _text;

    // Shows the icon (an empty sprite leaves the image as authored) and the starting text.
    void Initialize(const Platform::SpritePtr& sprite, std::string startingValue);
    void SetText(std::string text);

    // What the entry shows now (empty before it was first set).
    [[nodiscard]] const std::string& ShownText() const { return _shown; }

  private:
    std::string _shown;
};

}  // namespace Corvane::TillrunEngine::Interactables

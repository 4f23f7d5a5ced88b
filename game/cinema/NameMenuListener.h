#pragma once
// NameMenuListener: the name-entry screen. Save (the confirm button) sets the time scale back to 1,
// closes the menu, keeps the entry's text in GameConstants::nameOfTheatre and has the game manager
// save and show it.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class InputField;
}

class NameMenuListener final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::InputField> field;  // authored

    void Save();
};

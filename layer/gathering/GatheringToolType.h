#pragma once
// GatheringToolType: a kind of tool (an axe, a pickaxe, a sickle) and the value its swing gives the
// animator's interaction parameter.
#include <string>

#include "platform/core/Asset.h"

namespace Corvane::TillrunEngine::Gathering {

class GatheringToolType : public Platform::Asset {
  public:
    // Authored.
    std::string TypeName;             // display name of the kind of tool
    int _interactionAnimationId = 0;  // the interaction parameter while swung (-1 means none)

    [[nodiscard]] int InteractionAnimationId() const { return _interactionAnimationId; }
};

}  // namespace Corvane::TillrunEngine::Gathering

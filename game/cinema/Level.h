#pragma once
// Level: one level of a LevelManager: where the player starts and its objectives in play order (at
// least one). The component holds data only.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}
class Objective;

class Level final : public Platform::Behaviour {
  public:
    Platform::Ref<Platform::Transform> playerSpawnPoint;  // authored; none: the level does not start
    std::vector<Platform::Ref<Objective>> objectives;     // authored, in play order
};

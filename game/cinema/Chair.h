#pragma once
// The hall's seats. A Chair is reserved (isOccupied) from the moment a customer is created for it until
// the end of the show frees every chair at once. ChairManager hands chairs out in list order.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

class Chair final : public Platform::MonoBehaviour {
  public:
    // Authored: where the customer sits; its forward direction is the way the seated customer faces.
    Platform::Ref<Platform::Transform> sitPoint;
    bool isOccupied = false;
};

class ChairManager final : public Platform::MonoBehaviour {
  public:
    // Authored; the order in which chairs are handed out.
    std::vector<Platform::Ref<Chair>> chairs;

    // The first chair in list order that is free, or null.
    [[nodiscard]] Chair* GetAvailableChair() const;
    void OccupyChair(Chair* chair);
    void MarkCustomerSeated(Chair* chair) { OccupyChair(chair); }
    [[nodiscard]] bool IsAnyCustomerSeated() const;
    // Every chair of the list free again.
    void LeaveChairs();
};

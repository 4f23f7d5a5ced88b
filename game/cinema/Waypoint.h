#pragma once
// Route points of the customers. A Waypoint's position is where a customer walks to; its type decides
// what the customer does on arrival (CustomerBehaviour.h). CustomerWaypoint is an empty marker.
#include <cstdint>

#include "platform/core/MonoBehaviour.h"

enum class WaypointType : std::int32_t {
    Default = 0,
    TicketCounter = 1,
    Popcorn = 2,
    Drink = 3,
    Theatre = 4
};

class Waypoint final : public Platform::MonoBehaviour {
  public:
    Waypoint() = default;
    explicit Waypoint(WaypointType type) : waypointType(type) {}

    [[nodiscard]] WaypointType Type() const { return waypointType; }

  private:
    WaypointType waypointType = WaypointType::Default;  // authored
};

class CustomerWaypoint final : public Platform::MonoBehaviour {};

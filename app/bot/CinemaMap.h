#pragma once
// CinemaMap: the way round the cinema as a player learns it: a few places on the floor where one can
// walk straight from one to the next without meeting a counter, a machine or a wall, and the shortest
// chain of them between two points. A point is joined only to the places of its own room (lobby, hall,
// backyard), so no way leads through a wall. The bin and the ticket desk's staff spot are kept clear of, so
// the character never bins its goods on the way by.
#include <vector>

#include "platform/core/Vector3.h"

namespace Bot {

class CinemaMap {
  public:
    CinemaMap();

    // The places to walk through from `from` to `to`, ending with `to` itself.
    [[nodiscard]] std::vector<Platform::Vector3> Route(Platform::Vector3 from, Platform::Vector3 to) const;

  private:
    [[nodiscard]] int Nearest(Platform::Vector3 p) const;

    std::vector<Platform::Vector3> _nodes;
    std::vector<std::vector<int>> _links;
};

}  // namespace Bot

#include "CinemaMap.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "Eyes.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayScene.h"

namespace Bot {

using namespace Platform;
namespace G = Content::Gameplay;

namespace {
enum Node {
    kCentre,         // the middle of the lobby
    kWest,           // between the desk and the popcorn stand
    kEast,           // the same on the drinks side
    kPopcornSource,  // in front of the popcorn machine's feeder
    kDrinkSource,    // in front of the dispenser's feeder
    kWestBehind,     // north of the desk, east of the popcorn stand
    kEastBehind,     // north of the drinks bar, west of it
    kPopcornPad,     // the popcorn stand's collector
    kDrinkPad,       // the drink bar's collector
    kHallDoorOut,    // south of the hall door
    kHallDoorIn,     // north of it
    kHallWest,       // the hall's front west corner
    kHallEast,
    kHallBackWest,  // behind the last row
    kHallBackEast,
    kBinSide,        // by the bin
    kSouth,          // inside the street door
    kCaramelSource,  // in front of the caramel machine's feeder
    kRedSource,      // in front of the red dispenser's feeder
    kBackyardIn,     // the lobby's side of the backyard doorway
    kBackyardOut,    // the yard's side of it
    kYard,           // the middle of the backyard, on its path
    kYardWest,       // the path's west end, by the tool stand and the cellar door
    kYardSouth,      // south of the resale counter, by its pad
    kCount
};
}  // namespace

CinemaMap::CinemaMap() {
    _nodes.resize(kCount);
    _nodes[kCentre] = {0, 0, -6};
    _nodes[kWest] = {-4.6f, 0, -5.6f};
    _nodes[kEast] = {4.6f, 0, -5.6f};
    _nodes[kPopcornSource] = {G::kPopcornFeeder.x, 0, G::kPopcornFeeder.z + 1.2f};
    _nodes[kDrinkSource] = {G::kDispenserFeeder.x, 0, G::kDispenserFeeder.z + 1.2f};
    _nodes[kWestBehind] = {-4.6f, 0, -1.0f};
    _nodes[kEastBehind] = {4.6f, 0, -1.0f};
    _nodes[kPopcornPad] = G::kPopcornCollector;
    _nodes[kDrinkPad] = G::kDrinkCollector;
    _nodes[kHallDoorOut] = {0, 0, G::kHallWallZ - 1.8f};
    _nodes[kHallDoorIn] = {0, 0, G::kHallWallZ + 1.4f};
    _nodes[kHallWest] = {-6.8f, 0, G::kHallWallZ + 2.2f};
    _nodes[kHallEast] = {6.8f, 0, G::kHallWallZ + 2.2f};
    _nodes[kHallBackWest] = {-6.8f, 0, G::kHallNorthZ - 2.0f};
    _nodes[kHallBackEast] = {6.8f, 0, G::kHallNorthZ - 2.0f};
    _nodes[kBinSide] = {G::kTrashCan.x + 0.2f, 0, G::kTrashCan.z - 1.7f};
    _nodes[kSouth] = {0, 0, G::kLobbySouthZ + 2.5f};
    _nodes[kCaramelSource] = {G::kCaramelFeeder.x, 0, G::kCaramelFeeder.z + 1.2f};
    _nodes[kRedSource] = {G::kRedDispenserFeeder.x, 0, G::kRedDispenserFeeder.z + 1.2f};
    _nodes[kBackyardIn] = {-G::kHalfWidth + 1.4f, 0, G::kBackyardDoorZ};
    _nodes[kBackyardOut] = {-G::kHalfWidth - 1.6f, 0, G::kBackyardDoorZ};
    _nodes[kYard] = {-17.0f, 0, G::kBackyardDoorZ + 0.2f};
    _nodes[kYardWest] = {-22.0f, 0, G::kBackyardDoorZ + 0.2f};
    _nodes[kYardSouth] = {-G::kHalfWidth - 1.2f, 0, G::kResalePad.z + 0.2f};
    const std::pair<int, int> links[] = {
        {kCentre, kWest},
        {kCentre, kEast},
        {kCentre, kSouth},
        {kWest, kPopcornSource},
        {kEast, kDrinkSource},
        {kWest, kWestBehind},
        {kEast, kEastBehind},
        {kWestBehind, kPopcornPad},
        {kEastBehind, kDrinkPad},
        {kWestBehind, kHallDoorOut},
        {kEastBehind, kHallDoorOut},
        {kCentre, kHallDoorOut},
        {kHallDoorOut, kHallDoorIn},
        {kHallDoorIn, kHallWest},
        {kHallDoorIn, kHallEast},
        {kHallWest, kHallBackWest},
        {kHallEast, kHallBackEast},
        {kHallBackWest, kHallBackEast},
        {kHallDoorOut, kBinSide},
        {kSouth, kEast},
        {kWest, kCaramelSource},
        {kEast, kRedSource},
        {kWest, kBackyardIn},
        {kPopcornSource, kBackyardIn},
        {kBackyardIn, kBackyardOut},
        {kBackyardOut, kYard},
        {kBackyardOut, kYardSouth},
        {kYard, kYardWest},
    };
    _links.resize(kCount);
    for (auto [a, b] : links) {
        _links[static_cast<std::size_t>(a)].push_back(b);
        _links[static_cast<std::size_t>(b)].push_back(a);
    }
}

namespace {
// Which room a point is in: the hall, the backyard, or the lobby (with the street). The walls between
// them have doors only where the map's door places are, so a point is only joined to places in its
// own room.
enum class Room { Lobby, Hall, Backyard };
Room RoomOf(Vector3 p) {
    if (p.z > G::kHallWallZ) return Room::Hall;
    if (p.x < -G::kHalfWidth) return Room::Backyard;
    return Room::Lobby;
}
}  // namespace

int CinemaMap::Nearest(Vector3 p) const {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    const Room room = RoomOf(p);
    for (int i = 0; i < kCount; ++i) {
        if (RoomOf(_nodes[static_cast<std::size_t>(i)]) != room) continue;
        const float d = FlatDistance(p, _nodes[static_cast<std::size_t>(i)]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::vector<Vector3> CinemaMap::Route(Vector3 from, Vector3 to) const {
    const int start = Nearest(from), goal = Nearest(to);
    // Dijkstra over the handful of places.
    std::vector<float> cost(kCount, std::numeric_limits<float>::infinity());
    std::vector<int> previous(kCount, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(start)] = FlatDistance(from, _nodes[static_cast<std::size_t>(start)]);
    open.push({cost[static_cast<std::size_t>(start)], start});
    while (!open.empty()) {
        auto [c, n] = open.top();
        open.pop();
        if (c > cost[static_cast<std::size_t>(n)]) continue;
        for (int m : _links[static_cast<std::size_t>(n)]) {
            const float next =
                c + FlatDistance(_nodes[static_cast<std::size_t>(n)], _nodes[static_cast<std::size_t>(m)]);
            if (next < cost[static_cast<std::size_t>(m)]) {
                cost[static_cast<std::size_t>(m)] = next;
                previous[static_cast<std::size_t>(m)] = n;
                open.push({next, m});
            }
        }
    }
    std::vector<Vector3> route;
    for (int n = goal; n >= 0; n = previous[static_cast<std::size_t>(n)])
        route.push_back(_nodes[static_cast<std::size_t>(n)]);
    std::reverse(route.begin(), route.end());
    // Close by already, in the same room: no need for the chain.
    if ((RoomOf(from) == RoomOf(to) && FlatDistance(from, to) < FlatDistance(from, route.front())) ||
        start == goal)
        route.clear();
    route.push_back(to);
    return route;
}

}  // namespace Bot

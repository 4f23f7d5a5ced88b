// The street, the lobby's floor and walls, the street door, the customers' route and the decoration.
#include <string>

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/Waypoint.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/TextMesh.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {

constexpr Color kAsphalt = Color::FromBytes(70, 72, 80);
constexpr Color kPavement = Color::FromBytes(168, 160, 150);
constexpr Color kOutside = Color::FromBytes(196, 82, 70);

void BuildLights() {
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.05f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.5f;
    sun->transform().SetRotation(Quaternion::Euler(55, -25, 0));
}

void BuildStreet() {
    // The town around the cinema: ground as far as the camera sees, so no sky shows past the walls.
    Block("Town Ground", {0, -0.56f, 0}, {120, 1, 120}, Color::FromBytes(96, 138, 92), false);
    Block("Street", {0, -0.5f, -24}, {60, 1, 18}, kAsphalt);
    Block("Pavement", {0, 0.02f, -17.5f}, {40, 0.04f, 5}, kPavement, false);
    for (int i = -4; i <= 4; ++i)
        Block("Road Mark", {6.0f * static_cast<float>(i), 0.01f, -25}, {2.4f, 0.02f, 0.3f}, Color::white(),
              false);
    // The front: two wall pieces either side of the entrance, a lintel and the name sign above it.
    const float side = (kHalfWidth - kDoorHalfWidth) / 2 + kDoorHalfWidth;
    for (int s : {-1, 1}) {
        // As low as the other walls: the camera looks over it at the lobby behind.
        Block("Front Wall", {side * s, 1.5f, kLobbySouthZ}, {kHalfWidth - kDoorHalfWidth, 3, 0.5f}, kOutside)
            ->SetLayer(kObstacleLayer);
        Art::Models::Plant()->transform().SetPosition({3.0f * s, 0.04f, kLobbySouthZ - 1.0f});
    }
    Block("Lintel", {0, 2.8f, kLobbySouthZ}, {2 * kDoorHalfWidth, 0.4f, 0.5f}, kOutside)
        ->SetLayer(kObstacleLayer);
    Block("Marquee", {0, 3.3f, kLobbySouthZ - 0.4f}, {8, 1.0f, 0.3f}, Art::Palette::kScreenFrame, false);
}

void BuildLobbyShell() {
    // The lobby floor reaches under the hall too; the hall lays its carpet on top.
    Block("Lobby Floor", {0, -0.5f, (kLobbySouthZ + kHallNorthZ) / 2},
          {2 * kHalfWidth, 1, kHallNorthZ - kLobbySouthZ}, Art::Palette::kFloor);
    Block("Side Wall", {kHalfWidth, 1.5f, (kLobbySouthZ + kHallNorthZ) / 2},
          {0.5f, 3, kHallNorthZ - kLobbySouthZ}, Art::Palette::kWall)
        ->SetLayer(kObstacleLayer);
    // The west wall has the doorway to the backyard (CinemaGrowth.h), with a lintel over it.
    const float doorSouth = kBackyardDoorZ - kDoorHalfWidth, doorNorth = kBackyardDoorZ + kDoorHalfWidth;
    Block("Side Wall", {-kHalfWidth, 1.5f, (kLobbySouthZ + doorSouth) / 2},
          {0.5f, 3, doorSouth - kLobbySouthZ}, Art::Palette::kWall)
        ->SetLayer(kObstacleLayer);
    Block("Side Wall", {-kHalfWidth, 1.5f, (doorNorth + kHallNorthZ) / 2}, {0.5f, 3, kHallNorthZ - doorNorth},
          Art::Palette::kWall)
        ->SetLayer(kObstacleLayer);
    Block("Backyard Lintel", {-kHalfWidth, 2.8f, kBackyardDoorZ}, {0.5f, 0.4f, 2 * kDoorHalfWidth},
          Art::Palette::kWall)
        ->SetLayer(kObstacleLayer);
    Block("Carpet Runner", {0, 0.01f, -9}, {3, 0.02f, 11}, Art::Palette::kCarpet, false);
    for (int s : {-1, 1}) {
        Art::Models::Plant()->transform().SetPosition({11.0f * s, 0, -14.0f});
        for (float z : {-13.5f, -11.0f}) Art::Models::RopePost()->transform().SetPosition({1.8f * s, 0, z});
    }
}

// The route: the street corner, in through the door, the desk, the popcorn stand, the drink bar, the hall
// door and the hall itself.
void BuildRoute(Lobby& lobby) {
    struct Point {
        const char* name;
        WaypointType type;
        Vector3 at;
    };
    const Point points[] = {
        {"Route Street", WaypointType::Default, {0, 0, -17.5f}},
        {"Route Entrance", WaypointType::Default, {0, 0, -13}},
        {"Route Ticket Desk", WaypointType::TicketCounter, {kTicketDesk.x + 0.4f, 0, kTicketDesk.z - 1.5f}},
        {"Route Popcorn", WaypointType::Popcorn, {kPopcornStand.x, 0, kPopcornStand.z - 1.3f}},
        {"Route Drinks", WaypointType::Drink, {kDrinkBar.x, 0, kDrinkBar.z - 1.3f}},
        {"Route Hall Door", WaypointType::Default, {0, 0, kHallWallZ - 1.6f}},
        {"Route Hall", WaypointType::Theatre, {0, 0, kHallWallZ + 2.0f}},
    };
    for (const Point& p : points) {
        GameObject* go = GameObject::Create(p.name);
        go->transform().SetPosition(p.at);
        lobby.waypoints.push_back(go->AddComponent<Waypoint>(p.type));
        go->AddComponent<CustomerWaypoint>();
        lobby.route.push_back(&go->transform());
    }
    GameObject* spawn = GameObject::Create("Customer Spawn Point");
    spawn->transform().SetPosition(kSpawnPoint);
    lobby.spawnPoint = &spawn->transform();
}

}  // namespace

Lobby BuildStreetAndLobby() {
    Lobby lobby;
    BuildLights();
    BuildStreet();
    BuildLobbyShell();
    BuildRoute(lobby);
    AutomaticDoor("Street Door", {0, 0, kLobbySouthZ});
    lobby.streetSign =
        Sign(kNameSignName, "Cinema", {0, 5.6f, kLobbySouthZ - 0.8f}, 0.2f, Art::Palette::kGold);
    return lobby;
}

}  // namespace Content::Gameplay

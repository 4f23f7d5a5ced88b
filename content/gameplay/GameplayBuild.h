#pragma once
// The Gameplay scene's build steps and what each returns. The scene is built in steps (one a frame when
// loaded in the background); each step takes what the earlier ones made and returns its own parts,
// which the registration keeps in a GameplayBuild made fresh for every load.
#include <vector>

#include "content/gameplay/CinemaGrowth.h"
#include "platform/core/Vector3.h"

namespace Platform {
class AudioSource;
class Camera;
class GameObject;
class Prefab;
class RectTransform;
class TextMesh;
class Transform;
}  // namespace Platform

namespace Corvane::TillrunEngine::Actors {
class ActorMovementData;
class InputChannel;
}  // namespace Corvane::TillrunEngine::Actors
namespace Corvane::TillrunEngine::Items {
class ItemDefinition;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}
namespace Corvane::TillrunEngine::Interactables {
class InventoryCollectorTriggerArea;
}  // namespace Corvane::TillrunEngine::Interactables
namespace Corvane::TillrunEngine::Processors::Transformers {
class Transformer;
}

class CashThrowerAnimation;
class FlowManager;
class GameManager;
class CashThrower;
class ChairManager;
class TheaterHandler;
class TrashCan;
class Waypoint;

namespace Content::Gameplay {

namespace TE = Corvane::TillrunEngine;

// Data assets and templates, made once per run and found again on later loads.
struct GameplayAssets {
    TE::Items::ItemDefinition* corn = nullptr;
    TE::Items::ItemDefinition* popcorn = nullptr;
    TE::Items::ItemDefinition* blueDrink = nullptr;
    TE::Items::ItemDefinition* caramelPopcorn = nullptr;  // made by the caramel machine ("CaramelPopcorn")
    TE::Items::ItemDefinition* redDrink = nullptr;        // poured by the red dispenser ("RedJuice")
    TE::Actors::InputChannel* channel = nullptr;
    TE::Actors::ActorMovementData* movement = nullptr;
    std::vector<Platform::Prefab*> customers;  // one per look
    Platform::Prefab* ticketCash = nullptr;    // 5 coins
    Platform::Prefab* popcornCash = nullptr;   // 2 coins
    Platform::Prefab* drinksCash = nullptr;    // 2 coins
    Platform::Prefab* litter = nullptr;
    Platform::Prefab* ticket = nullptr;
};
GameplayAssets GetAssets();

struct Lobby {
    std::vector<Platform::Transform*> route;  // the waypoints' transforms, in walking order
    std::vector<Waypoint*> waypoints;
    Platform::Transform* spawnPoint = nullptr;
    Platform::TextMesh* streetSign = nullptr;  // shows the cinema's name
};
Lobby BuildStreetAndLobby();

struct Counters {
    Platform::GameObject* ticketDesk = nullptr;  // carries the TicketCounter
    TE::Storage::Inventory* popcornStock = nullptr;
    TE::Storage::Inventory* drinkStock = nullptr;
    TE::Storage::Inventory* cornSack = nullptr;
    TE::Storage::Inventory* popcornTray = nullptr;
    TE::Storage::Inventory* dispenserTray = nullptr;
    // Where the player delivers to the stands; the unlocked second kinds join their lists.
    TE::Interactables::InventoryCollectorTriggerArea* popcornCollector = nullptr;
    TE::Interactables::InventoryCollectorTriggerArea* drinkCollector = nullptr;
    TE::Processors::Transformers::Transformer* popcornMachine = nullptr;
    CashThrowerAnimation* ticketThrower = nullptr;
    CashThrowerAnimation* popcornThrower = nullptr;
    CashThrowerAnimation* drinksThrower = nullptr;
};
Counters BuildDeskAndStands(const GameplayAssets& assets);

struct HallParts {
    TheaterHandler* hall = nullptr;
    ChairManager* chairs = nullptr;
    CashThrower* litter = nullptr;
    TrashCan* bin = nullptr;
    Platform::TextMesh* status = nullptr;
    Platform::TextMesh* hallSign = nullptr;  // shows the cinema's name
    Platform::GameObject* cashPile = nullptr;
    Platform::AudioSource* pileSound = nullptr;
};
HallParts BuildHallAndChairs(const GameplayAssets& assets);

struct Players {
    Platform::GameObject* characters[4] = {};  // girl, boy, arabic girl, arabi; all inactive
    TE::Storage::Inventory* stacks[4] = {};
};
Players BuildPlayers(const GameplayAssets& assets);

// The managers that tie the parts together (flow, game, spawner, containers), then the camera that
// follows whichever character the game manager chose.
struct Managers {
    Platform::Camera* camera = nullptr;
    FlowManager* flow = nullptr;
    GameManager* game = nullptr;
};
Managers BuildManagers(const GameplayAssets& assets, const Lobby& lobby, const Counters& counters,
                       const HallParts& hall, const Players& players);

struct InterfaceParts {
    Platform::RectTransform* root = nullptr;   // the overlay canvas (1080 x 1920 reference)
    Platform::GameObject* joystick = nullptr;  // none with the keyboard controls
};
InterfaceParts BuildInterface(const GameplayAssets& assets);
void BuildSounds(const Counters& counters, const HallParts& hall, const Players& players);

struct GameplayBuild {
    GameplayAssets assets;
    Lobby lobby;
    Counters counters;
    HallParts hall;
    Players players;
    Managers managers;
    InterfaceParts ui;
    GrowthBuild growth;  // CinemaGrowth.h
};

}  // namespace Content::Gameplay

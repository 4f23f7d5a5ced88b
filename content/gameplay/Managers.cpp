// The managers that tie the scene together: the flow manager (hall, chairs, litter, label), the game
// manager (stocks, throwers, characters, signs, music), the customer spawner with the route, the
// theatre container with the cash pile, the posters and the popcorn display; then the orbit camera
// rig (CinemaGrowth.h), which follows the character the game manager chose.
#include "content/art/CinemaModels.h"
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/CashThrower.h"
#include "game/cinema/CashThrowerAnimation.h"
#include "game/cinema/Chair.h"
#include "game/cinema/CustomerSpawner.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/GameManager.h"
#include "game/cinema/PopcornHandler.h"
#include "game/cinema/TheatreContainer.h"
#include "game/cinema/TicketCounter.h"
#include "game/cinema/TrashCan.h"
#include "game/cinema/Waypoint.h"
#include "layer/items/ItemDefinition.h"
#include "layer/storage/Inventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {

void BuildPostersAndDisplay(const Counters& counters) {
    // Film posters on the lobby's north wall, shown by the ticketing counter.
    GameObject* posters = GameObject::Create("Posters");
    const float xs[] = {-9.0f, -6.0f, 6.0f, 9.0f};
    for (int i = 0; i < 4; ++i) {
        Art::Models::Part(&posters->transform(), "Poster", PrimitiveType::Cube,
                          {xs[i], 1.9f, kHallWallZ - 0.3f}, {1.6f, 2.2f, 0.06f},
                          Art::Palette::kCustomerShirts[i]);
    }
    GameObject* ticketing = GameObject::Create("Ticketing Counter");
    ticketing->AddComponent<TicketingCounter>()->movies = posters;

    // The popcorn display on the popcorn stand's awning: boxes that a refill pad puts back.
    GameObject* display = GameObject::Create("Popcorn Display");
    auto* handler = display->AddComponent<PopcornHandler>();
    for (int i = 0; i < 4; ++i) {
        GameObject* box = Art::Models::PopcornBox();
        box->transform().SetPosition(kPopcornStand +
                                     Vector3{-0.9f + 0.6f * static_cast<float>(i), 2.85f, 0.2f});
        handler->popcorns.emplace_back(box);
    }
    GameObject* refill = Pad("Popcorn Display Refill", kPopcornStand + Vector3{-2.4f, 0, -1.2f}, {1.0f, 1.0f},
                             Art::Palette::kPopcorn);
    refill->AddComponent<OnTriggerFill>();
    refill->SetActive(false);
    handler->fillCollider = refill;
    (void)counters;
}

}  // namespace

Managers BuildManagers(const GameplayAssets& assets, const Lobby& lobby, const Counters& counters,
                       const HallParts& hall, const Players& players) {
    Managers m;
    GameObject* flowGo = GameObject::Create("Flow Manager");
    auto* flow = flowGo->AddComponent<FlowManager>();
    flow->theatreHandler = hall.hall;
    flow->chairManager = hall.chairs;
    flow->garbageThrower = hall.litter;
    flow->theatreStatus = hall.status;
    flowGo->AddComponent<MovieController>();

    GameObject* gameGo = GameObject::Create("Game Manager");
    auto* music = gameGo->AddComponent<AudioSource>();
    music->SetClip(AudioSynth::MusicLoop("CinemaTune", 112.0f, 4, 0.1f));
    music->SetLoop(true);
    auto* game = gameGo->AddComponent<GameManager>();
    game->cashThrowerPopcorn = counters.popcornThrower;
    game->cashThrowerDrinks = counters.drinksThrower;
    game->cashThrowerTickets = counters.ticketThrower;
    game->girl = players.characters[0];
    game->boy = players.characters[1];
    game->arabicGirl = players.characters[2];
    game->arabi = players.characters[3];
    game->popcornInventory = counters.popcornStock;
    game->popcornDef = assets.popcorn;
    game->blueDrinkInventory = counters.drinkStock;
    game->blueDrinkDef = assets.blueDrink;
    game->nameTxt1 = lobby.streetSign;
    game->nameTxt2 = hall.hallSign;

    GameObject* spawnerGo = GameObject::Create("Customer Spawner");
    auto* spawner = spawnerGo->AddComponent<CustomerSpawner>();
    for (Prefab* look : assets.customers) spawner->customerPrefabs.emplace_back(look);
    spawner->spawnPoint = lobby.spawnPoint;
    spawner->spawnInterval = kSpawnInterval;
    spawner->timeToWait = kTimeToWait;
    for (Waypoint* w : lobby.waypoints) spawner->waypoints.emplace_back(w);

    GameObject* containerGo = GameObject::Create("Theatre Container");
    auto* pileSound = containerGo->AddComponent<AudioSource>();
    pileSound->playOnAwake = false;
    pileSound->SetClip(AudioSynth::Chirp("PileTaken", 880.0f, 1760.0f, 0.5f, 0.4f));
    auto* container = containerGo->AddComponent<TheatreContainer>();
    container->theatres.emplace_back(hall.hall);
    container->cash = hall.cashPile;

    BuildPostersAndDisplay(counters);

    // The orbit camera rig, at the start for the character the game manager activates.
    m.camera = BuildCameraRig().camera;
    flow->playerCamera = m.camera;
    m.flow = flow;
    m.game = game;
    return m;
}

}  // namespace Content::Gameplay

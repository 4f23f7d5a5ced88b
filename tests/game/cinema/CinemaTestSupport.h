/*
 * Builds small scenes in code and drives them with fixed frames, so a test controls time exactly.
 * SetUp resets the process-wide values and lays the floor, the test calls builders, Step moves the
 * engine on, and TearDown removes the scene before the assets. The builders fill in public fields,
 * hand back raw pointers and run no frame themselves, so the wiring is finished before the first
 * Step. Prefabs are assets found by name, and their build functions run later, when a copy is
 * made, so renaming one also changes what Count must be asked for.
 */
#pragma once
// Shared world for the cinema tests: a fresh engine and data folder ("Name Set" already 1, so no name
// screen), a floor, and builders for the hall (flow manager, hall, chairs, litter thrower, bin), the
// player (a kinematic body tagged "Player" with a stack and two hand points, moved by setting its
// position, so volumes see it through real trigger contacts), the game manager with its stocks and
// throwers, and customers walking a route. Every builder returns what it made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cinema/CashPieces.h"
#include "game/cinema/CashThrower.h"
#include "game/cinema/CashThrowerAnimation.h"
#include "game/cinema/Chair.h"
#include "game/cinema/CollectGarbage.h"
#include "game/cinema/CustomCharacterController.h"
#include "game/cinema/CustomerBehaviour.h"
#include "game/cinema/CustomerSpawner.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/GameManager.h"
#include "game/cinema/MovieTrigger.h"
#include "game/cinema/TheaterHandler.h"
#include "game/cinema/TicketCounter.h"
#include "game/cinema/TrashCan.h"
#include "game/cinema/Waypoint.h"
#include "game/meta/GameConstants.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/files/TestDataDir.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"

namespace CinemaTest {

using namespace Platform;
namespace TE = Corvane::TillrunEngine;
using TE::Items::Item;
using TE::Items::ItemDefinition;
using TE::Storage::Inventory;

// A frame time exact in binary, so timed waits fall on whole frames (14 s = 224 frames).
inline constexpr float kFrame = 0.0625f;
// Layer number for the volumes, the litter and the cash; the floor and the player keep the layer
// they are created with.
inline constexpr int kIgnoreRaycast = 2;

// Handles into the scene, not owners: the objects go when TearDown shuts the engine down, so no
// pointer may be kept past the test.
struct Hall {
    FlowManager* flow = nullptr;
    TheaterHandler* hall = nullptr;
    ChairManager* chairs = nullptr;
    // The same chairs, in the same order, as the chair manager's own list, so a test can move a
    // chair or read isOccupied directly.
    std::vector<Chair*> chairList;
    CashThrower* litter = nullptr;
    TextMesh* status = nullptr;
    GameObject* screen = nullptr;
    GameObject* trigger = nullptr;
    GameObject* onLamp = nullptr;
    GameObject* offLamp = nullptr;
};

struct Player {
    GameObject* go = nullptr;
    Inventory* stack = nullptr;
    CustomCharacterController* hands = nullptr;
};

// The definitions stand beside the inventories because both are needed to fill a stock:
// Stock(*s.blueStock, s.blue, 8) puts eight blue drinks in the blue stand.
struct Stocks {
    GameManager* game = nullptr;
    ItemDefinition* popcorn = nullptr;
    ItemDefinition* blue = nullptr;
    ItemDefinition* red = nullptr;
    Inventory* popcornStock = nullptr;
    Inventory* blueStock = nullptr;
    Inventory* redStock = nullptr;
    CashThrowerAnimation* popcornThrower = nullptr;
    CashThrowerAnimation* drinksThrower = nullptr;
    CashThrowerAnimation* ticketThrower = nullptr;
};

class CinemaFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static values outlive a test. The character test ends with selectedCharacter at 4, which
        // activates nobody, while MakeGame counts on character 0.
        GameConstants::ResetProcessValues();
        PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0 and the builders can
        // use y as height above the floor. It reaches 40 units from the origin along x and z.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    }
    // The time scale is put back because the name screen sets it to 0, which would freeze the next
    // test. The assets are cleared last, since scene objects still point at prefabs and
    // definitions until the engine has shut down.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        engine.Shutdown();
        Assets::Clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Rounds to the nearest frame: 3 s gives 48 frames, and 0.1 s gives 1.6, so 2 frames. Less
    // than half a frame steps nothing.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Steps until the condition holds; false after `limitSeconds`.
    template <class F>
    bool StepUntil(F condition, float limitSeconds = 60.0f) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default limit of 60 s allows 960 steps.
        for (int i = 0, n = static_cast<int>(limitSeconds / kFrame); i < n; ++i) {
            if (condition()) return true;
            Step();
        }
        // Looks once more after the last step, so a condition met on the final frame still counts.
        return condition();
    }

    // A trigger volume of `size` at `at`, on "Ignore Raycast" like every volume of the scene.
    static GameObject* Volume(const std::string& name, Vector3 at, Vector3 size = {2, 2, 2}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->SetLayer(kIgnoreRaycast);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        return go;
    }

    // The hall: chairs in a row along x at z = 10 facing +Z, a movie trigger at (0, 0, 4), and litter
    // throw points at `litterPoints`.
    Hall MakeHall(int chairCount,
                  std::vector<Vector3> litterPoints = {{-3, 0.5f, 8}, {0, 0.5f, 8}, {3, 0.5f, 8}}) {
        Hall h;
        GameObject* flowGo = GameObject::Create("Flow Manager");
        h.flow = flowGo->AddComponent<FlowManager>();
        GameObject* hallGo = GameObject::Create("Hall");
        h.hall = hallGo->AddComponent<TheaterHandler>();
        h.screen = GameObject::Create("Screen");
        // The hall starts in its ready state: screen and movie trigger off, ready lamp on, the
        // other lamp off.
        h.screen->SetActive(false);
        h.onLamp = GameObject::Create("Ready Lamp");
        h.offLamp = GameObject::Create("Not Ready Lamp");
        h.offLamp->SetActive(false);
        // With the default size of 2 the volume spans x -1 to 1, y 0 to 2 and z 3 to 5, so it
        // stands on the floor in front of the chairs.
        h.trigger = Volume("Movie Trigger", {0, 1, 4});
        // Switched off before MovieTrigger is added, so the component has its theatre before the
        // object can become active.
        h.trigger->SetActive(false);
        h.trigger->AddComponent<MovieTrigger>()->theatre = h.hall;
        h.hall->movieScreen = h.screen;
        h.hall->movieTrigger = h.trigger;
        h.hall->theatreStatusOn = h.onLamp;
        h.hall->theatreStatusOff = h.offLamp;
        h.chairs = hallGo->AddComponent<ChairManager>();
        for (int i = 0; i < chairCount; ++i) {
            GameObject* chairGo = GameObject::Create("Chair " + std::to_string(i + 1));
            // Chairs stand one unit apart, starting half the count to the left: four chairs get x
            // = -2, -1, 0 and 1. Dividing by 2.0f keeps the half for odd counts, so a single chair
            // stands at -0.5.
            chairGo->transform().SetPosition({static_cast<float>(i) - chairCount / 2.0f, 0, 10});
            auto* chair = chairGo->AddComponent<Chair>();
            // The seat is the chair's own transform, so a test that moves or turns the chair after
            // MakeHall also moves where and how the customer sits.
            chair->sitPoint = &chairGo->transform();
            // With a count of 0 both lists stay empty, which is how a test gets a customer without
            // a chair.
            h.chairs->chairs.emplace_back(chair);
            h.chairList.push_back(chair);
        }
        h.litter = hallGo->AddComponent<CashThrower>();
        h.litter->cashPrefab = LitterPrefab();
        for (std::size_t i = 0; i < litterPoints.size(); ++i) {
            GameObject* point = GameObject::Create("Litter Point " + std::to_string(i + 1));
            point->transform().SetPosition(litterPoints[i]);
            h.litter->throwPoint.emplace_back(&point->transform());
        }
        h.status = GameObject::Create("Status")->AddComponent<TextMesh>();
        h.status->SetText("READY");
        // The flow manager has been on an active object since the start, so these links must be in
        // place before the first Step; MakeHall runs no frame in between.
        h.flow->theatreHandler = h.hall;
        h.flow->chairManager = h.chairs;
        h.flow->garbageThrower = h.litter;
        h.flow->theatreStatus = h.status;
        return h;
    }

    // The litter piece: a small dynamic box on "Ignore Raycast" with CollectGarbage.
    static Prefab* LitterPrefab() {
        // A second hall in the same test shares the prefab. The next test builds its own, because
        // TearDown clears the assets.
        if (auto* existing = Assets::Find<Prefab>("Litter")) return existing;
        auto* prefab = Assets::Create<Prefab>("Litter");
        prefab->SetBuild([] {
            GameObject* go = GameObject::Create("Litter");
            go->SetLayer(kIgnoreRaycast);
            go->AddComponent<Rigidbody>();
            go->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
            go->AddComponent<CollectGarbage>();
            return go;
        });
        return prefab;
    }

    // The player, tagged "Player", at `at`: a kinematic capsule with a stack and two hand points.
    static Player MakePlayer(Vector3 at, bool active = true) {
        Player p;
        p.go = GameObject::Create("Player");
        // Set before the components are added, so an inactive player stays dormant until the game
        // manager activates it.
        p.go->SetActive(active);
        p.go->tag = "Player";
        p.go->transform().SetPosition(at);
        p.go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* capsule = p.go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.7f);
        // Half of the 1.7 height, so the capsule runs from y = 0 to 1.7 and the player's position
        // is the point at its feet.
        capsule->SetCenter({0, 0.85f, 0});
        p.stack = p.go->AddComponent<Inventory>();
        GameObject* back = GameObject::Create("Back");
        back->transform().SetParent(&p.go->transform(), false);
        p.stack->VisiblePart().StackingPoint = &back->transform();
        TE::Interactables::RowColumnHeight grid;
        // One row by one column by eight high: the visible stack is a single tower of up to eight
        // items.
        grid.RowCount = 1;
        grid.ColumnCount = 1;
        grid.HeightCount = 8;
        grid.HeightOffset = 0.3f;
        p.stack->VisiblePart().SetCapacity(grid);
        p.stack->InvisiblePart().StackingPoint = &p.go->transform();
        p.stack->InvisiblePart().SetCapacity(20);
        p.hands = p.go->AddComponent<CustomCharacterController>();
        // The side is both the sign of the x offset and the choice of field: -1 gives x = -0.35
        // and leftHandPoint, 1 gives x = 0.35 and rightHandPoint.
        for (int side : {-1, 1}) {
            GameObject* hand = GameObject::Create(side < 0 ? "Left Hand" : "Right Hand");
            hand->transform().SetParent(&p.go->transform(), false);
            hand->transform().SetLocalPosition({0.35f * static_cast<float>(side), 0.9f, 0.2f});
            (side < 0 ? p.hands->leftHandPoint : p.hands->rightHandPoint) = &hand->transform();
        }
        return p;
    }

    // Makes a definition, its pool and the prefab the pool copies. They form a ring: the
    // definition names the pool, the pool the prefab, and each built item the definition, so an
    // item taken from the pool knows its kind.
    static ItemDefinition* MakeKind(const std::string& name) {
        auto* kind = Assets::Create<ItemDefinition>(name);
        auto* pool = Assets::Create<TE::Pools::ItemPool>(name + " Pool");
        auto* prefab = Assets::Create<Prefab>(name + " Item");
        // Captures by value because the function runs after MakeKind has returned, when a
        // reference to the name could dangle.
        prefab->SetBuild([kind, name] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<Item>()->SetDefinition(kind);
            return go;
        });
        pool->Behaviour = prefab;
        // Not a cap on items in play: the drink bar test takes eight blue drinks from such a pool
        // and finds them in the stock.
        pool->MaxSize = 4;
        ItemDefinition::Authored a;
        a.Pool = pool;
        a.Visible = true;
        kind->Author(a);
        return kind;
    }
    // Two by two by four gives 16 visible places, with a separate limit of 20 for the invisible
    // part.
    static Inventory* MakeStock(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* inv = go->AddComponent<Inventory>();
        inv->VisiblePart().StackingPoint = &go->transform();
        TE::Interactables::RowColumnHeight grid;
        grid.RowCount = 2;
        grid.ColumnCount = 2;
        grid.HeightCount = 4;
        inv->VisiblePart().SetCapacity(grid);
        // Equal to kFrame, so a move of this length fits into a single frame.
        inv->VisiblePart().PickUpDuration = 0.0625f;
        inv->InvisiblePart().StackingPoint = &go->transform();
        inv->InvisiblePart().SetCapacity(20);
        return inv;
    }
    // Takes new items from the kind's own pool, so the kind must have been authored with one, as
    // MakeKind does. Keep the count within the 16 visible places; 0 adds nothing.
    static void Stock(Inventory& inv, ItemDefinition* kind, int count) {
        for (int i = 0; i < count; ++i) inv.Add(*kind->Pool()->TakeFromPool());
    }

    // A cash piece of type T: a small dynamic box with a trigger sphere round it.
    template <class T>
    static Prefab* CashPrefab(const std::string& name) {
        // The lookup goes by name alone and does not see T, so each cash type needs its own name;
        // otherwise the first type's prefab comes back.
        if (auto* existing = Assets::Find<Prefab>(name)) return existing;
        auto* prefab = Assets::Create<Prefab>(name);
        prefab->SetBuild([name] {
            GameObject* go = GameObject::Create(name);
            go->SetLayer(kIgnoreRaycast);
            go->AddComponent<Rigidbody>();
            go->AddComponent<BoxCollider>()->SetSize({0.3f, 0.05f, 0.15f});
            // The solid box gives the piece a body that can rest on the floor, while this sphere
            // reaches 0.6 out, well past the box's half length of 0.15, so a player can touch the
            // piece without standing on it.
            auto* reach = go->AddComponent<SphereCollider>();
            reach->SetIsTrigger(true);
            reach->SetRadius(0.6f);
            go->AddComponent<T>();
            return go;
        });
        return prefab;
    }
    static CashThrowerAnimation* MakeThrower(const std::string& name, Prefab* cash, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* thrower = go->AddComponent<CashThrowerAnimation>();
        thrower->cashPrefab = cash;
        // The thrower's own transform is the throw point, so cash starts at `at`.
        thrower->throwPoint = &go->transform();
        return thrower;
    }

    // The game manager with the popcorn, blue and red stocks and the three throwers; `player` is the
    // one character (girl, character 0), inactive until the manager activates it.
    Stocks MakeGame(GameObject* player) {
        Stocks s;
        s.popcorn = MakeKind("Popcorn");
        s.blue = MakeKind("Blue Drink");
        s.red = MakeKind("Red Drink");
        s.popcornStock = MakeStock("Popcorn Stand", {-6, 1, 0});
        s.blueStock = MakeStock("Blue Drinks", {6, 1, 0});
        s.redStock = MakeStock("Red Drinks", {7, 1, 0});
        s.popcornThrower =
            MakeThrower("Popcorn Thrower", CashPrefab<PopcornCashHandler>("Popcorn Cash"), {-6, 1.5f, 2});
        s.drinksThrower =
            MakeThrower("Drinks Thrower", CashPrefab<DrinksCashHandler>("Drinks Cash"), {6, 1.5f, 2});
        s.ticketThrower =
            MakeThrower("Ticket Thrower", CashPrefab<CollectCash>("Ticket Cash"), {0, 1.5f, -4});
        GameObject* go = GameObject::Create("Game Manager");
        go->SetActive(false);  // authored first, alive after
        s.game = go->AddComponent<GameManager>();
        // The other characters stay unset, so selectedCharacter must still be 0 when the manager
        // is activated.
        s.game->girl = player;
        s.game->popcornInventory = s.popcornStock;
        s.game->popcornDef = s.popcorn;
        s.game->blueDrinkInventory = s.blueStock;
        s.game->blueDrinkDef = s.blue;
        s.game->redDrinkInventory = s.redStock;
        s.game->redDrinkDef = s.red;
        s.game->cashThrowerPopcorn = s.popcornThrower;
        s.game->cashThrowerDrinks = s.drinksThrower;
        s.game->cashThrowerTickets = s.ticketThrower;
        // The manager picks and activates its character during this call, before a frame runs, so
        // the fields it needs must be set above.
        go->SetActive(true);
        return s;
    }

    // A customer template: an animator with "Walk" and "isSitting", a face image child, and speed.
    static Prefab* CustomerPrefab(float speed = 2.0f) {
        // The speed in hundredths is the key: 2.0 gives "Customer 200" and 20.0 gives "Customer
        // 2000". Speeds closer than that, such as 2.0 and 2.004, share the first one's prefab.
        const std::string name = "Customer " + std::to_string(static_cast<int>(speed * 100));
        if (auto* existing = Assets::Find<Prefab>(name)) return existing;
        auto* prefab = Assets::Create<Prefab>(name);
        prefab->SetBuild([speed] {
            GameObject* go = GameObject::Create("Customer");
            go->AddComponent<Animator>()->SetRuntimeAnimatorController(
                CharacterPoseDriver::MakeController("Customer Controller"));
            GameObject* face = GameObject::Create("Face");
            face->transform().SetParent(&go->transform(), false);
            auto* image = face->AddComponent<Image>();
            face->SetActive(false);
            auto* customer = go->AddComponent<CustomerBehaviour>();
            customer->moveSpeed = speed;
            customer->statusFace = image;
            // The sprites are made anew for each copy, so compare a customer's face with that
            // customer's own happyFace or sadFace, not with another's.
            customer->happyFace = Sprite::Create(Texture2D::Create(2, 2, "Happy"));
            customer->sadFace = Sprite::Create(Texture2D::Create(2, 2, "Sad"));
            return go;
        });
        return prefab;
    }

    static Waypoint* MakeWaypoint(WaypointType type, Vector3 at) {
        GameObject* go = GameObject::Create("Waypoint");
        go->transform().SetPosition(at);
        return go->AddComponent<Waypoint>(type);
    }

    // The spawner at (0, 0, 0) with one template and the route.
    static CustomerSpawner* MakeSpawner(Prefab* customer, std::vector<Waypoint*> route, float interval,
                                        float pulse) {
        GameObject* go = GameObject::Create("Customer Spawner");
        auto* spawner = go->AddComponent<CustomerSpawner>();
        spawner->customerPrefabs.emplace_back(customer);
        spawner->spawnPoint = &go->transform();
        // The order of the route is the order in which customers walk it.
        for (Waypoint* w : route) spawner->waypoints.emplace_back(w);
        spawner->spawnInterval = interval;
        spawner->timeToWait = pulse;
        return spawner;
    }

    // The match is exact, so copies of a prefab are counted with the suffix, as in "Ticket
    // Cash(Clone)". Objects already marked for destruction are left out, even if they are still in
    // the scene.
    [[nodiscard]] static int Count(const std::string& name) {
        int n = 0;
        for (GameObject* go : detail::AllSceneObjects()) n += go->name == name && !go->IsBeingDestroyed();
        return n;
    }
    [[nodiscard]] static std::vector<CustomerBehaviour*> AllCustomers() {
        return FindObjectsOfType<CustomerBehaviour>();
    }

    // Members are constructed in this order and destroyed in reverse, so the data folder is there
    // before the engine starts and until it has gone.
    TestSupport::TestDataDir dir;
    Engine engine;
};

}  // namespace CinemaTest

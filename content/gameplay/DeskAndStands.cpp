// The ticket desk, the two stands with their stocks, collectors and cash throwers, and the two sources:
// the popcorn machine fed by its corn sack, and the blue-drink dispenser, each with a feeder pad.
// Sections: shared pieces, the desk, the stands, the machines.
#include <string>

#include "content/art/CinemaModels.h"
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/CashThrowerAnimation.h"
#include "game/cinema/TicketCounter.h"
#include "layer/interactables/InventoryMonitor.h"
#include "layer/interactables/InventoryTriggerAreas.h"
#include "layer/interactables/MonitorEntrySpriteText.h"
#include "layer/interactables/Timer.h"
#include "layer/interactables/TimerMonitor.h"
#include "layer/items/ItemDefinition.h"
#include "layer/processors/spawners/Spawner.h"
#include "layer/processors/spawners/SpawnerDefinition.h"
#include "layer/processors/transformers/Transformer.h"
#include "layer/processors/transformers/TransformerDefinition.h"
#include "layer/processors/transformers/TransformerMonitor.h"
#include "layer/processors/transformers/TransformerRuleset.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Gameplay {

using namespace Platform;
namespace Transformers = TE::Processors::Transformers;
namespace Spawners = TE::Processors::Spawners;

namespace {

// ---- shared pieces ----

constexpr Quaternion kFacingSouth = {0, 1, 0, 0};  // half a turn about Y: fronts face the street

// Where a counter's cash is thrown from, from the counter's centre: above the floor on the lobby's side,
// just past its north edge (the desk and the stands are 0.9 m deep). Cash flies north, and the weakest
// throw (the random parts against the base) still moves north at about half a metre a second: thrown
// from above the counter, such a piece lands on the counter top, out of the player's reach, and lies
// there for the rest of the session.
constexpr Vector3 kCashThrowFrom{0, 1.3f, 0.6f};

// Names of the machines' data assets (kCornSackAsset in GameplayScene.h): they keep the cinema's apart
// from the Workshop's, whichever scene is built first.
constexpr const char* kRecipeAsset = "Cinema Popcorn Recipe";
constexpr const char* kMachineAsset = "Cinema Popcorn Machine";

// One monitor line: an icon and a number, on a world panel.
TE::Interactables::MonitorEntrySpriteText* Entry(RectTransform& panel, const std::string& name, Vector2 at) {
    // The count's object is named after its line, so "Machine Needs" gets "Machine Needs Count";
    // two lines with the same name would be hard to tell apart by name.
    return MonitorLine(panel, name, name + " Count", at, 64, 52);
}

// Makes an object of its own with no parent, so the place given is in world coordinates, and the
// thrower uses that object's transform as its throw point: moving the object moves the source of
// the cash.
CashThrowerAnimation* Thrower(const std::string& name, Prefab* cash, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* thrower = go->AddComponent<CashThrowerAnimation>();
    thrower->cashPrefab = cash;
    thrower->throwPoint = &go->transform();
    return thrower;
}

// A pace bar under a panel: a filled image that follows a timer.
void PaceBar(RectTransform& panel, TE::Interactables::Timer* timer, Vector2 at) {
    // The back panel is 200 by 26 and the fill is inset by 4 on each side, which leaves a bar of
    // 192 by 18 with a visible rim.
    Image* back = Art::Skin::MakePanel(panel, "Pace Bar", {200, 26});
    back->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    RectTransform* fillRect = RectTransform::Create("Pace Fill", &back->transform());
    fillRect->Stretch(4, 4, 4, 4);
    auto* fill = fillRect->gameObject().AddComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetColor(Art::Palette::kAccent);
    // The bar starts empty; from then on its amount is the monitor's to set.
    fill->SetFillAmount(0.0f);
    // The bar keeps no time of its own: it gets the very timer that paces the machine, so a change
    // to the machine's duration needs no change here.
    auto* monitor = back->gameObject().AddComponent<TE::Interactables::TimerMonitor>();
    monitor->_timer = timer;
    monitor->_image = fill;
}

// ---- the desk ----

void BuildDesk(const GameplayAssets& assets, Counters& c) {
    // Two objects share the desk's place and turn: the visible, solid desk, and a separate trigger
    // volume that carries the TicketCounter. Move or turn one and the other must follow.
    GameObject* desk = Art::Models::TicketStation();
    desk->name = "Ticket Desk";
    desk->transform().SetPosition(kTicketDesk);
    desk->transform().SetRotation(kFacingSouth);
    auto* solid = desk->AddComponent<BoxCollider>();
    solid->SetSize({2.1f, 1.1f, 0.9f});
    // Half the height of 1.1, so the box stands on the floor instead of sinking halfway into it.
    // The other solids here use the same rule.
    solid->SetCenter({0, 0.55f, 0});

    // The counter's own volume, for the player stepping up to its west end on the customers' side, off
    // the staff's ways (its tickets appear on the desk top, in the desk's frame).
    GameObject* counter = GameObject::Create("Ticket Counter");
    counter->transform().SetPosition(kTicketDesk);
    counter->transform().SetRotation(kFacingSouth);
    counter->SetLayer(kIgnoreRaycastLayer);
    auto* volume = counter->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({0.7f, 2, 0.7f});
    // This is in the turned frame, where half a turn negates x and z: local (1.35, 1, 0.95) is
    // 1.35 west and 0.95 south of the desk's centre. The volume starts 0.95 - 0.35 = 0.6 from the
    // centre, clear of the solid desk, which ends at 0.45, so the player can stand inside it.
    volume->SetCenter({1.35f, 1, 0.95f});
    counter->AddComponent<TicketCounter>()->ticketPrefab = assets.ticket;
    // The caller gets the object with the trigger and the TicketCounter, not the model named
    // "Ticket Desk".
    c.ticketDesk = counter;
    // The offset is added in world axes, not in the desk's turned frame, so its z of 0.6 still
    // points north. As a child of the desk the same offset would point south, to the customers.
    c.ticketThrower = Thrower("Ticket Cash Thrower", assets.ticketCash, kTicketDesk + kCashThrowFrom);
}

// ---- the stands ----

struct Stand {
    // The stack on the counter top: the collector pad fills it and the stand's monitor counts it.
    TE::Storage::Inventory* stock = nullptr;
    TE::Interactables::InventoryCollectorTriggerArea* collector = nullptr;
};

// Both places are world positions, with the stand's own at floor level. Unlike the desk, the stand
// is not turned, so its local offsets and the ones added to its place run along the same axes. One
// item kind serves both the monitor and the collector, so the number shown is of what the pad
// takes in.
Stand BuildStand(const std::string& name, const std::string& signText, Vector3 at, Color color,
                 const std::string& slotsName, TE::Items::ItemDefinition* kind,
                 const std::string& collectorName, Vector3 collectorAt) {
    GameObject* stand = GameObject::Create(name);
    stand->transform().SetPosition(at);
    Art::Models::Part(&stand->transform(), "Counter", PrimitiveType::Cube, {0, 0.5f, 0}, {2.6f, 1.0f, 0.9f},
                      color);
    // The slab is 0.08 thick around 1.04, so it spans 1.00 to 1.08: it rests on the 1.0 high
    // counter, and the stock below starts at 1.08, right on its surface. Change one height and the
    // others must move too.
    Art::Models::Part(&stand->transform(), "Top", PrimitiveType::Cube, {0, 1.04f, 0}, {2.7f, 0.08f, 1.0f},
                      Art::Palette::kCounterTop);
    for (int side : {-1, 1})
        Art::Models::Part(&stand->transform(), "Pole", PrimitiveType::Cylinder, {1.25f * side, 1.8f, 0.35f},
                          {0.08f, 0.75f, 0.08f}, Art::Palette::kMetal);
    Art::Models::Part(&stand->transform(), "Awning", PrimitiveType::Cube, {0, 2.6f, 0.2f}, {2.8f, 0.5f, 0.9f},
                      color);
    // One box covers the counter and its top, which ends at 1.08; the awning, from 2.35 up, stays
    // outside it.
    auto* solid = stand->AddComponent<BoxCollider>();
    solid->SetSize({2.6f, 1.1f, 0.9f});
    solid->SetCenter({0, 0.55f, 0});
    // The awning's south face is at 0.2 - 0.45 = -0.25, so -0.3 holds the text 0.05 in front of
    // it; any nearer and the awning would hide it.
    Sign(name + " Sign", signText, at + Vector3{0, 2.6f, -0.3f}, 0.11f, Art::Palette::kText);

    TE::Storage::Inventory* stock = Stack(*stand, slotsName, {0, 1.08f, 0}, Grid(2, 3, 2, 0.7f, 0.4f, 0.32f));
    auto* monitor = stand->AddComponent<TE::Interactables::InventoryMonitor>();
    RectTransform& panel = WorldPanel(name + " Monitor", at + Vector3{0, 3.3f, 0}, {200, 100});
    monitor->_inventory = stock;
    // One line and one kind are added together; another kind on show needs an entry in both lists,
    // in the same order.
    monitor->_monitorEntry.emplace_back(Entry(panel, name + " Stock", {0, 0}));
    monitor->_itemDefinitions.push_back(kind);

    // The pad takes the stand's colour, made translucent, so the player can see which stand it
    // serves.
    GameObject* pad = Pad(collectorName, collectorAt, {2.4f, 2.2f}, Color(color.r, color.g, color.b, 0.55f));
    auto* collector = pad->AddComponent<TE::Interactables::InventoryCollectorTriggerArea>();
    collector->_itemsToCollect = {{kind, 1}};
    // The timer sits on the pad and runs for 0.2 s, about five rounds a second.
    collector->_collectingIntervalTimer = PaceTimer(*pad, 0.2f);
    collector->_outputInventory = stock;
    return {stock, collector};
}

// ---- the machines ----

void BuildPopcornMachine(const GameplayAssets& assets, Counters& c) {
    GameObject* sack = Art::Models::CornSack();
    sack->name = "Corn Sack";
    sack->transform().SetPosition(kCornSack);
    sack->AddComponent<BoxCollider>()->SetSize({0.9f, 1.8f, 0.8f});
    // This stack is the meeting point for the corn: the spawner below fills it, the popcorn
    // machine draws from it, and BuildSecondSack in Economy.cpp points a second spawner at it. The
    // grid has 2 x 2 x 2 = 8 places.
    c.cornSack = Stack(*sack, "Corn Sack Slots", {0, 1.0f, 0}, Grid(2, 2, 2, 0.3f, 0.3f, 0.18f));
    // Data assets are looked up by name before they are made, so building the scene again reuses
    // them. Values are set only on creation: an asset already there keeps its old ones.
    // BuildSecondSack looks up this same name and never creates it, so this must run first.
    auto* cornDefinition = Assets::Find<Spawners::SpawnerDefinition>(kCornSackAsset);
    if (!cornDefinition) {
        cornDefinition = Assets::Create<Spawners::SpawnerDefinition>(kCornSackAsset);
        cornDefinition->SpawningItem = assets.corn;
    }
    auto* grower = sack->AddComponent<Spawners::Spawner>();
    grower->_definition = cornDefinition;
    grower->_inventory = c.cornSack;
    grower->_timer = PaceTimer(*sack, kCornSeconds);

    GameObject* machine = Art::Models::PopcornMachine();
    machine->name = "Popcorn Machine";
    machine->transform().SetPosition(kPopcornMachine);
    auto* solid = machine->AddComponent<BoxCollider>();
    solid->SetSize({1.3f, 1.9f, 0.9f});
    solid->SetCenter({0, 0.95f, 0});
    c.popcornTray =
        Stack(*machine, kPopcornTraySlotsName, {0, 1.02f, 0.05f}, Grid(2, 3, 2, 0.36f, 0.36f, 0.32f));

    auto* ruleset = Assets::Find<Transformers::TransformerRuleset>(kRecipeAsset);
    if (!ruleset) {
        ruleset = Assets::Create<Transformers::TransformerRuleset>(kRecipeAsset);
        // Two cobs make one popcorn, so a full sack of 8 gives 4 portions.
        ruleset->Inputs = {{assets.corn, 2}};
        ruleset->Outputs = {{assets.popcorn, 1}};
    }
    // The recipe has to exist before this step, because the definition is authored with a pointer
    // to it.
    auto* definition = Assets::Find<Transformers::TransformerDefinition>(kMachineAsset);
    if (!definition) {
        definition = Assets::Create<Transformers::TransformerDefinition>(kMachineAsset);
        Transformers::TransformerDefinition::Authored a;
        a.Ruleset = ruleset;
        a.JumpHeight = 0.8f;
        a.JumpDuration = 0.35f;
        definition->Author(a);
    }
    auto* popper = machine->AddComponent<Transformers::Transformer>();
    popper->_definition = definition;
    popper->_inputInventory = c.cornSack;
    popper->_outputInventory = c.popcornTray;
    popper->_transformationPoint = &Point(*machine, "Kettle", {0, 1.5f, -0.25f});
    // The queue point is at 1.95, just above the machine's solid box, which ends at 1.9.
    popper->_transformationQueue = &Point(*machine, "Corn Queue", {-0.45f, 1.95f, -0.2f});
    popper->_usePreTransformationQueue = true;
    popper->_transformationQueueLayout = Grid(1, 3, 1, 0.3f, 0.0f, 0.0f);
    popper->_transformationTimer = PaceTimer(*machine, kPopcornSeconds);
    popper->_collectingForTransformationTimer = PaceTimer(*machine, 0.3f);
    // Twelve is the tray's 2 x 3 x 2 places; if the tray's grid changes, change these two numbers
    // with it.
    popper->_maxOutputCount = 12;
    popper->_resumeThreshold = 12;
    c.popcornMachine = popper;

    RectTransform& panel =
        WorldPanel("Popcorn Machine Monitor", kPopcornMachine + Vector3{0, 3.0f, 0}, {400, 130});
    auto* monitor = panel.gameObject().AddComponent<Transformers::TransformerMonitor>();
    monitor->_transformer = popper;
    // One line for each side of the recipe, which has a single input and a single output, placed
    // evenly left and right of the panel's middle.
    monitor->_inputs.emplace_back(Entry(panel, "Machine Needs", {-100, 10}));
    monitor->_outputs.emplace_back(Entry(panel, "Machine Makes", {100, 10}));
    // The bar follows the cooking timer, not the 0.3 s one that paces the collecting of corn.
    PaceBar(panel, popper->_transformationTimer.get(), {0, -55});

    GameObject* pad =
        Pad(kPopcornFeederName, kPopcornFeeder, {2.4f, 2.2f}, Color(0.86f, 0.25f, 0.25f, 0.55f));
    auto* feeder = pad->AddComponent<TE::Interactables::InventoryFeederTriggerArea>();
    // The feeder hands out from the same tray the machine fills. The runner of Economy.cpp is also
    // sent to this pad for its popcorn.
    feeder->_inventory = c.popcornTray;
    feeder->_timer = PaceTimer(*pad, 0.2f);
}

// Simpler than the popcorn machine: a spawner puts drinks straight into the tray with no
// ingredient and no recipe, and the feeder pad hands them out from there.
void BuildDispenser(const GameplayAssets& assets, Counters& c) {
    GameObject* dispenser = Art::Models::DrinkDispenser();
    dispenser->name = "Drink Dispenser";
    dispenser->transform().SetPosition(kDispenser);
    auto* solid = dispenser->AddComponent<BoxCollider>();
    solid->SetSize({1.2f, 1.9f, 1.1f});
    solid->SetCenter({0, 0.95f, 0});
    c.dispenserTray =
        Stack(*dispenser, kDispenserTraySlotsName, {0, 0.96f, 0.3f}, Grid(2, 3, 2, 0.34f, 0.26f, 0.32f));
    // The name is written out twice, here and in the Create below; if the two differed, the lookup
    // would miss the asset on the next build.
    auto* definition = Assets::Find<Spawners::SpawnerDefinition>("Blue Drink Dispenser");
    if (!definition) {
        definition = Assets::Create<Spawners::SpawnerDefinition>("Blue Drink Dispenser");
        definition->SpawningItem = assets.blueDrink;
    }
    auto* filler = dispenser->AddComponent<Spawners::Spawner>();
    filler->_definition = definition;
    filler->_inventory = c.dispenserTray;
    filler->_timer = PaceTimer(*dispenser, kDrinkSeconds);

    RectTransform& panel = WorldPanel("Drink Dispenser Monitor", kDispenser + Vector3{0, 2.9f, 0}, {240, 60});
    PaceBar(panel, filler->_timer.get(), {0, 0});

    GameObject* pad =
        Pad(kDispenserFeederName, kDispenserFeeder, {2.4f, 2.2f}, Color(0.25f, 0.45f, 0.86f, 0.55f));
    auto* feeder = pad->AddComponent<TE::Interactables::InventoryFeederTriggerArea>();
    feeder->_inventory = c.dispenserTray;
    // A timer apart from the filler's, so the pace of handing out drinks does not depend on the
    // pace of making them.
    feeder->_timer = PaceTimer(*pad, 0.2f);
}

}  // namespace

Counters BuildDeskAndStands(const GameplayAssets& assets) {
    Counters c;
    BuildDesk(assets, c);
    // Nothing here links a stand's stock to a machine's tray: goods get across only when someone
    // carries them from a feeder pad to a collector pad.
    const Stand popcorn =
        BuildStand("Popcorn Stand", "POPCORN", kPopcornStand, Art::Palette::kSnackCounter,
                   kPopcornStandSlotsName, assets.popcorn, kPopcornCollectorName, kPopcornCollector);
    c.popcornStock = popcorn.stock;
    c.popcornCollector = popcorn.collector;
    const Stand drinks =
        BuildStand("Drink Bar", "DRINKS", kDrinkBar, Art::Palette::kCounter, kDrinkBarSlotsName,
                   assets.blueDrink, kDrinkCollectorName, kDrinkCollector);
    c.drinkStock = drinks.stock;
    c.drinkCollector = drinks.collector;
    c.popcornThrower = Thrower("Popcorn Cash Thrower", assets.popcornCash, kPopcornStand + kCashThrowFrom);
    c.drinksThrower = Thrower("Drinks Cash Thrower", assets.drinksCash, kDrinkBar + kCashThrowFrom);
    BuildPopcornMachine(assets, c);
    BuildDispenser(assets, c);
    // BuildEconomy takes these Counters and hands their corn sack to the second sack's spawner, so
    // it has to come after this function.
    return c;
}

}  // namespace Content::Gameplay

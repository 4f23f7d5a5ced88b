// The unlock stations and what they reveal: the offer panel, the "CaramelPopcorn" station with the
// caramel machine (fed by the corn sack, its feeder pad and a count of caramel popcorn at the stand),
// and the "RedJuice" station with the red-drink dispenser (its feeder pad, a count at the drink bar and
// the juice thief who comes for the crate beside it). Bought, a station hides and its feature shows,
// now and on every later visit; the stands take and serve the second kinds from the start, so the
// customers may ask for them as soon as the key is stored. Sections: shared pieces, the offer panel,
// the caramel machine, the red dispenser and its thief, the stations.
#include <string>

#include "content/art/CinemaModels.h"
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "game/cinema/GameManager.h"
#include "game/cinema/UnlockItemListener.h"
#include "game/cinema/UnlockTrigger.h"
#include "game/meta/GameConstants.h"
#include "game/thieves/Thief.h"
#include "layer/helpers/RowColumnHeight.h"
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
#include "layer/processors/transformers/TransformerRuleset.h"
#include "layer/storage/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Gameplay {

using namespace Platform;
namespace Transformers = TE::Processors::Transformers;
namespace Spawners = TE::Processors::Spawners;

namespace {

// ---- shared pieces ----

// The pad where the player takes a machine's goods.
void Feeder(const std::string& name, Vector3 at, TE::Storage::Inventory* tray, Color color,
            Transform& group) {
    GameObject* pad = Pad(name, at, {2.4f, 2.2f}, Color(color.r, color.g, color.b, 0.55f));
    pad->transform().SetParent(&group, true);
    auto* feeder = pad->AddComponent<TE::Interactables::InventoryFeederTriggerArea>();
    feeder->_inventory = tray;
    feeder->_timer = PaceTimer(*pad, 0.2f);
}

// A count of one kind in a stand's stock, over the stand beside its own count.
void StockCount(const std::string& name, Vector3 at, TE::Storage::Inventory* stock,
                TE::Items::ItemDefinition* kind, Transform& group) {
    RectTransform& panel = WorldPanel(name, at, {200, 90});
    panel.transform().SetParent(&group, true);
    TE::Interactables::MonitorEntrySpriteText* entry =
        MonitorLine(panel, name + " Row", name + " Count", {0, 0}, 60, 48);
    auto* monitor = panel.gameObject().AddComponent<TE::Interactables::InventoryMonitor>();
    monitor->_inventory = stock;
    monitor->_monitorEntry.emplace_back(entry);
    monitor->_itemDefinitions.push_back(kind);
}

// ---- the offer panel ----

UnlockItemListener* BuildOfferPanel() {
    GameObject* canvasGo = GameObject::Create("Offer Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->sortingOrder = 10;  // over the play scene's interface
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    RectTransform& root = canvas->rectTransform();
    auto* listener = canvasGo->AddComponent<UnlockItemListener>();

    Image* panel = Art::Skin::MakePanel(root, kUnlockPanelName, {860, 560});
    RectTransform& rect = *panel->GetComponent<RectTransform>();
    rect.SetAnchoredPosition({0, 120});
    Text* title = Art::Skin::MakeLabel(rect, kUnlockTitleName, "", {780, 100}, 60);
    title->GetComponent<RectTransform>()->SetAnchoredPosition({0, 190});
    title->SetColor(Art::Palette::kPopcorn);
    Text* description = Art::Skin::MakeLabel(rect, "Unlock Description", "", {760, 220}, 36);
    description->GetComponent<RectTransform>()->SetAnchoredPosition({0, 30});
    Button* buy = Art::Skin::MakeButton(rect, kBuyButtonName, "Buy", {320, 120});
    buy->GetComponent<RectTransform>()->SetAnchoredPosition({-180, -190});
    buy->GetComponent<Image>()->SetColor(Art::Palette::kGold);
    Button* close = Art::Skin::MakeButton(rect, kCloseButtonName, "Close", {320, 120});
    close->GetComponent<RectTransform>()->SetAnchoredPosition({180, -190});
    Ref<UnlockItemListener> ref = listener;
    close->onClick.AddPersistentListener([ref] {
        if (UnlockItemListener* l = ref.get()) l->DisableMenu();
    });
    panel->gameObject().SetActive(false);

    listener->unlockPanel = &panel->gameObject();
    listener->nameText = title;
    listener->descriptionText = description;
    listener->buyBtn = buy;
    return listener;
}

// ---- the caramel machine ----

TE::Storage::Inventory* BuildCaramelMachine(const GameplayAssets& assets, const Counters& counters,
                                            Transform& group) {
    GameObject* machine = Art::Models::PopcornMachine();
    machine->name = "Caramel Machine";
    machine->transform().SetParent(&group, false);
    machine->transform().SetPosition(kCaramelMachine);
    // Its kettle's glass tinted caramel, so it reads apart from the plain machine.
    Art::Models::Part(&machine->transform(), "Caramel Band", PrimitiveType::Cube, {0, 1.9f, 0.46f},
                      {1.2f, 0.16f, 0.04f}, Color::FromBytes(214, 150, 64));
    auto* solid = machine->AddComponent<BoxCollider>();
    solid->SetSize({1.3f, 1.9f, 0.9f});
    solid->SetCenter({0, 0.95f, 0});
    TE::Storage::Inventory* tray =
        Stack(*machine, kCaramelTraySlotsName, {0, 1.02f, 0.05f}, Grid(2, 3, 2, 0.36f, 0.36f, 0.32f));

    auto* ruleset = Assets::Find<Transformers::TransformerRuleset>("Caramel Recipe");
    if (!ruleset) {
        ruleset = Assets::Create<Transformers::TransformerRuleset>("Caramel Recipe");
        ruleset->Inputs = {{assets.corn, 2}};
        ruleset->Outputs = {{assets.caramelPopcorn, 1}};
    }
    auto* definition = Assets::Find<Transformers::TransformerDefinition>("Caramel Machine");
    if (!definition) {
        definition = Assets::Create<Transformers::TransformerDefinition>("Caramel Machine");
        Transformers::TransformerDefinition::Authored a;
        a.Ruleset = ruleset;
        a.JumpHeight = 0.8f;
        a.JumpDuration = 0.35f;
        definition->Author(a);
    }
    auto* popper = machine->AddComponent<Transformers::Transformer>();
    popper->_definition = definition;
    popper->_inputInventory = counters.cornSack;  // the corn sack feeds both machines
    popper->_outputInventory = tray;
    popper->_transformationPoint = &Point(*machine, "Kettle", {0, 1.5f, -0.25f});
    popper->_transformationQueue = &Point(*machine, "Corn Queue", {-0.45f, 1.95f, -0.2f});
    popper->_usePreTransformationQueue = true;
    popper->_transformationQueueLayout = Grid(1, 3, 1, 0.3f, 0.0f, 0.0f);
    popper->_transformationTimer = PaceTimer(*machine, kCaramelSeconds);
    popper->_collectingForTransformationTimer = PaceTimer(*machine, 0.3f);
    popper->_maxOutputCount = 12;
    popper->_resumeThreshold = 12;
    Sign("Caramel Machine Sign", "CARAMEL", kCaramelMachine + Vector3{0, 2.6f, -0.3f}, 0.1f,
         Color::FromBytes(214, 150, 64))
        ->transform()
        .SetParent(&group, true);
    Feeder(kCaramelFeederName, kCaramelFeeder, tray, Color::FromBytes(214, 150, 64), group);
    StockCount("Caramel Stock", kPopcornStand + Vector3{0, 4.2f, 0}, counters.popcornStock,
               assets.caramelPopcorn, group);
    return tray;
}

// ---- the red dispenser and its thief ----

TE::Storage::Inventory* BuildRedDispenser(const GameplayAssets& assets, const Counters& counters,
                                          Transform& group) {
    GameObject* dispenser = Art::Models::DrinkDispenser();
    dispenser->name = "Red Drink Dispenser";
    dispenser->transform().SetParent(&group, false);
    dispenser->transform().SetPosition(kRedDispenser);
    Art::Models::Part(&dispenser->transform(), "Red Front", PrimitiveType::Cube, {0, 1.5f, 0.56f},
                      {1.0f, 0.5f, 0.04f}, Art::Palette::kSeat);
    auto* solid = dispenser->AddComponent<BoxCollider>();
    solid->SetSize({1.2f, 1.9f, 1.1f});
    solid->SetCenter({0, 0.95f, 0});
    auto* tray = dispenser->AddComponent<TE::Storage::Inventory>();
    tray->VisiblePart().StackingPoint = &Point(*dispenser, kRedDispenserTraySlotsName, {0, 0.96f, 0.3f});
    tray->VisiblePart().SetCapacity(Grid(2, 3, 2, 0.34f, 0.26f, 0.32f));
    tray->VisiblePart().PickUpDuration = 0.25f;
    tray->InvisiblePart().StackingPoint = &dispenser->transform();
    tray->InvisiblePart().SetCapacity(0);
    auto* definition = Assets::Find<Spawners::SpawnerDefinition>("Red Drink Dispenser");
    if (!definition) {
        definition = Assets::Create<Spawners::SpawnerDefinition>("Red Drink Dispenser");
        definition->SpawningItem = assets.redDrink;
    }
    auto* filler = dispenser->AddComponent<Spawners::Spawner>();
    filler->_definition = definition;
    filler->_inventory = tray;
    filler->_timer = PaceTimer(*dispenser, kRedDrinkSeconds);
    Feeder(kRedDispenserFeederName, kRedDispenserFeeder, tray, Art::Palette::kSeat, group);
    StockCount("Red Drink Stock", kDrinkBar + Vector3{0, 4.2f, 0}, counters.drinkStock, assets.redDrink,
               group);
    return tray;
}

// A crate of red juice by the dispenser, and the thief who comes in with the dispenser to carry it
// off: picked up on arriving at it, he runs back out and vanishes inside the street door.
void BuildJuiceThief(Transform& group) {
    GameObject* crate =
        Art::Models::Part(nullptr, "Red Juice Crate", PrimitiveType::Cube, kJuiceCrate + Vector3{0, 0.2f, 0},
                          {0.5f, 0.4f, 0.4f}, Art::Palette::kSeat);
    crate->transform().SetParent(&group, true);
    GameObject* thief = ThiefFigure("Juice Thief");
    thief->SetActive(false);
    thief->transform().SetParent(&group, true);
    auto* run = thief->AddComponent<Thief>();
    run->anim = thief->GetComponent<Animator>();
    for (const Vector3& at : kJuiceThiefPath) {
        GameObject* point = GameObject::Create("Juice Thief Path Point");
        point->transform().SetPosition(at);
        run->waypoints.emplace_back(&point->transform());
    }
    run->item = crate;
    thief->SetActive(true);
}

// ---- the stations ----

UnlockTrigger* BuildStation(const std::string& name, const char* key, const std::string& title,
                            const std::string& description, int price, Vector3 at, GameObject* feature) {
    GameObject* pad = Pad(name, at, {2.4f, 2.2f}, Color(0.96f, 0.76f, 0.26f, 0.6f));
    Sign(name + " Sign", title + "\n" + std::to_string(price), at + Vector3{0, 0.1f, 0}, 0.085f,
         Art::Palette::kTextDark, 90.0f)
        ->transform()
        .SetParent(&pad->transform(), true);
    GameObject* coin = Art::Models::Part(&pad->transform(), "Coin", PrimitiveType::Cylinder, {0, 1.2f, 0},
                                         {0.5f, 0.05f, 0.5f}, Art::Palette::kCoin, {90, 0, 0});
    (void)coin;
    auto* station = pad->AddComponent<UnlockTrigger>();
    station->nameOfItem = key;
    station->toUnlock = feature;
    station->nameToDisplay = title;
    station->descToDisplay = description;
    station->priceOfItem = price;
    return station;
}

}  // namespace

StationParts BuildUnlockStations(const GameplayAssets& assets, const Counters& counters,
                                 const Managers& managers) {
    StationParts parts;
    parts.panel = BuildOfferPanel();

    // The stands take and serve the second kinds from the start (the customers ask for them only once
    // the key is stored). Without a quota (0) a kind is taken whenever the first one is not carried; a
    // quota of 1 would hold each cycle until one of both had come.
    if (counters.popcornCollector)
        counters.popcornCollector->_itemsToCollect.push_back({assets.caramelPopcorn, 0});
    if (counters.drinkCollector) counters.drinkCollector->_itemsToCollect.push_back({assets.redDrink, 0});
    if (GameManager* game = managers.game) {
        game->caramelPopcornInventory = counters.popcornStock;
        game->caramelPopcornDef = assets.caramelPopcorn;
        game->redDrinkInventory = counters.drinkStock;
        game->redDrinkDef = assets.redDrink;
    }

    GameObject* caramel = GameObject::Create("Caramel Popcorn");
    caramel->SetActive(false);
    parts.caramelTray = BuildCaramelMachine(assets, counters, caramel->transform());
    GameObject* red = GameObject::Create("Red Juice");
    red->SetActive(false);
    parts.redTray = BuildRedDispenser(assets, counters, red->transform());
    BuildJuiceThief(red->transform());

    parts.caramel = BuildStation(kCaramelStationName, GameConstants::kCaramelPopcornKey, "Caramel Popcorn",
                                 "A caramel machine beside the popcorn machine. Customers will ask for "
                                 "caramel popcorn too.",
                                 kCaramelPrice, kCaramelFeeder, caramel);
    parts.redJuice = BuildStation(kRedJuiceStationName, GameConstants::kRedJuiceKey, "Red Juice",
                                  "A red-drink dispenser beside the blue one. Customers will ask for red "
                                  "juice too.",
                                  kRedJuicePrice, kRedDispenserFeeder, red);
    return parts;
}

}  // namespace Content::Gameplay

// The layer's economy of the Workshop in the cinema: the "Tickets" display (the layer's saved currency,
// apart from the cinema's coins), the resale counter that buys surplus snacks and harvested corn, the
// unlock zones for a second corn sack (it fills the popcorn machine's sack too) and for the runner (who
// carries popcorn from the machine to the popcorn stand), and the backyard west of the lobby with the
// corn patch, the tool stand and the cellar door to a generated storeroom. Sections: the display, the
// resale counter, the zones, the backyard.
//
// A zone bought stays bought from run to run: its id is kept in the save file's list of zones bought
// (the Workshop's zones share the list, with ids of their own), so Tickets paid are never asked for
// again.
#include <string>

#include "content/art/CinemaModels.h"
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "content/workshop/WorkshopGrowth.h"
#include "content/workshop/WorkshopGrowthModels.h"
#include "content/workshop/WorkshopStations.h"
#include "layer/data/monitors/IntVariableMonitor.h"
#include "layer/economy/ResourceTargetImage.h"
#include "layer/gathering/GatherableSource.h"
#include "layer/interactables/InventoryTriggerAreas.h"
#include "layer/interactables/Timer.h"
#include "layer/interactables/Unlocker.h"
#include "layer/processors/sellers/SellerDefinitions.h"
#include "layer/processors/spawners/Spawner.h"
#include "layer/workers/WorkerAssigner.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

namespace Content::Gameplay {

using namespace Platform;
namespace Workshop = Content::Workshop;
namespace Sellers = TE::Processors::Sellers;

namespace {

constexpr Color kGrass = Color::FromBytes(110, 150, 96);
constexpr Color kFence = Color::FromBytes(150, 112, 76);

// ---- the display ----

void BuildTicketsDisplay(const Workshop::WorkshopAssets& workshop, const InterfaceParts& ui) {
    if (!ui.root) return;
    Image* panel = Art::Skin::MakePanel(*ui.root, "Tickets Panel", {300, 110});
    RectTransform& rect = *panel->GetComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({180, -230});  // under the coin header, at the left
    Image* icon = Art::Skin::MakeIcon(rect, IconShape::Coin, {80, 80}, Art::Palette::kAccent);
    icon->GetComponent<RectTransform>()->SetAnchoredPosition({-90, 0});
    icon->gameObject().name = "Tickets Icon";
    // Coins of sold snacks fly here.
    auto* target = icon->gameObject().AddComponent<TE::Economy::ResourceTargetImage>();
    target->floatingImageResourceAnimator = workshop.ticketFlights;
    target->_resourceImageScalable = icon;
    Text* count = Art::Skin::MakeLabel(rect, kTicketsTextName, "0", {180, 96}, 56);
    count->GetComponent<RectTransform>()->SetAnchoredPosition({40, 0});
    count->gameObject().AddComponent<TE::Data::Monitors::IntVariableMonitor>(workshop.tickets, count);
}

// ---- the resale counter ----

// The Workshop's counter, selling the cinema's snacks with coins flying to the display and corn (from
// the patch) and drinks with floating numbers.
TE::Storage::Inventory* BuildResale(const Workshop::WorkshopAssets& workshop, const GameplayAssets& assets) {
    Workshop::WorkshopAssets resale = workshop;
    resale.popcornResale = Assets::Find<Sellers::SellerFloatingImageDefinition>("Cinema Snack Resale");
    if (!resale.popcornResale) {
        resale.popcornResale = Assets::Create<Sellers::SellerFloatingImageDefinition>("Cinema Snack Resale");
        resale.popcornResale->FloatingImageResourceAnimator = workshop.ticketFlights;
        resale.popcornResale->SellableItemDefinitions = {assets.caramelPopcorn, assets.popcorn};
        resale.popcornResale->JumpHeight = 1.4f;
        resale.popcornResale->JumpDuration = 0.4f;
    }
    resale.cornResale = Assets::Find<Sellers::SellerFloatingTextDefinition>("Cinema Corn And Drinks Resale");
    if (!resale.cornResale) {
        resale.cornResale =
            Assets::Create<Sellers::SellerFloatingTextDefinition>("Cinema Corn And Drinks Resale");
        resale.cornResale->IncomeResource = workshop.tickets;
        resale.cornResale->FloatingTextResourceAnimator = workshop.ticketNumbers;
        resale.cornResale->SellableItemDefinitions = {workshop.corn, assets.redDrink, assets.blueDrink};
        resale.cornResale->JumpHeight = 1.4f;
        resale.cornResale->JumpDuration = 0.4f;
    }
    const std::string prices = "popcorn " + std::to_string(kPopcornResale) + "  caramel " +
                               std::to_string(kCaramelResale) + "  drinks " + std::to_string(kDrinkResale) +
                               "  corn " + std::to_string(workshop.corn->SellValue());
    Workshop::CounterParts counter = Workshop::BuildResaleCounter(resale, kResalePad, prices);
    if (auto* collector = counter.collector.get()) {
        collector->_itemsToCollect = {{assets.caramelPopcorn, 0},
                                      {assets.popcorn, 0},
                                      {assets.redDrink, 0},
                                      {assets.blueDrink, 0},
                                      {workshop.corn, 0}};
    }
    return counter.tray.get();
}

// ---- the zones ----

// A zone whose purchase is kept in the save file's list of zones bought, beside the Tickets it took
// (SavedUnlock), so the two are written together: bought on an earlier run, it raises its unlock
// event again at the start (its feature shows, its worker is hired) and goes, asking nothing.
Workshop::UnlockParts KeptZone(const Workshop::WorkshopAssets& workshop, const std::string& title, Vector3 at,
                               int price, int zoneId, GameObject* feature) {
    return Workshop::BuildUnlockZone(workshop, title, at, price, zoneId, feature, nullptr);
}

// The second corn sack: a sack of its own beside the first, growing cobs into the first one's stack, so
// the popcorn machine (and the caramel machine) get twice the corn.
GameObject* BuildSecondSack(const Counters& counters) {
    GameObject* sack = Art::Models::CornSack();
    sack->name = "Second Corn Sack";
    sack->SetActive(false);
    sack->transform().SetPosition(kSecondSackZone);
    sack->AddComponent<BoxCollider>()->SetSize({0.9f, 1.8f, 0.8f});
    auto* timer = sack->AddComponent<TE::Interactables::Timer>();
    timer->SetDuration(kCornSeconds);
    auto* grower = sack->AddComponent<TE::Processors::Spawners::Spawner>();
    grower->_definition = Assets::Find<TE::Processors::Spawners::SpawnerDefinition>(kCornSackAsset);
    grower->_inventory = counters.cornSack;
    grower->_timer = timer;
    return sack;
}

void BuildRunner(const Workshop::WorkshopAssets& workshop, const Workshop::GrowthAssets& growth) {
    const Workshop::UnlockParts zone =
        KeptZone(workshop, "Runner", kRunnerZone, Workshop::kRunnerPrice, kRunnerZoneId, nullptr);
    // The runner takes popcorn from the machine's feeder pad to the popcorn stand's collector.
    (void)Workshop::BuildRunnerRoute(growth, zone, kRunnerZone, kPopcornFeeder, kPopcornCollector);
}

// ---- the backyard ----

void BuildYard() {
    const float width = -kHalfWidth - kBackyardWestX, depth = kBackyardNorthZ - kBackyardSouthZ;
    const Vector3 centre{(kBackyardWestX - kHalfWidth) / 2, 0, (kBackyardSouthZ + kBackyardNorthZ) / 2};
    Block("Backyard Ground", centre + Vector3{0, -0.5f, 0}, {width, 1, depth}, kGrass);
    Block("Backyard Path", {(kBackyardWestX - kHalfWidth) / 2, 0.01f, kBackyardDoorZ}, {width, 0.02f, 2.2f},
          Art::Palette::kFloor, false);
    // A fence round the yard (the lobby's west wall closes it on the east).
    Block("Backyard Fence", {centre.x, 0.6f, kBackyardSouthZ - 0.1f}, {width, 1.2f, 0.2f}, kFence);
    Block("Backyard Fence", {centre.x, 0.6f, kBackyardNorthZ + 0.1f}, {width, 1.2f, 0.2f}, kFence);
    Block("Backyard Fence", {kBackyardWestX - 0.1f, 0.6f, centre.z}, {0.2f, 1.2f, depth + 0.4f}, kFence);
    Sign("Backyard Sign", "BACKYARD", kBackyardDoorway + Vector3{-1.6f, 0.05f, 1.9f}, 0.09f,
         Art::Palette::kTextDark, 90.0f);
}

void BuildBackyard(const Workshop::WorkshopAssets& workshop, const Workshop::GrowthAssets& growth,
                   const Players& players) {
    BuildYard();
    Workshop::BuildCornPatch(growth, kCornPatch);
    // Every character can harvest: whichever the menus chose carries the tools.
    for (int i = 0; i < 4; ++i) Workshop::EquipGatherer(growth, players.characters[i], players.stacks[i]);
    Workshop::BuildToolStand(workshop, growth, growth.sickle, &Workshop::Models::Sickle,
                             Workshop::kSicklePrice, kSicklePad);
    Workshop::BuildToolStand(workshop, growth, growth.scythe, &Workshop::Models::Scythe,
                             Workshop::kScythePrice, kScythePad);
    Workshop::BuildCellarSign(kCellarDoor + Vector3{0, 0, 1.6f});
    Workshop::BuildCellarDoor(growth, Workshop::kCellarDifficulties[1], kCellarDoor, kStoreroomStart);
    Workshop::BuildStoreroomLanding(growth, kStoreroomStart, kCellarReturn);
}

}  // namespace

EconomyParts BuildEconomy(const GameplayAssets& assets, const Counters& counters, const Players& players,
                          const InterfaceParts& ui) {
    EconomyParts parts;
    const Workshop::WorkshopAssets workshop = Workshop::GetWorkshopAssets();
    const Workshop::GrowthAssets growth = Workshop::GetGrowthAssets(workshop);
    BuildTicketsDisplay(workshop, ui);
    parts.resaleTray = BuildResale(workshop, assets);
    parts.secondSack = BuildSecondSack(counters);
    KeptZone(workshop, "Second Corn Sack", kSecondSackZone, kSecondSackPrice, kSecondSackZoneId,
             parts.secondSack);
    BuildRunner(workshop, growth);
    BuildBackyard(workshop, growth, players);
    return parts;
}

}  // namespace Content::Gameplay

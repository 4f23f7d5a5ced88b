// Sections: shared pieces, pads, corn sack, popcorn machine, resale counter, unlock zone, bin,
// player, interface.
#include "content/workshop/WorkshopStations.h"

#include <vector>

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/common/BackToMenu.h"
#include "content/common/SavedUnlock.h"
#include "content/stacks/KeyboardMoveInput.h"
#include "content/workshop/WorkshopModels.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/actors/UIJoystick.h"
#include "layer/data/monitors/IntVariableMonitor.h"
#include "layer/interactables/InteractablePopup.h"
#include "layer/interactables/InteractableTweener.h"
#include "layer/interactables/InventoryMonitor.h"
#include "layer/interactables/MonitorEntrySpriteText.h"
#include "layer/interactables/TimerMonitor.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LookAtConstraint.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

namespace Content::Workshop {

using namespace Platform;
namespace Palette = Art::Palette;
namespace Interactables = TE::Interactables;
using Art::Models::Part;
using Art::Models::Pivot;

// ---- shared pieces ----

namespace {

// Signs and monitors lean back to face the camera, which looks down at the stations from the south.
constexpr Vector3 kFacingCamera{45, 0, 0};
constexpr Vector3 kLyingFlat{90, 0, 0};
// A canvas of 70 units is thus 0.7 across; the monitors and the popup pass a finer 0.0075 instead.
constexpr float kCanvasScale = 0.01f;  // world units per canvas unit
// A station's root stands at its pads, and the models lie this far along +Z, behind the spot where
// the player stops.
constexpr float kStationDepth = 2.6f;  // from a pad to the station behind it

Transform* T(GameObject* go) {
    return &go->transform();
}

// Hangs a freshly built tree under a parent. The position and angles are local and replace what
// the child had, but its scale is left alone, so a scale must be set by the caller, as WorldCanvas
// does. The child comes back so that calls can be chained.
GameObject* Child(GameObject& parent, GameObject* child, Vector3 local, Vector3 euler = {}) {
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(local);
    child->transform().SetLocalEulerAngles(euler);
    return child;
}

// A solid box around a model's footprint, so the player walks around it.
void Block(GameObject& go, Vector3 center, Vector3 size) {
    // The box is in the model's own axes, so it turns along with a turned model such as the corn
    // sack at 15 degrees.
    auto* box = go.AddComponent<BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
}

// Mind the argument order: the counts go rows, columns, layers, while the gaps go columns (dx),
// rows (dz), layers (dy). Grid(2, 3, 2, ...) has 2 x 3 x 2 = 12 places.
Interactables::RowColumnHeight Grid(int rows, int columns, int layers, float dx, float dz, float dy) {
    Interactables::RowColumnHeight g;
    g.RowCount = rows;
    g.ColumnCount = columns;
    g.HeightCount = layers;
    g.ColumnOffset = dx;
    g.RowOffset = dz;
    g.HeightOffset = dy;
    return g;
}

// An inventory on `holder` whose visible items stack on a grid from the holder's origin.
TE::Storage::Inventory* Tray(GameObject& holder, const Interactables::RowColumnHeight& grid) {
    auto* tray = holder.AddComponent<TE::Storage::Inventory>();
    GameObject* slots = Pivot(&holder.transform(), holder.name + " Slots", {});
    tray->VisiblePart().StackingPoint = &slots->transform();
    tray->VisiblePart().SetCapacity(grid);
    tray->InvisiblePart().StackingPoint = &holder.transform();
    // The hidden part gets no room, so the tray's capacity is what its grid can show. A larger
    // tray needs a larger grid.
    tray->InvisiblePart().SetCapacity(0);
    return tray;
}

TextMesh* Sign(GameObject& parent, const std::string& text, Vector3 local, Vector3 euler, float size,
               Color color) {
    GameObject* go = Child(parent, GameObject::Create(text + " Sign"), local, euler);
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->SetText(text);
    // The font size is the same for every sign; `size` alone sets how large the letters stand in
    // the world.
    mesh->fontSize = 48;
    mesh->characterSize = size;
    mesh->anchor = TextMesh::Anchor::MiddleCenter;
    mesh->alignment = TextMesh::Alignment::Center;
    mesh->SetColor(color);
    return mesh;
}

// A world-space canvas of `size` canvas units under `parent`, each `scale` local units.
Canvas* WorldCanvas(const std::string& name, GameObject& parent, Vector3 local, Vector3 euler, Vector2 size,
                    float scale = kCanvasScale) {
    GameObject* go = Child(parent, GameObject::Create(name), local, euler);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->rectTransform().SetSizeDelta(size);
    // Set after Child, which leaves the scale untouched. The size in the world is size times
    // scale: 260 x 130 at 0.0075 is 1.95 x 0.975, as long as the parents are unscaled.
    go->transform().SetLocalScale(Vector3::one() * scale);
    return canvas;
}

RectTransform& Element(Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return *rt;
}

Image* Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size, const SpritePtr& sprite,
               Color color = Color::white()) {
    auto* image = Element(parent, name, at, size).gameObject().AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // Pictures, words and panels are only looked at, so they do not take part in pointer hits and
    // cannot cover a control.
    image->raycastTarget = false;
    return image;
}

Text* Words(Transform& parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
            int fontSize, Color color = Palette::kText, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = Element(parent, name, at, size).gameObject().AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->SetColor(color);
    label->raycastTarget = false;
    return label;
}

Image* Panel(Transform& parent, const std::string& name, Vector2 size) {
    auto* panel = Element(parent, name, {}, size).gameObject().AddComponent<Image>();
    panel->SetSprite(Art::Skin::PanelSprite());
    // Sliced keeps the sprite's corners at their own size, so one sprite serves panels of
    // different proportions. Callers add the panel first, to have their contents over it.
    panel->type = ImageType::Sliced;
    panel->SetColor(Palette::kPanel);
    panel->raycastTarget = false;
    return panel;
}

// A bar that fills from the left, over a darker track.
Image* Bar(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
    Image* track =
        Picture(parent, name + " Track", at, size, Art::Skin::ButtonSprite(), Color(0, 0, 0, 0.45f));
    track->type = ImageType::Sliced;
    // The fill is 8 units smaller each way, which leaves a rim of 4 of the track showing: a bar of
    // 320 x 24 gets a fill of 312 x 16. It is made after the track so that it lies on top, and
    // starts empty.
    Image* fill = Picture(parent, name, at, size - Vector2{8, 8}, nullptr, color);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = static_cast<int>(OriginHorizontal::Left);
    fill->SetFillAmount(0.0f);
    return fill;
}

// An icon beside a number: one line of a monitor.
Interactables::MonitorEntrySpriteText* Entry(Transform& parent, const std::string& name, Vector2 at) {
    RectTransform& root = Element(parent, name, at, {170, 80});
    auto* entry = root.gameObject().AddComponent<Interactables::MonitorEntrySpriteText>();
    // The icon spans -81 to -9 and the number -5 to 85, so they sit side by side without touching.
    // The icon starts without a sprite and the number at 0; the entry holds both, for the monitor
    // it is given to.
    entry->_image = Picture(root.transform(), "Icon", {-45, 0}, {72, 72}, nullptr);
    entry->_text =
        Words(root.transform(), "Count", {40, 0}, {90, 80}, "0", 60, Palette::kText, TextAnchor::MiddleLeft);
    return entry;
}

// A pace bar following a timer.
void PaceBar(Transform& parent, const std::string& name, Vector2 at, Vector2 size,
             Interactables::Timer& timer, Color color) {
    Image* fill = Bar(parent, name, at, size, color);
    // The monitor sits on the fill's own object and only reads the timer. The timer belongs to the
    // part that does the work, so a bar can be added or dropped without changing the pace.
    auto* monitor = fill->gameObject().AddComponent<Interactables::TimerMonitor>();
    monitor->_timer = &timer;
    monitor->_image = fill;
}

}  // namespace

// ---- pads ----

PadParts BuildPad(const std::string& name, Vector3 at, const std::string& label, Color color,
                  float duration) {
    // Makes the spot on the ground where the player stands to trade. By itself a pad moves no
    // goods: the caller adds a feeder or a collector to `area`, whose trigger box finds the
    // player, and hands it the returned timer. The pad is built in world space without a parent,
    // so the caller also has to attach it.
    GameObject* area = GameObject::Create(name);
    area->transform().SetPosition(at);
    // The pad's area and plate keep off the raycast layer, so rays meant for solid things pass
    // through them.
    area->SetLayer(kIgnoreRaycastLayer);
    auto* volume = area->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({2.2f, 2.0f, 2.2f});
    // Half the height, so the box rises from the ground to 2.0 and takes in the player's capsule,
    // which is 1.7 tall.
    volume->SetCenter({0, 1.0f, 0});
    auto* timer = area->AddComponent<Interactables::Timer>();
    timer->SetDuration(duration);

    // Three parts of the colour to one part white: the corn yellow's blue of 0.22 becomes 0.415.
    // The alpha is mixed too, so a colour with alpha 1 stays at 1.
    GameObject* plate = Part(T(area), "Plate", PrimitiveType::Cube, {0, 0.03f, 0}, {2.2f, 0.06f, 2.2f},
                             color * 0.75f + Color(0.25f, 0.25f, 0.25f, 0.25f));
    plate->SetLayer(kIgnoreRaycastLayer);
    // The heights climb in small steps, plate 0.06, edge 0.07, label 0.075, ring 0.08, so that no
    // two of these faces share a plane and flicker.
    Part(T(area), "Edge", PrimitiveType::Cube, {0, 0.035f, -1.05f}, {2.2f, 0.07f, 0.1f}, color);
    Sign(*area, label, {0, 0.075f, 0.55f}, kLyingFlat, 0.085f, Palette::kTextDark);

    // The pace ring lies on the pad's front edge, where the player's feet do not hide it.
    Canvas* ring = WorldCanvas("Pace", *area, {0, 0.08f, -0.45f}, kLyingFlat, {70, 70});
    (void)Picture(ring->transform(), "Track", {}, {70, 70}, SpriteShapes::Ring(64, 8), Color(0, 0, 0, 0.3f));
    // The same ring as the track, in the same place and darker, uncovered from the top round as
    // the pad's timer runs. It starts at nothing so that an idle pad shows the track alone.
    Image* fill =
        Picture(ring->transform(), "Fill", {}, {70, 70}, SpriteShapes::Ring(64, 8), Palette::kTextDark);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = static_cast<int>(Origin360::Top);
    fill->SetFillAmount(0.0f);
    auto* monitor = fill->gameObject().AddComponent<Interactables::TimerMonitor>();
    monitor->_timer = timer;
    monitor->_image = fill;
    return {area, timer};
}

// ---- corn sack ----

SackParts BuildCornSack(const WorkshopAssets& assets, const std::string& name, Vector3 at) {
    // Everything the station owns, its pad included, ends up under this root, so switching the
    // root off or on does so for the whole station. The second sack waits for its unlocking in
    // this way.
    GameObject* root = GameObject::Create(name);
    root->transform().SetPosition(at);
    GameObject* sack = Child(*root, Models::CornSack(), {-0.7f, 0, kStationDepth}, {0, 15, 0});
    Block(*sack, {0, 0.6f, 0}, {1.1f, 1.2f, 1.0f});
    GameObject* pallet = Child(*root, Models::Pallet(1.3f, 1.0f), {0.75f, 0, kStationDepth - 0.1f});
    Block(*pallet, {0, 0.07f, 0}, {1.3f, 0.14f, 1.0f});

    GameObject* holder =
        Child(*root, GameObject::Create(name + " Tray"), {0.75f, 0.24f, kStationDepth - 0.1f});
    // Room for 2 x 2 x 3 = 12 cobs. The gaps follow the cob's size: 0.56 along X for a length of
    // 0.5, and layers of 0.28, its height. A cob of another size needs other gaps.
    TE::Storage::Inventory* tray = Tray(*holder, Grid(2, 2, 3, 0.56f, 0.34f, 0.28f));
    tray->VisiblePart().PickUpDuration = 0.35f;

    // Cobs pop out of the sack's neck and hop onto the pallet.
    GameObject* mouth = Child(*sack, GameObject::Create(name + " Mouth"), {0, 1.25f, 0});
    // The spawner has a timer of its own, apart from the pad's: this one paces how fast cobs
    // appear in the tray, the pad's how fast the player takes them. They meet only in the tray.
    auto* spawnTimer = mouth->AddComponent<Interactables::Timer>();
    spawnTimer->SetDuration(kSackInterval);
    auto* spawner = mouth->AddComponent<TE::Processors::Spawners::Spawner>();
    spawner->_definition = assets.cornSack;
    spawner->_inventory = tray;
    spawner->_timer = spawnTimer;

    // Its monitor: how many cobs wait, and the next one coming.
    Canvas* board =
        WorldCanvas(name + " Monitor", *root, {0, 2.3f, kStationDepth}, kFacingCamera, {260, 130}, 0.0075f);
    // The board has two sources: the count comes from the tray's inventory, the bar below it from
    // the spawner's timer.
    Panel(board->transform(), "Panel", {260, 130});
    Interactables::MonitorEntrySpriteText* count = Entry(board->transform(), "Corn", {-10, 14});
    PaceBar(board->transform(), "Next Cob", {0, -40}, {200, 22}, *spawnTimer, Models::kCorn);
    auto* monitor = board->gameObject().AddComponent<Interactables::InventoryMonitor>();
    monitor->_inventory = tray;
    monitor->_monitorEntry = {count};
    monitor->_itemDefinitions = {assets.corn};

    PadParts pad = BuildPad(name + " Pad", at, "TAKE CORN", Palette::kLeaf);
    // The pad already stands at its world position, so attaching it must keep that. With false,
    // `at` would count twice: the first sack's pad at x -7.2 would land at -14.4.
    pad.area->transform().SetParent(&root->transform(), true);
    // The feeder has to be on the pad's area, the object that carries the trigger box. It hands
    // out of the same tray that the spawner fills.
    auto* feeder = pad.area->AddComponent<Interactables::InventoryFeederTriggerArea>();
    feeder->_inventory = tray;
    feeder->_timer = pad.timer;
    return {root, spawner, tray, feeder};
}

// ---- popcorn machine ----

MachineParts BuildPopcornMachine(const WorkshopAssets& assets, Vector3 at) {
    // The root stands midway between the two pads, with the machine behind. Corn goes from the
    // left pad into the input tray, from there into the machine, and popcorn into the output tray,
    // from which the right pad feeds the player.
    GameObject* root = GameObject::Create("Popcorn Machine");
    root->transform().SetPosition(at);
    GameObject* model = Child(*root, Models::PopcornMachine(), {0, 0, kStationDepth});
    // Moved 0.15 to the left of the cart's middle, so that one box from -1.15 to 0.85 covers the
    // cart and most of the corn shelf.
    Block(*model, {-0.15f, 1.0f, 0}, {2.0f, 2.0f, 1.2f});

    // Corn delivered on the left waits on a pallet; popcorn comes out onto the right one.
    GameObject* inPallet = Child(*root, Models::Pallet(1.2f, 0.9f), {-1.5f, 0, 1.3f});
    GameObject* outPallet = Child(*root, Models::Pallet(1.2f, 0.9f), {1.5f, 0, 1.3f});
    Block(*inPallet, {0, 0.07f, 0}, {1.2f, 0.14f, 0.9f});
    Block(*outPallet, {0, 0.07f, 0}, {1.2f, 0.14f, 0.9f});
    GameObject* inHolder = Child(*root, GameObject::Create("Machine Input"), {-1.5f, 0.24f, 1.3f});
    TE::Storage::Inventory* input = Tray(*inHolder, Grid(2, 2, 3, 0.56f, 0.34f, 0.28f));
    GameObject* outHolder = Child(*root, GameObject::Create("Machine Output"), {1.5f, 0.14f, 1.3f});
    // Room for 2 x 3 x 2 = 12 tubs; the layers are 0.34 apart, just over a tub's 0.33.
    TE::Storage::Inventory* output = Tray(*outHolder, Grid(2, 3, 2, 0.36f, 0.36f, 0.34f));

    // Empty points in the model's coordinates that mark where goods travel. The model already has
    // drawn parts with these three names, so use the pointers kept here: a search by name could
    // find the drawn part instead.
    GameObject* kettle = Child(*model, GameObject::Create("Kettle"), {0, 1.75f, 0});
    GameObject* hopper = Child(*model, GameObject::Create("Hopper"), {0, 2.55f, 0});
    GameObject* shelf = Child(*model, GameObject::Create("Shelf"), {-1.05f, 1.0f, 0});
    // Two timers share one object, so fetching a timer by type would not tell them apart; the
    // machine gets each through its own field. `pull` paces taking corn from the input tray,
    // `cook` times the batch.
    auto* pull = kettle->AddComponent<Interactables::Timer>();
    pull->SetDuration(kMachinePullEvery);
    auto* cook = kettle->AddComponent<Interactables::Timer>();
    cook->SetDuration(kMachineTransformTime);
    auto* machine = kettle->AddComponent<TE::Processors::Transformers::Transformer>();
    machine->_definition = assets.popcornMachine;
    machine->_inputInventory = input;
    machine->_outputInventory = output;
    machine->_transformationPoint = &hopper->transform();
    machine->_transformationQueue = &shelf->transform();
    machine->_transformationTimer = cook;
    machine->_collectingForTransformationTimer = pull;
    machine->_usePreTransformationQueue = true;
    // Three places in a single file along Z, 0.3 apart, which fits the shelf's depth of 0.9.
    machine->_transformationQueueLayout = Grid(3, 1, 1, 0.0f, 0.3f, 0.0f);
    // Both limits come from the same constant, so changing it shifts the point where the machine
    // stops together with the one where it resumes.
    machine->_maxOutputCount = kMachineMaxOutput;
    machine->_resumeThreshold = kMachineMaxOutput;

    // Its monitor: the corn a batch still needs, what it makes, and the batch cooking.
    Canvas* board =
        WorldCanvas("Machine Monitor", *root, {0, 3.1f, kStationDepth}, kFacingCamera, {380, 150}, 0.0075f);
    Panel(board->transform(), "Panel", {380, 150});
    auto* monitor = board->gameObject().AddComponent<TE::Processors::Transformers::TransformerMonitor>();
    monitor->_transformer = machine;
    // What the batch needs stands left of the arrow and what it makes right of it. These entries
    // are driven by the machine, while the bar below follows the cooking timer alone, not the pull
    // timer.
    monitor->_inputs = {Entry(board->transform(), "Needs", {-100, 20})};
    (void)Picture(board->transform(), "Arrow", {0, 20}, {44, 44}, Art::Skin::IconSprite(IconShape::Play),
                  Palette::kGold);
    monitor->_outputs = {Entry(board->transform(), "Makes", {110, 20})};
    PaceBar(board->transform(), "Cooking", {0, -45}, {320, 24}, *cook, Palette::kPopcorn);

    // The 1.5 to either side is repeated in the scene's kMachineInPad and kMachineOutPad and in
    // the pallets and trays above; all of them have to move together.
    PadParts in = BuildPad("Machine In Pad", at + Vector3{-1.5f, 0, 0}, "DROP CORN", Models::kCorn);
    PadParts out = BuildPad("Machine Out Pad", at + Vector3{1.5f, 0, 0}, "TAKE POPCORN", Palette::kSeat);
    in.area->transform().SetParent(&root->transform(), true);
    out.area->transform().SetParent(&root->transform(), true);
    auto* collector = in.area->AddComponent<Interactables::InventoryCollectorTriggerArea>();
    collector->_itemsToCollect = {{assets.corn, 0}};
    collector->_collectingIntervalTimer = in.timer;
    // Named from the collector's side: what it puts out is the machine's input. Swapping the two
    // trays would send delivered corn to the popcorn pallet.
    collector->_outputInventory = input;
    auto* feeder = out.area->AddComponent<Interactables::InventoryFeederTriggerArea>();
    feeder->_inventory = output;
    feeder->_timer = out.timer;
    return {root, machine, input, output, collector, feeder, monitor};
}

// ---- resale counter ----

CounterParts BuildResaleCounter(const WorkshopAssets& assets, Vector3 at, const std::string& prices) {
    GameObject* root = GameObject::Create("Resale Counter");
    root->transform().SetPosition(at);
    GameObject* model = Child(*root, Models::ResaleCounter(), {0, 0, kStationDepth});
    // One box from 0.6 in front of the desk's middle to 1.2 behind it: it closes the gap between
    // desk and crate, so the player cannot get stuck there.
    Block(*model, {0, 0.5f, 0.3f}, {2.7f, 1.0f, 1.8f});
    Sign(*root, "RESALE", {0, 3.0f, kStationDepth + 0.2f}, kFacingCamera, 0.12f, Palette::kCounter);
    // Upright on the desk's front, below the gold stripe and 0.02 clear of the desk's face at
    // 0.45, so the letters do not sink into it.
    Sign(*root, prices, {0, 0.45f, kStationDepth - 0.47f}, {}, 0.07f, Palette::kText);

    GameObject* holder = Child(*root, GameObject::Create("Resale Tray"), {0, 1.08f, kStationDepth - 0.1f});
    // Both goods share these 12 places, so the gaps suit the larger one in each direction: 0.56
    // along X for a cob lying down, layers of 0.34 for a tub.
    TE::Storage::Inventory* tray = Tray(*holder, Grid(2, 3, 2, 0.56f, 0.36f, 0.34f));
    GameObject* crate = Child(*root, GameObject::Create("Selling Point"), {0, 0.8f, kStationDepth + 1.3f});

    // Two sellers empty the same tray, each with its own definition and timer, so corn and popcorn
    // sell at separate paces and neither waits for the other. Both send the goods to the same
    // point over the crate.
    auto* popcornTimer = holder->AddComponent<Interactables::Timer>();
    popcornTimer->SetDuration(kPopcornSaleEvery);
    auto* cornTimer = holder->AddComponent<Interactables::Timer>();
    cornTimer->SetDuration(kCornSaleEvery);
    auto* popcornSeller = holder->AddComponent<TE::Processors::Sellers::SellerFloatingImage>();
    popcornSeller->_inventory = tray;
    popcornSeller->_definition = assets.popcornResale;
    popcornSeller->_timer = popcornTimer;
    popcornSeller->_sellingPoint = &crate->transform();
    auto* cornSeller = holder->AddComponent<TE::Processors::Sellers::SellerFloatingText>();
    cornSeller->_definition = assets.cornResale;
    cornSeller->_inventory = tray;
    cornSeller->_sellingPoint = &crate->transform();
    cornSeller->_timer = cornTimer;

    PadParts pad = BuildPad("Resale Pad", at, "SELL", Palette::kGold);
    pad.area->transform().SetParent(&root->transform(), true);
    auto* collector = pad.area->AddComponent<Interactables::InventoryCollectorTriggerArea>();
    // Each good accepted here has a seller above. A further good needs one as well, otherwise it
    // would stay in the tray and use up places.
    collector->_itemsToCollect = {{assets.popcorn, 0}, {assets.corn, 0}};
    collector->_collectingIntervalTimer = pad.timer;
    collector->_outputInventory = tray;
    return {root, tray, collector, popcornSeller, cornSeller};
}

// ---- unlock zone ----

UnlockParts BuildUnlockZone(const WorkshopAssets& assets, const std::string& title, Vector3 at, int price,
                            int zoneId, GameObject* unlocks, GameObject* placeholder) {
    // The zone is built like a pad but without a timer or ring, since the unlocker sets the pace
    // of paying. It adds a popup with the price and the progress, and a link to the saved zones;
    // once paid, it swaps `placeholder` for `unlocks`.
    GameObject* zone = GameObject::Create(title + " Unlock");
    zone->transform().SetPosition(at);
    zone->SetLayer(kIgnoreRaycastLayer);
    auto* volume = zone->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({2.2f, 2.0f, 2.2f});
    volume->SetCenter({0, 1.0f, 0});
    Part(T(zone), "Plate", PrimitiveType::Cube, {0, 0.03f, 0}, {2.2f, 0.06f, 2.2f},
         Color(0.96f, 0.76f, 0.26f, 0.55f))
        ->SetLayer(kIgnoreRaycastLayer);
    Sign(*zone, "UNLOCK", {0, 0.075f, 0.55f}, kLyingFlat, 0.085f, Palette::kTextDark);

    // A ticket coin turning over the zone.
    GameObject* coin = Child(*zone, Models::TicketCoin(), {0, 1.0f, 0});
    // Enlarged on this copy only: 0.34 across becomes about 0.54, while tickets built elsewhere
    // keep their size.
    coin->transform().SetLocalScale(Vector3::one() * 1.6f);
    coin->AddComponent<Interactables::InteractableTweener>();

    // The popup: it turns to the camera and grows in while the player is within 2.6 units. It is
    // drawn in canvas units, so its own scale is the canvas's (the canvas grows from ε to 1 in it).
    constexpr float kPopupScale = 0.0075f;
    GameObject* popup = Child(*zone, GameObject::Create(title + " Popup"), {0, 3.2f, 0});
    popup->transform().SetLocalScale(Vector3::one() * kPopupScale);
    popup->SetLayer(kIgnoreRaycastLayer);
    auto* reach = popup->AddComponent<SphereCollider>();
    reach->SetIsTrigger(true);
    // The collider's radius is scaled with the popup, so it is divided by the scale first: 2.6 /
    // 0.0075 is about 347 local units, which come out as 2.6 in the world.
    reach->SetRadius(2.6f / kPopupScale);
    auto* look = popup->AddComponent<LookAtConstraint>();
    // Off at the start along with the canvas: nothing has to turn while the popup is hidden. The
    // popup component below is given both.
    look->SetEnabled(false);
    // The canvas reads from its -Z side, and the constraint points the popup's +Z at the camera.
    Canvas* canvas = WorldCanvas(title + " Popup Canvas", *popup, {}, {0, 180, 0}, {320, 180}, 1.0f);
    Panel(canvas->transform(), "Panel", {320, 180});
    Words(canvas->transform(), "Title", {0, 52}, {300, 50}, title, 40, Palette::kPopcorn);
    (void)Picture(canvas->transform(), "Coin", {-60, -2}, {64, 64},
                  SpriteShapes::Icon(IconShape::Coin, 64, Palette::kCoin));
    Text* priceText = Words(canvas->transform(), "Price", {30, -2}, {140, 70}, std::to_string(price), 60,
                            Palette::kText, TextAnchor::MiddleLeft);
    Image* bar = Bar(canvas->transform(), "Paid", {0, -58}, {270, 26}, Palette::kAccent);
    // Tiny and not zero, as a scale of zero has no inverse. This replaces the 1.0 given to
    // WorldCanvas, so it must come after that call.
    canvas->transform().SetLocalScale(Vector3::one() * Mathf::Epsilon);
    canvas->gameObject().SetActive(false);
    auto* shows = popup->AddComponent<Interactables::InteractablePopup>();
    shows->_canvas = canvas;
    shows->_lookAtConstraint = look;

    auto* unlocker = zone->AddComponent<Interactables::Unlocker>();
    // The label was written with the same `price` that the unlocker gets as its requirement, so
    // the text is right before the first payment; from here on the unlocker holds the label and
    // the bar.
    unlocker->_resourceCountText = priceText;
    unlocker->_progressBar = bar;
    unlocker->_neededResource = assets.ticket;
    unlocker->_spendingSpeedCurve = Ease::Linear;
    unlocker->_spendingSpeed = kUnlockSpendingTime;
    unlocker->_requiredResource = price;
    unlocker->_workMultipleTimes = false;
    unlocker->_visualFeedbackSpawnRate = 36;  // a coin every fifth change of the count
    unlocker->_jumpHeight = 1.2f;
    unlocker->_jumpDuration = 0.35f;
    // The listener keeps handles and not the raw pointers, because it may run long after this
    // function returns. A handle whose object has gone reads as null and is skipped, and so is an
    // argument that was null to begin with.
    Ref<GameObject> on = unlocks;
    Ref<GameObject> off = placeholder;
    unlocker->_onUnlocked.AddPersistentListener([on, off] {
        if (GameObject* g = on.get()) g->SetActive(true);
        if (GameObject* g = off.get()) g->SetActive(false);
    });
    // Called by hand because the fields were filled in by code, and after the last of them, so
    // that it sees the finished set.
    unlocker->OnValidate();
    auto* saved = zone->AddComponent<SavedUnlock>();
    saved->unlocker = unlocker;
    saved->unlocked = assets.unlockedZones;
    // The id ties this zone to its place in the saved list, so it must differ from zone to zone
    // and stay the same between runs; the title and position may change freely.
    saved->zoneId = zoneId;
    return {zone, unlocker, canvas};
}

// ---- bin ----

BinParts BuildBin(Vector3 at) {
    // The model is itself the root here, not a child of one, so the solid box and the sign are
    // placed in the model's own coordinates.
    GameObject* root = Models::Bin();
    root->name = "Bin";
    root->transform().SetPosition(at);
    Block(*root, {0, 0.45f, 0}, {0.85f, 0.9f, 0.85f});
    // The reach is a child of its own, which keeps the wide trigger apart from the bin's solid box
    // and lets it leave the raycast layer without taking the bin along.
    GameObject* near = Child(*root, GameObject::Create("Bin Reach"), {});
    near->SetLayer(kIgnoreRaycastLayer);
    auto* reach = near->AddComponent<SphereCollider>();
    reach->SetIsTrigger(true);
    reach->SetRadius(1.9f);
    auto* lid = near->AddComponent<Interactables::LidOpener>();
    // Relies on Models::Bin naming its hinge "Lid". The opener gets the hinge and not the lid's
    // plate, so the plate and its handle swing together about the back edge.
    lid->_lidTransform = root->transform().Find("Lid");
    Sign(*root, "BIN", {0, 0.02f, -1.0f}, kLyingFlat, 0.085f, Palette::kText);
    return {root, lid};
}

// ---- player ----

PlayerParts BuildPlayer(const WorkshopAssets& assets, Vector3 at) {
    GameObject* player = Art::Models::Character("Player", Art::Models::StaffLook());
    player->tag = kPlayerTag;
    player->transform().SetPosition(at);
    auto* body = player->AddComponent<Rigidbody>();
    // Without this, bumping into a station would tip the capsule over or set it spinning.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.7f);
    // Half the height of 1.7, so the capsule's lower end is at the character's feet.
    capsule->SetCenter({0, 0.85f, 0});

    auto* anim = player->AddComponent<TE::Actors::HumanoidAnimationManager>();
    // Taken from the character's root, so the model has to bring an Animator there; the names
    // below must match the parameters that this Animator knows.
    anim->_animator = player->GetComponent<Animator>();
    anim->_moveName = "Speed";
    anim->_interactionName = "Interaction";
    anim->_interactionSpeedName = "InteractionSpeed";
    auto* mover = player->AddComponent<TE::Actors::TillrunMover>();
    mover->_rbd = body;
    mover->actorMovementData = assets.movement;
    mover->_humanoidAnimationManager = anim;
    // The mover reads from the same channel that the keyboard input below and the joystick in
    // BuildInterface are given. Handing one of them another channel would cut it off from the
    // player.
    mover->inputChannel = assets.channel;

    auto* stack = player->AddComponent<TE::Storage::Inventory>();
    // Set up by hand and not with Tray, whose grid starts at the holder's origin: here the goods
    // must ride behind the back, 1.0 up and 0.45 to the rear.
    GameObject* back = Pivot(T(player), "Back Stack", {0, 1.0f, -0.45f});
    stack->VisiblePart().StackingPoint = &back->transform();
    // A single column, so the gaps between columns and rows do not matter. The layers of 0.34 hold
    // a tub of 0.33 as well as a flat cob, which keeps a mixed stack from overlapping.
    stack->VisiblePart().SetCapacity(Grid(1, 1, kBackStackSize, 0.0f, 0.0f, 0.34f));
    stack->VisiblePart().PickUpDuration = 0.3f;
    stack->InvisiblePart().StackingPoint = &player->transform();
    stack->InvisiblePart().SetCapacity(0);
    player->AddComponent<KeyboardMoveInput>()->inputChannel = assets.channel;
    return {player, stack, mover};
}

// ---- interface ----

InterfaceParts BuildInterface(const WorkshopAssets& assets) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // Halfway between fitting the width and fitting the height, so a screen of another shape than
    // 1080 x 1920 changes the interface's size only moderately.
    scaler->matchWidthOrHeight = 0.5f;
    RectTransform& root = canvas->rectTransform();

    // The Tickets display, top right: the coin icon is where sold popcorn's coins fly.
    Image* panel = Art::Skin::MakePanel(root, "Tickets Panel", {330, 120});
    RectTransform& panelRect = panel->rectTransform();
    // Anchors and pivot share the top right corner, so the position is simply a margin of 30 from
    // both edges, whatever the screen's size.
    panelRect.SetAnchors({1, 1}, {1, 1});
    panelRect.SetPivot({1, 1});
    panelRect.SetAnchoredPosition({-30, -30});
    Image* icon = Picture(panelRect.transform(), "Tickets Icon", {-95, 0}, {90, 90},
                          SpriteShapes::Icon(IconShape::Coin, 64, Palette::kCoin));
    auto* target = icon->gameObject().AddComponent<TE::Economy::ResourceTargetImage>();
    target->floatingImageResourceAnimator = assets.ticketFlights;
    target->_resourceImageScalable = icon;
    // The icon reaches from -140 to -50 and the number starts at -50, so growing counts extend to
    // the right, away from the icon.
    Text* count = Words(panelRect.transform(), "Tickets", {45, 0}, {190, 100}, "0", 64, Palette::kText,
                        TextAnchor::MiddleLeft);
    // The "0" above is only a first text; the monitor ties the label to the saved Tickets
    // variable.
    count->gameObject().AddComponent<TE::Data::Monitors::IntVariableMonitor>(assets.tickets, count);

    AddMenuButton(root, {0, 1}, {120, -80}, {180, 84});
    Text* hint = Words(root.transform(), "Hint", {}, {900, 60}, "Corn to the machine, popcorn to the counter",
                       34, Color(1, 1, 1, 0.8f));
    // Words leaves the label at its default anchors. They move to the bottom edge first, and the
    // position then counts from there: at 520 the hint clears the joystick, whose ring ends at 300
    // + 130 = 430.
    hint->rectTransform().SetAnchors({0.5f, 0}, {0.5f, 0});
    hint->rectTransform().SetAnchoredPosition({0, 520});

    // The floating joystick, resting at the bottom centre.
    RectTransform* bg = RectTransform::Create("Joystick", &canvasGo->transform());
    bg->SetAnchors({0.5f, 0}, {0.5f, 0});
    bg->SetSizeDelta({260, 260});
    bg->SetAnchoredPosition({0, 300});
    auto* ring = bg->gameObject().AddComponent<Image>();
    ring->SetSprite(SpriteShapes::Circle(128, Color(1, 1, 1, 0.35f)));
    // One group fades the ring and the knob under it together: 0.45 at rest, 0.9 while pressed.
    auto* group = bg->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.45f);
    RectTransform* knob = RectTransform::Create("Knob", &bg->transform());
    knob->SetSizeDelta({120, 120});
    knob->gameObject().AddComponent<Image>()->SetSprite(SpriteShapes::Circle(64, Color(1, 1, 1, 0.9f)));
    auto* joystick = bg->gameObject().AddComponent<TE::Actors::UIJoystick>();
    joystick->_background = group;
    joystick->_pressedOpacity = 0.9f;
    joystick->inputChannel = assets.channel;
    return {canvas, target, count};
}

}  // namespace Content::Workshop

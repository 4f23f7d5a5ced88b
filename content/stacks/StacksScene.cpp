// Sections: assets, objects of the scene, registration.
#include "content/stacks/StacksScene.h"

#include <memory>
#include <vector>

#include "content/art/Models.h"
#include "content/common/BackToMenu.h"
#include "content/common/FollowCamera.h"
#include "content/common/KeepWidthInView.h"
#include "content/stacks/CounterSeller.h"
#include "content/stacks/KeyboardMoveInput.h"
#include "content/stacks/StackFiller.h"
#include "content/stacks/StackSounds.h"
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/actors/InputChannel.h"
#include "layer/actors/TillrunMover.h"
#include "layer/actors/UIJoystick.h"
#include "layer/interactables/InventoryTriggerAreas.h"
#include "layer/interactables/Timer.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"

namespace Content::Stacks {

namespace TE = Corvane::TillrunEngine;
using namespace Platform;

// ---- assets ----

namespace {

struct StacksAssets {
    TE::Items::ItemDefinition* popcorn = nullptr;
    TE::Items::ItemDefinition* drink = nullptr;
    TE::Actors::InputChannel* channel = nullptr;
    TE::Actors::ActorMovementData* movement = nullptr;
};

void Paint(GameObject& go, Color c) {
    if (auto* r = go.GetComponent<MeshRenderer>()) r->material()->SetColor(c);
}

TE::Items::ItemDefinition* ItemKind(const std::string& name, Color color, Vector3 size, PrimitiveType shape) {
    if (auto* existing = Assets::Find<TE::Items::ItemDefinition>(name)) return existing;
    auto* kind = Assets::Create<TE::Items::ItemDefinition>(name);
    auto* pool = Assets::Create<TE::Pools::ItemPool>(name + " Pool");
    auto* prefab = Assets::Create<Prefab>(name + " Item");
    prefab->SetBuild([kind, name, color, size, shape] {
        GameObject* go = CreatePrimitive(shape);
        go->name = name;
        go->transform().SetLocalScale(size);
        Paint(*go, color);
        go->AddComponent<TE::Items::Item>()->SetDefinition(kind);
        return go;
    });
    pool->Behaviour = prefab;
    pool->MaxSize = 20;
    TE::Items::ItemDefinition::Authored a;
    a.Pool = pool;
    a.Visible = true;
    kind->Author(a);
    return kind;
}

// The data assets live for the whole run: the first load makes them, later loads find them.
StacksAssets LoadAssets() {
    StacksAssets a;
    a.popcorn =
        ItemKind("Popcorn", Color::FromBytes(250, 214, 90), {0.45f, 0.3f, 0.45f}, PrimitiveType::Cube);
    // The cylinder primitive is 2 tall: 0.15 makes a cup 0.3 tall, as high as a popcorn box, so both
    // fit the stacks' 0.32 layers.
    a.drink = ItemKind("Drink", Color::FromBytes(70, 140, 235), {0.3f, 0.15f, 0.3f}, PrimitiveType::Cylinder);
    a.channel = Assets::Find<TE::Actors::InputChannel>("Player Movement");
    if (!a.channel) a.channel = Assets::Create<TE::Actors::InputChannel>("Player Movement");
    a.movement = Assets::Find<TE::Actors::ActorMovementData>("Player Speeds");
    if (!a.movement) {
        a.movement = Assets::Create<TE::Actors::ActorMovementData>("Player Speeds");
        a.movement->SideMoveSpeed = kPlayerSpeed;
        a.movement->ForwardMoveSpeed = kPlayerSpeed;
    }
    return a;
}

// ---- objects of the scene ----

// What the stations step made that a later step needs.
struct StationsBuilt {
    Ref<TE::Storage::Inventory> counterTray;
    Ref<CounterSeller> seller;
};

// What the player step made that a later step needs.
struct PlayerBuilt {
    Ref<TE::Storage::Inventory> stack;  // the stack on the player's back
};

// One load of the scene: the record its steps hand on. The objects of a background load are asleep
// until the last step, so a step cannot look up what an earlier one made by name or tag; it reads it
// here. The first step of every load starts a fresh record.
struct StacksLoad {
    StacksAssets assets;
    StationsBuilt stations;
    PlayerBuilt player;
};

GameObject* Block(const std::string& name, Vector3 at, Vector3 size, Color color, bool solid = true) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube);
    go->name = name;
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(size);
    Paint(*go, color);
    if (solid) go->AddComponent<BoxCollider>();
    return go;
}

Transform& StackingPoint(GameObject& owner, const std::string& name, Vector3 local) {
    GameObject* p = GameObject::Create(name);
    p->transform().SetParent(&owner.transform(), false);
    p->transform().SetLocalPosition(local);
    return p->transform();
}

TE::Interactables::RowColumnHeight Grid(int rows, int columns, int layers, float dx, float dz, float dy) {
    TE::Interactables::RowColumnHeight g;
    g.RowCount = rows;
    g.ColumnCount = columns;
    g.HeightCount = layers;
    g.ColumnOffset = dx;
    g.RowOffset = dz;
    g.HeightOffset = dy;
    return g;
}

const Color kFloorColor = Color::FromBytes(120, 96, 80);

void BuildWorld() {
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
    // The floor reaches past the walls, so the following camera sees ground beyond them, not sky.
    Block("Floor", {0, -0.5f, 0}, {40, 1, 40}, kFloorColor);
    const Color wall = Color::FromBytes(170, 60, 60);
    Block("Back Wall", {0, 1.5f, 10}, {20, 4, 0.5f}, wall);
    // Low walls round the rest of the floor keep the player on it (the camera sees over them).
    Block("Front Wall", {0, 0.4f, -10}, {20, 0.8f, 0.5f}, wall);
    Block("Left Wall", {-10, 0.4f, 0}, {0.5f, 0.8f, 20}, wall);
    Block("Right Wall", {10, 0.4f, 0}, {0.5f, 0.8f, 20}, wall);
}

// The camera follows the player from behind and above, at the angle it starts with.
void BuildCamera(Transform& player) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    auto* camera = cam->AddComponent<Camera>();
    camera->SetFieldOfView(50.0f);
    // Past the far edge of the floor the view meets the clear colour: the floor's own, so the ground
    // seems to go on.
    camera->backgroundColor = kFloorColor;
    cam->AddComponent<KeepWidthInView>()->referenceFieldOfView = 50.0f;
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->target = &player;
    follow->offset = {0, 15, -12};
}

// The parts of a station, for the step that builds it.
struct StationParts {
    GameObject* area = nullptr;                 // the trigger area in front of the station
    TE::Storage::Inventory* tray = nullptr;     // the station's stack
    TE::Interactables::Timer* timer = nullptr;  // the area's pace
};

// A station: a box with a tray (an inventory) and a trigger area in front of it.
StationParts Station(const std::string& name, const std::string& signText, float x, float z, Color color) {
    StationParts parts;
    Block(name, {x, 0.6f, z + 3.0f}, {2.4f, 1.2f, 1.6f}, color);
    GameObject* holder = GameObject::Create(name + " Tray");
    holder->transform().SetPosition({x, 1.2f, z + 3.0f});
    auto* tray = holder->AddComponent<TE::Storage::Inventory>();
    tray->VisiblePart().StackingPoint = &StackingPoint(*holder, name + " Slots", {0, 0.15f, 0});
    tray->VisiblePart().SetCapacity(Grid(2, 3, 4, 0.6f, 0.5f, 0.32f));
    tray->InvisiblePart().StackingPoint = &holder->transform();
    tray->InvisiblePart().SetCapacity(50);
    parts.tray = tray;

    // A sign above the station, drawn facing the camera so both signs read alike wherever the
    // following camera is.
    GameObject* sign = GameObject::Create(name + " Sign");
    sign->transform().SetPosition({x, 2.6f, z + 3.0f});
    auto* label = sign->AddComponent<TextMesh>();
    label->SetText(signText);
    label->fontSize = 48;
    label->characterSize = 0.09f;
    label->anchor = TextMesh::Anchor::MiddleCenter;
    label->alignment = TextMesh::Alignment::Center;
    label->SetColor(Color::white());
    label->faceCamera = true;

    GameObject* area = GameObject::Create(name + " Area");
    area->transform().SetPosition({x, 0.05f, z});
    auto* mark = CreatePrimitive(PrimitiveType::Cube);  // the pad the player stands on
    mark->name = name + " Pad";
    mark->transform().SetParent(&area->transform(), false);
    mark->transform().SetLocalScale({3, 0.1f, 3});
    Paint(*mark, Color(color.r, color.g, color.b, 1.0f) * 0.6f + Color(0.4f, 0.4f, 0.4f, 0.4f));
    auto* volume = area->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({3, 2, 3});
    volume->SetCenter({0, 1, 0});
    area->SetLayer(kIgnoreRaycastLayer);  // the pad's volume must not block casts
    parts.area = area;
    parts.timer = area->AddComponent<TE::Interactables::Timer>();
    return parts;
}

StationsBuilt BuildStations(const StacksAssets& a) {
    const StationParts machine =
        Station("Popcorn Machine", "Take here", kFeederX, kFeederZ, Color::FromBytes(220, 70, 70));
    auto* feeder = machine.area->AddComponent<TE::Interactables::InventoryFeederTriggerArea>();
    feeder->_inventory = machine.tray;
    feeder->_timer = machine.timer;
    auto* filler = machine.tray->gameObject().AddComponent<StackFiller>();
    filler->inventory = machine.tray;
    filler->kinds = {a.popcorn, a.popcorn, a.drink};
    filler->count = kTrayStock;
    filler->refill = true;  // an emptied machine makes a new batch

    const StationParts counter =
        Station("Snack Counter", "Deliver here", kCollectorX, kCollectorZ, Color::FromBytes(60, 160, 110));
    auto* collector = counter.area->AddComponent<TE::Interactables::InventoryCollectorTriggerArea>();
    collector->_itemsToCollect = {{a.popcorn, 2}, {a.drink, 1}};
    collector->_collectingIntervalTimer = counter.timer;
    collector->_outputInventory = counter.tray;
    // Customers buy the goods once a dozen stand on the counter, so there is always room again.
    auto* seller = counter.tray->gameObject().AddComponent<CounterSeller>();
    seller->inventory = counter.tray;
    seller->sellAt = kCounterSellAt;
    return {counter.tray, seller};
}

PlayerBuilt BuildPlayer(const StacksAssets& a) {
    // The staff character: its animator's pose driver walks the legs from "Speed".
    GameObject* player = Art::Models::Character("Player", Art::Models::StaffLook());
    player->tag = kPlayerTag;
    player->transform().SetPosition({kPlayerStartX, 0.0f, kPlayerStartZ});
    auto* body = player->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.7f);
    capsule->SetCenter({0, 0.85f, 0});

    auto* animator = player->GetComponent<Animator>();
    auto* anim = player->AddComponent<TE::Actors::HumanoidAnimationManager>();
    anim->_animator = animator;
    anim->_moveName = "Speed";
    anim->_interactionName = "Interaction";
    anim->_interactionSpeedName = "InteractionSpeed";

    auto* mover = player->AddComponent<TE::Actors::TillrunMover>();
    mover->_rbd = body;
    mover->actorMovementData = a.movement;
    mover->_humanoidAnimationManager = anim;
    mover->inputChannel = a.channel;

    auto* inventory = player->AddComponent<TE::Storage::Inventory>();
    inventory->VisiblePart().StackingPoint = &StackingPoint(*player, "Back Stack", {0, 1.0f, -0.45f});
    inventory->VisiblePart().SetCapacity(Grid(1, 1, 8, 0.0f, 0.0f, 0.32f));
    inventory->VisiblePart().PickUpDuration = 0.3f;
    inventory->InvisiblePart().StackingPoint = &player->transform();
    inventory->InvisiblePart().SetCapacity(50);

    player->AddComponent<KeyboardMoveInput>()->inputChannel = a.channel;
    BuildCamera(player->transform());
    return {inventory};
}

void BuildInterface(const StacksAssets& a) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;

    RectTransform* bg = RectTransform::Create("Joystick", &canvasGo->transform());
    bg->SetAnchors({0.5f, 0}, {0.5f, 0});
    bg->SetSizeDelta({260, 260});
    bg->SetAnchoredPosition({0, 300});  // bottom centre, where a thumb rests, at any screen width
    auto* ring = bg->gameObject().AddComponent<Image>();
    ring->SetSprite(SpriteShapes::Circle(128, Color(1, 1, 1, 0.35f)));
    auto* group = bg->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.45f);  // at rest it stays out of the way; held, it shows clearly
    RectTransform* knob = RectTransform::Create("Knob", &bg->transform());
    knob->SetSizeDelta({120, 120});
    knob->gameObject().AddComponent<Image>()->SetSprite(SpriteShapes::Circle(64, Color(1, 1, 1, 0.9f)));

    auto* joystick = bg->gameObject().AddComponent<TE::Actors::UIJoystick>();
    joystick->_background = group;
    joystick->_pressedOpacity = 0.9f;
    joystick->inputChannel = a.channel;

    AddMenuButton(canvasGo->GetComponent<Canvas>()->rectTransform(), {0, 1}, {120, -80}, {180, 84});
}

// Effects and a quiet music loop.
void BuildSound(const PlayerBuilt& player, const StationsBuilt& stations) {
    GameObject* go = GameObject::Create("Sounds");
    go->AddComponent<AudioSource>()->playOnAwake = false;  // it plays one-shots only
    auto* sounds = go->AddComponent<StackSounds>();
    sounds->carried = player.stack;
    sounds->counter = stations.counterTray;
    sounds->seller = stations.seller;

    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(AudioSynth::MusicLoop("StacksTune", 120.0f, 4, 0.14f));
    music->SetLoop(true);  // plays on awake, once the scene's objects come alive
}

}  // namespace

// ---- registration ----

void Register() {
    // Built over several frames when loaded in the background. The steps of one load hand on what they
    // made through one record, started afresh by the first step, so nothing of an earlier load (or of
    // one abandoned half-way) reaches the next.
    auto load = std::make_shared<StacksLoad>();
    SceneManager::RegisterScene(kSceneName, std::vector<SceneBuildStep>{
                                                [load] {
                                                    *load = StacksLoad{};
                                                    load->assets = LoadAssets();
                                                    BuildWorld();
                                                },
                                                [load] { load->stations = BuildStations(load->assets); },
                                                [load] { load->player = BuildPlayer(load->assets); },
                                                [load] { BuildInterface(load->assets); },
                                                [load] { BuildSound(load->player, load->stations); },
                                            });
}

}  // namespace Content::Stacks

// The Sandbox scene. Sections: helpers; room; player and camera; props; pad and tweens; interface.
#include "content/sandbox/Sandbox.h"

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/common/BackToMenu.h"
#include "content/common/FollowCamera.h"
#include "content/common/KeepWidthInView.h"
#include "content/sandbox/SandboxBehaviours.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/present/ScenePresenter.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Sandbox {

using namespace Platform;
namespace Palette = Art::Palette;
using Art::Models::Part;

namespace {

// ---- helpers ----

// A box that blocks: a cube part with a box collider of its size.
GameObject* Solid(const std::string& name, Vector3 position, Vector3 size, Color color) {
    // The cube is scaled to `size`, and a default box collider scales with its object, so the
    // collider needs no size of its own.
    GameObject* go = Part(nullptr, name, PrimitiveType::Cube, position, size, color);
    go->AddComponent<BoxCollider>();
    return go;
}

// Replaces the whole rotation: pitch and roll become 0 and only yaw is kept. It returns the object
// so that a call can be nested inside Block.
GameObject* Place(GameObject* go, Vector3 position, float yaw = 0.0f) {
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles({0, yaw, 0});
    return go;
}

// A static box collider around a model's footprint, so the player walks around it.
void Block(GameObject* go, Vector3 center, Vector3 size) {
    // Centre and size are in the model's own space, so the box turns with the model's yaw. The
    // callers centre a box 1 unit high at y 0.5, which makes it stand on the model's base.
    auto* c = go->AddComponent<BoxCollider>();
    c->SetCenter(center);
    c->SetSize(size);
}

// ---- room ----

void BuildRoom() {
    // The slab is 0.2 thick and centred at -0.1, so its top is exactly y 0, the level everything
    // else stands on. It covers x -5 to 5 and z -5 to 9.
    Solid("Floor", {0, -0.1f, 2}, {10, 0.2f, 14}, Palette::kFloor);
    // Runs from y 0 to 0.01: high enough not to flicker against the floor. It is a plain Part
    // without the collider Solid adds, so the player does not catch on its edge.
    Part(nullptr, "Carpet", PrimitiveType::Cube, {0, 0.005f, 3.5f}, {2.2f, 0.01f, 9}, Palette::kCarpet);
    Solid("BackWall", {0, 1.5f, 9.15f}, {10, 3, 0.3f}, Palette::kWall);
    // Half of the 0.3 thickness lies outside x -5, so the inner face meets the floor's edge. The
    // length of 14.6 reaches from z -5.3 to 9.3 and closes the corners with the front and back
    // walls.
    Solid("LeftWall", {-5.15f, 1.5f, 2}, {0.3f, 3, 14.6f}, Palette::kWall);
    Solid("RightWall", {5.15f, 1.5f, 2}, {0.3f, 3, 14.6f}, Palette::kWall);
    Solid("FrontWall", {0, 0.3f, -5.15f}, {10, 0.6f, 0.3f}, Palette::kWallTrim);  // low: the camera sees over
    // Centred on the wall's inner face and 0.34 wide, so 0.17 of the strip shows inside the room.
    for (float x : {-5.0f, 5.0f})
        Part(nullptr, "Trim", PrimitiveType::Cube, {x, 0.1f, 2}, {0.34f, 0.2f, 14.6f}, Palette::kWallTrim);

    Place(Art::Models::MovieScreen(), {0, 0.2f, 8.85f});
    for (int i = 0; i < 4; ++i) {
        // The chairs stand at x -2.1, -1.35, 0.6 and 1.35: 0.75 apart, with 1.2 added from the
        // third on for an aisle. With boxes 0.7 wide the aisle is 1.25 clear, enough for the
        // player's 0.6, while the 0.05 between neighbours is not.
        GameObject* chair =
            Place(Art::Models::Chair(), {-2.1f + 0.75f * i + (i >= 2 ? 1.2f : 0.0f), 0, 6.2f});
        Block(chair, {0, 0.5f, 0}, {0.7f, 1.0f, 0.6f});
    }
    // Turned half round. The box is centred on the model, so the turn does not move it; it blocks
    // x -4 to -2, and the snack station mirrors it at 2 to 4.
    GameObject* tickets = Place(Art::Models::TicketStation(), {-3.0f, 0, 3.6f}, 180.0f);
    Block(tickets, {0, 0.5f, 0}, {2.0f, 1.0f, 0.8f});
    GameObject* snacks = Place(Art::Models::SnackStation(), {3.0f, 0, 3.6f}, 180.0f);
    Block(snacks, {0, 0.5f, 0}, {2.0f, 1.0f, 0.8f});
    // Plants stand in three of the room's four corners; the front right one is left open.
    for (Vector3 p : {Vector3{-4.4f, 0, 8.4f}, Vector3{4.4f, 0, 8.4f}, Vector3{-4.4f, 0, -4.4f}}) {
        Block(Place(Art::Models::Plant(), p), {0, 0.5f, 0}, {0.45f, 1.0f, 0.45f});
    }
    // The posts' boxes leave 2.3 units between them, a little more than the 2.2 of the carpet that
    // passes through.
    for (float x : {-1.3f, 1.3f})
        Block(Place(Art::Models::RopePost(), {x, 0, 1.2f}), {0, 0.5f, 0}, {0.3f, 1, 0.3f});
}

// ---- player and camera ----

GameObject* BuildPlayer() {
    GameObject* player = Art::Models::Character("Player", Art::Models::StaffLook());
    player->tag = "Player";
    player->transform().SetPosition({0, 0.05f, -1.5f});
    auto* cc = player->AddComponent<CharacterController>();
    // The capsule's lower end is 0.87 - 1.7 / 2 = 0.02 above the player's origin. With the start
    // height of 0.05 it begins 0.07 above the floor, so it does not start out overlapping it.
    cc->SetHeight(1.7f);
    cc->SetRadius(0.3f);
    cc->SetCenter({0, 0.87f, 0});
    player->AddComponent<PlayerMover>();
    return player;
}

void BuildCameraAndLight(Transform& player) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = Camera::kMainCameraTag;
    auto* camera = eye->AddComponent<Camera>();
    // Must match the reference field of view given to KeepWidthInView below; change both together.
    camera->SetFieldOfView(55.0f);
    camera->backgroundColor = Palette::kWallTrim;
    eye->AddComponent<Content::FollowCamera>()->target = &player;
    eye->AddComponent<Content::KeepWidthInView>()->referenceFieldOfView = 55.0f;  // the stations stay in

    GameObject* sun = GameObject::Create("Sun");
    // Pitched 55 degrees down and turned to one side, so shadows fall at a slant instead of
    // straight under each object.
    sun->transform().SetEulerAngles({55, -35, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.55f;
    light->intensity = 0.9f;
}

// ---- props ----

PropDropper* BuildProps() {
    auto* dropper = GameObject::Create("Props")->AddComponent<PropDropper>();
    // One clip is generated here and shared by all five props.
    AudioClipPtr tock = AudioSynth::Chirp("Tock", 520.0f, 220.0f, 0.12f, 0.4f);
    struct Prop {
        PrimitiveType shape;
        Vector3 position;
        float size;
        Color color;
    };
    // Start heights range from 3 to 6.5, so the props land one after another rather than all at
    // once.
    const Prop props[] = {
        {PrimitiveType::Cube, {-1.6f, 3.0f, 1.8f}, 0.6f, Palette::kSnackCounter},
        {PrimitiveType::Cube, {1.4f, 4.5f, 2.4f}, 0.5f, Palette::kCounter},
        {PrimitiveType::Sphere, {0.2f, 5.5f, 2.0f}, 0.5f, Palette::kGold},
        {PrimitiveType::Sphere, {-0.6f, 3.8f, 0.2f}, 0.4f, Palette::kCustomerShirts[2]},
        {PrimitiveType::Cube, {0.9f, 6.5f, 0.6f}, 0.45f, Palette::kCustomerShirts[3]},
    };
    for (const Prop& p : props) {
        // The small tilt of {10, 20, 5} degrees makes a crate land on a corner and tumble instead
        // of settling flat.
        GameObject* go = Part(nullptr, p.shape == PrimitiveType::Cube ? "Crate" : "Ball", p.shape, p.position,
                              Vector3::one() * p.size, p.color, {10, 20, 5});
        // The collider follows the visible shape, so balls roll and crates come to rest on a face.
        if (p.shape == PrimitiveType::Cube) {
            go->AddComponent<BoxCollider>();
        } else {
            go->AddComponent<SphereCollider>();
        }
        auto* body = go->AddComponent<Rigidbody>();
        // Mass grows with size: the 0.6 crate weighs 1.2 and the 0.4 ball 0.8.
        body->SetMass(p.size * 2.0f);
        auto* source = go->AddComponent<AudioSource>();
        // Silent at the start; the clip is given to the Bouncer, not to the source.
        source->playOnAwake = false;
        go->AddComponent<Bouncer>()->sound = tock;
        // Registers the body with the dropper, whose DropAll the interface's button calls.
        dropper->Add(*body);
    }
    return dropper;
}

// ---- pad and tweens ----

TriggerPad* BuildPad() {
    // The pad is two objects: this flat disc is what the player sees, and the volume below does
    // the sensing. Kept apart, the trigger can be 2 units tall without inheriting the disc's
    // flattened scale.
    GameObject* disc = Part(nullptr, "Pad", PrimitiveType::Cylinder, {2.6f, 0.02f, -2.2f},
                            {1.8f, 0.02f, 1.8f}, Palette::kPadIdle);
    GameObject* volume = GameObject::Create("PadVolume");
    volume->transform().SetPosition({2.6f, 0, -2.2f});
    volume->SetLayer(kIgnoreRaycastLayer);  // a trigger that casts pass through
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    // The sides lie 0.8 from the centre, 0.1 inside the rim of the 1.8 wide disc. With its centre
    // raised by 1, the box reaches from the floor to y 2.
    box->SetSize({1.6f, 2.0f, 1.6f});
    box->SetCenter({0, 1.0f, 0});
    auto* source = volume->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* pad = volume->AddComponent<TriggerPad>();
    // The trigger sits on another object, so it needs the disc's renderer handed to it to switch
    // between the two colours.
    pad->pad = disc->GetComponent<MeshRenderer>();
    pad->idleColor = Palette::kPadIdle;
    pad->activeColor = Palette::kPadActive;
    pad->chime = AudioSynth::Chirp("Chime", 660.0f, 1320.0f, 0.35f, 0.4f);

    GameObject* label = GameObject::Create("PadLabel");
    // Slightly higher than the disc, which would otherwise cover the text.
    label->transform().SetPosition({2.6f, 0.05f, -2.2f});
    label->transform().SetEulerAngles({90, 0, 0});  // lying on the floor, readable from the camera
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("STAND HERE");
    text->characterSize = 0.22f;
    text->fontSize = 10;
    text->anchor = TextMesh::Anchor::MiddleCenter;
    text->SetColor(Palette::kText);
    return pad;
}

void BuildTweenShowcase() {
    // The 90 degree pitch stands the flat cylinder on its edge. The coin then hangs under an
    // unturned spinner, so a turn about the spinner's y axis is a turn about the vertical.
    GameObject* coin = Part(nullptr, "Coin", PrimitiveType::Cylinder, {-2.6f, 1.2f, -2.2f},
                            {0.7f, 0.06f, 0.7f}, Palette::kCoin, {90, 0, 0});
    GameObject* spinner = GameObject::Create("CoinSpinner");
    spinner->transform().SetPosition({-2.6f, 1.2f, -2.2f});
    // `true` keeps the coin's world position and pitch while it changes parent.
    coin->transform().SetParent(&spinner->transform(), true);
    // Each loop adds another 360 degrees to where the last one ended, and the linear ease keeps
    // the speed even across the seam. One turn takes 2.4 s.
    Tweens::Rotate(spinner->transform(), {0, 360, 0}, 2.4f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // Rises 0.5 in 1.2 s and comes back the same way, so a full bob lasts 2.4 s, as long as one
    // turn. Position and rotation are separate tweens, so both can run on the spinner.
    Tweens::Move(spinner->transform(), {-2.6f, 1.7f, -2.2f}, 1.2f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    // Its top is at 0.6. The coin's lower edge is 1.2 - 0.35 = 0.85 at the bottom of its bob, so
    // the two do not touch.
    GameObject* plinth = Solid("Plinth", {-2.6f, 0.3f, -2.2f}, {0.8f, 0.6f, 0.8f}, Palette::kWallTrim);
    (void)plinth;
}

// ---- interface ----

void BuildInterface(TriggerPad& pad, PropDropper& dropper, Transform& player) {
    // Builds the screen interface and the speech bubble, and connects them to the pad, the props
    // and the player, which must exist already.
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    // The panels span nearly the reference width: Expand keeps them whole on tall phones (9:20) and
    // in landscape windows alike.
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    RectTransform& root = canvas->rectTransform();

    Image* top = Art::Skin::MakePanel(root, "TopPanel", {500, 120});
    RectTransform& topRect = top->rectTransform();
    // Anchor and pivot are both at the top centre, so the panel hangs 16 units below the screen's
    // edge whatever the height. The bottom panel mirrors this.
    topRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    topRect.SetPivot({0.5f, 1});
    topRect.SetAnchoredPosition({0, -16});
    Text* title = Art::Skin::MakeLabel(topRect, "Title", "Sandbox", {300, 44}, 34);
    title->rectTransform().SetAnchoredPosition({20, 24});
    Text* status = Art::Skin::MakeLabel(topRect, "Status", "", {420, 34}, 22);
    status->rectTransform().SetAnchoredPosition({20, -26});
    status->SetColor(Palette::kPopcorn);
    // The label starts empty and is handed to the pad as its status line.
    pad.status = status;
    Content::AddMenuButton(topRect, {0.5f, 0.5f}, {194, 26}, {88, 46});

    // A coin icon whose radial fill sweeps round and back: the fill tween.
    Image* ring = Art::Skin::MakeIcon(topRect, IconShape::Coin, {70, 70}, Palette::kCoin);
    ring->rectTransform().SetAnchoredPosition({-190, 0});
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = static_cast<int>(Origin360::Top);
    // Starts empty, so the tween below runs from 0 to a full ring in 1.6 s and then back.
    ring->SetFillAmount(0.0f);
    Tweens::Fill(*ring, 1.0f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    Image* bottom = Art::Skin::MakePanel(root, "BottomPanel", {500, 170});
    RectTransform& bottomRect = bottom->rectTransform();
    bottomRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    bottomRect.SetPivot({0.5f, 0});
    bottomRect.SetAnchoredPosition({0, 16});
    Button* drop = Art::Skin::MakeButton(bottomRect, "DropButton", "Drop props", {220, 64});
    drop->GetComponent<RectTransform>()->SetAnchoredPosition({-120, 38});
    // The click handler holds Refs rather than the bare references, so each target is checked
    // again when the button is pressed.
    Ref<PropDropper> dropperRef = &dropper;
    Ref<Transform> dropRect = &drop->transform();
    drop->onClick.AddListener([dropperRef, dropRect] {
        if (PropDropper* d = dropperRef.get()) d->DropAll();
        if (Transform* t = dropRect.get()) {
            // Ends a punch that is still running, which returns the button to its resting scale.
            // Without this, quick presses would start the next punch from a stretched size and
            // could leave the button there.
            Tweens::Complete(*t);
            Tweens::PunchScale(*t, {0.15f, 0.15f, 0}, 0.35f, 8);
        }
    });
    Text* hint = Art::Skin::MakeLabel(bottomRect, "Hint", "Arrows / WASD or drag to walk", {220, 60}, 17);
    hint->rectTransform().SetAnchoredPosition({120, 38});
    InputField* say =
        Art::Skin::MakeTextField(bottomRect, "SayField", "Say something, press Return", {460, 56});
    say->GetComponent<RectTransform>()->SetAnchoredPosition({0, -42});
    say->characterLimit = 40;

    // The bubble is an object in the world, not part of the canvas; its Billboard takes the player
    // as target.
    GameObject* bubble = GameObject::Create("SpeechBubble");
    auto* words = bubble->AddComponent<TextMesh>();
    words->characterSize = 0.3f;
    words->fontSize = 10;
    words->anchor = TextMesh::Anchor::LowerCenter;
    words->alignment = TextMesh::Alignment::Center;
    words->SetColor(Palette::kText);
    bubble->AddComponent<Billboard>()->target = &player;
    // A child of the bubble, so it moves and turns with the words. It starts as a unit square, and
    // its transform goes to SpeechBubble below.
    GameObject* plate =
        Part(&bubble->transform(), "SpeechPlate", PrimitiveType::Quad, {}, Vector3::one(), Palette::kPanel);
    auto* plateLook = plate->GetComponent<MeshRenderer>();
    plateLook->SetSharedMaterial(Art::Models::Material(Palette::kPanel, true));  // unlit: even at any angle
    plateLook->castShadows = false;
    plateLook->receiveShadows = false;
    // Hidden at first, since nothing has been said and an empty plate would show.
    plate->SetActive(false);
    auto* speech = bubble->AddComponent<SpeechBubble>();
    speech->words = words;
    speech->plate = &plate->transform();
    Ref<SpeechBubble> speechRef = speech;
    // Connects the text field to the bubble: the submitted text, limited to 40 characters above,
    // goes to Say if the bubble still exists.
    say->onSubmit.AddListener([speechRef](const std::string& text) {
        if (SpeechBubble* s = speechRef.get()) s->Say(text);
    });

    // Given the bottom panel's rectangle as its reference for placement.
    GameObject::Create("FrameRate")->AddComponent<FrameRateLabel>()->above = &bottomRect;
}

}  // namespace

// The order follows what each step needs: the camera and the speech bubble take the player's
// transform, and the interface takes the pad and the dropper, so it comes after all of them.
void Build() {
    BuildRoom();
    GameObject* player = BuildPlayer();
    BuildCameraAndLight(player->transform());
    PropDropper* dropper = BuildProps();
    TriggerPad* pad = BuildPad();
    BuildTweenShowcase();
    BuildInterface(*pad, *dropper, player->transform());

    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    // The tune is generated in code, so the scene needs no sound file. Unlike the props' and the
    // pad's sources, this one keeps its default of playing on awake.
    music->SetClip(AudioSynth::MusicLoop("SandboxTune", 104.0f, 4, 0.22f));
    music->SetLoop(true);  // plays on awake, once the scene's objects come alive
    // Skipped without a running engine, since the skin is set on the engine's own presenter.
    if (Engine::HasCurrent()) Engine::Current().System<Present::ScenePresenter>().guiSkin = Art::Skin::Gui();
}

}  // namespace Sandbox

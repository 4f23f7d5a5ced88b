// The play scene's interface (reference 1080 x 1920, portrait): the coin header, the pause button, the
// slap picture and the floating joystick.
#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayScene.h"
#include "game/meta/HUDButtonListener.h"
#include "game/meta/HeaderBarListener.h"
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/InputChannel.h"
#include "layer/actors/UIJoystick.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {

// Both anchors are set to the same point, so the rectangle keeps its own size and the position is
// an offset from that point of the parent. For example, {0.5, 1} with {0, -100} means 100 units
// below the middle of the top edge. Returns its argument so calls can be chained.
RectTransform& Anchored(RectTransform& rt, Vector2 anchor, Vector2 at) {
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(at);
    return rt;
}

void BuildHeader(RectTransform& root) {
    Image* header = Art::Skin::MakePanel(root, "Coin Header", {380, 120});
    RectTransform& rect = Anchored(*header->GetComponent<RectTransform>(), {0.5f, 1}, {0, -100});
    // The icon, 86 wide at -125, ends near -82, and the label, 240 wide at 45, begins at -75, so
    // the two do not touch inside the 380 wide panel.
    Art::Skin::MakeIcon(rect, IconShape::Coin, {86, 86}, Art::Palette::kCoin)
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({-125, 0});
    Text* coins = Art::Skin::MakeLabel(rect, kCoinTextName, "0", {240, 100}, 60);
    coins->GetComponent<RectTransform>()->SetAnchoredPosition({45, 0});
    header->gameObject().AddComponent<HeaderBarListener>()->coinText = coins;
}

GameObject* BuildJoystick(const GameplayAssets& assets, RectTransform& root) {
    RectTransform* bg = RectTransform::Create("Joystick", &root.transform());
    Anchored(*bg, {0.5f, 0}, {0, 330});
    bg->SetSizeDelta({280, 280});
    auto* ring = bg->gameObject().AddComponent<Image>();
    ring->SetSprite(SpriteShapes::Circle(128, Color(1, 1, 1, 0.35f)));
    // The ring and the knob are only pictures; neither may catch a touch that is meant for
    // something else.
    ring->raycastTarget = false;
    auto* group = bg->gameObject().AddComponent<CanvasGroup>();
    // The group fades ring and knob together. At rest the ring's own 0.35 is multiplied by 0.45,
    // which gives about 0.16, and the knob's 0.9 gives about 0.4.
    group->SetAlpha(0.45f);
    RectTransform* knob = RectTransform::Create("Knob", &bg->transform());
    knob->SetSizeDelta({130, 130});
    auto* knobImage = knob->gameObject().AddComponent<Image>();
    knobImage->SetSprite(SpriteShapes::Circle(64, Color(1, 1, 1, 0.9f)));
    knobImage->raycastTarget = false;
    auto* joystick = bg->gameObject().AddComponent<TE::Actors::UIJoystick>();
    joystick->_background = group;
    joystick->_pressedOpacity = 0.9f;
    joystick->_maxRange = 60.0f;
    // The same channel is given to the player's mover in Players.cpp, which is how the stick
    // reaches the character without either knowing the other.
    joystick->inputChannel = assets.channel;
    return &bg->gameObject();
}

}  // namespace

// Builds the canvas first, then everything as its children. The joystick entry of the result is
// filled only when the keyboard controls are off, so whoever uses it must allow for there being
// none.
InterfaceParts BuildInterface(const GameplayAssets& assets) {
    InterfaceParts parts;
    GameObject* canvasGo = GameObject::Create("Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // Halfway between matching width and matching height, so screens wider or narrower than the
    // reference share the difference between both directions.
    scaler->matchWidthOrHeight = 0.5f;
    RectTransform& root = canvas->rectTransform();
    // Added early because the pause button and the slap picture below are both tied to it.
    auto* buttons = canvasGo->AddComponent<HUDButtonListener>();

    parts.root = &root;
    BuildHeader(root);
    // The keyboard controls walk with the keys alone: no joystick follows the finger.
    if (!KeyboardControls()) parts.joystick = BuildJoystick(assets, root);

    Button* pause = Art::Skin::MakeButton(root, kPauseButtonName, "II", {130, 130});
    Anchored(*pause->GetComponent<RectTransform>(), {1, 1}, {-110, -100});
    // The button holds a Ref and not a bare pointer: if the listener is gone when the button is
    // pressed, get() gives null and the press does nothing.
    Ref<HUDButtonListener> bar = buttons;
    pause->onClick.AddPersistentListener([bar] {
        if (HUDButtonListener* b = bar.get()) b->Pause();
    });

    // The slap picture: a burst with the word, flashed for half a second.
    RectTransform* slap = RectTransform::Create(kSlapName, &root.transform());
    slap->SetSizeDelta({420, 420});
    auto* burst = slap->gameObject().AddComponent<Image>();
    burst->SetSprite(SpriteShapes::Icon(IconShape::Star, 128));
    burst->SetColor(Art::Palette::kWarning);
    burst->raycastTarget = false;
    // The word is a child of the burst, so showing or hiding the burst does the same to the word.
    Text* word = Art::Skin::MakeLabel(*slap, "Slap Word", "SLAP!", {400, 140}, 80);
    word->SetColor(Art::Palette::kText);
    slap->gameObject().SetActive(false);
    buttons->slapImage = &slap->gameObject();
    return parts;
}

}  // namespace Content::Gameplay

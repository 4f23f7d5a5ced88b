// The Widgets scene's interface. Sections: helpers; canvas and touch field; title; the sliding
// panel with the typed prompt; the loading row; the bottom row; the debug column.
#include <functional>
#include <string>

#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/common/BackToMenu.h"
#include "content/common/DeveloperMode.h"
#include "content/widgets/WidgetsParts.h"
#include "game/controllers/CameraController.h"
#include "game/controllers/FixedTouchField.h"
#include "game/ui_widgets/ColorAnimator.h"
#include "game/ui_widgets/GUIButtonScript.h"
#include "game/ui_widgets/TypeWriter.h"
#include "game/ui_widgets/UIAnimation.h"
#include "game/ui_widgets/UIAnimatorOld.h"
#include "game/ui_widgets/UIAnimatorSimple.h"
#include "game/ui_widgets/UIColor.h"
#include "game/ui_widgets/UIImpulse.h"
#include "game/ui_widgets/UISpin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

namespace Content::Widgets {

using namespace Platform;
namespace Palette = Art::Palette;

namespace {

// ---- helpers ----

// Pins an element's anchors and pivot to one point of its parent (0 left / bottom, 1 right / top).
RectTransform& Pin(RectTransform& rt, Vector2 anchor, Vector2 at) {
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(at);
    return rt;
}

// Switches the panel off and on again, so it slides in and its badge pops once more. The prompt is
// finished first: switched off, it would stop typing for good (it types once per lifetime).
std::function<void()> ReplayIntro(const InterfaceParts& ui) {
    Ref<GameObject> panel = ui.panel;
    Ref<TypeWriter> prompt = ui.prompt;
    return [panel, prompt] {
        if (TypeWriter* t = prompt.get()) t->SkipToEnd();
        if (GameObject* p = panel.get()) {
            p->SetActive(false);
            p->SetActive(true);
        }
    };
}

Text* ButtonLabel(Button& button) {
    Transform* label = button.transform().Find("Label");
    return label ? label->gameObject().GetComponent<Text>() : nullptr;
}

// ---- canvas and touch field ----

RectTransform& BuildCanvas(InterfaceParts& ui) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // The rows span nearly the reference width: Expand keeps them whole on tall phones and in
    // landscape windows alike.
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    ui.root = &canvas->rectTransform();

    // First child, so every other element draws and takes presses on top of it.
    RectTransform* field = RectTransform::Create("TouchField", &canvasGo->transform());
    field->Stretch();
    auto* catcher = field->gameObject().AddComponent<Image>();
    catcher->SetColor(Color::clear());  // invisible, but it takes the presses the buttons do not
    ui.touchField = field->gameObject().AddComponent<FixedTouchField>();
    return *ui.root;
}

// ---- title ----

void BuildTitle(RectTransform& root) {
    Image* strip = Art::Skin::MakePanel(root, "TitleStrip", {1040, 150});
    Pin(strip->rectTransform(), {0.5f, 1}, {0, -20});
    Text* title = Art::Skin::MakeLabel(strip->rectTransform(), "Title", "WIDGETS", {700, 130}, 96);
    title->fontStyle = FontStyle::Bold;
    title->rectTransform().SetAnchoredPosition({60, 0});
    auto* rainbow = title->gameObject().AddComponent<ColorAnimator>();
    rainbow->type = ColorAnimator::GraphicType::Text;
    rainbow->speed = 0.25f;  // once round the colour circle in 4 s
    // The title grows in once when the scene opens.
    auto* grow = title->gameObject().AddComponent<UIAnimatorSimple>();
    grow->animType = UIAnimatorSimple::AnimType::Scale;
    grow->startScale = 0.2f;
    grow->endScale = 1.0f;
    grow->duration = 0.6f;
    grow->ease = Ease::OutBack;
    Content::AddMenuButton(strip->rectTransform(), {0, 0.5f}, {110, 0}, {180, 84});
}

// ---- the sliding panel with the typed prompt ----

void BuildPanel(RectTransform& root, InterfaceParts& ui) {
    Image* panel = Art::Skin::MakePanel(root, "IntroPanel", {1000, 400});
    RectTransform& rect = Pin(panel->rectTransform(), {0.5f, 1}, {0, -200});
    // Placed first: the slide takes this place as its target each time the panel comes on.
    auto* slide = panel->gameObject().AddComponent<UIAnimatorOld>();
    slide->animType = UIAnimatorOld::AnimType::Position;
    slide->posAnimType = UIAnimatorOld::PosAnimType::Left;
    slide->animationSpeed = 4.0f;
    ui.panel = &panel->gameObject();

    Text* prompt = Art::Skin::MakeLabel(rect, "Prompt", "> ", {930, 250}, 38);
    prompt->alignment = TextAnchor::UpperLeft;
    prompt->supportRichText = false;  // typed a letter at a time: no half-typed markup
    Pin(prompt->rectTransform(), {0, 1}, {36, -28});
    auto* typing = prompt->gameObject().AddComponent<TypeWriter>();
    typing->textField = prompt;
    typing->text =
        "Welcome to the yard! Walk with WASD or the arrows, sprint with Shift, crouch with Ctrl and "
        "jump with Space. Under the red roof a jump ends as your head nears it. Drag anywhere to "
        "look around: the camera keeps clear of the walls.";
    typing->typeCharInterval = 0.04f;
    ui.prompt = typing;

    Button* pause = Art::Skin::MakeButton(rect, "PauseButton", "Pause", {220, 80});
    Pin(*pause->GetComponent<RectTransform>(), {1, 0}, {-290, 24});
    ui.pauseLabel = ButtonLabel(*pause);
    Button* skip = Art::Skin::MakeButton(rect, "SkipButton", "Skip", {220, 80});
    Pin(*skip->GetComponent<RectTransform>(), {1, 0}, {-40, 24});
    Ref<TypeWriter> typingRef = typing;
    Ref<Text> pauseText = ui.pauseLabel;
    pause->onClick.AddPersistentListener([typingRef, pauseText] {
        TypeWriter* t = typingRef.get();
        if (!t) return;
        if (t->isPaused) {
            t->Unpause();
        } else {
            t->Pause();
        }
        if (Text* label = pauseText.get()) label->SetText(t->isPaused ? "Resume" : "Pause");
    });
    skip->onClick.AddPersistentListener([typingRef] {
        if (TypeWriter* t = typingRef.get()) t->SkipToEnd();
    });

    // A badge that pops in with the panel and cycles through the gradient's keys.
    Image* badge = Art::Skin::MakeIcon(rect, IconShape::Star, {120, 120}, Palette::kGold);
    badge->gameObject().name = "Badge";
    Pin(badge->rectTransform(), {0, 0}, {40, 4});
    auto* pop = badge->gameObject().AddComponent<UIAnimatorOld>();
    pop->animType = UIAnimatorOld::AnimType::Scale;
    pop->DesiredScale = 2.2f;
    pop->animationSpeed = 5.0f;
    pop->startDelay = 0.4f;
    auto* cycle = badge->gameObject().AddComponent<UIColor>();
    cycle->colorComponentType = ColorComponentType::Image;
    cycle->gradient.SetKeys({{Palette::kGold, 0.0f}, {Palette::kWarning, 0.5f}, {Palette::kAccent, 1.0f}},
                            {{1.0f, 0.0f}});
    cycle->speed = 0.8f;  // a key every 1.25 s
    ui.badge = &badge->gameObject();
}

// ---- the loading row ----

void BuildLoadingRow(RectTransform& root) {
    Image* row = Art::Skin::MakePanel(root, "LoadingRow", {620, 110});
    RectTransform& rect = Pin(row->rectTransform(), {0.5f, 0}, {0, 300});
    Image* icon = Art::Skin::MakeIcon(rect, IconShape::Coin, {76, 76}, Palette::kCoin);
    icon->gameObject().name = "LoadingIcon";
    Pin(icon->rectTransform(), {0, 0.5f}, {22, 0});
    icon->rectTransform().SetPivot({0.5f, 0.5f});
    icon->rectTransform().SetAnchoredPosition({60, 0});
    icon->SetSprite(SpriteShapes::Ring(64, 12.0f));
    icon->type = ImageType::Filled;  // three quarters of a ring, so the turning shows
    icon->fillMethod = FillMethod::Radial360;
    icon->SetFillAmount(0.75f);
    auto* spin = icon->gameObject().AddComponent<UISpin>();
    spin->speed = 180.0f;  // half a turn a second
    spin->clockwise = false;

    Image* track = Art::Skin::MakePanel(rect, "Track", {440, 30});
    Pin(track->rectTransform(), {0, 0.5f}, {130, 0});
    track->rectTransform().SetPivot({0, 0.5f});
    track->SetColor(Color(1, 1, 1, 0.15f));
    Image* fill = Art::Skin::MakePanel(track->rectTransform(), "Fill", {440, 30});
    fill->rectTransform().SetAnchoredPosition({0, 0});  // over the track (whose pivot is its left edge)
    fill->SetColor(Palette::kAccent);
    fill->type = ImageType::Filled;  // the animation fills it from the left over 6 s, once
    auto* bar = fill->gameObject().AddComponent<UIAnimatorSimple>();
    bar->animType = UIAnimatorSimple::AnimType::Filler;
    bar->isHorizontalFiller = true;
    bar->duration = 6.0f;
    bar->ease = Ease::InOutSine;
}

// ---- the bottom row ----

void BuildBottomRow(RectTransform& root, InterfaceParts& ui) {
    RectTransform* row = RectTransform::Create("BottomRow", &root.transform());
    Pin(*row, {0.5f, 0}, {0, 40});
    row->SetSizeDelta({1040, 220});
    // The row rises into place once, when the scene opens.
    auto* rise = row->gameObject().AddComponent<UIAnimatorSimple>();
    rise->animType = UIAnimatorSimple::AnimType::Position;
    rise->startPos = {0, -260};
    rise->endPos = {0, 40};
    rise->duration = 0.8f;
    rise->ease = Ease::OutCubic;

    Button* replay = Art::Skin::MakeButton(*row, "ReplayButton", "Replay intro", {420, 120});
    Pin(*replay->GetComponent<RectTransform>(), {0.5f, 0}, {0, 40});
    replay->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    replay->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
    auto* pulse = replay->gameObject().AddComponent<UIImpulse>();
    pulse->typeOfImpulse = UIImpulse::Type::scale;
    pulse->from = Vector3::one();
    pulse->to = {1.12f, 1.12f, 1.12f};
    pulse->speed = 1.2f;  // scale units per second of the physics clock
    pulse->delay = 0.8f;
    pulse->repeat = true;
    replay->onClick.AddPersistentListener(ReplayIntro(ui));

    // An arrow that bobs beside the pulsing button, pointing at it.
    Image* arrow = Art::Skin::MakeIcon(*row, IconShape::Play, {80, 80}, Palette::kCoin);
    arrow->gameObject().name = "Arrow";
    arrow->rectTransform().SetAnchoredPosition({-300, 0});
    auto* bob = arrow->gameObject().AddComponent<UIAnimation>();
    bob->rectTransform = &arrow->rectTransform();
    bob->startPosition = arrow->transform().localPosition();
    bob->endPosition = bob->startPosition + Vector3{40, 0, 0};
    bob->posSpeed = 80.0f;
    bob->animatePosition = true;
    bob->startRotation = {0, 0, -8};
    bob->endRotation = {0, 0, 8};
    bob->rotSpeed = 32.0f;
    bob->animateRotation = true;

    Button* dev = Art::Skin::MakeButton(*row, "DeveloperButton", "", {300, 80});
    Pin(*dev->GetComponent<RectTransform>(), {1, 0}, {0, 0});
    ui.developerLabel = ButtonLabel(*dev);
    if (ui.developerLabel)
        ui.developerLabel->SetText(DeveloperMode::IsOn() ? "Dev tools: on" : "Dev tools: off");
}

}  // namespace

InterfaceParts BuildInterface() {
    InterfaceParts ui;
    RectTransform& root = BuildCanvas(ui);
    BuildTitle(root);
    BuildPanel(root, ui);
    BuildLoadingRow(root);
    BuildBottomRow(root, ui);
    return ui;
}

// ---- the debug column ----

GUIButtonScript* BuildDebugColumn(InterfaceParts& ui, const RigParts& rig) {
    GameObject* go = GameObject::Create("DebugButtons");
    auto* column = go->AddComponent<GUIButtonScript>();
    // Pixels from the top left: below the title strip, at the left edge.
    column->scale = {170, 44};
    column->position = {12, Screen::height() * 0.36f};
    Ref<GUIButtonScript> self = column;
    Ref<TypeWriter> prompt = ui.prompt;
    Ref<CameraController> camera = rig.rig;
    auto add = [column](const char* label, std::function<void()> action) {
        GUIButtonScript::Button b;
        b.label = label;
        b.action.AddPersistentListener(std::move(action));
        column->buttons.push_back(std::move(b));
    };
    add("Log a line", [self] {
        if (GUIButtonScript* c = self.get()) c->LogMsg("Debug column: hello");
    });
    add("Skip typing", [prompt] {
        if (TypeWriter* t = prompt.get()) t->SkipToEnd();
    });
    add("Replay intro", ReplayIntro(ui));
    add("Reset view", [camera] {
        if (CameraController* c = camera.get()) {
            c->mouseX = 0.0f;
            c->mouseY = 0.0f;
        }
    });
    go->SetActive(DeveloperMode::IsOn());
    ui.debugColumn = go;

    // The developer switch in the bottom row turns the flag and the column on and off.
    if (Text* label = ui.developerLabel) {
        Button* button = label->GetComponentInParent<Button>();
        Ref<GameObject> columnRef = go;
        Ref<Text> labelRef = label;
        button->onClick.AddPersistentListener([columnRef, labelRef] {
            const bool on = !DeveloperMode::IsOn();
            DeveloperMode::Set(on);
            if (GameObject* c = columnRef.get()) c->SetActive(on);
            if (Text* l = labelRef.get()) l->SetText(on ? "Dev tools: on" : "Dev tools: off");
        });
    }
    return column;
}

}  // namespace Content::Widgets

// Sections: interface, scene objects, registration.
#include "content/boot/BootScene.h"

#include "content/boot/SaveAssets.h"
#include "content/boot/ServicesObject.h"
#include "layer/booting/FrameRateUnlocker.h"
#include "layer/booting/GameBooter.h"
#include "layer/booting/LoadingScreenTween.h"
#include "layer/data/AutomaticSaveLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

namespace Content::Boot {

namespace TE = Corvane::TillrunEngine;
using namespace Platform;

namespace {

// Used for both the camera's clear colour and the full-screen backdrop, so the two match. The
// placeholder scene clears to the same bytes, which keeps the background steady when the scenes
// change; change them together.
constexpr Color kBackdrop = Color::FromBytes(28, 18, 40);
constexpr Color kBarBack = Color::FromBytes(70, 52, 92);
constexpr Color kBarFill = Color::FromBytes(250, 200, 70);
// Tints the title as well as the icon.
constexpr Color kIconColor = Color::FromBytes(255, 236, 170);

// ---- interface ----

RectTransform& Element(const std::string& name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 at) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    // Both anchors are the same point, so `size` is the element's real size and `at` is its
    // distance from that point. The loading bar, anchored at {0.5, 0} with {0, 360}, sits 360
    // units above the middle of the bottom edge at any screen height.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return *rt;
}

// The loading screen; returns the bar's fill image.
Image* BuildLoadingScreen() {
    GameObject* canvasGo = GameObject::Create("Loading Canvas");
    canvasGo->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // Width and height count equally when the screen is not 9:16, so neither a wide nor a tall
    // screen decides the scale alone.
    scaler->matchWidthOrHeight = 0.5f;
    Transform& root = canvasGo->transform();

    // Made before its siblings so that the title, icon and bar are drawn on top of it; created
    // last, it would cover them.
    RectTransform* backdrop = RectTransform::Create("Backdrop", &root);
    backdrop->Stretch();
    auto* backdropImage = backdrop->gameObject().AddComponent<Image>();
    backdropImage->SetColor(kBackdrop);
    backdropImage->raycastTarget = false;

    RectTransform& title = Element("Title", root, {0.5f, 0.5f}, {900, 160}, {0, 420});
    auto* titleText = title.gameObject().AddComponent<Text>();
    titleText->SetText("Cinema");
    titleText->fontSize = 120;
    titleText->alignment = TextAnchor::MiddleCenter;
    titleText->SetColor(kIconColor);

    // The icon bounces 150 units up from here and back (LoadingScreenTween).
    RectTransform& icon = Element(kIconName, root, {0.5f, 0.5f}, {150, 150}, {0, -120});
    auto* iconImage = icon.gameObject().AddComponent<Image>();
    iconImage->SetSprite(SpriteShapes::Icon(IconShape::Star, 128));
    iconImage->SetColor(kIconColor);
    icon.gameObject().AddComponent<TE::Booting::LoadingScreenTween>();

    RectTransform& bar = Element("Loading Bar", root, {0.5f, 0.0f}, {760, 56}, {0, 360});
    auto* barImage = bar.gameObject().AddComponent<Image>();
    barImage->SetSprite(SpriteShapes::RoundedPanel(64, 24));
    barImage->type = ImageType::Sliced;
    barImage->SetColor(kBarBack);

    // A child of the bar, inset by 8 on each side, so the bar's back shows as a border: 760 x 56
    // leaves a fill area of 744 x 40.
    RectTransform* fill = RectTransform::Create(kBarFillName, &bar.transform());
    fill->Stretch(8, 8, 8, 8);
    auto* fillImage = fill->gameObject().AddComponent<Image>();
    fillImage->SetColor(kBarFill);
    // A filled image keeps its rect and shows only a share of it, here growing from the left edge,
    // so progress is a single number from 0 to 1.
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillOrigin = static_cast<int>(OriginHorizontal::Left);
    // Starts empty; BuildBoot hands this image to the booter, which moves the bar from here on.
    fillImage->SetFillAmount(0.0f);
    return fillImage;
}

// ---- scene objects ----

void BuildBoot() {
    // Register has already made these, so this finds the same assets. The save loader and the
    // booter below must share one manager.
    const SaveAssets saves = GetSaveAssets();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackdrop;

    // A root object of its own: it moves to the persistent scene when it has restored.
    GameObject::Create(kSaveLoaderName)->AddComponent<TE::Data::AutomaticSaveLoad>(saves.saveManager, true);
    GameObject::Create("Frame Rate Unlocker")->AddComponent<TE::Booting::FrameRateUnlocker>(kTargetFrameRate);

    (void)BuildServicesObject();

    // Built before the booter, which takes the fill image as a constructor argument.
    Image* barFill = BuildLoadingScreen();
    GameObject::Create(kBooterName)
        ->AddComponent<TE::Booting::GameBooter>(saves.saveManager, barFill, kNextSceneName);
}

}  // namespace

// ---- registration ----

void Register() {
    // Called for its effect: it makes the assets now, before any scene is built. The
    // persistent-data path must therefore be set before Register is called.
    GetSaveAssets();
    // Written at registration so that the settings are in place before BuildBoot adds the
    // components that use the services.
    AuthorServiceSettings();
    // The game loads this scene synchronously at start, so it is built in one step.
    SceneManager::RegisterScene(kSceneName, BuildBoot);
}

}  // namespace Content::Boot

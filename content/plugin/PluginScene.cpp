// Sections: persistence helper, loading screen, connection panel, menu manager and alert, scene.
#include "content/plugin/PluginScene.h"

#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/menus/MenuKit.h"
#include "content/menus/MenuLayerParts.h"
#include "content/plugin/DebugTools.h"
#include "game/meta/AlertListener.h"
#include "game/meta/DDOL.h"
#include "game/meta/NoInternet.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SceneLoader.h"
#include "game/ui_widgets/UISpin.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

namespace Content::Plugin {

using namespace Platform;

namespace {

// ---- persistence helper ----

// Keeps its root object across scene loads, as DDOL does, without starting a scene switch.
class KeepAcrossScenes final : public MonoBehaviour {
  public:
    void Awake() override { Object::DontDestroyOnLoad(&gameObject()); }
};

// Adds the canvas and scaler shared by the loading screen, the connection panel, the menus and the
// alerts. Sizes below are in units of a 1080 x 1920 portrait screen, with width and height
// weighted equally; BuildMenuManager replaces that matching on its own canvas.
Canvas& OverlayCanvas(GameObject& go, int sortingOrder) {
    auto* canvas = go.AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go.AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    return *canvas;
}

// Fills the whole parent with one colour. Callers add it before their other children, because
// later siblings are drawn over earlier ones.
RectTransform& Backdrop(RectTransform& parent, const std::string& name, Color color) {
    RectTransform* rt = RectTransform::Create(name, &parent.transform());
    rt->Stretch();
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetColor(color);
    return *rt;
}

// ---- loading screen ----

SceneLoader* BuildLoadingScreen(Transform& layer) {
    // Builds the screen and wires its bar and percentage into the SceneLoader, which sits on the
    // same object. The names come from the header's constants because lookups depend on them.
    GameObject* screen = GameObject::Create(kLoadingScreenName);
    screen->transform().SetParent(&layer, false);
    RectTransform& root = OverlayCanvas(*screen, kLoadingSortingOrder).rectTransform();
    Backdrop(root, "Loading Backdrop", Color::FromBytes(28, 18, 40));
    Text* title = Art::Skin::MakeLabel(root, "Loading Title", "Cinema", {900, 160}, 110);
    title->GetComponent<RectTransform>()->SetAnchoredPosition({0, 380});
    title->SetColor(Art::Palette::kGold);
    Image* icon = Art::Skin::MakeIcon(root, IconShape::Play, {160, 160}, Art::Palette::kGold);
    icon->GetComponent<RectTransform>()->SetAnchoredPosition({0, 80});
    // Three quarters of a ring round the play sign, turning while the screen is up.
    RectTransform* ringRect = RectTransform::Create(kLoadingIconName, &root.transform());
    ringRect->SetSizeDelta({300, 300});
    // Same centre as the play icon. At 300 units across against the icon's 160, the ring clears it
    // all round.
    ringRect->SetAnchoredPosition({0, 80});
    auto* ring = ringRect->gameObject().AddComponent<Image>();
    ring->SetSprite(SpriteShapes::Ring(128, 14.0f));
    ring->SetColor(Art::Palette::kGold);
    // The ring is decoration, so it takes no pointer hits.
    ring->raycastTarget = false;
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    // The missing quarter is what makes the turning visible; a closed ring would look still. At
    // 240 degrees per second a full turn takes 1.5 s.
    ring->SetFillAmount(0.75f);
    auto* spin = ring->gameObject().AddComponent<UISpin>();
    spin->speed = kLoadingIconSpeed;
    spin->clockwise = false;  // a negative turn: clockwise as the screen shows it

    Image* back = Art::Skin::MakePanel(root, "Loading Bar", {760, 56});
    auto* barRect = back->GetComponent<RectTransform>();
    // Anchored to the bottom centre, so the bar stays 380 units above the lower edge on any screen
    // height. The percentage below uses the same anchors at 470, which keeps it just above the
    // bar.
    barRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    barRect->SetAnchoredPosition({0, 380});
    RectTransform* fillRect = RectTransform::Create(kLoadingBarName, &barRect->transform());
    // Inset by 8 units on each side, so the 760 x 56 panel shows as a frame round a 744 x 40 fill.
    fillRect->Stretch(8, 8, 8, 8);
    auto* fill = fillRect->gameObject().AddComponent<Image>();
    fill->SetColor(Art::Palette::kGold);
    // The bar grows by its fill amount, from the left and starting at 0, so the rectangle itself
    // keeps its size. The loader receives this image as loadingImage.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = static_cast<int>(OriginHorizontal::Left);
    fill->SetFillAmount(0.0f);
    Text* percent = Art::Skin::MakeLabel(root, kPercentTextName, "0 %", {400, 80}, 44);
    auto* percentRect = percent->GetComponent<RectTransform>();
    percentRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    percentRect->SetAnchoredPosition({0, 470});

    auto* loader = screen->AddComponent<SceneLoader>();
    loader->loadingScreen = screen;
    loader->loadingImage = fill;
    loader->percentText = percent;
    // 101 steps of 0.005 s take about half a second; with the extra second at 100 % the screen
    // stays up for roughly 1.5 s.
    loader->loadDelay = kLoadDelay;
    loader->loadSceneAsync = false;
    return loader;
}

// ---- connection panel ----

NoInternet* BuildNoInternet(GameObject& layer) {
    // Builds the panel hidden and puts its watch on the layer object instead. A component on an
    // inactive object gets no updates, so a watch on the panel itself could not bring it up.
    GameObject* panel = GameObject::Create(kNoInternetPanelName);
    panel->transform().SetParent(&layer.transform(), false);
    RectTransform& root = OverlayCanvas(*panel, kNoInternetSortingOrder).rectTransform();
    Backdrop(root, "No Internet Dim", Color(0, 0, 0, 0.7f));
    Art::Skin::MakePanel(root, "No Internet Box", {820, 420});
    Art::Skin::MakeLabel(root, "No Internet Title", "No connection", {760, 110}, 64)
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 90});
    Art::Skin::MakeLabel(root, "No Internet Text", "The show goes on once the network is back.", {760, 120},
                         34)
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, -60});
    panel->SetActive(false);
    auto* watch = layer.AddComponent<NoInternet>();
    watch->panelToShow = panel;
    return watch;
}

// ---- menu manager and alert ----

Prefab* AlertTemplate() {
    // Returns the template already registered under this name, if there is one. Register and
    // BuildMenuManager both call this, and the second call must not create a duplicate.
    if (auto* existing = Assets::Find<Prefab>(kAlertTemplateName)) return existing;
    auto* alert = Assets::Create<Prefab>(kAlertTemplateName);
    // Only stores the recipe. The objects are created when the template is instantiated, so each
    // alert gets its own canvas, text and button.
    alert->SetBuild([] {
        GameObject* go = GameObject::Create(kAlertTemplateName);
        RectTransform& root = OverlayCanvas(*go, kAlertSortingOrder).rectTransform();
        Backdrop(root, "Alert Dim", Color(0, 0, 0, 0.5f));
        Art::Skin::MakePanel(root, "Alert Box", {820, 460});
        Text* message = Art::Skin::MakeLabel(root, kAlertTextName, "", {740, 220}, 40);
        message->GetComponent<RectTransform>()->SetAnchoredPosition({0, 60});
        Button* close = Art::Skin::MakeButton(root, kAlertCloseName, "OK", {300, 110});
        close->GetComponent<RectTransform>()->SetAnchoredPosition({0, -130});
        // The close action refers to its own instance through a Ref, so a press after the alert
        // has gone finds nothing to destroy. Closing destroys the instance rather than hiding it.
        Ref<GameObject> self = go;
        close->onClick.AddPersistentListener([self] {
            if (GameObject* panel = self.get()) Object::Destroy(panel);
        });
        go->AddComponent<AlertListener>()->alertMsgText = message;
        go->AddComponent<Menus::MenuBackButton>()->button = close;  // the back key closes it
        return go;
    });
    return alert;
}

Plugin_MenuManager* BuildMenuManager() {
    // Has no parent, unlike the loading screen and the connection panel, so it is a root object
    // beside the layer.
    GameObject* go = GameObject::Create(kMenuManagerName);
    // The menus fit whole on any screen shape (a landscape window or full screen included).
    OverlayCanvas(*go, kMenuSortingOrder).GetComponent<CanvasScaler>()->screenMatchMode =
        ScreenMatchMode::Expand;
    auto* menus = go->AddComponent<Plugin_MenuManager>();
    // Register has normally created the template already; in a scene started directly this call
    // creates it.
    menus->alertMenu = AlertTemplate();
    return menus;
}

// ---- scene ----

void BuildCamera() {
    // Clears to the same colour as the loading backdrop, so the background does not change when
    // that screen comes or goes.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::FromBytes(28, 18, 40);
}

}  // namespace

// Assembles the layer in a fixed order and returns plain pointers to its parts. The scene's
// objects own those parts, so the struct can be dropped without destroying anything.
MenuLayer BuildMenuLayer(bool startMainMenu) {
    MenuLayer layer;
    GameObject* root = GameObject::Create(kLayerName);
    // The loader registers before the menu manager wakes, which asks it for the scene to come.
    layer.loader = BuildLoadingScreen(root->transform());
    layer.watch = BuildNoInternet(*root);
    // Exactly one of the two keeps the layer alive across loads. Adding DDOL in a scene started
    // directly would switch it to MainMenu, so that path gets the plain keeper and layer.ddol
    // stays null.
    if (startMainMenu) {
        layer.ddol = root->AddComponent<DDOL>();
    } else {
        root->AddComponent<KeepAcrossScenes>();
    }
    layer.menus = BuildMenuManager();
    // The audio manager, the task queue, the back key and the developer's tools live with the layer too.
    (void)Menus::AddMenuLayerParts(root->transform());
    layer.debugTools = BuildDebugTools(root->transform());
    return layer;
}

// A live menu manager stands for the whole layer: if there is one, nothing is built. This lets
// every scene call it first without piling up layers.
bool EnsureMenuLayer(const std::string& startedScene) {
    if (Plugin_MenuManager::instance) return false;
    MenuLayer layer = BuildMenuLayer(false);
    for (SceneLoader::SceneToLoad s : {SceneLoader::SceneToLoad::Plugin, SceneLoader::SceneToLoad::MainMenu,
                                       SceneLoader::SceneToLoad::Gameplay}) {
        // Turns the scene's name into the loader's enum by comparing the three known names. Any
        // other name, such as "Sandbox", matches none and leaves the loader's scene as it was.
        if (startedScene == SceneLoader::SceneName(s)) layer.loader->scene = s;
    }
    return true;
}

void Register() {
    AlertTemplate();
    // The two build steps run in order, camera first, when the scene is loaded. Registering builds
    // neither.
    SceneManager::RegisterScene(kSceneName,
                                std::vector<SceneBuildStep>{BuildCamera, [] { BuildMenuLayer(true); }});
}

}  // namespace Content::Plugin

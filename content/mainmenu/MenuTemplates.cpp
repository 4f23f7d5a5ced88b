// Sections: shared pieces, Welcome, Pause, Name.
#include "content/mainmenu/MenuTemplates.h"

#include <string>

#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "game/cinema/NameMenuListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SceneLoader.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::MainMenu {

using namespace Platform;
using MenuType = Plugin_MenuManager::MenuType;

namespace {

// ---- shared pieces ----

// A full-screen menu root (it sits under the menu manager's canvas).
RectTransform& MenuRoot(const char* name) {
    RectTransform* rt = RectTransform::Create(name);
    rt->Stretch();
    return *rt;
}

Button* PlaceButton(RectTransform& parent, const std::string& name, const std::string& label, Vector2 at,
                    Vector2 size = {560, 130}) {
    Button* b = Art::Skin::MakeButton(parent, name, label, size);
    b->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    return b;
}

void LoadThroughLoader(SceneLoader::SceneToLoad scene) {
    if (SceneLoader* loader = SceneLoader::instance.get()) {
        loader->scene = scene;
        loader->LoadScene();
    } else {
        SceneManager::LoadScene(SceneLoader::SceneName(scene));
    }
}

void CloseMenu() {
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get()) menus->DestroyMenusOnSceneChange();
}

// ---- Welcome ----

GameObject* BuildWelcome() {
    RectTransform& root = MenuRoot("Welcome");
    Text* title = Art::Skin::MakeLabel(root, "Welcome Title", "Cinema", {900, 200}, 130);
    title->GetComponent<RectTransform>()->SetAnchoredPosition({0, 520});
    title->SetColor(Art::Palette::kGold);
    PlaceButton(root, kStartButtonName, "Start", {0, -40}, {620, 170})->onClick.AddPersistentListener([] {
        CloseMenu();
        LoadThroughLoader(SceneLoader::SceneToLoad::Gameplay);
    });

    // The development list, folded away until asked for.
    Image* panel = Art::Skin::MakePanel(root, kDevelopmentPanelName, {640, 520});
    auto* panelRect = panel->GetComponent<RectTransform>();
    panelRect->SetAnchoredPosition({0, -520});
    Ref<GameObject> panelGo = &panel->gameObject();
    float y = 170;
    for (const char* scene : kDevelopmentScenes) {
        if (!SceneManager::HasScene(scene)) continue;
        std::string name = scene;
        PlaceButton(*panelRect, name + DevelopmentSuffix(), name, {0, y}, {480, 110})
            ->onClick.AddPersistentListener([name] {
                CloseMenu();
                SceneManager::LoadScene(name);
            });
        y -= 140;
    }
    panel->gameObject().SetActive(false);
    Button* dev = PlaceButton(root, kDevelopmentButtonName, "Development", {0, -240}, {440, 100});
    dev->GetComponent<RectTransform>()->SetAnchoredPosition({0, -210});
    dev->onClick.AddPersistentListener([panelGo] {
        if (GameObject* p = panelGo.get()) p->SetActive(!p->activeSelf());
    });
    return &root.gameObject();
}

// ---- Pause ----

GameObject* BuildPause() {
    RectTransform& root = MenuRoot("Pause");
    auto* dim = root.gameObject().AddComponent<Image>();
    dim->SetColor(Color(0, 0, 0, 0.55f));  // also keeps taps off the joystick's buttons beneath
    Art::Skin::MakePanel(root, "Pause Box", {760, 700});
    Art::Skin::MakeLabel(root, "Pause Title", "Paused", {700, 140}, 80)
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 220});
    PlaceButton(root, kResumeButtonName, "Resume", {0, 20})->onClick.AddPersistentListener([] {
        CloseMenu();
    });
    PlaceButton(root, kHomeButtonName, "Home", {0, -180})->onClick.AddPersistentListener([] {
        LoadThroughLoader(SceneLoader::SceneToLoad::MainMenu);
        CloseMenu();
        if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get())
            menus->LoadMenu(MenuType::Welcome);
    });
    return &root.gameObject();
}

// ---- Name ----

GameObject* BuildName() {
    RectTransform& root = MenuRoot("Name");
    auto* dim = root.gameObject().AddComponent<Image>();
    dim->SetColor(Color(0, 0, 0, 0.6f));
    Art::Skin::MakePanel(root, "Name Box", {900, 640});
    Art::Skin::MakeLabel(root, "Name Title", kNameTitle, {820, 130}, 64)
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 190});
    InputField* field = Art::Skin::MakeTextField(root, kNameFieldName, "Cinema", {720, 120});
    field->characterLimit = 20;
    field->GetComponent<RectTransform>()->SetAnchoredPosition({0, 20});
    auto* listener = root.gameObject().AddComponent<NameMenuListener>();
    listener->field = field;
    Ref<NameMenuListener> save = listener;
    PlaceButton(root, kNameSaveButtonName, "Save", {0, -170}, {420, 130})
        ->onClick.AddPersistentListener([save] {
            if (NameMenuListener* l = save.get()) l->Save();
        });
    return &root.gameObject();
}

void Template(const char* name, GameObject* (*build)()) {
    if (Assets::Find<Prefab>(name)) return;
    Assets::Create<Prefab>(name)->SetBuild(build);
}

}  // namespace

void RegisterMenuTemplates() {
    Template(Plugin_MenuManager::MenuName(MenuType::Welcome), BuildWelcome);
    Template(Plugin_MenuManager::MenuName(MenuType::Pause), BuildPause);
    Template(Plugin_MenuManager::MenuName(MenuType::Name), BuildName);
}

}  // namespace Content::MainMenu

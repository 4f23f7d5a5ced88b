// Sections: shared pieces, the Development entry, Name.
#include "content/mainmenu/MenuTemplates.h"

#include <string>

#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/menus/MenuMotion.h"
#include "game/cinema/NameMenuListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/ui_widgets/TypeWriter.h"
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
    // Created without a parent here. The caller builds everything below the root it gets back.
    RectTransform* rt = RectTransform::Create(name);
    rt->Stretch();
    return *rt;
}

// The skin builds the button and the position is set afterwards. Callers that give no size get 560
// by 130.
Button* PlaceButton(RectTransform& parent, const std::string& name, const std::string& label, Vector2 at,
                    Vector2 size = {560, 130}) {
    Button* b = Art::Skin::MakeButton(parent, name, label, size);
    b->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    return b;
}

// Does nothing when there is no menu manager, so a scene button still goes on to load its scene.
void CloseMenu() {
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get()) menus->DestroyMenusOnSceneChange();
}

// ---- Name ----

// The name box drops in from the top while its prompt is typed out; game time is stopped while the
// screen shows (the play scene's first visit), so both run on the real-time clock.
GameObject* BuildName() {
    // The dark cover and the listener sit on the root and only the box slides, so the cover stays
    // still while the box drops in.
    RectTransform& root = MenuRoot("Name");
    auto* dim = root.gameObject().AddComponent<Image>();
    dim->SetColor(Color(0, 0, 0, 0.6f));
    RectTransform& box = *Art::Skin::MakePanel(root, "Name Box", {900, 760})->GetComponent<RectTransform>();
    (void)Menus::SlideIn(box, Menus::SlideFrom::Top);
    Art::Skin::MakeLabel(box, "Name Title", kNameTitle, {820, 130}, 64)
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 265});
    // Starts empty: the text is handed to the TypeWriter below.
    Text* prompt = Art::Skin::MakeLabel(box, kNamePromptName, "", {800, 130}, 42);
    prompt->GetComponent<RectTransform>()->SetAnchoredPosition({0, 135});
    prompt->alignment = TextAnchor::UpperCenter;  // lines grow downwards as they are typed
    prompt->supportRichText = false;              // typed a letter at a time: no half-typed markup
    auto* typing = prompt->gameObject().AddComponent<TypeWriter>();
    typing->textField = prompt;
    typing->text = kNamePrompt;
    // The prompt has 78 characters, so at 0.03 s each it takes about 2.3 s to type out.
    typing->typeCharInterval = kNamePromptInterval;
    typing->useUnscaledTime = true;
    InputField* field = Art::Skin::MakeTextField(box, kNameFieldName, "Cinema", {720, 120});
    field->characterLimit = 20;
    field->GetComponent<RectTransform>()->SetAnchoredPosition({0, -40});
    auto* listener = root.gameObject().AddComponent<NameMenuListener>();
    listener->field = field;
    // The button holds a Ref rather than the bare pointer, so a press that comes after the
    // listener is gone finds null and saves nothing.
    Ref<NameMenuListener> save = listener;
    PlaceButton(box, kNameSaveButtonName, "Save", {0, -230}, {420, 130})
        ->onClick.AddPersistentListener([save] {
            if (NameMenuListener* l = save.get()) l->Save();
        });
    return &root.gameObject();
}

// Stores the build function itself, not a finished tree. A name that is already registered keeps
// its first build function.
void Template(const char* name, GameObject* (*build)()) {
    if (Assets::Find<Prefab>(name)) return;
    Assets::Create<Prefab>(name)->SetBuild(build);
}

}  // namespace

// The name comes from the menu manager's own MenuName, so the template and the menu type can't
// drift apart.
void RegisterMenuTemplates() {
    Template(Plugin_MenuManager::MenuName(MenuType::Name), BuildName);
}

// ---- the Development entry ----

DevelopmentEntry AddDevelopmentEntry(RectTransform& parent, Vector2 buttonAt, Vector2 panelAt,
                                     Vector2 panelSize) {
    DevelopmentEntry entry;
    Image* panel = Art::Skin::MakePanel(parent, kDevelopmentPanelName, panelSize);
    entry.panel = panel->GetComponent<RectTransform>();
    entry.panel->SetAnchoredPosition(panelAt);
    Ref<GameObject> panelGo = &panel->gameObject();
    // Rows are measured from the panel's centre: the first is 80 below the top edge and each next
    // one 125 lower. With a height of 660 and two registered scenes the rows sit at 250 and 125,
    // and nextY comes out as 0.
    float y = panelSize.y * 0.5f - 80.0f;
    for (const char* scene : kDevelopmentScenes) {
        // Skipped before y moves, so a scene that isn't registered leaves no gap in the list.
        if (!SceneManager::HasScene(scene)) continue;
        // A copy of its own for the handler, which runs long after this loop has ended.
        std::string name = scene;
        PlaceButton(*entry.panel, name + DevelopmentSuffix(), name, {0, y}, {panelSize.x - 80.0f, 100})
            ->onClick.AddPersistentListener([name] {
                CloseMenu();
                SceneManager::LoadScene(name);
            });
        y -= 125;
    }
    entry.nextY = y;
    // Folded away only once the rows are in. A caller can still add rows to the hidden panel from
    // nextY down.
    panel->gameObject().SetActive(false);
    entry.toggle = PlaceButton(parent, kDevelopmentButtonName, "Development", buttonAt, {300, 84});
    // Flips the panel's own active flag, so the same button opens and closes the list. The Ref
    // covers a panel that has been destroyed in the meantime.
    entry.toggle->onClick.AddPersistentListener([panelGo] {
        if (GameObject* p = panelGo.get()) p->SetActive(!p->activeSelf());
    });
    return entry;
}

}  // namespace Content::MainMenu

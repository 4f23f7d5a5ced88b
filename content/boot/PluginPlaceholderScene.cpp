/*
 * Builds a simple menu scene out of three independent functions that share no state: each creates
 * its own root objects in the scene being built. The scene is registered under kNextSceneName, the
 * same constant the Boot scene gives its booter, so the two cannot drift apart. After building,
 * control comes back here only through the button listeners, which load a scene by name; those
 * names must match registered scenes.
 */
#include "content/boot/PluginPlaceholderScene.h"

#include <vector>

#include "content/art/Skin.h"
#include "content/boot/BootScene.h"
#include "layer/booting/experimental/SimpleLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Boot {

using namespace Platform;

namespace {

void BuildCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::FromBytes(28, 18, 40);
}

void BuildCanvas() {
    GameObject* canvasGo = GameObject::Create("Canvas");
    // The render mode is not set here, so this canvas relies on the component's default, unlike
    // the loading canvas in BootScene.cpp.
    auto* canvas = canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    RectTransform* label = RectTransform::Create("Title", &canvasGo->transform());
    label->SetSizeDelta({900, 160});
    auto* text = label->gameObject().AddComponent<Text>();
    text->SetText("Cinema");
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;
    text->SetColor(Color::FromBytes(255, 236, 170));

    // Until the menus exist, the placeholder lets the player open the playable scenes.
    RectTransform* canvasRect = &canvas->rectTransform();
    // `y` is the button's offset from the canvas centre. Buttons are 120 high and placed 160
    // apart, which leaves gaps of 40; a fourth entry would go at -740.
    struct Choice {
        const char* label;
        const char* scene;
        float y;
    };
    for (const Choice& c : {Choice{"Carry snacks", "Stacks", -260.0f}, Choice{"Sandbox", "Sandbox", -420.0f},
                            Choice{"Workshop", "Workshop", -580.0f}}) {
        Button* button =
            Art::Skin::MakeButton(*canvasRect, std::string(c.scene) + " Button", c.label, {560, 120});
        button->GetComponent<RectTransform>()->SetAnchoredPosition({0, c.y});
        // The listener runs long after this loop, when `c` and the list it refers to are gone, so
        // it captures its own copy of the name.
        std::string scene = c.scene;
        button->onClick.AddPersistentListener([scene] { SceneManager::LoadScene(scene); });
    }
}

void BuildLogger() {
    GameObject::Create("Scene Logger")
        ->AddComponent<Corvane::TillrunEngine::Experimental::SimpleLogger>(kPluginPlaceholderMessage);
}

}  // namespace

void RegisterPluginPlaceholder() {
    // The steps are listed in build order and passed as separate functions, which lets a
    // background load advance between them; merging them would make progress jump.
    SceneManager::RegisterScene(kNextSceneName,
                                std::vector<SceneBuildStep>{BuildCamera, BuildCanvas, BuildLogger});
}

}  // namespace Content::Boot

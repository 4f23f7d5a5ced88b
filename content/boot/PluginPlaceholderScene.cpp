#include "content/boot/PluginPlaceholderScene.h"

#include <vector>

#include "content/boot/BootScene.h"
#include "layer/booting/experimental/SimpleLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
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
    canvasGo->AddComponent<Canvas>();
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
}

void BuildLogger() {
    GameObject::Create("Scene Logger")
        ->AddComponent<Corvane::TillrunEngine::Experimental::SimpleLogger>(kPluginPlaceholderMessage);
}

}  // namespace

void RegisterPluginPlaceholder() {
    SceneManager::RegisterScene(kNextSceneName,
                                std::vector<SceneBuildStep>{BuildCamera, BuildCanvas, BuildLogger});
}

}  // namespace Content::Boot

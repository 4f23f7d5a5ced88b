#include "game/meta/SceneLoader.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/meta/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;

const char* SceneLoader::SceneName(SceneToLoad s) {
    switch (s) {
        case SceneToLoad::Plugin:
            return "Plugin";
        case SceneToLoad::MainMenu:
            return "MainMenu";
        case SceneToLoad::Gameplay:
            return "Gameplay";
    }
    return "MainMenu";
}

void SceneLoader::Awake() {
    if (!RegisterSingleInstance(instance, this)) return;
    gameObject().SetActive(false);
}

void SceneLoader::LoadScene() {
    // The newest request wins: a load still under way would otherwise hide the screen when it ends and
    // so stop this one's routine with it, leaving the game on a scene nobody asked for.
    StopAllCoroutines();
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
    if (loadSceneAsync) {
        StartCoroutine(RealProgressLoading());
    } else {
        StartCoroutine(PacedLoading());
    }
}

void SceneLoader::ShowFill(float fill) {
    if (Image* bar = loadingImage.get()) bar->SetFillAmount(fill);
}

Routine SceneLoader::PacedLoading() {
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
    ShowFill(0.0f);
    for (int i = 0; i <= 100; ++i) {
        const float fill = static_cast<float>(i) / 100.0f;
        ShowFill(fill);
        // The bar's own (clamped) value is what the text reads, so the two agree. A hundredth is not
        // exact in binary (0.29 x 100 is 28.99998): the whole-number part is taken a hair above, so
        // the text counts 0, 1, ... 100 without repeating one and skipping the next.
        const float shown = loadingImage ? loadingImage->fillAmount() : fill;
        if (Text* label = percentText.get())
            label->SetText(std::to_string(static_cast<int>(std::floor(shown * 100.0f + 1e-3f))) + " %");
        co_await WaitForSeconds{loadDelay};
        if (shown * 100.0f >= 100.0f) co_await WaitForSeconds{1.0f};
    }
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(SceneName(scene));
    if (!op) co_return;  // the engine has logged the unknown scene; the screen stays up
    while (!op->isDone()) co_await NextFrame{};
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(false);
}

Routine SceneLoader::RealProgressLoading() {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(SceneName(scene));
    if (!op) co_return;
    while (!op->isDone()) {
        ShowFill(op->progress());
        co_await NextFrame{};
    }
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(false);
}

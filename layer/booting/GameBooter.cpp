/*
 * Start launches Boot, a routine that polls a flag set by the save manager's event and then drives
 * the scene load frame by frame. Subscribing follows the enabled state, so the event can set the
 * flag before or after Boot first looks at it.
 */
#include "layer/booting/GameBooter.h"

#include <cstdio>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"

namespace Corvane::TillrunEngine::Booting {

using Platform::Debug;

void GameBooter::OnEnable() {
    Subscribe();
}

void GameBooter::OnDisable() {
    Unsubscribe();
}

void GameBooter::SetSaveManager(Data::SaveManager* m) {
    if (_saveManager == m) return;
    // Unsubscribe acts on the current _saveManager, so it must run before the pointer is replaced.
    // An inactive booter just stores the manager and subscribes in OnEnable.
    if (isActiveAndEnabled()) Unsubscribe();
    _saveManager = m;
    if (isActiveAndEnabled()) Subscribe();
}

void GameBooter::Subscribe() {
    if (Data::SaveManager* m = _saveManager.get())
        m->RestoreCompleted.Subscribe(this, [this] { SaveManager_RestoreCompleted(); });
}

void GameBooter::Unsubscribe() {
    if (Data::SaveManager* m = _saveManager.get()) m->RestoreCompleted.UnsubscribeOwner(this);
}

void GameBooter::Start() {
    StartCoroutine(Boot());
}

void GameBooter::SaveManager_RestoreCompleted() {
    _saveFileRestored = true;
}

Platform::Routine GameBooter::Boot() {
    co_await Platform::NextFrame{};
    while (!_saveFileRestored) co_await Platform::NextFrame{};

    Debug::LogDebug("Boot: the save restore has completed; loading " + LoadingLevelName);
    std::shared_ptr<Platform::AsyncOperation> op = Platform::SceneManager::LoadSceneAsync(LoadingLevelName);
    if (!op) co_return;  // the engine has logged the unknown scene
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        ShowProgress(op->progress());
        // The second condition makes this step run once, although progress may stay at 0.9 or
        // above for several frames.
        if (op->progress() >= 0.9f && !op->allowSceneActivation) {
            op->allowSceneActivation = true;
            Debug::LogDebug("Boot: " + LoadingLevelName + " is ready; activating it");
        }
        co_await Platform::NextFrame{};
    }
}

void GameBooter::ShowProgress(float progress) {
    if (Platform::Image* bar = _progressBarImage.get()) bar->SetFillAmount(progress);
    // The comparison is exact, so the log gets a line when the value changes, not every frame. The
    // initial -1 lets a first progress of 0 be logged too.
    if (progress == _shownProgress) return;
    _shownProgress = progress;
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(progress));
    Debug::LogDebug(std::string("Boot: loading bar at ") + text);
}

}  // namespace Corvane::TillrunEngine::Booting

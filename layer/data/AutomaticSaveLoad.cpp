/*
 * Ties the save manager to the application's life: a restore on start, a save on pause and on
 * quit. The flag set after the restore gates both saves.
 */
#include "layer/data/AutomaticSaveLoad.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Corvane::TillrunEngine::Data {

void AutomaticSaveLoad::Start() {
    if (SaveManager* m = _saveManager.get()) {
        m->RestoreAll();
        _restored = true;
    } else {
        Platform::Debug::LogError("AutomaticSaveLoad on " + gameObject().name +
                                  " has no SaveManager to restore.");
    }
    Platform::Object::DontDestroyOnLoad(&gameObject());
}

void AutomaticSaveLoad::OnApplicationPause(bool paused) {
    // Resuming also arrives here, with paused false, and must not save.
    if (!paused || !_saveAutomatically || !_restored) return;
    if (SaveManager* m = _saveManager.get()) m->SaveAll();
}

void AutomaticSaveLoad::OnApplicationQuit() {
    if (!_saveAutomatically || !_restored) return;
    if (SaveManager* m = _saveManager.get()) m->SaveAll();
}

}  // namespace Corvane::TillrunEngine::Data

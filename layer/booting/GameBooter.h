#pragma once
// GameBooter: the boot scene's director. It waits until the save manager reports the end of its
// restore, then loads the next scene in the background with activation held back, shows the load's
// progress in a filled image, and lets the new scene appear once the load reports 0.9 (the most a
// held-back load reports). The new scene replaces the boot scene, and this component with it.
//
// Routine, started before the first frame: wait one frame (so the save loader's restore in its own
// Start has run, whichever Start the engine runs first); wait frame by frame until the restore has
// completed; start the load; each frame until it is done, fill the bar to its progress (0 to 1) and
// allow activation from 0.9 on. The subscription to RestoreCompleted is held while the component is
// active. A scene name the engine does not know ends the routine after the engine's error: the boot
// then stays on screen rather than spinning on a load that never began.
//
// Log, at debug level: "Boot: the save restore has completed; loading <scene>", "Boot: loading bar at 0.30"
// for each new value the bar shows, and "Boot: <scene> is ready; activating it".
#include <string>

#include "layer/data/SaveManager.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Corvane::TillrunEngine::Booting {

class GameBooter : public Platform::MonoBehaviour {
  public:
    GameBooter() = default;
    GameBooter(Data::SaveManager* saveManager, Platform::Image* progressBarImage,
               std::string loadingLevelName)
        : LoadingLevelName(std::move(loadingLevelName)),
          _saveManager(saveManager),
          _progressBarImage(progressBarImage) {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Name of the scene loaded after the boot (authored).
    std::string LoadingLevelName;

    [[nodiscard]] Data::SaveManager* saveManager() const { return _saveManager.get(); }
    // Rewiring an active booter moves its subscription to the new manager.
    void SetSaveManager(Data::SaveManager* m);
    [[nodiscard]] Platform::Image* progressBarImage() const { return _progressBarImage.get(); }
    void SetProgressBarImage(Platform::Image* image) { _progressBarImage = image; }
    // Whether the manager has reported the end of a restore since this component became active.
    [[nodiscard]] bool saveFileRestored() const { return _saveFileRestored; }

  private:
    void SaveManager_RestoreCompleted();
    void Subscribe();
    void Unsubscribe();
    Platform::Routine Boot();
    void ShowProgress(float progress);

    Platform::Ref<Data::SaveManager> _saveManager;
    Platform::Ref<Platform::Image> _progressBarImage;
    bool _saveFileRestored = false;
    float _shownProgress = -1.0f;  // last progress written to the bar and the log
};

}  // namespace Corvane::TillrunEngine::Booting

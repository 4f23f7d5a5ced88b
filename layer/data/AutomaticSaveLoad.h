#pragma once
// AutomaticSaveLoad: the boot scene's save loader. Before its first frame it restores every saved value
// (SaveManager::RestoreAll, which raises RestoreCompleted) and moves its own scene object to the
// persistent scene, so that it hears the pause and quit notifications in every later scene. While
// `saveAutomatically` is on (the default) it saves everything when the application is paused and when
// it quits; resuming does nothing, and there is no periodic save. A pause or quit that comes before its
// restore (the notifications reach behaviours that have not started yet) writes nothing: the manager
// would still hold the initial values, and saving them would replace the player's file.
#include "layer/data/SaveManager.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Data {

class AutomaticSaveLoad : public Platform::MonoBehaviour {
  public:
    explicit AutomaticSaveLoad(SaveManager* saveManager = nullptr, bool saveAutomatically = true)
        : _saveManager(saveManager), _saveAutomatically(saveAutomatically) {}

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    [[nodiscard]] SaveManager* saveManager() const { return _saveManager.get(); }
    void SetSaveManager(SaveManager* m) { _saveManager = m; }
    [[nodiscard]] bool saveAutomatically() const { return _saveAutomatically; }
    void SetSaveAutomatically(bool on) { _saveAutomatically = on; }

  private:
    Platform::Ref<SaveManager> _saveManager;
    bool _saveAutomatically = true;
    bool _restored = false;  // Start has run the restore
};

}  // namespace Corvane::TillrunEngine::Data

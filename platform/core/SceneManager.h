#pragma once
// Scenes are built by content functions registered under the scene's name, in build-index order.
// A scene's build is a list of steps; a background load runs one step a frame so its progress is
// real, holds at 0.9 until activation is allowed, then replaces the current scene.
//
// Loads asked for one after another complete in the order asked: each waits for the one before it
// (so a load asked for behind a background load whose activation is held back waits for that
// activation), and every background load's operation ends done. A plain load asked for right behind
// another plain load that has not begun takes its place, as only the last of them could be seen. A
// build step that throws is logged (HookGuard.h) and the build goes on with the next step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace Platform {

struct EngineState;

class Scene;

class AsyncOperation {
  public:
    // 0 to 0.9 while building; 0.9 while activation is held back; 1 when done.
    [[nodiscard]] float progress() const { return _progress; }
    [[nodiscard]] bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

  private:
    friend struct EngineState;
    friend class SceneManager;
    friend class Engine;
    float _progress = 0.0f;
    bool _done = false;
};

using SceneBuildStep = std::function<void()>;

class SceneManager {
  public:
    // Registers a scene built by one function, or by several steps run over frames when loaded in
    // the background. Returns its build index.
    static int RegisterScene(const std::string& name, SceneBuildStep build);
    static int RegisterScene(const std::string& name, std::vector<SceneBuildStep> steps);
    [[nodiscard]] static bool HasScene(const std::string& name);
    [[nodiscard]] static int sceneCountInBuildSettings();

    // Replaces the loaded scenes at the end of this frame (at once when no frame is running).
    // An unknown name logs an error and changes nothing.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    [[nodiscard]] static Scene* GetActiveScene();
    // Raised after a scene has been activated.
    static Event<Scene&>& sceneLoaded();
};

}  // namespace Platform

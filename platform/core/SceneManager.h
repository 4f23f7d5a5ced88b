#pragma once
// Scenes are built by content functions registered under the scene's name, in build-index order.
// A scene's build is a list of steps; a background load runs one step a frame so its progress is
// real, holds at 0.9 until activation is allowed, then replaces the current scene.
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

#pragma once
// A loaded scene: the objects built by its content function. Destroying the scene destroys them.
#include <string>
#include <vector>

namespace Platform {

struct EngineState;

class GameObject;

class Scene {
  public:
    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] int buildIndex() const { return _buildIndex; }
    // True once built and activated (objects have received Awake / OnEnable).
    [[nodiscard]] bool isLoaded() const { return _activated; }
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    [[nodiscard]] int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

  private:
    friend struct EngineState;
    friend class SceneManager;
    friend class Engine;
    friend class GameObject;
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

    std::string _name;
    int _buildIndex = -1;
    bool _activated = false;
    bool _persistent = false;  // the DontDestroyOnLoad scene
    bool _unloading = false;   // its objects are being destroyed: nothing in it wakes any more
};

}  // namespace Platform

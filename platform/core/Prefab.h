#pragma once
// Prefab: a named template whose build function makes a fresh object tree. Instantiate builds a copy;
// objects made by the build get no lifecycle hooks until the whole tree is built and placed, then
// Awake and OnEnable run (if the template's root is active) before Instantiate returns.
#include <functional>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Platform {

class GameObject;
class Transform;

class Prefab : public Asset {
  public:
    using Build = std::function<GameObject*()>;
    Prefab() = default;
    explicit Prefab(Build build) : _build(std::move(build)) {}
    void SetBuild(Build build) { _build = std::move(build); }
    [[nodiscard]] bool HasBuild() const { return static_cast<bool>(_build); }

  private:
    friend GameObject* Instantiate(const Prefab&, Transform*, bool);
    friend GameObject* Instantiate(const Prefab&, Vector3, Quaternion, Transform*);
    Build _build;
};

// The copy keeps the template's local position, rotation and scale, under parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
// The copy is placed at a world position and rotation, then parented (world values kept).
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Typed forms: the copy's component of type T (its root's).
template <class T>
T* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

class Resources {
  public:
    // The template registered under exactly this name, or null.
    [[nodiscard]] static Prefab* Load(const std::string& name) { return Assets::Find<Prefab>(name); }
    template <class T>
    [[nodiscard]] static T* Load(const std::string& name) {
        return Assets::Find<T>(name);
    }
};

// The first active component of type T in the loaded scenes, or null.
template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false);
template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace Platform

#include "platform/core/GameObject.h"

namespace Platform {
template <class T>
T* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = Instantiate(prefab, position, rotation, parent);
    return go ? go->GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* go = Instantiate(prefab, parent);
    return go ? go->GetComponent<T>() : nullptr;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* go : detail::AllSceneObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            if (c->IsBeingDestroyed()) continue;
            if (auto* t = ComponentCast<T>(c.get())) {
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!includeInactive && !t->enabled()) continue;
                }
                return t;
            }
        }
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : detail::AllSceneObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            if (c->IsBeingDestroyed()) continue;
            if (auto* t = ComponentCast<T>(c.get())) {
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!includeInactive && !t->enabled()) continue;
                }
                out.push_back(t);
            }
        }
    }
    return out;
}
}  // namespace Platform

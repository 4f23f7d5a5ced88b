#pragma once
// GameObject: a named node of a scene, with a Transform and components. Created with
// GameObject::Create (into the scene being built, else the active scene) or by Instantiate.
// The engine owns it; hold it across frames only through Ref<GameObject>.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

struct EngineState;

class Component;
class Transform;
class Scene;
class MonoBehaviour;

// Tags the engine knows from the start; content may tag objects with any other text too.
inline constexpr const char* kUntaggedTag = "Untagged";
inline constexpr const char* kPlayerTag = "Player";  // the player's character

class GameObject final : public Object {
  public:
    // A new empty object in the scene being built, else the active scene. Made while a scene unloads
    // (from a teardown hook), it belongs to that scene and never wakes: the unload destroys it with an
    // error, unless it is moved to the persistent scene first (DontDestroyOnLoad). The same holds for
    // every scene while the engine shuts down.
    static GameObject* Create(std::string name = "New Game Object");
    ~GameObject() override;

    [[nodiscard]] Transform& transform() const { return *_transform; }
    [[nodiscard]] Scene* scene() const { return _scene; }

    std::string tag = kUntaggedTag;
    [[nodiscard]] bool CompareTag(const std::string& t) const { return tag == t; }
    [[nodiscard]] int layer() const { return _layer; }
    void SetLayer(int layer);  // 0..31

    [[nodiscard]] bool activeSelf() const { return _activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Adds a component. On an active object, Awake and OnEnable run before this returns; null when
    // its Awake destroyed it.
    template <class T, class... A>
    T* AddComponent(A&&... args);

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object, then its parents.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    // This object, then its children depth first; inactive children only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // First active object with the tag in a loaded scene, or null.
    [[nodiscard]] static GameObject* FindWithTag(const std::string& tag);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // The same into `out` (cleared first), so a caller that looks every frame reuses its storage.
    static void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out);
    // First active object with the name, or null.
    [[nodiscard]] static GameObject* Find(const std::string& name);

  private:
    friend struct EngineState;
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Object;
    GameObject();

    // False when the component's Awake destroyed it (or its object).
    bool AttachComponent(std::unique_ptr<Component> c, unsigned hookMask);
    // Recomputes activeInHierarchy here and below, sending Awake / OnEnable / OnDisable.
    void RefreshActiveState();
    void SetSceneRecursive(Scene* s);
    void DestroyNow() override;
    bool ParentActive() const;
    // Tree walks for the templates below, which must not need Transform's definition.
    [[nodiscard]] GameObject* ParentObject() const;
    [[nodiscard]] int ChildCount() const;
    [[nodiscard]] GameObject* ChildObject(int i) const;

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _held = false;  // being built by Instantiate: no lifecycle until the build ends
    bool _refreshing = false;
};

// Which per-frame hooks a behaviour type overrides; found at compile time by AddComponent.
enum HookMask : unsigned {
    kHookNone = 0,
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
};

template <class T>
constexpr unsigned HookMaskOf();

namespace detail {
// Every live scene object in creation order (tests, lookups).
std::vector<GameObject*> AllSceneObjects();
}  // namespace detail

}  // namespace Platform

#include "platform/core/ComponentCast.h"
#include "platform/core/MonoBehaviour.h"

namespace Platform {

template <class T>
constexpr unsigned HookMaskOf() {
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
        unsigned m = 0;
        // &T::Update names MonoBehaviour::Update unless some class from T up declares its own.
        if (!std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>) m |= kHookUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>) m |= kHookFixedUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>) m |= kHookLateUpdate;
        if (!std::is_same_v<decltype(&T::OnGUI), void (MonoBehaviour::*)()>) m |= kHookOnGUI;
        return m;
    } else {
        return kHookNone;
    }
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    return AttachComponent(std::move(c), HookMaskOf<T>()) ? raw : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->IsBeingDestroyed()) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (c->IsBeingDestroyed()) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject()) {
        if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && !_held) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        if (T* c = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy && !_held) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        for (T* c : ChildObject(i)->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    }
    return out;
}

}  // namespace Platform

// Most users of GameObject touch its Transform.
#include "platform/core/Transform.h"

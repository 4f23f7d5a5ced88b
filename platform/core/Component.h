#pragma once
// Component: a part of a scene object. Its lifecycle hooks are called by the engine:
// Awake once when its object first becomes active, OnEnable / OnDisable whenever it becomes
// (in)active and enabled, OnDestroy once on destruction if Awake ran.
#include <string>

#include "platform/core/Object.h"

namespace Platform {

struct EngineState;

class GameObject;
class Transform;

class Component : public Object {
  public:
    Component();
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *_gameObject; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(const std::string& t) const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;

    // Hooks (do nothing by default).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Editor-time validation, run by content after it has set the authored fields.
    virtual void OnValidate() {}

    // Behaviours answer their `enabled` flag; plain components are always enabled.
    [[nodiscard]] virtual bool IsEnabledFlag() const { return true; }
    // Enabled and on an object active in the hierarchy, with OnEnable delivered.
    [[nodiscard]] bool isActiveAndEnabled() const { return _enabledNotified; }
    [[nodiscard]] bool HasAwoken() const { return _awoken; }
    // True for scripted components (MonoBehaviour and below): lets hot paths such as the delivery of
    // physics messages pick them out without a dynamic cast per component.
    [[nodiscard]] bool IsMonoBehaviour() const { return _isMonoBehaviour; }
    // The interface classes the interface's own walks look for in every element's components (hit
    // tests, drawing, group alpha), marked by their constructors so that a walk tests a bit.
    enum InterfaceKind : unsigned char { kGraphicKind = 1, kCanvasKind = 2, kCanvasGroupKind = 4 };
    [[nodiscard]] bool IsInterfaceKind(InterfaceKind k) const { return (_interfaceKinds & k) != 0; }

  protected:
    friend struct EngineState;
    friend class GameObject;
    friend class Engine;
    // Re-evaluates whether the component counts as enabled and sends OnEnable / OnDisable.
    void RefreshEnabledState();
    // Engine-side bookkeeping when the component turns on or off (update lists, routines).
    virtual void OnEnabledStateChanged(bool /*enabled*/) {}
    // Right after the component joins its object (before Awake, active or not): engine components
    // that the object keeps a direct link to (RectTransform) set it here.
    virtual void OnAttached() {}
    void DestroyNow() override;

    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _enabledNotified = false;
    bool _isMonoBehaviour = false;      // set by MonoBehaviour's constructor
    unsigned char _interfaceKinds = 0;  // InterfaceKind bits, set by those classes' constructors
};

class Behaviour : public Component {
  public:
    [[nodiscard]] bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    [[nodiscard]] bool IsEnabledFlag() const override { return _enabled; }

  private:
    bool _enabled = true;
};

}  // namespace Platform

#include "platform/core/GameObject.h"

namespace Platform {
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
}  // namespace Platform

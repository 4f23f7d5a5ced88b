/*
 * Sends the enable, disable and destroy hooks of a component. RefreshEnabledState compares the
 * wanted state with the one last notified and calls a hook only on a difference, so OnEnable and
 * OnDisable alternate. SetEnabled and DestroyNow change one of its inputs and then call it.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"
#include "platform/core/Transform.h"

namespace Platform {

Component::Component() : Object("") {}
Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::tag() const {
    return _gameObject->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return _gameObject->tag == t;
}

void Component::RefreshEnabledState() {
    bool want = !_destroying && _awoken && IsEnabledFlag() && _gameObject &&
                _gameObject->activeInHierarchy() && !_gameObject->IsBeingDestroyed();
    if (want == _enabledNotified) return;
    // Stored before the hooks run, so a hook that re-enters here compares with the new state and
    // does not trigger the same call again.
    _enabledNotified = want;
    OnEnabledStateChanged(want);
    if (want) {
        CallHook("OnEnable", this, [this] { OnEnable(); });
    } else {
        CallHook("OnDisable", this, [this] { OnDisable(); });
    }
}

void Component::DestroyNow() {
    if (dynamic_cast<Transform*>(this)) {
        Debug::LogError(
            "Destroying the transform component is not permitted. Destroy the GameObject instead.");
        return;
    }
    // A component of an object whose destruction is under way goes with its object.
    if (_gameObject->IsBeingDestroyed()) return;
    GameObject* go = _gameObject;
    const ObjectId self = id();
    // Forces the wanted state to false, so an enabled component gets OnDisable before OnDestroy.
    _destroying = true;
    RefreshEnabledState();
    // The hooks may destroy the object, which takes this component along.
    if (!Object::IsAlive(self)) return;
    if (_awoken) {
        // Cleared first so that destroying the component again from inside OnDestroy does not run
        // the hook twice.
        _awoken = false;
        CallHook("OnDestroy", this, [this] { OnDestroy(); });
        if (!Object::IsAlive(self)) return;
    }
    // Looked up only after the hooks, which may have added or removed components.
    auto& comps = go->_components;
    auto it = std::find_if(comps.begin(), comps.end(), [this](const auto& p) { return p.get() == this; });
    if (it != comps.end()) comps.erase(it);  // deletes this
}

void Behaviour::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    // Before the component is attached, only the flag is stored.
    if (_gameObject) RefreshEnabledState();
}

}  // namespace Platform

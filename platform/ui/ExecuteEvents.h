#pragma once
// ExecuteEvents: sends an interface message to the components of an object that implement its
// handler interface and are active and enabled. Handlers are collected before any is called, so a
// handler may add or destroy components (or deactivate the object) safely; a handler whose object
// went inactive meanwhile is skipped. A handler that throws is logged as an error (HookGuard.h) and
// the others still get the message.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"
#include "platform/core/Ref.h"

namespace Platform::ExecuteEvents {

template <class H>
[[nodiscard]] bool HasHandler(const GameObject* go) {
    if (!IsAlive(go) || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components()) {
        if (c->IsBeingDestroyed() || !c->isActiveAndEnabled()) continue;
        if (ComponentCast<H>(c.get())) return true;
    }
    return false;
}

// Calls f(handler) on every enabled handler of the object; true when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& f) {
    if (!IsAlive(go) || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> found;
    for (const auto& c : go->components()) {
        if (c->IsBeingDestroyed() || !c->isActiveAndEnabled()) continue;
        if (ComponentCast<H>(c.get())) found.emplace_back(c.get());
    }
    for (const Ref<Component>& r : found) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* handler = ComponentCast<H>(c);
        CallHook("an interface event handler", c, [&f, handler] { f(*handler); });
    }
    return !found.empty();
}

// The object itself or the nearest parent with an enabled handler, or null.
template <class H>
[[nodiscard]] GameObject* GetEventHandler(GameObject* go) {
    if (!IsAlive(go)) return nullptr;
    for (Transform* t = &go->transform(); t; t = t->parent()) {
        if (HasHandler<H>(&t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Sends the message to the first object from `go` upwards that handles it; returns that object, or
// null when there was none or the handler destroyed it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    const Ref<GameObject> target = GetEventHandler<H>(go);
    if (target) Execute<H>(target.get(), f);
    return target.get();
}

}  // namespace Platform::ExecuteEvents

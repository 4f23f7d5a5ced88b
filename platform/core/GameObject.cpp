// Sections: creation and components, activation, destruction, lookup.
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/HookGuard.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Platform {

// ---- creation and components ----

GameObject::GameObject() : Object("New Game Object") {}

GameObject::~GameObject() {
    // Components go first (they may look at the object's name in their destructors), Transform last.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    auto& impl = CurrentImpl();
    auto* go = new GameObject();
    go->name = std::move(name);
    auto t = std::make_unique<Transform>();
    go->_transform = t.get();
    t->_gameObject = go;
    go->_components.push_back(std::move(t));
    // While a scene unloads, what its teardown hooks make belongs to it and goes with it.
    go->_scene = impl.buildTarget      ? impl.buildTarget
                 : impl.unloadingScene ? impl.unloadingScene
                                       : impl.activeScene;
    impl.objects.push_back(go);
    ++impl.liveObjects;
    ++impl.madeObjects;
    if (impl.holdDepth > 0) {
        go->_held = true;
        impl.held.push_back(go);
    }
    go->RefreshActiveState();
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (_layer != layer) Transform::CountSceneChange();
    _layer = layer;
}

bool GameObject::AttachComponent(std::unique_ptr<Component> c, unsigned hookMask) {
    Component* raw = c.get();
    const ObjectId cid = raw->id();
    raw->_gameObject = this;
    if (raw->IsMonoBehaviour()) {
        auto* mb = static_cast<MonoBehaviour*>(raw);
        mb->_hooks = hookMask;
        mb->_sequence = CurrentImpl().nextSequence++;
    }
    _components.push_back(std::move(c));
    raw->OnAttached();
    if (_activeInHierarchy && !_destroying) {
        raw->_awoken = true;
        CallHook("Awake", raw, [raw] { raw->Awake(); });
        // Awake may have destroyed the component or its whole object (which takes the component along).
        if (Object::IsAlive(cid) && !raw->_destroying && _activeInHierarchy) raw->RefreshEnabledState();
    }
    return Object::IsAlive(cid);
}

GameObject* GameObject::ParentObject() const {
    Transform* p = _transform->parent();
    return p ? &p->gameObject() : nullptr;
}
int GameObject::ChildCount() const {
    return _transform->childCount();
}
GameObject* GameObject::ChildObject(int i) const {
    return &_transform->GetChild(i)->gameObject();
}

// ---- activation ----

bool GameObject::ParentActive() const {
    if (Transform* p = _transform->parent()) return p->gameObject()._activeInHierarchy;
    return _scene && _scene->_activated && !_scene->_unloading;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveState();
}

void GameObject::RefreshActiveState() {
    bool want = _activeSelf && !_held && !_destroying && ParentActive();
    if (want == _activeInHierarchy) return;
    _activeInHierarchy = want;
    // Hooks may destroy components, this object or its parent, add components or switch us back.
    // After each hook: stop if we are gone or switched back (that call did the rest); if the list
    // moved under us, walk it again from the start, since a component already handled ignores a
    // second call.
    const ObjectId self = id();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        const ObjectId cid = c->id();
        if (want) {
            if (c->_destroying) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                CallHook("Awake", c, [c] { c->Awake(); });
                if (!Object::IsAlive(self) || !_activeInHierarchy) return;
            }
            if (Object::IsAlive(cid)) c->RefreshEnabledState();
        } else {
            c->RefreshEnabledState();
            if (Object::IsAlive(cid)) {
                if (c->IsMonoBehaviour()) CurrentImpl().StopRoutinesOf(static_cast<MonoBehaviour*>(c));
            }
        }
        if (!Object::IsAlive(self) || _activeInHierarchy != want) return;
        if (i >= _components.size() || _components[i]->id() != cid) i = static_cast<std::size_t>(-1);
    }
    // Children see our new state; copy the list since hooks may re-parent or destroy them. The copy
    // is this call's span of the engine's activation stack (read by index: deeper calls may grow it).
    auto& stack = CurrentImpl().activationStack;
    const std::size_t begin = stack.size();
    for (Transform* child : _transform->_children) stack.emplace_back(child, child->gameObject().id());
    const std::size_t end = stack.size();
    for (std::size_t k = begin; k < end; ++k) {
        auto [child, childId] = stack[k];
        if (!Object::IsAlive(childId) || child->_parent != _transform) continue;
        child->gameObject().RefreshActiveState();
        if (!Object::IsAlive(self)) break;
    }
    stack.resize(begin);
}

void GameObject::SetSceneRecursive(Scene* s) {
    _scene = s;
    for (Transform* child : _transform->_children) child->gameObject().SetSceneRecursive(s);
    RefreshActiveState();
}

// ---- destruction ----

void GameObject::DestroyNow() {
    auto& impl = CurrentImpl();
    Transform::CountSceneChange();  // parents change below without a transform being marked
    // This object and everything below it, parents first. A subtree already being destroyed (this call
    // was made from one of its hooks) belongs to that destruction, further up the stack: it is cut
    // loose rather than collected, so that destruction still finds it whole.
    std::vector<GameObject*> tree;
    auto collect = [&tree](auto& self, GameObject& g) -> void {
        tree.push_back(&g);
        auto& kids = g._transform->_children;
        for (std::size_t k = 0; k < kids.size();) {
            GameObject& child = kids[k]->gameObject();
            if (child._destroying) {
                kids[k]->_parent = nullptr;
                kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            self(self, child);
            ++k;
        }
    };
    collect(collect, *this);
    for (GameObject* g : tree) g->_destroying = true;
    // The whole tree is switched off first (OnDisable), then each part gets OnDestroy.
    for (GameObject* g : tree) {
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            c->_destroying = true;
            c->RefreshEnabledState();
            if (c->IsMonoBehaviour()) impl.StopRoutinesOf(static_cast<MonoBehaviour*>(c));
        }
        g->_activeInHierarchy = false;
    }
    for (GameObject* g : tree) {
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken) {
                c->_awoken = false;
                CallHook("OnDestroy", c, [c] { c->OnDestroy(); });
            }
        }
    }
    if (Transform* p = _transform->_parent) {
        auto& siblings = p->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), _transform), siblings.end());
        _transform->_parent = nullptr;
    }
    for (GameObject* g : tree) {
        auto it = std::find(impl.objects.begin(), impl.objects.end(), g);
        if (it != impl.objects.end()) {
            *it = nullptr;
            ++impl.objectHoles;
        }
        --impl.liveObjects;
        auto hit = std::find(impl.held.begin(), impl.held.end(), g);
        if (hit != impl.held.end()) *hit = nullptr;
    }
    // Children are deleted before parents; each object's components with it.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        (*it)->_transform->_children.clear();
        delete *it;
    }
}

// ---- lookup ----

GameObject* GameObject::FindWithTag(const std::string& t) {
    for (GameObject* go : CurrentImpl().objects) {
        if (go && go->_activeInHierarchy && go->tag == t) return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(t, out);
    return out;
}

void GameObject::FindGameObjectsWithTag(const std::string& t, std::vector<GameObject*>& out) {
    out.clear();
    for (GameObject* go : CurrentImpl().objects) {
        if (go && go->_activeInHierarchy && go->tag == t) out.push_back(go);
    }
}

GameObject* GameObject::Find(const std::string& n) {
    for (GameObject* go : CurrentImpl().objects) {
        if (go && go->_activeInHierarchy && go->name == n) return go;
    }
    return nullptr;
}

namespace detail {
std::vector<GameObject*> AllSceneObjects() {
    std::vector<GameObject*> out;
    for (GameObject* go : CurrentImpl().objects) {
        if (go && !go->IsBeingDestroyed()) out.push_back(go);
    }
    return out;
}
}  // namespace detail

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* go : CurrentImpl().objects) {
        if (go && go->scene() == this && !go->transform().parent() && !go->IsBeingDestroyed())
            out.push_back(go);
    }
    return out;
}

}  // namespace Platform

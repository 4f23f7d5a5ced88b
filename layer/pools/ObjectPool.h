#pragma once
// ObjectPool<T>: a data asset holding a template (a prefab whose root carries a T) and a first-in
// first-out queue of idle, inactive copies. Taking reuses the oldest idle copy or makes a new one;
// putting back deactivates and queues the copy, or destroys it when the queue already holds more
// than MaxSize copies (so the queue holds at most MaxSize + 1). The pool outlives scenes while its
// copies live in the scene that was active when they were made: a PoolInformer placed in that
// scene tells the pool when the scene goes away, and the pool then forgets its idle copies.
//
// The pool owns its idle copies; a taken copy belongs to its taker until it is put back.
//
// Copies that can say they are still listed by a stack (a `ListedBy()` query, as items have) are
// never handed out while listed and never destroyed for being over the limit: a stack may list an
// item that has already gone back to its pool, and must get that same live object back later. An
// idle copy that someone has activated again is in use: a take skips it, and its next return
// queues it afresh.
#include <deque>
#include <string>

#include "layer/pools/PoolInformer.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Pools {

template <class T>
class ObjectPool : public Platform::Asset {
  public:
    // Authored: the queue limit (see above) and the template.
    int MaxSize = 0;
    Platform::Prefab* Behaviour = nullptr;

    ~ObjectPool() override {
        if (PoolInformer* p = _poolInformer.get()) p->Destroyed.UnsubscribeOwner(this);
    }

    // An active copy: the oldest idle one (where and as it was put back), or a new one made from
    // the template (no parent, the template's own position, rotation and active state). Null only
    // when the template is missing or does not carry a T (an authoring fault, logged).
    T* TakeFromPool();
    // Ends the use of a copy. A copy that is already idle in this pool is refused with a warning
    // (queuing it twice would hand one object to two takers).
    void PutBackToPool(T* t);
    // Takes back an idle copy that is out of the queue because a stack listed it (a take skipped it,
    // or it came back over the limit), once nothing lists it: it is queued again, or destroyed when
    // the queue is over its limit. Copies in use, queued, listed or being destroyed are left alone.
    void Reclaim(T* t);

    [[nodiscard]] int idleCount() const { return static_cast<int>(_pooledObjectQueue.size()); }
    [[nodiscard]] PoolInformer* informer() const { return _poolInformer.get(); }

  protected:
    // The oldest idle copy that still exists, left where it is in the queue; null when none.
    [[nodiscard]] T* PeekIdle() const {
        for (const Platform::Ref<T>& ref : _pooledObjectQueue) {
            if (T* t = ref.get(); t && !t->IsDestroying()) return t;
        }
        return nullptr;
    }

  private:
    static bool IsListed(const T& t) {
        if constexpr (requires { t.ListedBy(); }) {
            return t.ListedBy() != nullptr;
        } else {
            return false;
        }
    }
    void PoolInformerOnDestroyed();
    T* NewCopy();

    std::deque<Platform::Ref<T>> _pooledObjectQueue;
    Platform::Ref<PoolInformer> _poolInformer;
};

// ---- implementation ----

template <class T>
T* ObjectPool<T>::TakeFromPool() {
    if (!_poolInformer) {
        Platform::GameObject* go = Platform::GameObject::Create(name + " Pool Informer");
        _poolInformer = go->AddComponent<PoolInformer>();
        _poolInformer->Destroyed.Subscribe(this, [this] { PoolInformerOnDestroyed(); });
    }
    while (!_pooledObjectQueue.empty()) {
        Platform::Ref<T> ref = _pooledObjectQueue.front();
        _pooledObjectQueue.pop_front();
        // A copy destroyed by someone else while idle is skipped, and so is one still in use.
        T* t = ref.get();
        if (!t || t->IsDestroying() || t->gameObject().IsDestroying()) continue;
        if (t->gameObject().activeSelf() || IsListed(*t)) continue;
        t->gameObject().SetActive(true);
        return t;
    }
    return NewCopy();
}

template <class T>
T* ObjectPool<T>::NewCopy() {
    if (!Behaviour || !Behaviour->HasBuild()) {
        Platform::Debug::LogError("ObjectPool " + name + ": no template to make a copy from");
        return nullptr;
    }
    Platform::GameObject* go = Platform::Instantiate(*Behaviour);
    T* t = go ? go->GetComponent<T>() : nullptr;
    if (!t) {
        Platform::Debug::LogError("ObjectPool " + name + ": the template carries no pooled component");
        if (go) Platform::Object::Destroy(go);
    }
    return t;
}

template <class T>
void ObjectPool<T>::Reclaim(T* t) {
    if (!Platform::IsAlive(t) || t->IsDestroying() || t->gameObject().IsDestroying()) return;
    if (t->gameObject().activeSelf() || IsListed(*t)) return;
    for (const Platform::Ref<T>& ref : _pooledObjectQueue) {
        if (ref.get() == t) return;
    }
    if (static_cast<int>(_pooledObjectQueue.size()) > MaxSize) {
        Platform::Object::Destroy(&t->gameObject());
        return;
    }
    _pooledObjectQueue.push_back(Platform::Ref<T>(t));
}

template <class T>
void ObjectPool<T>::PutBackToPool(T* t) {
    if (!Platform::IsAlive(t)) return;
    for (auto it = _pooledObjectQueue.begin(); it != _pooledObjectQueue.end(); ++it) {
        if (it->get() != t) continue;
        if (!t->gameObject().activeSelf()) {
            Platform::Debug::LogWarning("ObjectPool " + name + ": the copy is already in the pool");
            return;
        }
        // Queued once but activated again since (its stack took it back): it is in use, and this
        // return ends that use. The stale entry goes, so the copy is queued once, at the back.
        _pooledObjectQueue.erase(it);
        break;
    }
    const int n = static_cast<int>(_pooledObjectQueue.size());
    if (n > MaxSize) {
        if (IsListed(*t)) {
            t->gameObject().SetActive(false);  // its stack still lists it: kept, not queued
            return;
        }
        Platform::Object::Destroy(&t->gameObject());
        return;
    }
    t->gameObject().SetActive(false);
    _pooledObjectQueue.push_back(Platform::Ref<T>(t));
}

template <class T>
void ObjectPool<T>::PoolInformerOnDestroyed() {
    if (PoolInformer* p = _poolInformer.get()) p->Destroyed.UnsubscribeOwner(this);
    _poolInformer = nullptr;
    // The idle copies belonged to the scene that is going away; they are not touched.
    _pooledObjectQueue.clear();
}

}  // namespace Corvane::TillrunEngine::Pools

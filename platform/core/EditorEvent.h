#pragma once
// EditorEvent<Args...>: the editor-wired event. Persistent listeners are set by content when a scene
// or template is built; run-time listeners are added and removed by code. Invoke calls the persistent
// listeners first, then the run-time ones, each in the order they were added.
// RemoveAllListeners removes only the run-time listeners. A listener that throws is logged as an error
// and the others still run (HookGuard.h).
#include <functional>
#include <vector>

#include "platform/core/Event.h"

namespace Platform {

template <class... Args>
class EditorEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Content wiring (what an editor would store with the scene).
    void AddPersistentListener(Handler h) { _persistent.push_back(std::move(h)); }
    [[nodiscard]] int GetPersistentEventCount() const { return static_cast<int>(_persistent.size()); }

    EventToken AddListener(Handler h) { return _runtime.Subscribe(nullptr, std::move(h)); }
    EventToken AddListener(const void* owner, Handler h) { return _runtime.Subscribe(owner, std::move(h)); }
    void RemoveListener(EventToken t) { _runtime.Unsubscribe(t); }
    void RemoveListeners(const void* owner) { _runtime.UnsubscribeOwner(owner); }
    void RemoveAllListeners() { _runtime.Clear(); }
    [[nodiscard]] int GetRuntimeListenerCount() const { return _runtime.SubscriberCount(); }

    void Invoke(Args... args) {
        for (std::size_t i = 0, n = _persistent.size(); i < n; ++i)
            CallHook("an event handler", nullptr, [this, i, &args...] { _persistent[i](args...); });
        _runtime.Raise(args...);
    }

  private:
    std::vector<Handler> _persistent;
    Event<Args...> _runtime;
};

}  // namespace Platform

#pragma once
// Event<Args...>: a multicast callback list. Subscribers are called in subscription order over a
// snapshot taken when the raise begins: one added during a raise is first called by the next raise,
// one removed during a raise is still called by the raises already under way (as a copied delegate
// list would be) and by no later one. A subscriber whose owner is an engine object is never called
// once that object has been destroyed (it may have gone during this very raise): it is dropped
// instead. A handler that throws is logged as an error naming its owner object (HookGuard.h) and the
// raise goes on with the next handler. Raising allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/HookGuard.h"
#include "platform/core/Object.h"

namespace Platform {

struct EventToken {
    std::uint64_t value = 0;  // 0 = none
    explicit operator bool() const { return value != 0; }
    bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // `owner` is any address that identifies the subscriber (usually `this`), for UnsubscribeOwner.
    EventToken Subscribe(const void* owner, Handler handler) {
        return Add(owner, nullptr, std::move(handler));
    }
    // An engine object as owner (a component subscribing with `this`): its destruction ends the
    // subscription, even mid-raise.
    template <class O>
    requires std::is_base_of_v<Object, O> EventToken Subscribe(const O* owner, Handler handler) {
        return Add(owner, owner ? static_cast<const Object*>(owner) : nullptr, std::move(handler));
    }
    EventToken Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }

    void Unsubscribe(EventToken token) {
        for (auto& e : _entries) {
            if (e->token == token.value && e->removedAt == 0) MarkRemoved(*e);
        }
        Compact();
    }
    void UnsubscribeOwner(const void* owner) {
        for (auto& e : _entries) {
            if (e->owner == owner && e->removedAt == 0) MarkRemoved(*e);
        }
        Compact();
    }
    void Clear() {
        for (auto& e : _entries) {
            if (e->removedAt == 0) MarkRemoved(*e);
        }
        Compact();
    }

    [[nodiscard]] bool HasSubscribers() const { return _live > 0; }
    [[nodiscard]] int SubscriberCount() const { return _live; }

    void Raise(Args... args) {
        if (_live == 0) return;
        const std::uint64_t serial = ++_raiseCounter;
        const std::size_t count = _entries.size();
        ++_depth;
        // One guard round the whole raise: a handler that throws is logged and the raise goes on with
        // the next one.
        std::size_t i = 0;
        while (i < count) {
            try {
                for (; i < count; ++i) {
                    Entry& e = *_entries[i];  // entries are heap nodes: stable while the vector grows
                    if (e.removedAt != 0 && e.removedAt < serial) continue;
                    if (e.ownerId.index != 0 && !Object::IsAlive(e.ownerId)) {
                        if (e.removedAt == 0) MarkRemoved(e);
                        continue;
                    }
                    e.handler(args...);
                }
            } catch (...) {
                const Entry& e = *_entries[i];
                detail::LogHookException("an event handler", e.ownerObject, e.ownerId);
                ++i;
            }
        }
        --_depth;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

  private:
    struct Entry {
        const void* owner = nullptr;
        const Object* ownerObject = nullptr;  // set when the owner is an engine object
        ObjectId ownerId;                     // its id, checked before every call
        Handler handler;
        std::uint64_t token = 0;
        std::uint64_t removedAt = 0;  // raise counter when removed; 0 while subscribed
    };
    EventToken Add(const void* owner, const Object* ownerObject, Handler handler) {
        auto e = std::make_unique<Entry>();
        e->owner = owner;
        e->ownerObject = ownerObject;
        e->ownerId = ownerObject ? ownerObject->id() : ObjectId{};
        e->handler = std::move(handler);
        e->token = ++_nextToken;
        EventToken t{e->token};
        _entries.push_back(std::move(e));
        ++_live;
        return t;
    }
    void MarkRemoved(Entry& e) {
        // Raises under way have serials <= _raiseCounter and still call it; later ones skip it.
        e.removedAt = _raiseCounter == 0 ? 1 : _raiseCounter;
        --_live;
    }
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removedAt != 0; });
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextToken = 0;
    std::uint64_t _raiseCounter = 0;
    int _depth = 0;
    int _live = 0;
};

}  // namespace Platform

#pragma once
// Ref<T>: the only way one object holds another across frames. A weak handle that reads as null once
// its target is destroyed. Copying is two words; every read checks the target's slot generation.
// T may be an interface implemented by a component (it must then be polymorphic).
//
// `get()` and the bool test answer null for a dead handle. Reaching a member (`->`, `*`) through a
// dead or empty handle throws MissingReferenceException, which the engine logs as an error of the hook
// that did it (HookGuard.h) instead of dereferencing null.
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace Platform {

// A member reached through a Ref whose object was destroyed, or that was never set.
class MissingReferenceException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {
[[noreturn]] void ThrowDeadHandle(ObjectId id, const std::type_info& type);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* p) : _ptr(p) {   // NOLINT(google-explicit-constructor)
        if (p) _id = IdOf(p);
        if (!_id.index) _ptr = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT(google-explicit-constructor)

    // The target, or null when there is none or it has been destroyed.
    [[nodiscard]] T* get() const { return (_ptr && Object::IsAlive(_id)) ? _ptr : nullptr; }
    T* operator->() const { return Reached(); }
    T& operator*() const { return *Reached(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] ObjectId id() const { return _id; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    T* Reached() const {
        if (T* t = get()) return t;
        detail::ThrowDeadHandle(_id, typeid(T));
    }
    static ObjectId IdOf(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(p)->id();
        } else {
            const Object* o = dynamic_cast<const Object*>(p);
            return o ? o->id() : ObjectId{};
        }
    }

    T* _ptr = nullptr;
    ObjectId _id;
};

// True when the pointer is non-null and its object is alive. For raw pointers received in a call; the
// pointer is only looked up in the table of live objects, never read through, so asking about a
// pointer whose object is gone is safe. (A new object made at the same address reads as alive, as a
// raw pointer cannot tell the two apart.)
template <class T>
[[nodiscard]] bool IsAlive(const T* p) {
    if (!p) return false;
    if constexpr (std::is_base_of_v<Object, T>) {
        return Object::IsLiveAddress(static_cast<const Object*>(p));
    } else {
        const Object* below = nullptr;
        const Object* above = nullptr;
        Object::LiveObjectsAround(p, below, above);
        for (const Object* o : {below, above})
            if (o && dynamic_cast<const T*>(o) == p) return true;
        return false;
    }
}

}  // namespace Platform

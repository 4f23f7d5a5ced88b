#pragma once
// ComponentCast<T>(component): dynamic_cast<T*> for the engine's component lookups (GetComponent,
// ExecuteEvents, the interface's graphic walks), with its answer remembered per dynamic type.
//
// Rules:
//   K1. The answer is dynamic_cast's: the component as a T, or null when it is not one.
//   K2. Whether a component is a T depends only on its dynamic type, so it is asked once per
//       (T, dynamic type) pair and then read from a small table. A failed dynamic_cast walks the
//       component's class tree comparing type names (strings, with this ABI), which is most of what
//       GetComponent costs when it asks each component of an object in turn.
//   K3. A T that derives from Component is reached by static_cast once the table says yes; an
//       interface (a handler another class adds to a component) by dynamic_cast, which succeeds.
//   K4. Main thread only, as every scene object is. The tables grow (allocating) only when a new
//       dynamic type is met, so a warm frame allocates nothing here.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace Platform {

namespace detail {

// Open-addressed table from a dynamic type to whether it is a T (one table per T).
class CastTable {
  public:
    enum Answer : std::uint8_t { kUnknown = 0, kNo = 1, kYes = 2 };

    [[nodiscard]] Answer Find(const std::type_info* type) const {
        if (_entries.empty()) return kUnknown;
        const std::size_t mask = _entries.size() - 1;
        for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            const Entry& e = _entries[i];
            if (e.type == type) return e.answer;
            if (!e.type) return kUnknown;
        }
    }
    void Insert(const std::type_info* type, Answer answer);

  private:
    struct Entry {
        const std::type_info* type = nullptr;
        Answer answer = kUnknown;
    };
    [[nodiscard]] static std::size_t Hash(const std::type_info* type) {
        // type_info objects are at least 8-byte aligned; the multiply spreads the remaining bits.
        return static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32);
    }
    std::vector<Entry> _entries;  // size a power of two, at most half full
    std::size_t _used = 0;
};

template <class T>
inline CastTable gCastTable;

}  // namespace detail

template <class T>
[[nodiscard]] T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::type_info* type = &typeid(*c);
        detail::CastTable& table = detail::gCastTable<T>;
        detail::CastTable::Answer answer = table.Find(type);
        if (answer == detail::CastTable::kUnknown) {
            answer = dynamic_cast<T*>(c) ? detail::CastTable::kYes : detail::CastTable::kNo;
            table.Insert(type, answer);
        }
        if (answer == detail::CastTable::kNo) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
}

template <class T>
[[nodiscard]] const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace Platform

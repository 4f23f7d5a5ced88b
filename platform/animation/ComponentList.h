#pragma once
// ComponentList<T>: the registry an engine system walks each frame. Components add themselves when
// enabled and remove themselves when disabled (the engine always disables before destroying), so
// every entry is live. Removal during a walk empties the slot (the walk skips it, the list is
// compacted when the walk ends); additions during a walk are first visited by the next walk.
#include <cstddef>
#include <vector>

namespace Platform {

template <class T>
class ComponentList {
  public:
    void Add(T* c) { _items.push_back(c); }
    void Remove(T* c) {
        for (auto& p : _items) {
            if (p != c) continue;
            if (_walking > 0) {
                p = nullptr;
                _holes = true;
            } else {
                std::erase(_items, c);
            }
            return;
        }
    }
    template <class F>
    void ForEach(F&& f) {
        ++_walking;
        const std::size_t n = _items.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (T* c = _items[i]) f(*c);
        }
        if (--_walking == 0 && _holes) {
            std::erase(_items, nullptr);
            _holes = false;
        }
    }
    [[nodiscard]] std::size_t size() const { return _items.size(); }

  private:
    std::vector<T*> _items;
    int _walking = 0;
    bool _holes = false;
};

}  // namespace Platform

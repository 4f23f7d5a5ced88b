#pragma once
// Data assets: authored once by content, shared by reference, alive for the whole run.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class Asset : public Object {
  public:
    using Object::Object;
    // Runs when the asset is registered (the asset's activation).
    virtual void OnEnable() {}
    // Editor-time validation, run by content after it has set the authored fields.
    virtual void OnValidate() {}
};

class Assets {
  public:
    // Creates and registers an asset under a name; its OnEnable runs before this returns.
    template <class T, class... A>
    static T* Create(std::string name, A&&... args) {
        static_assert(std::is_base_of_v<Asset, T>);
        auto a = std::make_unique<T>(std::forward<A>(args)...);
        a->name = std::move(name);
        T* raw = a.get();
        Register(std::move(a));
        return raw;
    }
    // The first asset of type T with exactly this name, or null.
    template <class T>
    [[nodiscard]] static T* Find(const std::string& name) {
        for (Asset* a : All()) {
            if (a->name == name)
                if (auto* t = dynamic_cast<T*>(a)) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] static std::vector<T*> FindAll() {
        std::vector<T*> out;
        for (Asset* a : All())
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    static void Register(std::unique_ptr<Asset> asset);
    [[nodiscard]] static std::vector<Asset*> All();
    // Destroys every asset (end of run, or between tests).
    static void Clear();
};

}  // namespace Platform

#pragma once
// ItemDefinition: a data asset describing one item kind. Kinds are compared by identity of the
// asset. Every value is authored (by content, through Author) and read through the getters.
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace Corvane::TillrunEngine::Data {
class IntVariable;
}

namespace Corvane::TillrunEngine::Pools {
class ItemPool;
}

namespace Corvane::TillrunEngine::Items {

class ItemDefinition : public Platform::Asset {
  public:
    struct Authored {
        Pools::ItemPool* Pool = nullptr;
        Data::IntVariable* Variable = nullptr;  // may be empty
        bool Visible = true;
        bool Sellable = false;  // authoring flag; nothing reads it
        int SellValue = 0;
        bool HasSprite = false;      // authoring flag; nothing reads it
        Platform::SpritePtr Sprite;  // shared with the images that show it (monitors)
    };
    // Content sets every value at once when it builds the asset.
    void Author(const Authored& values);

    // The pool that creates and recycles this kind's scene objects.
    [[nodiscard]] Pools::ItemPool* Pool() const { return _pool; }
    // The saved counter bound to this kind, or null.
    [[nodiscard]] Data::IntVariable* Variable() const { return _variable; }
    // Visible kinds are laid out in a stack's grid; the others fly in and vanish.
    [[nodiscard]] bool Visible() const { return _visible; }
    [[nodiscard]] bool Sellable() const { return _sellable; }
    // Credited when a seller takes one item of this kind.
    [[nodiscard]] int SellValue() const { return _sellValue; }
    [[nodiscard]] bool HasSprite() const { return _hasSprite; }
    // The icon of the kind, shown by monitors; may be empty.
    [[nodiscard]] const Platform::SpritePtr& Sprite() const { return _sprite; }

  private:
    // Assets live for the whole run, so plain pointers to them stay valid.
    Pools::ItemPool* _pool = nullptr;
    Data::IntVariable* _variable = nullptr;
    bool _visible = true;
    bool _sellable = false;
    int _sellValue = 0;
    bool _hasSprite = false;
    Platform::SpritePtr _sprite;
};

// A kind with a count, for recipes and quotas. Copied by value.
struct ItemDefinitionCountPair {
    Items::ItemDefinition* ItemDefinition = nullptr;
    int Count = 0;
};

}  // namespace Corvane::TillrunEngine::Items

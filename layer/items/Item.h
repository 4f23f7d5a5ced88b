#pragma once
// Item: the component on an item's scene object. Its kind is authored on the template and never
// changes. Items come from their kind's pool and go back to it through ReleaseToPool, usually as
// the last step of one of their motions.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

namespace Corvane::TillrunEngine::Items {

class ItemDefinition;

class Item : public Platform::MonoBehaviour {
  public:
    [[nodiscard]] ItemDefinition* Definition() const { return _definition; }
    // Authoring: set by the template's build function.
    void SetDefinition(ItemDefinition* definition) { _definition = definition; }

    // Captures the authored local scale.
    void Awake() override;

    // Ends the item's use: logs "Release", restores the authored scale, kills the item's tweens
    // (without completing them) and hands it to its kind's pool.
    void ReleaseToPool();
    // Local jump to targetPoint (the caller has parented the item already), one jump of jumpPower
    // over duration seconds, turning to no local rotation meanwhile; then shrinks away in 0.2 s
    // and returns to the pool. Logs "Jump", then "Disappear", then "Release".
    void JumpAndDisappear(Platform::Vector3 targetPoint, float jumpPower, float duration);

    [[nodiscard]] Platform::Vector3 defaultLocalScale() const { return _defaultLocalScale; }

    // The inventory part that lists this item, or null. An item listed by an invisible part has
    // gone back to its pool while still listed; the pool neither hands it out nor destroys it
    // until the part lets it go (see InventoryBase.h).
    [[nodiscard]] const void* ListedBy() const { return _listedBy; }
    void SetListedBy(const void* part) { _listedBy = part; }

  private:
    void DisappearSlowlyToPool();

    ItemDefinition* _definition = nullptr;  // an asset: lives for the whole run
    Platform::Vector3 _defaultLocalScale{1, 1, 1};
    const void* _listedBy = nullptr;  // identity only; never dereferenced
};

}  // namespace Corvane::TillrunEngine::Items

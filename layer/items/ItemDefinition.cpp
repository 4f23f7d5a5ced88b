/*
 * Copies an item kind's authored values in one call; fields left unset overwrite earlier values
 * with their defaults.
 */
#include "layer/items/ItemDefinition.h"

namespace Corvane::TillrunEngine::Items {

void ItemDefinition::Author(const Authored& values) {
    _pool = values.Pool;
    _variable = values.Variable;
    _visible = values.Visible;
    _sellable = values.Sellable;
    _sellValue = values.SellValue;
    _hasSprite = values.HasSprite;
    _sprite = values.Sprite;
}

}  // namespace Corvane::TillrunEngine::Items

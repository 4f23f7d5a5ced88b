#pragma once
// RoyalItemDisplayer: a counter label that adds to its number with a bounce. AddItem is wired to
// interface events (a reward box's counters, say); nothing credits currency through it.
//
// AddItem(q): the count grows by q and the label reads nameItem followed by the count in decimal; the
// counter swells to 1.1 over 1 s (out-elastic) and, when that ends, settles back to 1 over 1 s
// (out-back), replacing a bounce still under way; a reward box in the scene stays open 1.3 s more
// (its TimeClose goes back to 1.3), so a box stays open while its counter keeps counting.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Text;
}

class RoyalItemDisplayer final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::Text> _itemDisplay;
    int _itemQuantity = 0;
    // Written in front of the number ("Coins: ").
    std::string nameItem;

    void AddItem(int quantity);
};

#pragma once
// CharacterSelectionListener: the character screen. Characters are numbered 0 to 3; 0 and 1 are always
// owned, 2 and 3 cost kCharacterPrice coins each. Ownership is stored under "Player: <n>": 1 (the
// default) locked, 0 owned.
//
// Rules:
//  P1. When it first runs (every visit: each visit makes a fresh screen) it writes 0 under "Player: 0"
//      and "Player: 1", then shows each character's lock badge (child 2 of its button) exactly while
//      that character is locked.
//  P2. SelectChar(i) on a locked character buys it (P3); on an owned one it sets
//      GameConstants::selectedCharacter, asks for the click sound, loads Gameplay and closes the menu.
//  P3. BuyCharacter(id) with at least kCharacterPrice coins and the character still locked: stores it
//      as owned, shows the alert "Character purchased successfully.", takes the price and refreshes
//      the header. With fewer coins, or for a character already owned, nothing is bought or taken.
//      Either way the badges are shown again. Buying does not select: the player taps again to play.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class CharacterSelectionListener final : public Platform::MonoBehaviour {
  public:
    static constexpr int kCharacterPrice = 2000;
    static constexpr const char* kPurchasedMessage = "Character purchased successfully.";

    // One button per character, in character-number order; child 2 of each is its lock badge.
    std::vector<Platform::Ref<Platform::GameObject>> characterBtns;

    void Start() override;

    void CheckCharacterStatus();
    void SelectChar(int index);
    void BuyCharacter(int id);
    void Back();

    [[nodiscard]] static bool IsLocked(int character);
};

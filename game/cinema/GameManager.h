#pragma once
// GameManager: the play scene's game manager, reachable as GameManager::instance. It knows the four
// snack stocks and serves customers from them, owns the counters' three cash throwers, activates the
// player character chosen in the menus, starts the background music and shows the cinema's name,
// asking for it on the first visit.
//
// Rules:
//  G1. When created: registration (SingleInstance.h; a copy destroys its own object but still goes on
//      to the next step), then the character of GameConstants::selectedCharacter is activated and kept
//      in currPlayer: 0 girl, 1 boy, 2 arabicGirl, 3 arabi; any other value activates none.
//  G2. When it first runs: its own audio source (the music) is enabled only while "Music" is on. With
//      "Name Set" non-zero both signs show "Name Of Cinema"; otherwise the Name menu opens and the time
//      scale goes to 0 until the name is saved (NameMenuListener).
//  G3. RemovePopcorn(n) / RemoveDrink(n): kind 0 or 1 of the stand (popcorn: 0 plain, 1 caramel;
//      drinks: 0 red, 1 blue); another kind is false at once. An item taken from the stock is destroyed
//      (consumed) and the stand's thrower throws one cash piece: true. An empty stock: false, no cash.
//  G4. SetName stores 1 under "Name Set" and GameConstants::nameOfTheatre under "Name Of Cinema", and
//      shows it on both signs. An empty name is saved like any other.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
class TextMesh;
}  // namespace Platform

namespace Corvane::TillrunEngine::Items {
class ItemDefinition;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

class CashThrowerAnimation;

class GameManager final : public Platform::MonoBehaviour {
  public:
    using Inventory = Corvane::TillrunEngine::Storage::Inventory;
    using ItemDefinition = Corvane::TillrunEngine::Items::ItemDefinition;

    static inline Platform::Ref<GameManager> instance;

    // Authored.
    Platform::Ref<CashThrowerAnimation> cashThrowerPopcorn;
    Platform::Ref<CashThrowerAnimation> cashThrowerDrinks;
    Platform::Ref<CashThrowerAnimation> cashThrowerTickets;
    Platform::Ref<Platform::GameObject> boy, girl, arabi, arabicGirl;  // the four player characters
    Platform::Ref<Inventory> popcornInventory;
    Platform::Ref<ItemDefinition> popcornDef;
    Platform::Ref<Inventory> caramelPopcornInventory;
    Platform::Ref<ItemDefinition> caramelPopcornDef;
    Platform::Ref<Inventory> blueDrinkInventory;
    Platform::Ref<ItemDefinition> blueDrinkDef;
    Platform::Ref<Inventory> redDrinkInventory;
    Platform::Ref<ItemDefinition> redDrinkDef;
    Platform::Ref<Platform::TextMesh> nameTxt1, nameTxt2;  // the two signs with the cinema's name

    // The active player character (G1).
    Platform::Ref<Platform::GameObject> currPlayer;

    void Awake() override;
    void Start() override;

    bool RemovePopcorn(int n);
    bool RemoveDrink(int n);
    void SetName();
    [[nodiscard]] Platform::GameObject* GetPlayer() const { return currPlayer.get(); }

  private:
    bool Serve(Inventory* stock, ItemDefinition* kind, CashThrowerAnimation* thrower);
    void SetCinemaName(const std::string& name);
};

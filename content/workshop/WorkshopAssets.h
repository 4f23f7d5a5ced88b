#pragma once
// The Workshop's data assets: the three item kinds (corn, popcorn and the ticket coin of the saved
// currency "Tickets"), the corn sack's and the machine's definitions, the resale counter's two
// seller definitions, the coin flights and floating numbers, and the player's channel and speeds.
// Made once per run on first use and found by name afterwards; the authored numbers are below.
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/InputChannel.h"
#include "layer/data/IntVariable.h"
#include "layer/data/UniqueIntListVariable.h"
#include "layer/economy/FloatingImageResourceAnimator.h"
#include "layer/economy/FloatingTextResourceAnimator.h"
#include "layer/items/ItemDefinition.h"
#include "layer/processors/sellers/SellerDefinitions.h"
#include "layer/processors/spawners/SpawnerDefinition.h"
#include "layer/processors/transformers/TransformerDefinition.h"

namespace Content::Workshop {

// ---- authored numbers ----

inline constexpr int kCornPrice = 1;     // Tickets, at the resale counter
inline constexpr int kPopcornPrice = 5;  // Tickets, at the resale counter
inline constexpr int kCornPerPopcorn = 2;
inline constexpr float kSackInterval = 0.6f;          // seconds per cob
inline constexpr float kMachinePullEvery = 0.25f;     // seconds per cob taken from the input tray
inline constexpr float kMachineTransformTime = 1.2f;  // seconds per batch
inline constexpr int kMachineMaxOutput = 6;
inline constexpr float kTradeEvery = 0.25f;         // seconds per item hopping at a pad
inline constexpr float kPopcornSaleEvery = 0.35f;   // seconds between two sales of the image seller
inline constexpr float kCornSaleEvery = 0.25f;      // seconds between two sales of the text seller
inline constexpr float kFlightDuration = 0.6f;      // seconds; a coin icon flies 1.3 times this
inline constexpr int kUnlockPrice = 15;             // Tickets for the second corn sack
inline constexpr int kSecondSackZoneId = 1;         // its id in the saved list of zones bought
inline constexpr float kUnlockSpendingTime = 2.0f;  // seconds to pay the whole price
inline constexpr float kPlayerSpeed = 5.0f;         // units per second at full deflection
inline constexpr int kBackStackSize = 8;            // items the player carries

namespace TE = Corvane::TillrunEngine;

struct WorkshopAssets {
    TE::Items::ItemDefinition* corn = nullptr;
    TE::Items::ItemDefinition* popcorn = nullptr;
    TE::Items::ItemDefinition* ticket = nullptr;               // the coin of the saved currency
    TE::Data::IntVariable* tickets = nullptr;                  // "Tickets", saved in gamedata.json
    TE::Data::UniqueIntListVariable* unlockedZones = nullptr;  // ids of the zones bought, saved too
    TE::Processors::Spawners::SpawnerDefinition* cornSack = nullptr;
    TE::Processors::Transformers::TransformerDefinition* popcornMachine = nullptr;
    TE::Processors::Sellers::SellerFloatingImageDefinition* popcornResale = nullptr;
    TE::Processors::Sellers::SellerFloatingTextDefinition* cornResale = nullptr;
    TE::Economy::FloatingImageResourceAnimator* ticketFlights = nullptr;
    TE::Economy::FloatingTextResourceAnimator* ticketNumbers = nullptr;
    TE::Actors::InputChannel* channel = nullptr;
    TE::Actors::ActorMovementData* movement = nullptr;
};

// The assets (assets live for the run; every pointer stays valid until Assets::Clear).
[[nodiscard]] WorkshopAssets GetWorkshopAssets();

}  // namespace Content::Workshop

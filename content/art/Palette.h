#pragma once
// Palette: the game's colours. A warm cinema look: deep reds and golds for the theatre, cream walls,
// teal and blue for the interface accents, soft skin and clothing tones for characters. Every model
// and interface piece takes its colours from here, so the look changes in one place.
#include "platform/core/Color.h"

namespace Art::Palette {

using Platform::Color;

// ---- theatre ----
inline constexpr Color kFloor{0.80f, 0.74f, 0.66f, 1.0f};     // warm sand tiles
inline constexpr Color kCarpet{0.58f, 0.13f, 0.17f, 1.0f};    // cinema red
inline constexpr Color kWall{0.95f, 0.89f, 0.78f, 1.0f};      // cream
inline constexpr Color kWallTrim{0.42f, 0.25f, 0.18f, 1.0f};  // dark wood
inline constexpr Color kGold{0.96f, 0.76f, 0.26f, 1.0f};
inline constexpr Color kSeat{0.70f, 0.10f, 0.14f, 1.0f};
inline constexpr Color kSeatFrame{0.22f, 0.20f, 0.24f, 1.0f};
inline constexpr Color kScreen{0.96f, 0.97f, 1.0f, 1.0f};
inline constexpr Color kScreenFrame{0.12f, 0.11f, 0.14f, 1.0f};
inline constexpr Color kCounter{0.33f, 0.52f, 0.78f, 1.0f};  // ticket desk blue
inline constexpr Color kCounterTop{0.93f, 0.94f, 0.96f, 1.0f};
inline constexpr Color kSnackCounter{0.93f, 0.45f, 0.22f, 1.0f};
inline constexpr Color kGlass{0.70f, 0.88f, 0.96f, 0.45f};
inline constexpr Color kPopcorn{1.0f, 0.93f, 0.62f, 1.0f};
inline constexpr Color kPlantPot{0.72f, 0.40f, 0.26f, 1.0f};
inline constexpr Color kLeaf{0.30f, 0.64f, 0.32f, 1.0f};
inline constexpr Color kMetal{0.62f, 0.64f, 0.68f, 1.0f};

// ---- characters ----
inline constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1.0f};
inline constexpr Color kHair{0.28f, 0.18f, 0.12f, 1.0f};
inline constexpr Color kEye{0.10f, 0.10f, 0.12f, 1.0f};
inline constexpr Color kStaffShirt{0.86f, 0.16f, 0.20f, 1.0f};  // the player's uniform
inline constexpr Color kTrousers{0.18f, 0.20f, 0.30f, 1.0f};
inline constexpr Color kCustomerShirts[] = {
    {0.26f, 0.62f, 0.86f, 1.0f}, {0.98f, 0.72f, 0.20f, 1.0f}, {0.46f, 0.76f, 0.40f, 1.0f},
    {0.70f, 0.46f, 0.84f, 1.0f}, {0.95f, 0.50f, 0.62f, 1.0f},
};

// ---- interface ----
inline constexpr Color kPanel{0.11f, 0.13f, 0.20f, 0.88f};
inline constexpr Color kPanelLight{0.98f, 0.97f, 0.94f, 1.0f};
inline constexpr Color kAccent{0.16f, 0.70f, 0.66f, 1.0f};  // teal buttons
inline constexpr Color kAccentDark{0.10f, 0.50f, 0.48f, 1.0f};
inline constexpr Color kText{0.98f, 0.98f, 0.98f, 1.0f};
inline constexpr Color kTextDark{0.16f, 0.16f, 0.20f, 1.0f};
inline constexpr Color kCoin{0.99f, 0.80f, 0.20f, 1.0f};
inline constexpr Color kWarning{0.94f, 0.33f, 0.27f, 1.0f};

// ---- the sandbox's trigger pad ----
inline constexpr Color kPadIdle{0.36f, 0.50f, 0.86f, 1.0f};
inline constexpr Color kPadActive{0.30f, 0.86f, 0.42f, 1.0f};

}  // namespace Art::Palette

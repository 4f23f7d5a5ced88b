#pragma once
// The Stacks scene: the idle-arcade layer's heart on its own. The player walks with the joystick (or
// the arrow keys) to a popcorn machine whose tray is full, stands in its feeder area to take items
// onto the stack on its back, then carries them to a counter whose collector area takes them in
// quota order (two popcorn, then one drink).
#include <string>

namespace Content::Stacks {

inline constexpr const char* kSceneName = "Stacks";

// Scene layout, world units (also used by the scenario test to plan its walk).
inline constexpr float kPlayerStartX = 0.0f, kPlayerStartZ = -4.0f;
inline constexpr float kFeederX = -4.0f, kFeederZ = 0.0f;
inline constexpr float kCollectorX = 4.0f, kCollectorZ = 0.0f;
inline constexpr float kPlayerSpeed = 5.0f;  // units per second at full deflection
inline constexpr int kTrayStock = 12;        // items in the machine's tray at the start (and after a refill)
inline constexpr int kCounterSellAt = 12;    // goods on the counter that bring its customers

void Register();

}  // namespace Content::Stacks

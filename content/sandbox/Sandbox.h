#pragma once
// The Sandbox scene: the engine at work on screen. A theatre room (floor, walls, the screen, a row
// of seats, the ticket and snack stations) with the player's character moved by keys or by dragging,
// props that fall and bounce, a trigger pad that lights up while the character stands on it, a tween
// showcase (a spinning, bobbing coin and a pulsing fill) and an interface with a button that drops the
// props again and a text entry whose text the character then says. Music loops quietly; landings and
// the pad chime.
namespace Sandbox {

inline constexpr const char* kSceneName = "Sandbox";

// Builds the scene's objects (the scene's build step).
void Build();

}  // namespace Sandbox

#pragma once
// The tag the cinema's volumes react to: the player's character carries it, and cinema triggers react
// only to bodies with it unless their own rules say otherwise.
namespace CinemaTags {

inline constexpr const char* kPlayer = "Player";

}  // namespace CinemaTags

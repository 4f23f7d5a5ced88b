#pragma once
// The game's content, built in code: data assets, object templates and scenes. RegisterAll makes
// the shared assets once and registers every scene under its name, in build order (Boot first).
#include <string>
#include <vector>

namespace Content {

// Registers every scene and makes the shared assets. Call once per engine, before the first load.
void RegisterAll();

// The scene the game starts in when no --scene is given.
inline constexpr const char* kFirstScene = "Boot";

// Names of the registered scenes, in build order (for the usage text and errors).
[[nodiscard]] std::vector<std::string> SceneNames();

}  // namespace Content

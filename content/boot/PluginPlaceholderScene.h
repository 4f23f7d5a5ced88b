#pragma once
// A stand-in for the "Plugin" scene (the persistent menu layer) until that layer is built: a camera,
// an overlay canvas with the game's name and a button for each playable scene, and a line in the log
// when it starts. It is built in three steps, so the boot's background load shows real progress.
namespace Content::Boot {

inline constexpr const char* kPluginPlaceholderMessage =
    "Plugin scene started: choose Carry snacks or Sandbox";

// Registers the scene as "Plugin" (build index 1, right after Boot).
void RegisterPluginPlaceholder();

}  // namespace Content::Boot

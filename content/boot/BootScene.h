#pragma once
// The Boot scene, where the game starts: the save loader restores the saved values (and stays for the
// rest of the run to save on pause and quit), the frame-rate unlocker sets 60 frames per second, and
// the booter loads the next scene in the background while a bar fills and an icon bounces on an
// overlay canvas (reference resolution 1080 x 1920, portrait). The persistent services object
// (ServicesObject.h) starts consent, adverts and remote configuration. The next scene is "Plugin".
namespace Content::Boot {

inline constexpr const char* kSceneName = "Boot";
inline constexpr const char* kNextSceneName = "Plugin";

// Object names, for lookups by tests and tools.
inline constexpr const char* kSaveLoaderName = "Save Loader";
inline constexpr const char* kBooterName = "Game Booter";
inline constexpr const char* kBarFillName = "Loading Bar Fill";
inline constexpr const char* kIconName = "Loading Icon";

inline constexpr int kTargetFrameRate = 60;

// Makes the save assets (SaveAssets.h) and registers the scene.
void Register();

}  // namespace Content::Boot

#pragma once
// The Plugin scene: the persistent menu layer, loaded by the boot. A root "Plugin" object carries DDOL
// (it survives scene loads and loads MainMenu when it first runs), the watch for a lost connection
// (NoInternet with its panel), the loading screen (a canvas holding the SceneLoader, its bar, its
// percentage and a turning ring) and the developer's debug column (DebugTools.h); the menu manager is
// a root canvas of its own (it keeps itself across scene loads), with the alert template. Canvases
// sort loading screen < menus < alerts < the no-connection panel, so a menu opened during a load shows
// over the loading screen.
#include <string>

class DDOL;
class NoInternet;
class Plugin_MenuManager;
class SceneLoader;

namespace Content::Plugin {

class DebugTools;

inline constexpr const char* kSceneName = "Plugin";

// Object and template names, for lookups by tests, tools and the bot.
inline constexpr const char* kLayerName = "Plugin";
inline constexpr const char* kLoadingScreenName = "Loading Screen";
inline constexpr const char* kLoadingBarName = "Loading Bar Fill";
inline constexpr const char* kPercentTextName = "Loading Percent";
inline constexpr const char* kLoadingIconName = "Loading Icon";  // the ring that turns while loading
inline constexpr const char* kMenuManagerName = "Menu Manager";
inline constexpr const char* kNoInternetPanelName = "No Internet Panel";
inline constexpr const char* kAlertTemplateName = "Alert";
inline constexpr const char* kAlertTextName = "Alert Text";
inline constexpr const char* kAlertCloseName = "Alert Close";

// Canvas sorting orders of the layer (the play scenes' own canvases sort at 0).
inline constexpr int kLoadingSortingOrder = 15;
inline constexpr int kMenuSortingOrder = 20;
inline constexpr int kAlertSortingOrder = 30;
inline constexpr int kNoInternetSortingOrder = 100;

// Seconds per step of the paced loading bar (101 steps and one more second at 100 %).
inline constexpr float kLoadDelay = 0.005f;
// Degrees per second the loading icon turns.
inline constexpr float kLoadingIconSpeed = 240.0f;

struct MenuLayer {
    SceneLoader* loader = nullptr;
    Plugin_MenuManager* menus = nullptr;
    NoInternet* watch = nullptr;
    DDOL* ddol = nullptr;              // only in the Plugin scene itself
    DebugTools* debugTools = nullptr;  // the developer's debug column (DebugTools.h)
};

// Builds the layer into the scene being built. `startMainMenu` adds DDOL (the Plugin scene); without
// it the layer is only kept across scene loads (a scene started directly, for development and tests).
MenuLayer BuildMenuLayer(bool startMainMenu);

// Builds the layer without DDOL when no menu manager is alive yet, aiming the loader at `startedScene`
// (so the menu manager shows Welcome only when that is MainMenu); returns whether it built one. Scenes
// after Plugin call it first, so each of them also runs on its own.
bool EnsureMenuLayer(const std::string& startedScene);

// Registers the alert template and the scene.
void Register();

}  // namespace Content::Plugin

#pragma once
// DebugTools: the developer's debug button column (GUIButtonScript) over the game's own scenes, behind
// the developer flag (content/common/DeveloperMode.h). It lives with the persistent menu layer.
//
// Rules:
//   D1. Each time a scene has loaded (and when it first runs) it shows a column only while the flag
//       is on and the scene is MainMenu or Gameplay (the development scenes bring their own tools),
//       with that scene's actions, the actions column first.
//   D2. The actions: "+1000 coins" adds kDebugCoins to "Coins" (never past the largest int) and
//       refreshes the coin header; in Gameplay "Ready the hall" readies the hall as the bin does, and
//       "Skip the show" runs game time kSkipTimeScale times as fast while a show runs (the flow
//       manager plays the movie or the hall's screen is on), then sets the time scale back to 1
//       (unless something else changed it meanwhile); "Menus" swaps in the menu column.
//   D3. The menu column has a button per menu identifier that opens it, and "Back" to the actions.
//   D4. Every action logs one line beginning "Debug: " at information level.
//   D5. The columns keep to the right edge of the screen, from a third of its height down, their rows
//       lowered to fit whatever its size.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}  // namespace Platform

class GUIButtonScript;

namespace Content::Plugin {

inline constexpr int kDebugCoins = 1000;
inline constexpr float kSkipTimeScale = 10.0f;  // a 15 s show passes in 1.5 s
// Object names, for the tests.
inline constexpr const char* kDebugActionsName = "Debug Actions";
inline constexpr const char* kDebugMenusName = "Debug Menus";

class DebugTools final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<GUIButtonScript> actions;  // the actions column (a child object)
    Platform::Ref<GUIButtonScript> menus;    // the menu column (a child object)

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // D1: the columns for the scene of that name.
    void Refresh(const std::string& scene);
    // D3: the menu column (true) or the actions column (false).
    void ShowMenus(bool on);
    // D2's actions.
    void AddCoins();
    void ReadyHall();
    void SkipShow();

    // Whether a show is being fast-forwarded.
    [[nodiscard]] bool isSkipping() const { return _skip.IsRunning(); }

  private:
    Platform::Routine FastForward();
    void Say(const std::string& line);

    Platform::Coroutine _skip;
    bool _shown = false;  // the flag and the scene allow the columns
};

// Builds the tools under `layer` (the menu layer's persistent root).
DebugTools* BuildDebugTools(Platform::Transform& layer);

}  // namespace Content::Plugin

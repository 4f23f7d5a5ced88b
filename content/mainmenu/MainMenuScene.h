#pragma once
// The MainMenu scene: the cinema's front at night behind the menus, the coin header with its coin
// flight, the reward box and the slot of the cross-promotion panel (MainMenuParts.h). The menus
// themselves are templates shown by the menu manager (Welcome first).
namespace Content::MainMenu {

inline constexpr const char* kSceneName = "MainMenu";
inline constexpr const char* kCoinTextName = "Coin Text";
inline constexpr const char* kHeaderName = "Coin Header";

void Register();

}  // namespace Content::MainMenu

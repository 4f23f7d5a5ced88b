#pragma once
// The MainMenu scene: the cinema's front at night behind the menus, and the coin header. The menus
// themselves are templates shown by the menu manager (Welcome first, MenuTemplates.h).
namespace Content::MainMenu {

inline constexpr const char* kSceneName = "MainMenu";
inline constexpr const char* kCoinTextName = "Coin Text";
inline constexpr const char* kHeaderName = "Coin Header";

void Register();

}  // namespace Content::MainMenu

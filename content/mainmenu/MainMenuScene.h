#pragma once
// The MainMenu scene: its parts (MainMenuParts.h) built over three steps, so a background load shows
// real progress. The Welcome menu is shown over it by the persistent menu layer.
namespace Content::MainMenu {

void Register();

}  // namespace Content::MainMenu

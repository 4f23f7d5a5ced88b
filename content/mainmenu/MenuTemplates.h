#pragma once
// Menu templates, one per menu identifier, looked up by their exact name by the menu manager. Until the
// menu screens are built, Welcome and Pause are placeholders:
//  - Welcome: "Start" loads Gameplay through the scene loader (the menu goes); "Development" opens a
//    list of the development scenes that exist (Sandbox, Stacks, Workshop), each loaded directly.
//  - Pause: "Resume" closes the menu (time never stopped); "Home" loads MainMenu through the loader,
//    closes the menu, then shows Welcome.
//  - Name: the name-entry screen (NameMenuListener): a text field and "Save".
namespace Content::MainMenu {

// Object names inside the templates, for the tests and the bot.
inline constexpr const char* kStartButtonName = "Start Button";
inline constexpr const char* kDevelopmentButtonName = "Development Button";
inline constexpr const char* kDevelopmentPanelName = "Development Panel";
inline constexpr const char* kResumeButtonName = "Resume Button";
inline constexpr const char* kHomeButtonName = "Home Button";
inline constexpr const char* kNameFieldName = "Name Field";
inline constexpr const char* kNameSaveButtonName = "Save Name Button";
inline constexpr const char* kNameTitle = "Name your cinema";
// The development scenes the Welcome placeholder lists, when they are registered.
inline constexpr const char* kDevelopmentScenes[] = {"Sandbox", "Stacks", "Workshop"};

// Registers the Welcome, Pause and Name templates (once per run; later calls find them).
void RegisterMenuTemplates();

// The button name of a development scene ("Stacks Button").
[[nodiscard]] inline const char* DevelopmentSuffix() {
    return " Button";
}

}  // namespace Content::MainMenu

#pragma once
// The play scene's Name template (the name-entry screen, NameMenuListener: a box that drops in with a
// typed prompt, a text field and "Save"), and the main menu's Development entry: a button that folds
// out a list of the development scenes that exist (Sandbox, Stacks, Workshop), each loaded directly.
// The other menus are content/menus/MenuTemplates.h's.
#include "platform/core/Vector2.h"

namespace Platform {
class Button;
class RectTransform;
}  // namespace Platform

namespace Content::MainMenu {

// Object names inside the templates, for the tests and the bot.
inline constexpr const char* kDevelopmentButtonName = "Development Button";
inline constexpr const char* kDevelopmentPanelName = "Development Panel";
inline constexpr const char* kNameFieldName = "Name Field";
inline constexpr const char* kNameSaveButtonName = "Save Name Button";
inline constexpr const char* kNameTitle = "Name your cinema";
// The prompt typed out under the title, a character every kNamePromptInterval seconds of real time.
inline constexpr const char* kNamePromptName = "Name Prompt";
inline constexpr const char* kNamePrompt =
    "Every marquee needs a name. Type the one your cinema will show, then tap Save.";
inline constexpr float kNamePromptInterval = 0.03f;
// The development scenes the Welcome placeholder lists, when they are registered.
inline constexpr const char* kDevelopmentScenes[] = {"Sandbox", "Stacks", "Workshop", "Widgets"};

// Registers the Name template (once per run; later calls find it).
void RegisterMenuTemplates();

struct DevelopmentEntry {
    Platform::Button* toggle = nullptr;        // folds the list out and in
    Platform::RectTransform* panel = nullptr;  // the list, folded away at first
    float nextY = 0.0f;                        // where a further row of the list goes (panel units)
};
// The Development button at `buttonAt` and its list at `panelAt` (`panelSize`), under `parent`.
DevelopmentEntry AddDevelopmentEntry(Platform::RectTransform& parent, Platform::Vector2 buttonAt,
                                     Platform::Vector2 panelAt, Platform::Vector2 panelSize);

// The button name of a development scene ("Stacks Button").
[[nodiscard]] inline const char* DevelopmentSuffix() {
    return " Button";
}

}  // namespace Content::MainMenu

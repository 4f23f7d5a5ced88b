#pragma once
// The Widgets scene: a development scene that shows the interface widgets and the alternative
// controllers at work. Over a small yard, the interface slides, pulses, spins, cycles colours and
// types a prompt; in the yard the keyboard third-person controller walks, sprints, crouches and jumps
// (under a low roof the jump ends at once) while the orbit camera follows, turned by dragging
// anywhere off the buttons, and keeps clear of the walls. A switch shows the debug button column
// (the developer flag, content/common/DeveloperMode.h).
namespace Content::Widgets {

inline constexpr const char* kSceneName = "Widgets";

// Registers the scene under kSceneName.
void Register();

}  // namespace Content::Widgets

#pragma once
// The developer switch: whether scenes show their development tools (the debug button columns).
// It is kept in the preference store under "Developer Mode" (1 on, default 0 off), so a developer
// turns it on once (the Widgets scene has a switch) and every scene built afterwards shows the tools;
// players never see them.
namespace Content::DeveloperMode {

inline constexpr const char* kKey = "Developer Mode";

[[nodiscard]] bool IsOn();
void Set(bool on);

}  // namespace Content::DeveloperMode

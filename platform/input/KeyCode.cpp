/*
 * Builds one table of key names, indexed by key code, and answers name lookups from it. The table
 * is filled on the first lookup and then shared by later calls, so returned views stay valid until
 * static objects are destroyed at exit.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <string>

namespace Platform {

namespace {
std::array<std::string, kKeyCodeCount> MakeNames() {
    std::array<std::string, kKeyCodeCount> n{};
    auto set = [&](KeyCode k, std::string s) { n[static_cast<int>(k)] = std::move(s); };
    // Printable characters start out named after themselves. This runs before the named keys
    // because Space (32) lies in the range and must end as "space", not " ". Delete (127) lies
    // just outside it.
    for (int c = 32; c < 127; ++c) n[c] = std::string(1, static_cast<char>(c));
    set(KeyCode::Space, "space");
    set(KeyCode::Backspace, "backspace");
    set(KeyCode::Tab, "tab");
    set(KeyCode::Return, "return");
    set(KeyCode::Escape, "escape");
    set(KeyCode::Delete, "delete");
    for (int i = 0; i < 10; ++i) n[static_cast<int>(KeyCode::Keypad0) + i] = "[" + std::to_string(i) + "]";
    set(KeyCode::KeypadPeriod, "[.]");
    set(KeyCode::KeypadEnter, "enter");
    set(KeyCode::UpArrow, "up");
    set(KeyCode::DownArrow, "down");
    set(KeyCode::RightArrow, "right");
    set(KeyCode::LeftArrow, "left");
    set(KeyCode::Insert, "insert");
    set(KeyCode::Home, "home");
    set(KeyCode::End, "end");
    set(KeyCode::PageUp, "page up");
    set(KeyCode::PageDown, "page down");
    for (int i = 0; i < 12; ++i) n[static_cast<int>(KeyCode::F1) + i] = "f" + std::to_string(i + 1);
    set(KeyCode::RightShift, "right shift");
    set(KeyCode::LeftShift, "left shift");
    set(KeyCode::RightControl, "right ctrl");
    set(KeyCode::LeftControl, "left ctrl");
    set(KeyCode::RightAlt, "right alt");
    set(KeyCode::LeftAlt, "left alt");
    for (int i = 0; i < kMouseButtonCount; ++i)
        n[static_cast<int>(MouseKey(i))] = "mouse " + std::to_string(i);
    for (int i = 0; i < kGamepadButtonCount; ++i)
        n[static_cast<int>(GamepadKey(i))] = "joystick button " + std::to_string(i);
    return n;
}
}  // namespace

std::string_view KeyName(KeyCode k) {
    static const auto names = MakeNames();
    // Guards the array index: code 0 and codes from 350 up give an empty view. Valid codes that
    // were given no name, such as 300, give an empty string too.
    if (!IsValidKey(k)) return {};
    return names[static_cast<std::size_t>(k)];
}

}  // namespace Platform

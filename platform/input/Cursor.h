#pragma once
// Cursor: how the window shows and holds the mouse pointer, as game code asks for it (a mouse-look
// camera locks and hides it). The window backend applies these each frame: locked keeps the pointer
// at the window's centre while the movement still reaches the mouse axes; confined keeps it inside the
// window. Headless, and on touch screens, the values are kept and change nothing. Defaults: not
// locked, visible. Process-wide, like Screen.
namespace Platform {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
  public:
    [[nodiscard]] static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    [[nodiscard]] static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace Platform

#pragma once
// WindowState: the desktop window's size, position and full-screen state, kept between runs in a
// small JSON file of the data folder, so the game opens where and as the player left it.
//
//   {"width": 540, "height": 960, "x": 100, "y": 80, "fullscreen": false}
//
// Sizes and positions are desktop points (the window system's units), the position is the window's
// top-left corner; the size is the windowed one, kept while full screen so leaving full screen comes
// back to it. A file that is missing, unreadable or not of this shape is ignored (the game opens with
// its defaults); it is never trusted further than FitTo allows.
#include <optional>
#include <string>
#include <vector>

#include "platform/files/File.h"

namespace Platform {

struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;  // desktop points
};

struct WindowState {
    static constexpr const char* kFileName = "window.json";
    // The smallest window kept, points per side.
    static constexpr int kMinSize = 160;
    // How much of the window's top edge must lie on a display for the position to be kept, points.
    static constexpr int kMinVisible = 64;

    int width = 0;
    int height = 0;
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    bool fullscreen = false;

    // The state in the file, or nothing (with the reason in `error`) when it is absent or not valid.
    [[nodiscard]] static std::optional<WindowState> Load(const std::string& path,
                                                         std::string* error = nullptr);
    // Writes the file atomically.
    [[nodiscard]] FileStatus Save(const std::string& path) const;

    // Makes the state usable on these displays: the size at least kMinSize and at most the largest
    // display; the position dropped (the window then opens centred) unless kMinVisible points of the
    // top edge's middle lie on some display. With no display known only the minimum size applies.
    void FitTo(const std::vector<DisplayArea>& displays);

    bool operator==(const WindowState&) const = default;
};

}  // namespace Platform

/*
 * Converts the window state to JSON and back, and fits a loaded state to the displays at hand.
 * Load fills a local state and hands it out only once each check has passed, so a caller gets a
 * complete state or nothing. Its range limit also keeps the sums in FitTo far from integer
 * overflow when the state came from a file.
 */
#include "platform/backend/WindowState.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {
// Sizes and positions beyond this many points are not a desktop's.
constexpr int kMaxCoordinate = 1 << 16;

bool ReadInt(const nlohmann::json& j, const char* key, int& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) {
        error = std::string("\"") + key + "\" is missing or not a whole number";
        return false;
    }
    // Read wide before the range check: 4294967396 narrowed to int first could wrap to 100 and
    // pass.
    const auto v = it->get<long long>();
    if (v < -kMaxCoordinate || v > kMaxCoordinate) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::optional<WindowState> WindowState::Load(const std::string& path, std::string* error) {
    std::string why;
    const auto fail = [&](std::string reason) -> std::optional<WindowState> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    FileReadResult read = File::ReadAllBytes(path, 64 * 1024);
    if (!read.status) return fail(read.status.error);
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check catches it too.
    const nlohmann::json j = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    WindowState s;
    if (!ReadInt(j, "width", s.width, why) || !ReadInt(j, "height", s.height, why)) return fail(why);
    if (s.width <= 0 || s.height <= 0) return fail("the size is not positive");
    // One coordinate without the other fails the load; with neither, hasPosition stays false.
    if (j.contains("x") || j.contains("y")) {
        if (!ReadInt(j, "x", s.x, why) || !ReadInt(j, "y", s.y, why)) return fail(why);
        s.hasPosition = true;
    }
    if (const auto it = j.find("fullscreen"); it != j.end()) {
        if (!it->is_boolean()) return fail("\"fullscreen\" is not true or false");
        s.fullscreen = it->get<bool>();
    }
    return s;
}

FileStatus WindowState::Save(const std::string& path) const {
    nlohmann::json j{{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    if (hasPosition) {
        j["x"] = x;
        j["y"] = y;
    }
    return File::WriteAllBytes(path, j.dump() + "\n");
}

void WindowState::FitTo(const std::vector<DisplayArea>& displays) {
    int maxWidth = kMaxCoordinate, maxHeight = kMaxCoordinate;
    if (!displays.empty()) {
        // Starting at kMinSize keeps the clamp bounds in order even if every display is smaller.
        // The two maxima are independent: 1920x1080 beside 1080x1920 allows 1920x1920.
        maxWidth = maxHeight = kMinSize;
        for (const DisplayArea& d : displays) {
            maxWidth = std::max(maxWidth, d.width);
            maxHeight = std::max(maxHeight, d.height);
        }
    }
    width = std::clamp(width, kMinSize, maxWidth);
    height = std::clamp(height, kMinSize, maxHeight);
    if (!hasPosition || displays.empty()) return;
    // The middle of the top edge, where the title bar is grabbed, must be on a display.
    const int left = x + width / 2 - kMinVisible / 2;
    const int right = left + kMinVisible;
    // With x 100 and width 540 the strip spans 338 to 402. A single display must hold all of it,
    // so a strip split between two neighbours does not count.
    const bool visible = std::any_of(displays.begin(), displays.end(), [&](const DisplayArea& d) {
        return left >= d.x && right <= d.x + d.width && y >= d.y && y + kMinVisible / 2 <= d.y + d.height;
    });
    if (!visible) hasPosition = false;
}

}  // namespace Platform

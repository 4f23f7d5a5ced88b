#pragma once
// Image: an RGBA8 picture in memory, bottom row first (screen pixels count from the bottom left),
// and its PNG encoding.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace Platform::Gfx {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the bottom; both must be inside the image.
    [[nodiscard]] Pixel At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Writes `image` as a PNG file (top row first, as PNG stores it). Returns false and logs an error
// when the image is empty or the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace Platform::Gfx

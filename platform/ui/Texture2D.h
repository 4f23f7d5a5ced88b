#pragma once
// Texture2D: an image in memory, RGBA with 8 bits per channel. Pixel (0, 0) is the bottom-left corner,
// as in screen coordinates; PNG files store their top row first, so encoding and decoding flip rows.
// Shared by the sprites, materials and raw images that show it (held by std::shared_ptr); the renderer
// uploads it again whenever `version()` has moved since its last upload (Apply bumps it).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace Platform {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// One RGBA8 pixel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Color32&) const = default;
    // Channels rounded to the nearest byte after clamping to [0, 1].
    [[nodiscard]] static Color32 From(Color c);
    [[nodiscard]] Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

class Texture2D final : public Object {
  public:
    // The largest width or height accepted, in pixels; larger images are refused rather than allocated.
    static constexpr int kMaxSize = 8192;

    // A width x height texture of transparent black. Sizes are clamped to [1, kMaxSize].
    Texture2D(int width, int height, std::string name = {});
    [[nodiscard]] static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {});

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    // Bumped by Apply and by LoadImage; starts at 1.
    [[nodiscard]] std::uint64_t version() const { return _version; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Reads outside the texture clamp to the nearest edge pixel; writes outside it are ignored.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    [[nodiscard]] Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void SetPixel32(int x, int y, Color32 c);
    // Every pixel row by row from the bottom, width * height entries.
    [[nodiscard]] std::span<const Color32> GetPixels32() const { return _pixels; }
    // Replaces every pixel; false (and nothing changed) unless the span holds width * height pixels.
    bool SetPixels32(std::span<const Color32> pixels);
    void Fill(Color c);
    // Marks the pixels changed for the renderer.
    void Apply() { ++_version; }

    // Decodes a PNG image and takes its size and pixels. On bad or oversized data, or another format
    // (JPEG, GIF, BMP, ...), it returns false and leaves the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // The pixels as a PNG file; empty if encoding failed.
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;

  private:
    int _width = 1;
    int _height = 1;
    std::uint64_t _version = 1;
    std::vector<Color32> _pixels;
};

}  // namespace Platform

#pragma once
// Font: a TrueType face baked once into a coverage atlas (R8 texture), with text measurement and
// layout into glyph quads. The default face is DejaVu Sans: the copy shipped with the game
// (Application::dataPath() + "/fonts/DejaVuSans.ttf"), else the one in the system font folder.
//
// Sizes are the pixel height of one line (ascent + descent) at which text is drawn; the atlas is
// baked at a fixed size and scaled. Code points outside the baked ranges (Basic Latin, Latin-1,
// general punctuation, the euro sign) draw as '?'. Invalid UTF-8 bytes count as one unknown glyph.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/gfx/DrawList2D.h"
#include "platform/gfx/GpuResource.h"

namespace Platform::Gfx {

struct GlyphQuad {
    Rect2D rect;  // where the glyph's pixels go, same units as the layout rectangle
    Rect2D uv;    // part of the atlas, 0 to 1, bottom-left origin
};

class Font {
  public:
    // The default face inside the shipped data folder, and the system's copy used when the game
    // ships none.
    static constexpr const char* kShippedName = "fonts/DejaVuSans.ttf";
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The default font, loaded on first use and shared; null (with one error logged) when the file
    // is missing or unreadable.
    [[nodiscard]] static std::shared_ptr<const Font> Default();
    // Loads and bakes a face. Null and an error logged on failure.
    [[nodiscard]] static std::shared_ptr<const Font> Load(const std::string& path,
                                                          float bakeLineHeight = 48.0f);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const TextureHandle& atlas() const { return _atlas; }
    // Distance from the top of a line to the baseline, for text of the given line height.
    [[nodiscard]] float Ascent(float fontSize) const;
    // Width of one line of text (no wrapping; stops at the first '\n').
    [[nodiscard]] float MeasureLine(std::string_view utf8, float fontSize) const;
    // Width of the widest line and total height after wrapping to maxWidth (<= 0: no wrapping).
    [[nodiscard]] Vector2 Measure(std::string_view utf8, float fontSize, float maxWidth = 0.0f) const;
    // Lines after wrapping: breaks at '\n', then at the last space that fits; a word longer than the
    // width is broken between characters.
    [[nodiscard]] std::vector<std::string> WrapLines(std::string_view utf8, float fontSize,
                                                     float maxWidth) const;
    // Glyph quads of the text placed in its rectangle (text may overflow the rectangle; the caller
    // clips if it must).
    void Layout(const TextCommand& text, std::vector<GlyphQuad>& out) const;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    // Calls onLine(std::string_view) for each line of WrapLines, as views into utf8 (no copies, so
    // laying out text each frame allocates nothing).
    template <class OnLine>
    void ForEachLine(std::string_view utf8, float fontSize, float maxWidth, OnLine&& onLine) const;
    std::unique_ptr<Impl> _impl;
    TextureHandle _atlas;
};

// Decodes one code point from UTF-8 at `i`, advancing it; invalid bytes give U+FFFD and advance one.
[[nodiscard]] char32_t DecodeUtf8(std::string_view s, std::size_t& i);

}  // namespace Platform::Gfx

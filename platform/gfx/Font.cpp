// Font baking with stb_truetype (this file owns its implementation), measurement, wrapping and
// layout. Sections: UTF-8 decoding; loading and baking; metrics; wrapping; layout.
#include "platform/gfx/Font.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/files/File.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace Platform::Gfx {

// ---- UTF-8 decoding ----

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    // Plain char may be signed, so bytes are read as unsigned before the range tests. The caller
    // must pass i < s.size().
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // A bad lead byte or a sequence cut off by the end of the string consumes one byte and yields
    // U+FFFD, so a caller's loop still moves forward and can pick up at the next valid byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The shifted mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
    // extra bytes. E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + k);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the number of extra bytes, so C0 80 decodes to 0, falls below 0x80 and is
    // rejected.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// ---- loading and baking ----

namespace {
struct Range {
    char32_t first;
    int count;
};
// Covers U+0020 to U+007E, U+00A0 to U+00FF, U+2010 to U+2026 and U+20AC. The first range must
// keep '?', because Load looks it up as the substitute for characters not listed here.
constexpr Range kRanges[] = {{0x20, 0x5F}, {0xA0, 0x60}, {0x2010, 0x17}, {0x20AC, 1}};
// Does no bounds check; callers must first make sure that at + bytes lies within the file.
std::uint32_t ReadBigEndian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v = (v << 8) | b[at + k];
    return v;
}

// stb_truetype trusts the file: check the header and that every table lies inside the file before
// handing it over, so a truncated or foreign file is refused instead of read out of bounds.
bool LooksLikeTrueType(const std::vector<unsigned char>& file) {
    if (file.size() < 12) return false;
    std::uint32_t tag = ReadBigEndian(file, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    std::size_t tables = ReadBigEndian(file, 4, 2);
    // The directory of 16-byte entries after the 12-byte header must fit before the loop may read
    // from it.
    if (tables == 0 || 12 + tables * 16 > file.size()) return false;
    for (std::size_t t = 0; t < tables; ++t) {
        std::size_t entry = 12 + t * 16;
        // 64-bit values keep offset + length from wrapping, which could let a huge 32-bit offset
        // pass the size test.
        std::uint64_t offset = ReadBigEndian(file, entry + 8, 4);
        std::uint64_t length = ReadBigEndian(file, entry + 12, 4);
        if (offset + length > file.size()) return false;
    }
    return true;
}
}  // namespace

// Holds the baked result. Metrics and glyph boxes are in pixels at bakeHeight, and the methods
// scale them by fontSize / bakeHeight, so one atlas serves different text sizes.
struct Font::Impl {
    // info points into these bytes, so they must stay alive and unmoved for as long as info is
    // used.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float bakeHeight = 48.0f;
    float scale = 1.0f;                                   // font units to baked pixels
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // baked pixels (descent negative)
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<stbtt_packedchar> chars;
    std::unordered_map<char32_t, int> index;  // code point to chars[] slot
    int unknown = -1;                         // slot of '?'

    // Falls back to the '?' slot, so after a successful Load the result is a valid index into
    // chars for any code point.
    [[nodiscard]] int Slot(char32_t cp) const {
        auto it = index.find(cp);
        return it == index.end() ? unknown : it->second;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined after Impl because destroying the unique_ptr needs the complete type.
Font::~Font() = default;

// Loads on the first call, and concurrent callers wait for it. A failed load is remembered as
// well: font stays null and later calls do not try again.
std::shared_ptr<const Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<const Font> font;
    std::call_once(once, [] {
        const std::string data = Application::dataPath();
        const std::string shipped = data.empty() ? std::string() : data + "/" + kShippedName;
        const std::string path =
            !shipped.empty() && File::Exists(shipped) ? shipped : std::string(kDefaultPath);
        font = Load(path);
        if (font) Debug::LogDebug("Font: " + path);
    });
    return font;
}

std::shared_ptr<const Font> Font::Load(const std::string& path, float bakeLineHeight) {
    auto impl = std::make_unique<Impl>();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Font: cannot read " + path);
        return nullptr;
    }
    impl->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The structure check must come first, since stbtt_InitFont follows the file's offsets without
    // knowing its size.
    if (!LooksLikeTrueType(impl->file) || stbtt_InitFont(&impl->info, impl->file.data(), 0) == 0) {
        Debug::LogError("Font: " + path + " is not a TrueType font");
        return nullptr;
    }
    impl->bakeHeight = bakeLineHeight;
    // This scale maps ascent minus descent to bakeLineHeight pixels, so the height of a line
    // excludes the line gap.
    impl->scale = stbtt_ScaleForPixelHeight(&impl->info, bakeLineHeight);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &asc, &desc, &gap);
    impl->ascent = asc * impl->scale;
    impl->descent = desc * impl->scale;
    impl->lineGap = gap * impl->scale;

    int total = 0;
    for (const Range& r : kRanges) total += r.count;
    // Sized in full before the pack ranges take pointers into it; a later resize would leave them
    // dangling.
    impl->chars.resize(total);
    std::vector<stbtt_pack_range> ranges;
    int offset = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = bakeLineHeight;
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = r.count;
        pr.chardata_for_range = impl->chars.data() + offset;
        ranges.push_back(pr);
        // Slots run on through the ranges in table order, matching the place where each range's
        // glyph data is written.
        for (int k = 0; k < r.count; ++k) impl->index[r.first + k] = offset + k;
        offset += r.count;
    }
    // Grow the atlas until every glyph fits.
    std::vector<unsigned char> bitmap;
    bool packed = false;
    // Tries 512, 1024, 2048 and 4096 in turn, with a cleared bitmap each time so nothing from a
    // failed attempt remains.
    for (int size = 512; size <= 4096 && !packed; size *= 2) {
        impl->atlasWidth = impl->atlasHeight = size;
        bitmap.assign(static_cast<std::size_t>(size) * size, 0);
        stbtt_pack_context pc;
        if (stbtt_PackBegin(&pc, bitmap.data(), size, size, 0, 1, nullptr) == 0) break;
        stbtt_PackSetOversampling(&pc, 1, 1);
        packed = stbtt_PackFontRanges(&pc, impl->file.data(), 0, ranges.data(),
                                      static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pc);
    }
    if (!packed) {
        Debug::LogError("Font: could not bake " + path);
        return nullptr;
    }
    impl->unknown = impl->index.at(U'?');

    auto atlas = std::make_shared<TextureData>();
    atlas->width = impl->atlasWidth;
    atlas->height = impl->atlasHeight;
    atlas->format = TextureFormat::R8;
    atlas->pixels.resize(bitmap.size());
    // stb fills rows top-down; textures here run bottom-up.
    for (int y = 0; y < impl->atlasHeight; ++y) {
        // Row y goes to row height - 1 - y, so in a 512-pixel atlas row 0 lands in row 511.
        // Layout's v coordinates depend on this flip.
        std::copy_n(
            bitmap.data() + static_cast<std::size_t>(y) * impl->atlasWidth, impl->atlasWidth,
            atlas->pixels.data() + static_cast<std::size_t>(impl->atlasHeight - 1 - y) * impl->atlasWidth);
    }
    // Takes ownership of impl, so the atlas copy above, which reads its dimensions, has to come
    // first.
    std::shared_ptr<Font> font(new Font(std::move(impl)));
    font->_atlas = std::move(atlas);
    return font;
}

// ---- metrics ----

float Font::Ascent(float fontSize) const {
    return _impl->ascent * fontSize / _impl->bakeHeight;
}

// Sums advances up to the first newline; characters outside the baked ranges count with the width
// of '?'.
float Font::MeasureLine(std::string_view utf8, float fontSize) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = DecodeUtf8(utf8, i);
        if (cp == U'\n') break;
        width += _impl->chars[_impl->Slot(cp)].xadvance;
    }
    return width * fontSize / _impl->bakeHeight;
}

// ---- wrapping ----

template <class OnLine>
void Font::ForEachLine(std::string_view utf8, float fontSize, float maxWidth, OnLine&& onLine) const {
    const float toPixels = fontSize / _impl->bakeHeight;
    std::size_t paragraphStart = 0;
    // The <= lets empty text report one empty line, and text ending in a newline report an empty
    // last line.
    while (paragraphStart <= utf8.size()) {
        std::size_t end = utf8.find('\n', paragraphStart);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view para = utf8.substr(paragraphStart, end - paragraphStart);
        // A width of zero or less turns wrapping off; Layout passes 0 for text that must not wrap.
        if (maxWidth <= 0.0f) {
            onLine(para);
        } else {
            std::size_t lineStart = 0;
            std::size_t lastSpace = std::string_view::npos;  // byte index of the last space on the line
            float width = 0.0f;
            for (std::size_t i = 0; i < para.size();) {
                std::size_t at = i;
                char32_t cp = DecodeUtf8(para, i);
                float adv = _impl->chars[_impl->Slot(cp)].xadvance * toPixels;
                // A space never triggers a break itself; it is only remembered as a place to
                // break, so trailing spaces may run past maxWidth.
                if (cp == U' ') {
                    lastSpace = at;
                    width += adv;
                    continue;
                }
                // Requiring at > lineStart puts at least one character on a line, even when
                // maxWidth is narrower than that character.
                if (width + adv > maxWidth && at > lineStart) {
                    std::size_t breakAt = lastSpace != std::string_view::npos ? lastSpace : at;
                    onLine(para.substr(lineStart, breakAt - lineStart));
                    // Skips the space at the break. With advances of 10 and maxWidth 50, "aaa bb"
                    // overflows on the last b, emits "aaa" and restarts at the first b.
                    lineStart = lastSpace != std::string_view::npos ? lastSpace + 1 : at;
                    lastSpace = std::string_view::npos;
                    // i is already past the current character, so this width includes it (20 for
                    // "bb" above); adding adv again would count it twice.
                    width = MeasureLine(para.substr(lineStart, i - lineStart), fontSize);
                    continue;
                }
                width += adv;
            }
            onLine(para.substr(lineStart));
        }
        if (end == utf8.size()) break;
        paragraphStart = end + 1;
    }
}

Vector2 Font::Measure(std::string_view utf8, float fontSize, float maxWidth) const {
    float w = 0.0f;
    std::size_t lines = 0;
    ForEachLine(utf8, fontSize, maxWidth, [&](std::string_view line) {
        w = std::max(w, MeasureLine(line, fontSize));
        ++lines;
    });
    float lineHeight = fontSize * (_impl->ascent - _impl->descent + _impl->lineGap) / _impl->bakeHeight;
    // Steps between lines include the line gap but the last line adds only fontSize: three lines
    // of size 20 with line height 22 give 2 * 22 + 20 = 64.
    float h = lines == 0 ? 0.0f : lineHeight * static_cast<float>(lines - 1) + fontSize;
    return {w, h};
}

std::vector<std::string> Font::WrapLines(std::string_view utf8, float fontSize, float maxWidth) const {
    std::vector<std::string> lines;
    // The views handed to the callback point into utf8, so each line is copied into its own
    // string.
    ForEachLine(utf8, fontSize, maxWidth, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// ---- layout ----

void Font::Layout(const TextCommand& text, std::vector<GlyphQuad>& out) const {
    const float s = text.fontSize / _impl->bakeHeight;
    const float maxWidth = text.wrap ? text.rect.width : 0.0f;
    std::size_t lineCount = 0;
    // A first pass only counts lines, because vertical alignment needs the block's height before
    // any glyph is placed. Both passes must use the same text, size and width.
    ForEachLine(text.text, text.fontSize, maxWidth, [&](std::string_view) { ++lineCount; });
    const float lineHeight = (_impl->ascent - _impl->descent + _impl->lineGap) * s;
    // ForEachLine reports at least one line, so the unsigned lineCount - 1 cannot wrap.
    const float totalHeight = lineHeight * static_cast<float>(lineCount - 1) + text.fontSize;
    // Relies on TextAnchor listing three columns for each row from the top: LowerCenter is 7,
    // giving column 1 and row 2.
    const int column = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;
    // The upper edge of the text block, with y pointing up. For a middle row, a rectangle from 0
    // to 100 and a block 40 high give top = 70, so the block spans 30 to 70.
    float top = row == 0   ? text.rect.yMax()
                : row == 1 ? text.rect.y + (text.rect.height + totalHeight) * 0.5f
                           : text.rect.y + totalHeight;
    const float invW = 1.0f / static_cast<float>(_impl->atlasWidth);
    const float invH = 1.0f / static_cast<float>(_impl->atlasHeight);
    std::size_t li = 0;
    ForEachLine(text.text, text.fontSize, maxWidth, [&](std::string_view line) {
        float width = MeasureLine(line, text.fontSize);
        float x = column == 0   ? text.rect.x
                  : column == 1 ? text.rect.x + (text.rect.width - width) * 0.5f
                                : text.rect.xMax() - width;
        float baseline = top - _impl->ascent * s - lineHeight * static_cast<float>(li);
        for (std::size_t i = 0; i < line.size();) {
            char32_t cp = DecodeUtf8(line, i);
            const stbtt_packedchar& g = _impl->chars[_impl->Slot(cp)];
            // Glyphs without pixels, such as a space, add no quad but still advance x below.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                GlyphQuad q;
                // stb offsets grow downwards from the baseline, so yoff2 gives the bottom edge.
                // With baseline 100, s = 0.5, yoff = -30 and yoff2 = 10, the quad starts at 95 and
                // is 20 high.
                q.rect = {x + g.xoff * s, baseline - g.yoff2 * s, (g.xoff2 - g.xoff) * s,
                          (g.yoff2 - g.yoff) * s};
                // Atlas rows were flipped to bottom-up, so v counts from the bottom.
                q.uv = {g.x0 * invW, 1.0f - g.y1 * invH, (g.x1 - g.x0) * invW, (g.y1 - g.y0) * invH};
                // Quads are appended and out is not cleared, so a caller can gather several texts
                // in one vector.
                out.push_back(q);
            }
            x += g.xadvance * s;
        }
        ++li;
    });
}

}  // namespace Platform::Gfx

/*
 * Checks the path from bytes to placed glyphs: UTF-8 decoding, measuring, wrapping and layout
 * against the glyph atlas, and then failed loads. The layout and measuring tests share a fixture
 * that fetches the default font before each test and stops there if it is absent. Widths are
 * mostly compared with other measured widths, so the expectations do not depend on the exact
 * metrics of the installed font.
 */
#include "platform/gfx/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/core/Debug.h"

namespace {

using namespace Platform;
using namespace Platform::Gfx;

class GfxFont : public ::testing::Test {
  protected:
    void SetUp() override {
        font = Font::Default();
        // A fatal failure here keeps the test body from running, so the tests can use the pointer
        // without checking it.
        ASSERT_NE(font, nullptr) << "the system font " << Font::kDefaultPath << " is missing";
    }
    // Joins the glyph rectangles into one. The starting values are inverted so that the first
    // glyph replaces them; an empty list would give a negative size, so callers check the glyph
    // count first.
    Rect2D Bounds(const std::vector<GlyphQuad>& glyphs) {
        Rect2D b{1e9f, 1e9f, 0, 0};
        float xMax = -1e9f, yMax = -1e9f;
        for (const GlyphQuad& g : glyphs) {
            b.x = std::min(b.x, g.rect.x);
            b.y = std::min(b.y, g.rect.y);
            xMax = std::max(xMax, g.rect.xMax());
            yMax = std::max(yMax, g.rect.yMax());
        }
        b.width = xMax - b.x;
        b.height = yMax - b.y;
        return b;
    }
    std::shared_ptr<const Font> font;
};

// The index is moved past what was read. C3 A9 gives 3 * 64 + 0x29 = 0xE9 and moves it by 2. A bad
// sequence moves it by only 1, so in E2 28 A1 the valid 28 is still decoded next.
TEST(GfxUtf8, DecodesCodePointsAndReplacesInvalidBytes) {
    struct Case {
        const char* bytes;
        char32_t expected;
        std::size_t advance;
    } cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC3", 0xFFFD, 1},          // truncated
        {"\xC0\xAF", 0xFFFD, 1},      // overlong '/'
        {"\xED\xA0\x80", 0xFFFD, 1},  // surrogate
        {"\xE2\x28\xA1", 0xFFFD, 1},  // bad continuation
        {"\x80", 0xFFFD, 1},          // stray continuation
    };
    for (const Case& c : cases) {
        std::size_t i = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, i), c.expected) << c.bytes;
        EXPECT_EQ(i, c.advance) << c.bytes;
    }
}

TEST_F(GfxFont, AtlasIsACoverageTextureAndWidthsScaleWithSize) {
    const TextureHandle& atlas = font->atlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->format, TextureFormat::R8);
    EXPECT_TRUE(atlas->valid());
    // At least one strongly covered pixel shows that glyphs were really drawn into the atlas.
    EXPECT_TRUE(
        std::any_of(atlas->pixels.begin(), atlas->pixels.end(), [](std::uint8_t p) { return p > 200; }));

    // Twice the size must give twice the width, so advances may not be rounded to whole pixels at
    // each size.
    EXPECT_FLOAT_EQ(font->MeasureLine("Cinema", 40), 2.0f * font->MeasureLine("Cinema", 20));
    EXPECT_LT(font->MeasureLine("iiii", 20), font->MeasureLine("WWWW", 20));
    // Measuring a line stops at the first newline.
    EXPECT_FLOAT_EQ(font->MeasureLine("ab\ncdefgh", 20), font->MeasureLine("ab", 20));
    Vector2 twoLines = font->Measure("ab\nc", 20);
    EXPECT_GE(twoLines.y, 40.0f);  // one line advance (at least the size) plus one line
    EXPECT_LT(twoLines.y, 50.0f);
}

TEST_F(GfxFont, WrapsAtSpacesThenInsideLongWords) {
    const float size = 20.0f;
    // The extra pixel keeps rounding from wrapping a line that should just fit.
    const float fitsTwoWords = font->MeasureLine("one two", size) + 1.0f;
    // A width of 0 turns wrapping off, a newline breaks at any width, and empty text still gives
    // one empty line. A word wider than the line is split where it stops fitting, here after eight
    // letters.
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", fitsTwoWords, {"one two", "three"}},
        {"one two three", 0.0f, {"one two three"}},
        {"one\ntwo three", fitsTwoWords, {"one", "two", "three"}},
        {"", fitsTwoWords, {""}},
        {"abcdefghijklmnop", font->MeasureLine("abcdefgh", size) + 0.5f, {"abcdefgh", "ijklmnop"}},
    };
    for (const Case& c : cases) EXPECT_EQ(font->WrapLines(c.text, size, c.width), c.lines) << c.text;
}

TEST_F(GfxFont, LayoutPlacesTextByItsAlignment) {
    const Rect2D rect{100, 200, 300, 100};
    struct Case {
        TextAnchor anchor;
        // Used only for MiddleCenter: the rectangle spans 100 to 400 and 200 to 300, so its centre
        // is (250, 250). The -1 entries are never read.
        float expectedCentreX;  // of the glyphs' bounds, within 3 px
        float expectedCentreY;  // within 6 px (glyph bounds are not the line box)
    } cases[] = {
        {TextAnchor::MiddleCenter, 250, 250},
        {TextAnchor::UpperLeft, -1, -1},
        {TextAnchor::LowerRight, -1, -1},
    };
    for (const Case& c : cases) {
        TextCommand t;
        t.text = "Mx";
        t.rect = rect;
        t.fontSize = 30;
        t.alignment = c.anchor;
        std::vector<GlyphQuad> glyphs;
        font->Layout(t, glyphs);
        ASSERT_EQ(glyphs.size(), 2u);
        Rect2D b = Bounds(glyphs);
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR(b.x + b.width / 2, c.expectedCentreX, 3.0f);
            EXPECT_NEAR(b.y + b.height / 2, c.expectedCentreY, 6.0f);
        } else if (c.anchor == TextAnchor::UpperLeft) {
            EXPECT_NEAR(b.x, rect.x, 4.0f);
            EXPECT_LE(b.yMax(), rect.yMax());
            // y grows upwards, so upper text ends just below 300: its top must lie above 290 and
            // not pass 300.
            EXPECT_GT(b.yMax(), rect.yMax() - 10.0f);
        } else {
            EXPECT_NEAR(b.xMax(), rect.xMax(), 4.0f);
            EXPECT_GE(b.y, rect.y);
            EXPECT_LT(b.y, rect.y + 10.0f);
        }
    }
}

TEST_F(GfxFont, UnbakedCharactersDrawAsQuestionMarks) {
    TextCommand snowman;
    snowman.text = "\xE2\x98\x83";  // U+2603
    // Copied so that the two commands differ in nothing but their text.
    TextCommand question = snowman;
    question.text = "?";
    std::vector<GlyphQuad> a, b;
    font->Layout(snowman, a);
    font->Layout(question, b);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // Equal atlas corners mean that both quads show the same glyph. The three bytes of U+2603 must
    // also give one quad, not three.
    EXPECT_FLOAT_EQ(a[0].uv.x, b[0].uv.x);
    EXPECT_FLOAT_EQ(a[0].uv.y, b[0].uv.y);
}

TEST(GfxFontLoad, MissingOrBrokenFilesGiveNullAndOneError) {
    const std::string junk = ::testing::TempDir() + "gfx_not_a_font.ttf";
    {
        // The inner scope closes the stream, so the bytes are on disk before the file is loaded.
        std::ofstream out(junk, std::ios::binary);
        out << "this is not a font file";
    }
    LogCapture log;
    // Keeps the expected errors out of the test output; the capture still receives them.
    Debug::SetConsoleEnabled(false);
    EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(Font::Load(junk), nullptr);
    Debug::SetConsoleEnabled(true);
    // Comparing the whole list also proves that each failed load logs exactly one error, in call
    // order.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Font: cannot read /no/such/font.ttf",
                                        "Font: " + junk + " is not a TrueType font"}));
    std::remove(junk.c_str());
}

}  // namespace

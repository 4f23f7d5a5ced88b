#include "platform/ui/Texture2D.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteShapes.h"

using namespace Platform;

namespace {
// The sanitizers' allocator reports every block it hands out to hooks installed here; in builds
// without it the function is absent and nothing is watched.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));
std::atomic<std::size_t> gLargestBlock{0};
// Whether allocations are watched; once installed the hook stays for the process.
bool WatchAllocations() {
    static const bool watching =
        __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(
                                                         [](const volatile void*, std::size_t size) {
                                                             if (size > gLargestBlock.load())
                                                                 gLargestBlock = size;
                                                         },
                                                         [](const volatile void*) {}) != 0;
    return watching;
}
}  // namespace

TEST(UITexture2D, PngRoundTripKeepsSizePixelsAndBottomLeftOrigin) {
    Texture2D tex(3, 2);
    // A distinct value per pixel, so any flip, shift or channel swap shows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex.SetPixel32(x, y,
                           {static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 200),
                            static_cast<std::uint8_t>(10 + x + 3 * y), static_cast<std::uint8_t>(255 - x)});
    const auto png = tex.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    Texture2D back(2, 2);
    const auto before = back.version();
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_GT(back.version(), before);
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back.GetPixel32(x, y), tex.GetPixel32(x, y)) << x << "," << y;
}

TEST(UITexture2D, BadImageDataIsRefusedAndLeavesTextureUnchanged) {
    Texture2D tex(2, 2);
    tex.SetPixel(1, 1, Color::red());
    const auto good = Texture2D(4, 4).EncodeToPNG();
    auto huge = good;
    // Claim a 100000-pixel-wide image in the header: refused before any allocation.
    huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xA0;
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {1, 2, 3, 4}, {good.begin(), good.begin() + 20}, {good.begin(), good.begin() + 40}, huge};
    for (const auto& bytes : cases) {
        EXPECT_FALSE(tex.LoadImage(bytes)) << bytes.size();
        EXPECT_EQ(tex.width(), 2);
        EXPECT_EQ(tex.GetPixel(1, 1), Color::red());
    }
}

// Only PNG is decoded: pictures come from outside (downloads, the data folder) and the image library's
// other decoders have memory faults on bad input (the image fuzz target's JPEG with an overlong
// Huffman table wrote past its table). PNGs that its PNG decoder mishandles are refused too: image
// data that starts with an empty chunk (copied into a null buffer) and a chunk that claims more bytes
// than the file has (a 2 GiB buffer for a file of 133 bytes). The files are the fuzz target's seeds.
TEST(UITexture2D, OnlyPngIsDecodedAndFilesTheDecoderMishandlesAreRefused) {
    struct Case {
        const char* file;
        bool loads;
    };
    const Case cases[] = {
        {"rgba8_2x2.png", true},
        {"rgb8_5x5_interlaced.png", true},
        {"palette2_4x2.png", true},
        {"empty_first_idat.png", false},
        {"chunk_longer_than_file.png", false},
        {"jpeg_huffman_overflow.jpg", false},
        {"rgb_4x4.jpg", false},
        {"rgb_4x4.bmp", false},
        {"rgb_4x4.tga", false},
        {"two_frames_2x1.gif", false},
    };
    const std::string seeds = std::string(CINEMA_SOURCE_DIR) + "/fuzz/corpus/image_fuzzer/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(seeds + c.file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty());
        Texture2D tex(3, 3);
        gLargestBlock = 0;
        EXPECT_EQ(tex.LoadImage(bytes), c.loads);
        // None of these pictures needs more than a few kilobytes to decode.
        if (WatchAllocations()) {
            EXPECT_LT(gLargestBlock.load(), std::size_t{1} << 20);
        }
        if (!c.loads) {
            EXPECT_EQ(tex.width(), 3);
        }
    }
}

TEST(UITexture2D, PixelAccessClampsReadsAndIgnoresOutsideWrites) {
    Texture2D tex(2, 2);
    tex.SetPixel(0, 0, Color(1, 0.5f, 0, 1));
    tex.SetPixel(5, 5, Color::white());
    EXPECT_EQ(tex.GetPixel32(0, 0), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(tex.GetPixel32(-3, -3), tex.GetPixel32(0, 0));
    EXPECT_EQ(tex.GetPixel32(1, 1), Color32{});
    std::vector<Color32> wrong(3);
    EXPECT_FALSE(tex.SetPixels32(wrong));
}

TEST(UISprite, CreateClipsRectFitsBorderAndGivesUv) {
    auto tex = Texture2D::Create(64, 32);
    auto s = Sprite::Create(tex, Rect(32, 0, 64, 32), {0.5f, 0.5f}, 100, SpriteBorder{40, 0, 40, 4});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect(), Rect(32, 0, 32, 32));
    EXPECT_FLOAT_EQ(s->border().left + s->border().right, 32.0f);
    EXPECT_EQ(s->uvRect(), Rect(0.5f, 0, 0.5f, 1));
    EXPECT_FALSE(Sprite::Create(tex, Rect(70, 0, 5, 5)));
    EXPECT_FALSE(Sprite::Create(nullptr));
}

TEST(UISpriteShapes, ShapesAreOpaqueInsideAndClearOutside) {
    auto circle = SpriteShapes::Circle(32);
    EXPECT_EQ(circle->texture()->GetPixel32(16, 16).a, 255);
    EXPECT_EQ(circle->texture()->GetPixel32(0, 0).a, 0);

    auto ring = SpriteShapes::Ring(32, 4);
    EXPECT_EQ(ring->texture()->GetPixel32(16, 16).a, 0);
    EXPECT_EQ(ring->texture()->GetPixel32(1, 16).a, 255);

    auto panel = SpriteShapes::RoundedPanel(32, 8);
    EXPECT_EQ(panel->texture()->GetPixel32(0, 0).a, 0);  // cut corner
    EXPECT_EQ(panel->texture()->GetPixel32(0, 16).a, 255);
    EXPECT_GE(panel->border().left, 8.0f);

    auto coin = SpriteShapes::Icon(IconShape::Coin, 64, Color::yellow());
    EXPECT_EQ(coin->texture()->GetPixel32(32, 32).a, 255);
    EXPECT_EQ(coin->texture()->GetPixel32(32 + 21, 32).a, 0);  // the groove
    EXPECT_EQ(coin->texture()->GetPixel32(32, 32).r, 255);
}

// Fuzz target of the image decoder behind Texture2D::LoadImage: the path of downloaded promotion
// pictures, of the saved copy read back from the data folder, and of every texture loaded from bytes.
// Any bytes either load (the texture takes a size within the limits and exactly that many pixels, and
// its PNG encoding loads again to the same pixels) or are refused with the texture left as it was.
// Anything else, a crash, a sanitizer report or a trap, is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/Texture2D.h"

using Platform::Color32;
using Platform::Texture2D;

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
bool SamePixels(const Texture2D& a, int width, int height, std::span<const Color32> pixels) {
    const auto own = a.GetPixels32();
    return a.width() == width && a.height() == height &&
           std::equal(own.begin(), own.end(), pixels.begin(), pixels.end());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As the promotion loader makes it: a 2 x 2 texture that takes the image's size.
    Texture2D texture(2, 2);
    texture.SetPixel32(1, 0, Color32{10, 20, 30, 40});
    const std::vector<Color32> before(texture.GetPixels32().begin(), texture.GetPixels32().end());
    const std::uint64_t versionBefore = texture.version();
    if (!texture.LoadImage(std::span<const std::uint8_t>(data, size))) {
        Check(SamePixels(texture, 2, 2, before) && texture.version() == versionBefore);
        return 0;
    }
    Check(texture.width() >= 1 && texture.width() <= Texture2D::kMaxSize);
    Check(texture.height() >= 1 && texture.height() <= Texture2D::kMaxSize);
    Check(texture.GetPixels32().size() ==
          static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()));
    Check(texture.version() > versionBefore);
    // Saving a downloaded picture and loading the saved file gives the same picture back.
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    Check(!png.empty());
    Texture2D again(2, 2);
    Check(again.LoadImage(png));
    Check(SamePixels(again, texture.width(), texture.height(), texture.GetPixels32()));
    return 0;
}

// Texture2D pixels and the PNG codec (stb_image / stb_image_write; their implementations live here).
#include "platform/ui/Texture2D.h"

#include <algorithm>
#include <climits>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO
#define STBI_FAILURE_USERMSG
// PNG only: the pictures decoded here come from outside (downloads, files in the data folder), and the
// library's other decoders write out of bounds on bad input (its JPEG Huffman tables, for one).
#define STBI_ONLY_PNG
// stb is on a system include path, so its own warnings do not reach -Werror.
#include <stb_image.h>
#include <stb_image_write.h>

namespace Platform {

namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
int ClampSize(int v) {
    return std::clamp(v, 1, Texture2D::kMaxSize);
}

// Whether a PNG's chunks can be handed to the decoder. Two layouts make it misbehave, so they are
// refused before it sees them (encoders never write either):
//  - a chunk that claims more bytes than the file has left: the decoder sizes its buffer from the
//    claim before it reads, so a few hundred bytes could make it allocate gigabytes;
//  - image data that begins with an empty IDAT chunk: the decoder copies it into a buffer it has not
//    made yet (a copy to a null pointer, which the compiler may take as proof that the pointer is set
//    and drop the decoder's later null check).
// Anything that is not a PNG passes (the decoder refuses it).
bool PngChunksAreSound(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return true;
    auto isType = [&](std::size_t at, const char* type) {
        return std::equal(type, type + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    };
    bool imageData = false;
    // Chunk: 4 bytes of length, 4 of type, the data, 4 of CRC.
    for (std::size_t at = 8; bytes.size() - at >= 8;) {
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (isType(at, "IEND")) return true;
        if (length > bytes.size() - at - 8) return false;
        if (isType(at, "IDAT")) {
            if (length == 0 && !imageData) return false;
            imageData = true;
        }
        at += 8 + std::size_t{length};
        at += std::min<std::size_t>(4, bytes.size() - at);
    }
    return true;
}
}  // namespace

Color32 Color32::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Texture2D::Texture2D(int width, int height, std::string name)
    : Object(std::move(name)),
      _width(ClampSize(width)),
      _height(ClampSize(height)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    return std::make_shared<Texture2D>(width, height, std::move(name));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                   static_cast<std::size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = c;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, Color32::From(c));
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != _pixels.size()) return false;
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
    return true;
}

void Texture2D::Fill(Color c) {
    std::fill(_pixels.begin(), _pixels.end(), Color32::From(c));
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    if (!PngChunksAreSound(bytes)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, comp = 0;
    // Check the header first so that an image claiming a huge size is refused before any allocation.
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) return false;
    if (w <= 0 || h <= 0 || w > kMaxSize || h > kMaxSize) return false;
    stbi_uc* decoded = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
    if (!decoded) return false;
    if (w <= 0 || h <= 0 || w > kMaxSize || h > kMaxSize) {
        stbi_image_free(decoded);
        return false;
    }
    _width = w;
    _height = h;
    const std::size_t row = static_cast<std::size_t>(w);
    _pixels.assign(row * static_cast<std::size_t>(h), Color32{});
    for (int y = 0; y < h; ++y) {
        // File row 0 is the top; ours is the bottom.
        const stbi_uc* src = decoded + static_cast<std::size_t>(h - 1 - y) * row * 4;
        std::memcpy(&_pixels[static_cast<std::size_t>(y) * row], src, row * 4);
    }
    stbi_image_free(decoded);
    ++_version;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(_height));
    for (int y = 0; y < _height; ++y) {
        std::memcpy(&flipped[static_cast<std::size_t>(_height - 1 - y) * row],
                    &_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width)], row);
    }
    auto write = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
        const auto* p = static_cast<const std::uint8_t*>(data);
        v->insert(v->end(), p, p + size);
    };
    if (!stbi_write_png_to_func(write, &out, _width, _height, 4, flipped.data(), static_cast<int>(row))) {
        out.clear();
    }
    return out;
}

}  // namespace Platform

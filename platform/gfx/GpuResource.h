#pragma once
// CPU-side resources the renderer mirrors on the GPU: meshes and textures as plain arrays.
//
// Ownership: whoever builds a resource owns it through a shared_ptr; draw lists hold shared_ptrs to
// it for the frame. The renderer keeps a GPU copy keyed by `id` and watches the data with a weak
// pointer: the GPU copy is released once the last shared_ptr is gone, and re-uploaded when
// `version` changes (bump it after editing the arrays).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform::Gfx {

// A process-wide unique id for a new mesh or texture (never 0).
[[nodiscard]] std::uint64_t NewResourceId();

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles are wound clockwise seen from their front side, as the engine's left-handed
// coordinates expect; the renderer culls back faces.
struct MeshData {
    std::uint64_t id = NewResourceId();
    std::uint32_t version = 1;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    // Local-space bounds, for shadow fitting and sorting. Call after filling the vertices.
    void RecalculateBounds();
    Vector3 boundsMin;
    Vector3 boundsMax;
};

enum class TextureFormat : std::uint8_t {
    RGBA8,  // four bytes per pixel
    R8,     // one byte per pixel, read as coverage (font atlases, masks)
};

struct TextureData {
    std::uint64_t id = NewResourceId();
    std::uint32_t version = 1;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    // Bottom row first, as screen pixels count from the bottom left.
    std::vector<std::uint8_t> pixels;
    bool pointFilter = false;  // default bilinear
    bool repeat = false;       // default clamp to edge

    [[nodiscard]] int bytesPerPixel() const { return format == TextureFormat::RGBA8 ? 4 : 1; }
    [[nodiscard]] bool valid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                    static_cast<std::size_t>(bytesPerPixel());
    }
};

using MeshHandle = std::shared_ptr<const MeshData>;
using TextureHandle = std::shared_ptr<const TextureData>;

}  // namespace Platform::Gfx

#pragma once
// GpuDataCache: the renderer's plain-data copies of engine meshes, textures and sprite quads, made on
// first use and made again when the source's version moves. Entries watch their source through a
// weak pointer; Sweep drops those whose source is gone, so the renderer (which keys its GPU copies
// by the data's id and watches it the same way) releases the GPU memory too.
//
// Owned by the ScenePresenter; one per engine. Not thread-safe (the render phase runs on the main
// thread).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/gfx/GpuResource.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

namespace Platform::Present {

class GpuDataCache {
  public:
    // Null for a null or empty mesh. Missing normals are computed from the triangles.
    [[nodiscard]] Gfx::MeshHandle MeshFor(const MeshPtr& mesh);
    // Null for a null texture.
    [[nodiscard]] Gfx::TextureHandle TextureFor(const std::shared_ptr<Texture2D>& texture);
    // A quad in the XY plane facing -Z, sized by the sprite's pixels per unit around its pivot, with
    // the sprite's part of the texture; null for a null sprite.
    [[nodiscard]] Gfx::MeshHandle SpriteQuad(const SpritePtr& sprite, bool flipX, bool flipY);

    // Drops every entry whose source no longer exists.
    void Sweep();
    void Clear();

    [[nodiscard]] std::size_t meshCount() const { return _meshes.size(); }
    [[nodiscard]] std::size_t textureCount() const { return _textures.size(); }
    [[nodiscard]] std::size_t spriteCount() const { return _sprites.size(); }

  private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        std::uint64_t version = 0;
        std::shared_ptr<Gfx::MeshData> data;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> source;
        std::uint64_t version = 0;
        std::shared_ptr<Gfx::TextureData> data;
    };
    struct SpriteEntry {
        std::weak_ptr<Sprite> source;
        bool flipX = false;
        bool flipY = false;
        std::shared_ptr<Gfx::MeshData> data;
    };
    std::unordered_map<std::uint64_t, MeshEntry> _meshes;  // by Mesh::uid()
    std::unordered_map<const Texture2D*, TextureEntry> _textures;
    std::unordered_map<const Sprite*, SpriteEntry> _sprites;
};

}  // namespace Platform::Present

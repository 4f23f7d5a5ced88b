/*
 * Builds renderer data from meshes, textures and sprites and hands out shared handles to it. Each
 * lookup finds the source's entry, returns its data if nothing relevant has changed, and otherwise
 * fills a new data object and stores it. Data already handed out is never edited in place, so a
 * handle held by an earlier frame keeps its contents. A rebuild for the same source carries the id
 * over and raises the data's own version, which is counted separately from the source's version.
 */
#include "platform/present/GpuDataCache.h"

#include <algorithm>
#include <cstring>

namespace Platform::Present {

namespace {

// Copies the mesh into one array of combined vertices. The source is const, so missing normals are
// computed on a local copy, declared outside the `if` so that `mesh` can point to it for the rest
// of the function.
void FillMesh(const Mesh& source, Gfx::MeshData& out) {
    const Mesh* mesh = &source;
    Mesh withNormals;
    if (source.normals().size() != source.vertices().size()) {
        withNormals = source;
        withNormals.RecalculateNormals();
        mesh = &withNormals;
    }
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& uv = mesh->uv();
    out.vertices.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.vertices[i].position = v[i];
        // Short normal or uv arrays are padded with an up normal and a zero uv, so every vertex
        // gets defined values.
        out.vertices[i].normal = i < n.size() ? n[i] : Vector3::up();
        out.vertices[i].uv = i < uv.size() ? uv[i] : Vector2{};
    }
    out.indices = mesh->triangles();
    out.RecalculateBounds();
}

void FillTexture(const Texture2D& source, Gfx::TextureData& out) {
    out.width = source.width();
    out.height = source.height();
    out.format = Gfx::TextureFormat::RGBA8;
    auto pixels = source.GetPixels32();
    out.pixels.resize(pixels.size() * 4);
    // The memcpy needs Color32 to be exactly four bytes, in the channel order of RGBA8; the assert
    // checks only the size. A 64 x 64 texture gives 4096 pixels and 16384 bytes.
    static_assert(sizeof(Color32) == 4);
    if (!pixels.empty()) std::memcpy(out.pixels.data(), pixels.data(), out.pixels.size());
    out.pointFilter = source.filterMode == FilterMode::Point;
    out.repeat = source.wrapMode == TextureWrapMode::Repeat;
}

// The pivot is a fraction of the size. A 200 x 100 sprite at 100 pixels per unit with pivot (0.5,
// 0) is 2 x 1 units and spans x from -1 to 1 and y from 0 to 1.
void FillSpriteQuad(const Sprite& sprite, bool flipX, bool flipY, Gfx::MeshData& out) {
    float ppu = sprite.pixelsPerUnit() > 0.0f ? sprite.pixelsPerUnit() : 100.0f;
    Vector2 size = sprite.size() / ppu;
    Vector2 pivot = sprite.pivot();
    float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    Rect uv = sprite.uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // A flip swaps only texture coordinates. The corners stay where they are, so the triangles
    // keep their winding and go on facing the same way.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vector3 normal{0, 0, -1};
    out.vertices = {{{x0, y0, 0}, normal, {u0, v0}},
                    {{x0, y1, 0}, normal, {u0, v1}},
                    {{x1, y1, 0}, normal, {u1, v1}},
                    {{x1, y0, 0}, normal, {u1, v0}}};
    out.indices = {0, 1, 2, 0, 2, 3};  // clockwise seen from -Z
    out.RecalculateBounds();
}

}  // namespace

Gfx::MeshHandle GpuDataCache::MeshFor(const MeshPtr& mesh) {
    // Returning before the map is touched keeps empty meshes from leaving entries behind.
    if (!mesh || mesh->vertexCount() == 0 || mesh->triangles().empty()) return nullptr;
    MeshEntry& e = _meshes[mesh->uid()];
    if (e.data && e.version == mesh->version() && !e.source.expired()) return e.data;
    auto data = std::make_shared<Gfx::MeshData>();
    if (e.data) {
        // Same id, next version: the renderer re-uploads into the GPU copy it already has.
        data->id = e.data->id;
        data->version = e.data->version + 1;
    }
    FillMesh(*mesh, *data);
    e.source = mesh;
    e.version = mesh->version();
    e.data = std::move(data);
    return e.data;
}

Gfx::TextureHandle GpuDataCache::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return nullptr;
    TextureEntry& e = _textures[texture.get()];
    // A texture freed and another allocated at the same address: the weak pointer tells them apart.
    bool same = !e.source.expired() && e.source.lock() == texture;
    // Filter and wrap modes are compared with the cached data in addition to the version, so
    // changing one of them rebuilds the data even when the version stays the same.
    bool filterSame = e.data && e.data->pointFilter == (texture->filterMode == FilterMode::Point) &&
                      e.data->repeat == (texture->wrapMode == TextureWrapMode::Repeat);
    if (e.data && same && e.version == texture->version() && filterSame) return e.data;
    auto data = std::make_shared<Gfx::TextureData>();
    // Only the same live texture passes on its id. A different texture at a reused address keeps
    // the new data's own id, so it isn't taken for an update of the old one.
    if (e.data && same) {
        data->id = e.data->id;
        data->version = e.data->version + 1;
    }
    FillTexture(*texture, *data);
    e.source = texture;
    e.version = texture->version();
    e.data = std::move(data);
    return e.data;
}

Gfx::MeshHandle GpuDataCache::SpriteQuad(const SpritePtr& sprite, bool flipX, bool flipY) {
    if (!sprite) return nullptr;
    SpriteEntry& e = _sprites[sprite.get()];
    bool same = !e.source.expired() && e.source.lock() == sprite;
    if (e.data && same && e.flipX == flipX && e.flipY == flipY) return e.data;
    auto data = std::make_shared<Gfx::MeshData>();
    if (e.data && same) {
        // A flip of the same sprite (characters turning) is a new version of the same quad: the
        // renderer refills its buffers instead of making new ones and waiting to sweep the old.
        data->id = e.data->id;
        data->version = e.data->version + 1;
    }
    FillSpriteQuad(*sprite, flipX, flipY, *data);
    e.source = sprite;
    e.flipX = flipX;
    e.flipY = flipY;
    e.data = std::move(data);
    return e.data;
}

// Lookups never remove entries, so this has to be called now and then; ScenePresenter does it
// every 120 frames. Handles still held elsewhere keep their data alive.
void GpuDataCache::Sweep() {
    std::erase_if(_meshes, [](const auto& kv) { return kv.second.source.expired(); });
    std::erase_if(_textures, [](const auto& kv) { return kv.second.source.expired(); });
    std::erase_if(_sprites, [](const auto& kv) { return kv.second.source.expired(); });
}

void GpuDataCache::Clear() {
    _meshes.clear();
    _textures.clear();
    _sprites.clear();
}

}  // namespace Platform::Present

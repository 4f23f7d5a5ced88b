#pragma once
// Mesh: triangle geometry as CPU data, which the renderer uploads and re-uploads whenever `version()`
// moves. Positions and normals are in the mesh's local units; uv (0, 0) is the bottom left of a texture.
// Triangles are wound clockwise when seen from their front (the side their normals point to), as
// usual in this left-handed world. Meshes are shared by std::shared_ptr; the built-in primitives are
// process-wide, immutable and shared by every filter that shows them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {

// Axis-aligned box given by centre and half-size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;
    [[nodiscard]] Vector3 size() const { return extents * 2.0f; }
    [[nodiscard]] Vector3 min() const { return center - extents; }
    [[nodiscard]] Vector3 max() const { return center + extents; }
    [[nodiscard]] bool Contains(Vector3 p) const;
    void Encapsulate(Vector3 p);
};

// The built-in shapes, all centred on the origin:
//   Cube 1 x 1 x 1; Sphere diameter 1; Capsule height 2 (along Y) and diameter 1; Cylinder height 2 and
//   diameter 1; Cone height 1 and base diameter 1, apex up; Plane 10 x 10 in XZ facing +Y, 10 x 10 cells;
//   Quad 1 x 1 in XY facing -Z (towards a camera that looks along +Z).
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone };

class Mesh {
  public:
    explicit Mesh(std::string name = {});
    // A copy (or a moved-to mesh) is a new mesh with a uid of its own; assigning keeps the target's
    // uid and bumps its version, so a cache keyed by (uid, version) never confuses two meshes.
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh() = default;

    // The shared built-in mesh of a shape (made on first use).
    [[nodiscard]] static std::shared_ptr<const Mesh> GetPrimitive(PrimitiveType type);

    std::string name;

    // Unique for the life of the process and never reused; with `version()` it keys a renderer's cache.
    [[nodiscard]] std::uint64_t uid() const { return _uid; }
    // Starts at 1; every change below bumps it.
    [[nodiscard]] std::uint64_t version() const { return _version; }

    [[nodiscard]] const std::vector<Vector3>& vertices() const { return _vertices; }
    [[nodiscard]] const std::vector<Vector3>& normals() const { return _normals; }
    [[nodiscard]] const std::vector<Vector2>& uv() const { return _uv; }
    [[nodiscard]] const std::vector<std::uint32_t>& triangles() const { return _triangles; }
    [[nodiscard]] int vertexCount() const { return static_cast<int>(_vertices.size()); }
    [[nodiscard]] const Bounds& bounds() const { return _bounds; }

    // Setting vertices recomputes the bounds. Normals and uvs must match the vertex count (else they
    // are refused: false, nothing changed); an empty list clears them.
    void SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUVs(std::vector<Vector2> uv);
    // Three indices per triangle, each below the vertex count; anything else is refused (false).
    bool SetTriangles(std::vector<std::uint32_t> triangles);
    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

  private:
    std::uint64_t _uid;
    std::uint64_t _version = 1;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<std::uint32_t> _triangles;
    Bounds _bounds;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace Platform

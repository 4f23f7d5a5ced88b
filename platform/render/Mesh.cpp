// Sections: bounds, mesh data, built-in primitives.
#include "platform/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

namespace Platform {

// ---- bounds ----

bool Bounds::Contains(Vector3 p) const {
    // The faces count as inside, so a box of zero size still contains its centre.
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 p) {
    // The box only grows, and what it covered stays covered: from -1 to 1, adding 3 gives -1 to 3,
    // so centre 1 and extent 2.
    Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

// ---- mesh data ----

namespace {
// Atomic because meshes can be made on several threads. Counting starts at 1, which leaves 0 free.
std::atomic<std::uint64_t> gNextMeshUid{1};
}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), _uid(gNextMeshUid.fetch_add(1)) {}

// A copy is a mesh of its own and takes a new uid, so data kept under the source's uid is not
// mistaken for it.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      _uid(gNextMeshUid.fetch_add(1)),
      _version(o._version),
      _vertices(o._vertices),
      _normals(o._normals),
      _uv(o._uv),
      _triangles(o._triangles),
      _bounds(o._bounds) {}

// The uid stays with the object, not with the data: the new mesh gets a fresh one and the source
// keeps its own.
Mesh::Mesh(Mesh&& o) noexcept
    : name(std::move(o.name)),
      _uid(gNextMeshUid.fetch_add(1)),
      _version(o._version),
      _vertices(std::move(o._vertices)),
      _normals(std::move(o._normals)),
      _uv(std::move(o._uv)),
      _triangles(std::move(o._triangles)),
      _bounds(o._bounds) {
    o.Clear();  // the source is left a valid, empty mesh whose version has moved
}

// The target keeps its uid, as it is still the same mesh, and raises its version to show that the
// content changed.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    _vertices = o._vertices;
    _normals = o._normals;
    _uv = o._uv;
    _triangles = o._triangles;
    _bounds = o._bounds;
    ++_version;
    return *this;
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
    // Without this test a mesh moved onto itself would be emptied by the Clear below.
    if (this == &o) return *this;
    name = std::move(o.name);
    _vertices = std::move(o._vertices);
    _normals = std::move(o._normals);
    _uv = std::move(o._uv);
    _triangles = std::move(o._triangles);
    _bounds = o._bounds;
    ++_version;
    o.Clear();
    return *this;
}

// Call this before the other setters, which check their input against the vertex count.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    // Attributes and indices made for another vertex count would read out of range.
    if (_normals.size() != _vertices.size()) _normals.clear();
    if (_uv.size() != _vertices.size()) _uv.clear();
    // One index out of range drops the whole list. Going from 4 vertices to 3 clears triangles
    // that use index 3; going to 5 keeps them.
    for (std::uint32_t i : _triangles) {
        if (i >= _vertices.size()) {
            _triangles.clear();
            break;
        }
    }
    RecalculateBounds();
    ++_version;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    // A refused list leaves the mesh as it was. An empty one is accepted and removes the normals.
    if (!normals.empty() && normals.size() != _vertices.size()) return false;
    _normals = std::move(normals);
    ++_version;
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != _vertices.size()) return false;
    _uv = std::move(uv);
    ++_version;
    return true;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0) return false;
    // Everything is checked before anything is stored, so the stored indices are in range;
    // RecalculateNormals reads vertices without checking again.
    for (std::uint32_t i : triangles) {
        if (i >= _vertices.size()) return false;
    }
    _triangles = std::move(triangles);
    ++_version;
    return true;
}

// Adds up the face normals at each vertex and then normalises. Faces that share a vertex blend
// into a smooth edge; for a hard edge the vertices must be doubled.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(_vertices.size());
    for (std::size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        Vector3 a = _vertices[_triangles[t]], b = _vertices[_triangles[t + 1]],
                c = _vertices[_triangles[t + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a);  // length is twice the area: weights by area
        for (int k = 0; k < 3; ++k) n[_triangles[t + k]] += face;
    }
    for (auto& v : n) v = v.normalized();
    _normals = std::move(n);
    ++_version;
}

// Leaves the version alone; SetVertices raises it after calling this.
void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: points at x = 2 and x = 4 give
    // centre 3 and extent 1.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const auto& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Empties the geometry but keeps the name and uid.
void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _triangles.clear();
    _bounds = {};
    ++_version;
}

// ---- built-in primitives ----

namespace {

constexpr float kPi = Mathf::PI;
constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 16;     // pole to pole (even, so capsules split at the equator)

// Collects a shape's vertices and triangles. The arrays `v`, `n` and `uv` run in parallel and `t`
// holds indices into them, so vertices go in through Add and before the triangles that use them.
struct Builder {
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;

    // Returns the new vertex's index for use in Tri. The normal may have any length but zero.
    std::uint32_t Add(Vector3 p, Vector3 normal, Vector2 tex) {
        v.push_back(p);
        n.push_back(normal.normalized());
        uv.push_back(tex);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // Appends the triangle wound so that it faces along the average of its vertex normals.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // Swapping two corners turns the face around, so callers may list corners in either order.
        // The normals must be set properly, because they alone decide the side.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // A flat rectangle facing `normal`; `up` is its vertical as seen from the front.
    void Face(Vector3 center, Vector3 normal, Vector3 up, float width, float height) {
        // `normal` and `up` must be unit length and at right angles. For the normal (0, 0, -1) and
        // up (0, 1, 0) this gives (1, 0, 0), so texture u runs towards +X.
        Vector3 right = Vector3::Cross(up, -normal);
        Vector3 u = right * (width * 0.5f), w = up * (height * 0.5f);
        std::uint32_t p0 = Add(center - u - w, normal, {0, 0});
        std::uint32_t p1 = Add(center - u + w, normal, {0, 1});
        std::uint32_t p2 = Add(center + u + w, normal, {1, 1});
        std::uint32_t p3 = Add(center + u - w, normal, {1, 0});
        Tri(p0, p1, p2);
        Tri(p0, p2, p3);
    }
    // Rows of a surface of revolution: rows[i] holds kSegments + 1 vertices (the seam is doubled
    // for the texture); consecutive rows are stitched, collapsing cells at a pole into one triangle.
    void Stitch(const std::vector<std::vector<std::uint32_t>>& rows) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            for (int j = 0; j < kSegments; ++j) {
                std::uint32_t a = rows[i][j], b = rows[i][j + 1], c = rows[i + 1][j + 1], d = rows[i + 1][j];
                // Each cell is cut along its a-c diagonal. Where the upper edge shrinks to a point
                // the first triangle has no area and is left out; the next line does the same for
                // the lower edge.
                if (!(v[a] == v[b])) Tri(a, b, c);
                if (!(v[c] == v[d])) Tri(a, c, d);
            }
        }
    }
    std::shared_ptr<Mesh> Finish(const char* meshName) {
        auto m = std::make_shared<Mesh>(meshName);
        // Vertices must go in first, or the other setters would refuse their lists. The arrays are
        // moved out, so a Builder serves for one mesh.
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(t));
        return m;
    }
};

// A unit vector in the XZ plane: angle 0 points to +X, a quarter turn to +Z.
Vector3 Around(float phi) {
    return {std::cos(phi), 0.0f, std::sin(phi)};
}

// A sphere of radius 0.5; rows above the equator are raised by `stretch`, rows below lowered by it
// (stretch 0.5 makes the capsule).
std::shared_ptr<Mesh> RoundShape(const char* meshName, float stretch) {
    Builder b;
    std::vector<std::vector<std::uint32_t>> rows;
    for (int i = 0; i <= kRings; ++i) {
        // Runs from 0 at the top pole to pi at the bottom one, giving 17 steps with the equator at
        // i = 8.
        float theta = kPi * static_cast<float>(i) / kRings;
        // The capsule doubles the equator row: once for each hemisphere.
        int copies = (stretch > 0.0f && i == kRings / 2) ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            // The first equator row moves up with the upper half and the second down with the
            // lower. Stitching the two makes the capsule's straight side, from y = 0.5 to y =
            // -0.5.
            float offset = (i < kRings / 2 || (i == kRings / 2 && c == 0)) ? stretch : -stretch;
            std::vector<std::uint32_t> row;
            for (int j = 0; j <= kSegments; ++j) {
                float phi = 2.0f * kPi * static_cast<float>(j) / kSegments;
                // Has length 1, so it serves as the normal too; the stretch shifts only the
                // position.
                Vector3 dir = Around(phi) * std::sin(theta) + Vector3{0, std::cos(theta), 0};
                Vector3 p = dir * 0.5f + Vector3{0, offset, 0};
                // Spreads v evenly over the full height, 1 + 2 * stretch. On the capsule y = 1
                // gives 1 and y = 0.5 gives 0.75.
                float vCoord = 0.5f + p.y / (1.0f + 2.0f * stretch);
                row.push_back(b.Add(p, dir, {static_cast<float>(j) / kSegments, vCoord}));
            }
            rows.push_back(std::move(row));
        }
    }
    b.Stitch(rows);
    return b.Finish(meshName);
}

// A flat disc of radius 0.5 at height y facing up (+Y) or down.
void Cap(Builder& b, float y, bool up) {
    // A cap has its own rim vertices, apart from those of the side, so that the edge between them
    // stays hard.
    Vector3 normal{0, up ? 1.0f : -1.0f, 0};
    std::uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    for (int j = 0; j <= kSegments; ++j) {
        Vector3 r = Around(2.0f * kPi * static_cast<float>(j) / kSegments) * 0.5f;
        // The texture is laid flat on the disc: x and z from -0.5 to 0.5 become 0 to 1.
        std::uint32_t idx = b.Add({r.x, y, r.z}, normal, {0.5f + r.x, 0.5f + r.z});
        // The first rim vertex has no neighbour yet. `idx - 1` is the previous one because nothing
        // else is added in between.
        if (j > 0) b.Tri(centre, idx - 1, idx);
    }
}

std::shared_ptr<Mesh> Cylinder() {
    Builder b;
    std::vector<std::vector<std::uint32_t>> rows(2);
    for (int i = 0; i < 2; ++i) {
        // Radius 0.5 and height 2, from y = 1 to y = -1. The side normals are level, with no tilt
        // towards the caps.
        float y = i == 0 ? 1.0f : -1.0f;
        for (int j = 0; j <= kSegments; ++j) {
            Vector3 dir = Around(2.0f * kPi * static_cast<float>(j) / kSegments);
            rows[i].push_back(b.Add(dir * 0.5f + Vector3{0, y, 0}, dir,
                                    {static_cast<float>(j) / kSegments, i == 0 ? 1.0f : 0.0f}));
        }
    }
    b.Stitch(rows);
    Cap(b, 1.0f, true);
    Cap(b, -1.0f, false);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Cone() {
    Builder b;
    // Each side triangle has its own apex vertex, so the slanted normals stay sharp at the tip.
    for (int j = 0; j < kSegments; ++j) {
        float p0 = 2.0f * kPi * static_cast<float>(j) / kSegments;
        float p1 = 2.0f * kPi * static_cast<float>(j + 1) / kSegments;
        // The tip takes the normal of the triangle's middle. The base corners use their own
        // angles, so neighbouring triangles agree there and the side looks round.
        float pm = (p0 + p1) * 0.5f;
        // Height 1 and radius 0.5: the side normal leans out by 1 and up by 0.5.
        auto slant = [](float phi) { return Around(phi) + Vector3{0, 0.5f, 0}; };
        std::uint32_t apex = b.Add({0, 0.5f, 0}, slant(pm), {(static_cast<float>(j) + 0.5f) / kSegments, 1});
        std::uint32_t a = b.Add(Around(p0) * 0.5f + Vector3{0, -0.5f, 0}, slant(p0),
                                {static_cast<float>(j) / kSegments, 0});
        std::uint32_t c = b.Add(Around(p1) * 0.5f + Vector3{0, -0.5f, 0}, slant(p1),
                                {static_cast<float>(j + 1) / kSegments, 0});
        b.Tri(apex, a, c);
    }
    Cap(b, -0.5f, false);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> Cube() {
    Builder b;
    // Top and bottom use forward as their vertical: up is parallel to their normals, and the cross
    // product in Face would be zero.
    const Vector3 up = Vector3::up(), fwd = Vector3::forward();
    b.Face({0.5f, 0, 0}, Vector3::right(), up, 1, 1);
    b.Face({-0.5f, 0, 0}, Vector3::left(), up, 1, 1);
    b.Face({0, 0.5f, 0}, Vector3::up(), fwd, 1, 1);
    b.Face({0, -0.5f, 0}, Vector3::down(), fwd, 1, 1);
    b.Face({0, 0, 0.5f}, Vector3::forward(), up, 1, 1);
    b.Face({0, 0, -0.5f}, Vector3::back(), up, 1, 1);
    return b.Finish("Cube");
}

// A flat grid of 10 by 10 units with 11 by 11 vertices, all facing up; the texture covers it once.
std::shared_ptr<Mesh> Plane() {
    Builder b;
    constexpr int kCells = 10;
    for (int i = 0; i <= kCells; ++i) {
        for (int j = 0; j <= kCells; ++j) {
            float x = -5.0f + static_cast<float>(j), z = -5.0f + static_cast<float>(i);
            b.Add({x, 0, z}, Vector3::up(), {static_cast<float>(j) / kCells, static_cast<float>(i) / kCells});
        }
    }
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            // Must match the order in which the loops above add vertices, row by row: row 1,
            // column 0 is index 11.
            auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * (kCells + 1) + c); };
            b.Tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            b.Tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    // Faces -Z, towards a viewer who looks along +Z.
    b.Face({0, 0, 0}, Vector3::back(), Vector3::up(), 1, 1);
    return b.Finish("Quad");
}

std::shared_ptr<const Mesh> MakePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return RoundShape("Sphere", 0.0f);
        case PrimitiveType::Capsule:
            return RoundShape("Capsule", 0.5f);
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Cone:
            return Cone();
    }
    // Reached only by a value outside the enum.
    return Cube();
}

}  // namespace

// Builds each shape on first request and hands out the same read-only mesh afterwards. The lock is
// held while building, so a second thread waits and no shape is built twice.
std::shared_ptr<const Mesh> Mesh::GetPrimitive(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 7> cache;
    static std::mutex guard;  // the cache may be reached from loader threads as well
    std::lock_guard lock(guard);
    // The value is used as an index unchecked, so it must be below 7; a new primitive needs a
    // larger array.
    auto& slot = cache[static_cast<std::size_t>(type)];
    if (!slot) slot = MakePrimitive(type);
    return slot;
}

}  // namespace Platform

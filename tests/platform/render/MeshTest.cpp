#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "RenderTestSupport.h"
#include "platform/render/Mesh.h"

using namespace Platform;
using RenderTest::ExpectNear;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 size;
    bool closed;         // a convex solid around the origin
    Vector3 flatNormal;  // for the open, flat shapes
};

const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, "Cube", {1, 1, 1}, true, {}},
    {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, true, {}},
    {PrimitiveType::Capsule, "Capsule", {1, 2, 1}, true, {}},
    {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, true, {}},
    {PrimitiveType::Cone, "Cone", {1, 1, 1}, true, {}},
    {PrimitiveType::Plane, "Plane", {10, 0, 10}, false, {0, 1, 0}},
    {PrimitiveType::Quad, "Quad", {1, 1, 0}, false, {0, 0, -1}},
};

TEST(MeshPrimitives, AreWellFormedOutwardFacingAndOfTheDocumentedSize) {
    for (const auto& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        MeshPtr m = Mesh::GetPrimitive(c.type);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->name, c.name);
        EXPECT_EQ(Mesh::GetPrimitive(c.type), m);  // shared, not rebuilt
        ExpectNear(m->bounds().size(), c.size, 1e-4f);
        ExpectNear(m->bounds().center, {0, 0, 0}, 1e-4f);

        const auto& v = m->vertices();
        ASSERT_EQ(m->normals().size(), v.size());
        ASSERT_EQ(m->uv().size(), v.size());
        ASSERT_FALSE(m->triangles().empty());
        ASSERT_EQ(m->triangles().size() % 3, 0u);
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(m->normals()[i].magnitude(), 1.0f, 1e-4f);
            EXPECT_TRUE(m->uv()[i].x >= 0 && m->uv()[i].x <= 1 && m->uv()[i].y >= 0 && m->uv()[i].y <= 1);
        }
        int bad = 0;
        for (std::size_t t = 0; t < m->triangles().size(); t += 3) {
            std::uint32_t ia = m->triangles()[t], ib = m->triangles()[t + 1], ic = m->triangles()[t + 2];
            ASSERT_LT(std::max({ia, ib, ic}), v.size());
            Vector3 face = Vector3::Cross(v[ib] - v[ia], v[ic] - v[ia]);
            if (face.magnitude() < 1e-7f) ++bad;  // degenerate
            // Clockwise seen from the front: the cross product points out of the solid, or along the
            // flat shape's normal, and agrees with the vertex normals.
            Vector3 centroid = (v[ia] + v[ib] + v[ic]) / 3.0f;
            Vector3 outward = c.closed ? centroid : c.flatNormal;
            if (Vector3::Dot(face, outward) <= 0) ++bad;
            if (Vector3::Dot(face, m->normals()[ia] + m->normals()[ib] + m->normals()[ic]) <= 0) ++bad;
        }
        EXPECT_EQ(bad, 0);
    }
}

TEST(MeshPrimitives, ClosedShapesHaveNoOpenEdges) {
    // Every edge of a closed surface is shared by two triangles once vertices at the same place are
    // merged (seams and hard edges duplicate vertices).
    for (const auto& c : kPrimitives) {
        if (!c.closed) continue;
        SCOPED_TRACE(c.name);
        MeshPtr m = Mesh::GetPrimitive(c.type);
        auto key = [&](std::uint32_t i) {
            Vector3 p = m->vertices()[i];
            return std::tuple{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
        };
        std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
        const auto& t = m->triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            for (int e = 0; e < 3; ++e) {
                auto a = key(t[i + e]), b = key(t[i + (e + 1) % 3]);
                ++edges[a < b ? std::pair{a, b} : std::pair{b, a}];
            }
        }
        int open = 0;
        for (const auto& [edge, count] : edges) {
            if (count != 2) ++open;
        }
        EXPECT_EQ(open, 0);
    }
}

TEST(MeshData, ChangesAreValidatedAndBumpTheVersion) {
    Mesh m("tri");
    Mesh other;
    EXPECT_NE(m.uid(), other.uid());
    auto v0 = m.version();
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_GT(m.version(), v0);
    ExpectNear(m.bounds().size(), {1, 1, 0});

    auto v1 = m.version();
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));  // index out of range
    EXPECT_FALSE(m.SetTriangles({0, 1}));     // not whole triangles
    EXPECT_FALSE(m.SetNormals({{0, 0, 1}}));  // wrong count
    EXPECT_EQ(m.version(), v1);
    EXPECT_TRUE(m.triangles().empty());

    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    m.RecalculateNormals();
    // (0,1,0) then (1,0,0) from the origin is clockwise seen from -Z.
    ExpectNear(m.normals()[0], {0, 0, -1});

    // Shrinking the vertex list drops indices and attributes that would now read past its end.
    m.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_TRUE(m.normals().empty());
}

}  // namespace

namespace {

// A copy is another mesh as far as a renderer's cache is concerned: it must never share the (uid,
// version) key of its source, or one of the two would be drawn with the other's geometry.
TEST(MeshData, CopiesAreNewMeshesAndAssignmentMovesTheVersion) {
    MeshPtr cube = Mesh::GetPrimitive(PrimitiveType::Cube);
    Mesh copy(*cube);
    EXPECT_NE(copy.uid(), cube->uid());
    EXPECT_EQ(copy.vertices(), cube->vertices());
    EXPECT_EQ(copy.triangles(), cube->triangles());
    ExpectNear(copy.bounds().size(), cube->bounds().size());

    Mesh tri("tri");
    tri.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    const auto uid = tri.uid();
    const auto before = tri.version();
    tri = copy;  // keeps its own identity, but its content changed under that identity
    EXPECT_EQ(tri.uid(), uid);
    EXPECT_GT(tri.version(), before);
    EXPECT_EQ(tri.vertexCount(), cube->vertexCount());

    Mesh moved(std::move(copy));
    EXPECT_NE(moved.uid(), tri.uid());
    EXPECT_NE(moved.uid(), cube->uid());
    EXPECT_EQ(moved.vertexCount(), cube->vertexCount());
}

}  // namespace

// Sections: scene geometry, baking (Recast, then Detour), queries, agents, the system, statics.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace Platform {

// ---- scene geometry ----

namespace {

// Triangle soup in world space, in the flat layout Recast reads: three floats per vertex and three
// vertex indices per triangle.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;

    int Add(Vector3 v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        return static_cast<int>(verts.size() / 3) - 1;
    }
    Vector3 At(int i) const {
        auto k = static_cast<std::size_t>(i) * 3;
        return {verts[k], verts[k + 1], verts[k + 2]};
    }
    // Adds a triangle facing away from `inside` (Recast marks walkable faces by their normal).
    void Triangle(int a, int b, int c, Vector3 inside) {
        Vector3 n = Vector3::Cross(At(b) - At(a), At(c) - At(a));
        Vector3 centroid = (At(a) + At(b) + At(c)) * (1.0f / 3.0f);
        // A normal that points towards the inside means the winding is reversed, and swapping two
        // corners turns it round. Callers can therefore list corners in either direction, and a
        // mirroring scale does no harm.
        if (Vector3::Dot(n, centroid - inside) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
};

// A box of `size` centred at local `center`, through the transform (scale and rotation included).
void AddBox(Geometry& g, const Transform& t, Vector3 center, Vector3 size) {
    // Bits 0, 1 and 2 of the corner number choose the x, y and z side: corner 5 (binary 101) is at
    // +x, -y, +z. The face table below relies on this numbering.
    int idx[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        idx[i] = g.Add(t.TransformPoint(center + Vector3::Scale(corner, size)));
    }
    Vector3 inside = t.TransformPoint(center);
    // Each row goes round the edge of one face, so cutting it from its first to its third corner
    // gives two triangles that cover the face without overlap.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        g.Triangle(idx[f[0]], idx[f[1]], idx[f[2]], inside);
        g.Triangle(idx[f[0]], idx[f[2]], idx[f[3]], inside);
    }
}

// A coarse sphere (8 segments, 6 rings) in world space.
void AddSphere(Geometry& g, Vector3 centre, float radius) {
    // Gives 7 rows of 8 vertices and 80 triangles. The first and last rows each collapse onto a
    // pole.
    const int segments = 8, rings = 6;
    std::vector<int> idx;
    for (int r = 0; r <= rings; ++r) {
        float phi = Mathf::PI * static_cast<float>(r) / rings;
        for (int s = 0; s < segments; ++s) {
            float theta = 2.0f * Mathf::PI * static_cast<float>(s) / segments;
            idx.push_back(g.Add(centre + Vector3{std::sin(phi) * std::cos(theta), std::cos(phi),
                                                 std::sin(phi) * std::sin(theta)} *
                                             radius));
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            int a = idx[static_cast<std::size_t>(r * segments + s)];
            // The modulo joins the last segment back to the first, closing the sphere.
            int b = idx[static_cast<std::size_t>(r * segments + (s + 1) % segments)];
            int c = idx[static_cast<std::size_t>((r + 1) * segments + s)];
            int d = idx[static_cast<std::size_t>((r + 1) * segments + (s + 1) % segments)];
            // At a pole one edge of the quad has zero length, so one of its two triangles would
            // have no area; these two tests leave it out.
            if (r > 0) g.Triangle(a, b, c, centre);
            if (r < rings - 1) g.Triangle(b, d, c, centre);
        }
    }
}

// Static solid colliders of the loaded scenes on the walkable layers. Capsules are baked as their
// bounding boxes.
Geometry CollectGeometry(int walkableLayers) {
    Geometry g;
    for (GameObject* go : detail::AllSceneObjects()) {
        if (!go || go->IsBeingDestroyed() || !go->activeInHierarchy()) continue;
        if (!LayerMask(walkableLayers).Contains(go->layer())) continue;
        for (Collider* c : go->GetComponents<Collider>()) {
            // Triggers do not block, and a collider with a rigidbody can move after the bake, so
            // neither becomes part of the fixed surface.
            if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
            const Transform& t = c->transform();
            switch (c->shape()) {
                case Collider::Shape::Box:
                    AddBox(g, t, c->center(), static_cast<BoxCollider*>(c)->size());
                    break;
                case Collider::Shape::Sphere: {
                    Vector3 s = t.lossyScale();
                    // The sphere stays round under uneven scale and takes the largest axis: scale
                    // (1, -3, 2) triples the radius.
                    float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
                    AddSphere(g, t.TransformPoint(c->center()),
                              static_cast<SphereCollider*>(c)->radius() * k);
                    break;
                }
                case Collider::Shape::Capsule: {
                    auto* cap = static_cast<CapsuleCollider*>(c);
                    Vector3 size{cap->radius() * 2, cap->radius() * 2, cap->radius() * 2};
                    // The capsule's axis gets the full height, but at least the diameter. Radius
                    // 0.5 and height 2 along y give a 1 x 2 x 1 box; height 0.4 gives a 1 x 1 x 1
                    // box.
                    size[cap->direction()] = std::max(cap->height(), cap->radius() * 2);
                    AddBox(g, t, c->center(), size);
                    break;
                }
                case Collider::Shape::Character:
                    break;  // agents and players are not ground
            }
        }
    }
    return g;
}

// Polygon flag that the bake sets on walkable polygons and the query filter asks for; both sides
// must use the same bit.
constexpr unsigned short kWalkFlag = 1;
// Sizes of the stack buffers in CalculatePath. A route through more than 512 polygons is cut off
// there and reported as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

}  // namespace

// ---- baking ----

struct NavMeshSystem::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    bool stale = true;  // no bake since the last scene load
    // The active scene of the last bake. A scene's objects wake (Awake, OnEnable) before the load is
    // announced, and may plan paths then: a different active scene means the mesh is the old one's.
    const Scene* bakedScene = nullptr;
    std::vector<NavMeshAgent*> agents;  // registered; each removes itself in OnDisable
    EventToken sceneToken;
    float extents[3] = {2.0f, 4.0f, 2.0f};  // half size of the box searched for the nearest polygon

    Impl() { filter.setIncludeFlags(kWalkFlag); }
    ~Impl() { Free(); }
    // The query holds a pointer to the mesh, so it goes first. Clearing both pointers lets this
    // run again on an empty state and makes baked() and the query methods see that there is no
    // mesh.
    void Free() {
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
    }
};

namespace {

// Owns Recast's intermediate results of one bake.
struct RecastBuild {
    rcContext ctx{false};
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

// Replaces the mesh in three stages: collect triangles, let Recast turn them into polygons, then
// pack those for Detour. The old mesh is dropped first, so after a failure there is no mesh at all
// and queries return false.
bool NavMeshSystem::Bake() {
    Impl& m = *_impl;
    m.Free();
    // Set before the work starts, so that a scene with nothing to bake is tried once and not again
    // on each frame and query. An explicit Bake still runs at any time.
    m.stale = false;
    m.bakedScene = SceneManager::GetActiveScene();
    const NavMeshBuildSettings& s = settings;
    Geometry g = CollectGeometry(s.walkableLayers);
    if (g.tris.empty()) {
        Debug::LogWarning("NavMesh: nothing to bake (no static colliders on walkable layers).");
        return false;
    }
    int nverts = static_cast<int>(g.verts.size() / 3);
    int ntris = static_cast<int>(g.tris.size() / 3);

    rcConfig cfg{};
    // Without an explicit cell size the agent's radius spans about three cells; the 0.02 floor
    // keeps a tiny radius from producing a huge grid.
    cfg.cs = s.cellSize > 0 ? s.cellSize : std::max(0.02f, s.agentRadius / 3.0f);
    cfg.ch = std::max(0.01f, s.cellHeight);
    cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.0f, 89.0f);
    // World sizes become whole cells, rounded towards caution. With 0.2 cells, height 1.9 needs 10
    // cells of headroom, climb 0.5 allows 2 cells (0.4), and radius 0.5 keeps 3 cells from walls.
    // Recast needs a height of at least 3 cells.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    // Recast measures edge length and region area in cells, so 12 world units are converted here.
    // The region areas are not: at a cell size of 0.25 the minimum of 64 cells is 4 square units,
    // and a smaller isolated patch is dropped.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices Detour accepts per polygon; a larger value would make
    // dtCreateNavMeshData fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(g.verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastBuild b;
    // Zero is Recast's unwalkable area. Marking changes just the triangles within the slope limit,
    // while steeper ones are still rasterized and so act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    bool ok =
        rcCreateHeightfield(&b.ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        rcMarkWalkableTriangles(&b.ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, g.tris.data(), ntris,
                                areas.data());
        ok = rcRasterizeTriangles(&b.ctx, g.verts.data(), nverts, g.tris.data(), areas.data(), ntris,
                                  *b.solid, cfg.walkableClimb);
    }
    if (ok) {
        // The filters change which spans count as walkable, so they must come before the compact
        // heightfield, which keeps walkable spans alone. They readmit low steps, then remove
        // ledges and places without headroom.
        rcFilterLowHangingWalkableObstacles(&b.ctx, cfg.walkableClimb, *b.solid);
        rcFilterLedgeSpans(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
        rcFilterWalkableLowHeightSpans(&b.ctx, cfg.walkableHeight, *b.solid);
        // Each stage reads what the one before it produced, so the chain stops at the first
        // failure. Eroding by the agent's radius lets paths treat the agent as a point.
        ok = rcBuildCompactHeightfield(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf) &&
             rcErodeWalkableArea(&b.ctx, cfg.walkableRadius, *b.chf) &&
             rcBuildDistanceField(&b.ctx, *b.chf) &&
             rcBuildRegions(&b.ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&b.ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours) &&
             rcBuildPolyMesh(&b.ctx, *b.contours, cfg.maxVertsPerPoly, *b.poly) &&
             rcBuildPolyMeshDetail(&b.ctx, *b.poly, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                   *b.detail);
    }
    // The stages can all succeed and still leave no polygons, for example when every surface is
    // too steep or too narrow, so the count is tested as well.
    if (!ok || b.poly->npolys == 0) {
        Debug::LogWarning("NavMesh: baking found no walkable surface.");
        return false;
    }
    for (int i = 0; i < b.poly->npolys; ++i) {
        // Recast leaves these flags for its caller to fill in. A polygon without the walk flag is
        // invisible to every query here, because they all use the same filter.
        b.poly->flags[i] = b.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams p{};
    p.verts = b.poly->verts;
    p.vertCount = b.poly->nverts;
    p.polys = b.poly->polys;
    p.polyAreas = b.poly->areas;
    p.polyFlags = b.poly->flags;
    p.polyCount = b.poly->npolys;
    p.nvp = b.poly->nvp;
    p.detailMeshes = b.detail->meshes;
    p.detailVerts = b.detail->verts;
    p.detailVertsCount = b.detail->nverts;
    p.detailTris = b.detail->tris;
    p.detailTriCount = b.detail->ntris;
    // Detour takes these three in world units, unlike the cell counts given to Recast above.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, b.poly->bmin);
    rcVcopy(p.bmax, b.poly->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        Debug::LogWarning("NavMesh: the baked surface could not be turned into a navigation mesh.");
        return false;
    }
    m.mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the data block once init succeeds. After a failed init
    // it is still ours, hence the explicit free.
    if (dtStatusFailed(m.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        m.Free();
        Debug::LogWarning("NavMesh: the navigation mesh could not be set up.");
        return false;
    }
    m.query = dtAllocNavMeshQuery();
    // 2048 is the size of the search node pool. A search that uses it up ends with the best route
    // found so far, which CalculatePath reports as partial.
    if (dtStatusFailed(m.query->init(m.mesh, 2048))) {
        m.Free();
        Debug::LogWarning("NavMesh: the path query could not be set up.");
        return false;
    }
    // Larger agents search further for their polygon: radius 1 gives 4 units sideways, and height
    // 3 gives 6 up and down. The minimums are 2 and 4.
    m.extents[0] = m.extents[2] = std::max(2.0f, s.agentRadius * 4.0f);
    m.extents[1] = std::max(4.0f, s.agentHeight * 2.0f);
    return true;
}

bool NavMeshSystem::baked() const {
    return _impl->mesh != nullptr;
}

// Bakes lazily, from queries and from the frame phase. The scene comparison catches objects that
// plan a path while waking, before the load event has set the stale flag.
void NavMeshSystem::EnsureBaked() {
    if (_impl->stale || _impl->bakedScene != SceneManager::GetActiveScene()) Bake();
}

// ---- queries ----

bool NavMeshSystem::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
    hit = {};
    EnsureBaked();
    Impl& m = *_impl;
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!m.query || !(maxDistance >= 0)) return false;
    float half[3] = {maxDistance, maxDistance, maxDistance};
    float p[3] = {source.x, source.y, source.z};
    float nearest[3];
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no polygon and leaves the reference at 0, so
    // both are checked.
    if (dtStatusFailed(m.query->findNearestPoly(p, half, &m.filter, &ref, nearest)) || !ref) return false;
    Vector3 at{nearest[0], nearest[1], nearest[2]};
    float d = Vector3::Distance(at, source);
    // The search area is a box, whose corners lie beyond maxDistance. With a limit of 1, a point
    // 0.9 away on both x and z is about 1.27 away and is refused.
    if (d > maxDistance) return false;
    hit = {at, d, true};
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it tight into
// corner points. The corners are cleared first, so a false result leaves the path empty.
bool NavMeshSystem::CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) {
    path.ClearCorners();
    EnsureBaked();
    Impl& m = *_impl;
    if (!m.query) return false;
    float sp[3] = {source.x, source.y, source.z}, tp[3] = {target.x, target.y, target.z};
    float startPos[3], endPos[3];
    dtPolyRef startRef = 0, endRef = 0;
    m.query->findNearestPoly(sp, m.extents, &m.filter, &startRef, startPos);
    // The start gets no wider search, unlike the target: an agent away from the mesh has no path.
    if (!startRef) return false;
    m.query->findNearestPoly(tp, m.extents, &m.filter, &endRef, endPos);
    if (!endRef) {
        // Far from any polygon: aim at the mesh point nearest the target, searched widely.
        float wide[3] = {m.extents[0] * 25, m.extents[1] * 5, m.extents[2] * 25};
        m.query->findNearestPoly(tp, wide, &m.filter, &endRef, endPos);
        if (!endRef) return false;
    }
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    if (dtStatusFailed(m.query->findPath(startRef, endRef, startPos, endPos, &m.filter, polys, &npolys,
                                         kMaxPathPolys)) ||
        npolys == 0) {
        return false;
    }
    // When the target's polygon cannot be reached, Detour returns a route to the closest one it
    // found. The goal then moves to the point of that last polygon nearest the target, so the
    // corners stay inside the route.
    bool partial = polys[npolys - 1] != endRef;
    float goal[3];
    rcVcopy(goal, endPos);
    if (partial) m.query->closestPointOnPoly(polys[npolys - 1], endPos, goal, nullptr);
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int ncorners = 0;
    if (dtStatusFailed(m.query->findStraightPath(startPos, goal, polys, npolys, corners, flags, refs,
                                                 &ncorners, kMaxCorners)) ||
        ncorners == 0) {
        return false;
    }
    for (int i = 0; i < ncorners; ++i)
        path._corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    // The target itself counts: a path that ends short of it (off the mesh, or cut off) is partial.
    bool reaches =
        Vector3::Distance({endPos[0], endPos[1], endPos[2]}, target) <= settings.agentRadius + 0.1f;
    path._status = (partial || !reaches) ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// ---- agents ----

bool NavMeshAgent::SetDestination(Vector3 target) {
    _destination = target;
    NavMeshSystem& sys = NavMeshSystem::Current();
    if (!isActiveAndEnabled()) {
        Debug::LogError("NavMeshAgent.SetDestination called on an agent that is not active.", this);
        return false;
    }
    NavMeshPath p;
    if (!sys.CalculatePath(transform().position(), target, p)) {
        _path.ClearCorners();
        // Shows whether the agent itself is off the mesh or just the target out of reach, by
        // looking for mesh within 1 unit of the agent.
        NavMeshHit probe;
        _onMesh = sys.SamplePosition(transform().position(), probe, 1.0f);
        Debug::LogWarning("NavMeshAgent: no path to the destination.", this);
        return false;
    }
    _onMesh = true;
    _path = p;
    // Corner 0 is the agent's own position snapped to the mesh, so walking starts at corner 1. A
    // path with a single corner has just that one to go to.
    _nextCorner = _path.corners().size() > 1 ? 1 : 0;
    // Straight distance from the end of a partial path to the real target. It is added to
    // remainingDistance, so an agent at the end of such a path does not appear to have arrived.
    _gap = _path.status() == NavMeshPathStatus::PathPartial
               ? Vector3::Distance(_path.corners().back(), target)
               : 0.0f;
    return true;
}

// Adds up the legs from the current position through the corners still ahead. With 2 to the next
// corner, 3 more to the last and a gap of 1, the result is 6. Without a path it is infinity, so a
// test for "close enough" fails.
float NavMeshAgent::remainingDistance() const {
    if (_path.corners().empty()) return std::numeric_limits<float>::infinity();
    const auto& c = _path.corners();
    float d = _gap;
    Vector3 at = transform().position();
    for (std::size_t i = _nextCorner; i < c.size(); ++i) {
        d += Vector3::Distance(at, c[i]);
        at = c[i];
    }
    return d;
}

void NavMeshAgent::ResetPath() {
    _path.ClearCorners();
    _nextCorner = 0;
    _gap = 0;
    _velocity = {};
}

// The old path is dropped even if the warp fails, and in that case the agent does not move. On
// success it lands on the nearest mesh point within 10 units, not necessarily at the position
// given.
bool NavMeshAgent::Warp(Vector3 position) {
    ResetPath();
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, 10.0f)) {
        _onMesh = false;
        return false;
    }
    transform().SetPosition(hit.position);
    _onMesh = true;
    return true;
}

void NavMeshAgent::OnEnable() {
    NavMeshSystem::Current().Register(*this);
}

void NavMeshAgent::OnDisable() {
    // The system's destructor clears this flag, so an agent disabled after that does not ask the
    // engine for the system again.
    if (_registered) NavMeshSystem::Current().Unregister(*this);
}

void NavMeshSystem::MoveAgent(NavMeshAgent& a, float dt) {
    // Cleared before the early return, so an agent that is stopped or has no path reports zero
    // velocity. The dt test also protects the division by dt below.
    a._velocity = {};
    if (a._path.corners().empty() || a._isStopped || dt <= 0) return;
    const auto& c = a._path.corners();
    Transform& t = a.transform();
    Vector3 start = t.position();
    Vector3 pos = start;
    // Travel this frame: the speed's share, never closer to the destination than the stopping distance.
    float travel = std::min(a._speed * dt, std::max(0.0f, a.remainingDistance() - a._stoppingDistance));
    // One frame can pass several corners. With 1.0 to travel, a corner 0.4 away is reached and the
    // other 0.6 goes into the next leg; if that is 2 long, the agent covers 30% of it.
    while (travel > 0 && a._nextCorner < c.size()) {
        Vector3 target = c[a._nextCorner];
        float d = Vector3::Distance(pos, target);
        if (d <= travel) {
            pos = target;
            travel -= d;
            ++a._nextCorner;
        } else {
            // Here d is greater than travel, which is above zero, so the division is defined and
            // the step ends short of the corner.
            pos = pos + (target - pos) * (travel / d);
            travel = 0;
        }
    }
    t.SetPosition(pos);
    a._velocity = (pos - start) * (1.0f / dt);
    // Height is left out so the agent stays upright on slopes. The length test skips turning when
    // there is no sideways movement to give a direction.
    Vector3 flat{a._velocity.x, 0, a._velocity.z};
    if (a._updateRotation && flat.sqrMagnitude() > 1e-8f) {
        t.SetRotation(
            Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat), a._angularSpeed * dt));
    }
}

// ---- the system ----

NavMeshSystem::NavMeshSystem(Engine& /*engine*/) : _impl(std::make_unique<Impl>()) {
    // Loading just marks the mesh as old; the bake waits for the next query or frame, so several
    // loads in between cost one bake.
    _impl->sceneToken =
        SceneManager::sceneLoaded().Subscribe(this, [this](Scene& /*s*/) { _impl->stale = true; });
}

// Removes the handler that captured this object, then tells the remaining agents they are no
// longer registered, since they may outlive the system.
NavMeshSystem::~NavMeshSystem() {
    SceneManager::sceneLoaded().UnsubscribeOwner(this);
    for (NavMeshAgent* a : _impl->agents) a->_registered = false;
}

NavMeshSystem& NavMeshSystem::Current() {
    return Engine::Current().System<NavMeshSystem>();
}

void NavMeshSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::AfterRoutines) return;
    // Done before the agents move, so a scene without path queries gets its mesh here as well.
    EnsureBaked();
    float dt = Time::deltaTime();
    // Moving an agent runs no user code, so the list cannot change under this walk.
    for (std::size_t i = 0; i < _impl->agents.size(); ++i) MoveAgent(*_impl->agents[i], dt);
}

void NavMeshSystem::OnShutdown() {
    _impl->Free();
}

// The list holds plain pointers and owns no agent. The flag prevents a second entry, which would
// move the agent twice per frame.
void NavMeshSystem::Register(NavMeshAgent& a) {
    if (a._registered) return;
    a._registered = true;
    _impl->agents.push_back(&a);
}

void NavMeshSystem::Unregister(NavMeshAgent& a) {
    if (!a._registered) return;
    a._registered = false;
    std::erase(_impl->agents, &a);
}

// ---- statics ----

NavMeshBuildSettings NavMesh::buildSettings() {
    return NavMeshSystem::Current().settings;
}
// Does not bake again: the new values shape the mesh at the next bake. CalculatePath, however,
// reads the agent radius from them at once.
void NavMesh::SetBuildSettings(const NavMeshBuildSettings& s) {
    NavMeshSystem::Current().settings = s;
}
// Needed after colliders change within a loaded scene, because just a scene load or a change of
// active scene causes a bake by itself.
bool NavMesh::Bake() {
    return NavMeshSystem::Current().Bake();
}
// Does not start a bake, so it is false before the first query or frame, and also after a bake
// that failed.
bool NavMesh::isBaked() {
    return NavMeshSystem::Current().baked();
}
bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
    return NavMeshSystem::Current().SamplePosition(source, hit, maxDistance);
}
bool NavMesh::CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) {
    return NavMeshSystem::Current().CalculatePath(source, target, path);
}

}  // namespace Platform

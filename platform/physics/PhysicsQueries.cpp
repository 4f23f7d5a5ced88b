// The physics world's queries: casts and overlaps, character motion, and the Physics statics.
// Sections: queries, character motion, Physics statics.
#include "platform/physics/PhysicsWorldImpl.h"

namespace Platform {

// ---- queries ----

namespace {

// An explicit Collide or the global flag lets triggers in, and the global flag counts only when
// the call says UseGlobal; with any other value triggers are refused whatever the world's setting
// is.
bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

// Clamps the distance in place, so an infinite length becomes kMaxQueryDistance and the far end of
// the cast stays finite. Callers scale hit fractions by the clamped value, so they must go on
// using the changed variable. Zero passes here, and the casts refuse it themselves.
bool QueryDistance(float& maxDistance) {
    // NaN needs its own test: it is not less than zero, and std::min with NaN as its first
    // argument would hand it back.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// Whether the object behind a broadphase proxy holds a collider the query would accept (`accepts` on
// its slot): a collider of its own, or any solid of a body. The narrow phase is what a query costs, so
// an object whose every collider would be refused anyway is not tested at all; the results are the
// same as refusing each of its hits.
template <class Accepts>
bool AnyAccepted(const btBroadphaseProxy* proxy, Accepts&& accepts) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o || !o->getUserPointer()) return false;
    // The user index says what the user pointer refers to. Whoever tags a collision object must
    // set both consistently, or the cast below reads the wrong type.
    if (o->getUserIndex() == kOwnerCollider)
        return accepts(*static_cast<const ColliderSlot*>(o->getUserPointer()));
    const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
    for (const ColliderSlot* s : b->solids)
        if (accepts(*s)) return true;
    return false;
}

// One accepted hit before it becomes a RaycastHit: the fraction runs from 0 at the ray's start to
// 1 at its end, and the normal is in world space.
struct RayHitRecord {
    ColliderSlot* slot;
    btScalar fraction;
    btVector3 normal;
};

// Collects ray hits in one of two ways: by default only the nearest is kept in `best`, while with
// `all` set each accepted hit is appended to `hits`, which must then point to a vector. A null
// `best.slot` after the test means that nothing was accepted.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    ColliderSlot* (*slotOf)(const PhysicsWorld::Impl&, const btCollisionObject*, int) = nullptr;
    LayerMask mask;
    bool triggers = true;
    bool all = false;
    std::vector<RayHitRecord>* hits = nullptr;  // every hit when `all`
    const GameObject* ignoreObject = nullptr;   // a moving controller's own object
    RayHitRecord best{nullptr, 1, {}};

    // Applied twice: by needsCollision to a whole object, then by addSingleResult to the collider
    // really hit. The second test is needed because a body passes the first as soon as one of its
    // solids is acceptable, while the ray may meet another of them.
    [[nodiscard]] bool Accepts(const ColliderSlot& s) const {
        return mask.Contains(s.layer) && (!s.trigger || triggers);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AnyAccepted(proxy, [this](const ColliderSlot& s) { return Accepts(s); });
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the index of the child in m_triangleIndex; without
        // shape info the hit belongs to the object as a whole, marked by -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = slotOf(*impl, r.m_collisionObject, child);
        // Returning the fraction unchanged refuses the hit without shortening the ray, so
        // colliders behind a refused one can still be found.
        if (!s || !Accepts(*s)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The closest fraction is deliberately not lowered here: Bullet would stop reporting hits
        // beyond it, and the farther ones are wanted too.
        if (all) {
            hits->push_back({s, r.m_hitFraction, n});
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = {s, r.m_hitFraction, n};
        }
        return m_closestHitFraction;
    }
};

// Keeps the nearest accepted hit of a swept convex shape. SphereCast and MoveCharacter share it
// and switch on different filters: a filter whose pointer is left null is not applied. `slot`
// stays null when nothing was hit, and point and normal mean something only when it is set.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    ColliderSlot* (*slotOf)(const PhysicsWorld::Impl&, const btCollisionObject*, int) = nullptr;
    LayerMask mask;
    bool triggers = true;
    const std::vector<Collider*>* skip = nullptr;  // colliders overlapped at the start
    const GameObject* ignoreObject = nullptr;      // a moving controller's own object
    const unsigned* ignoreMatrix = nullptr;        // with the controller's layer
    int layer = 0;
    btVector3 direction{0, 0, 0};  // controllers: hits they move away from are skipped
    bool approachOnly = false;
    ColliderSlot* slot = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

    // Every test of a hit but the direction's.
    [[nodiscard]] bool Accepts(const ColliderSlot& s) const {
        if (!mask.Contains(s.layer) || (s.trigger && !triggers)) return false;
        if (ignoreObject && &s.collider->gameObject() == ignoreObject) return false;
        // Each row of the matrix holds one bit per layer. With the controller on layer 3 and the
        // collider on layer 5, bit 5 (value 32) of row 3 decides whether the collider is passed
        // through.
        if (ignoreMatrix && (ignoreMatrix[layer] & (1u << s.layer))) return false;
        return !skip || std::find(skip->begin(), skip->end(), s.collider) == skip->end();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AnyAccepted(proxy, [this](const ColliderSlot& s) { return Accepts(s); });
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = slotOf(*impl, r.m_hitCollisionObject, child);
        if (!s || !Accepts(*s)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal faces the moving shape, so motion into a surface gives a negative dot
        // product. Walking along (1,0,0) on a floor with normal (0,1,0) gives 0 and is let
        // through, while falling onto it gives -1 and counts. Without this, a capsule resting on a
        // floor or against a wall could be held by it. `direction` must have unit length for the
        // tolerance to hold.
        if (approachOnly && n.dot(direction) > -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            slot = s;
            // Despite its name, Bullet fills this member with a world-space point for convex
            // sweeps, so it is not transformed as the normal is.
            point = r.m_hitPointLocal;
            normal = n;
        }
        return m_closestHitFraction;
    }
};

// Receives the contacts between a probe object and the world, and writes them as a list of
// distinct colliders (`out`), as push-out vectors (`pushes`), or both, depending on which pointers
// are set.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    ColliderSlot* (*slotOf)(const PhysicsWorld::Impl&, const btCollisionObject*, int) = nullptr;
    const btCollisionObject* probe = nullptr;
    LayerMask mask;
    bool triggers = true;
    bool strict = false;  // penetration only (controllers), else touching counts
    std::vector<Collider*>* out = nullptr;
    // Controllers: deepest push-out per contact.
    std::vector<std::pair<btVector3, btScalar>>* pushes = nullptr;
    const GameObject* ignoreObject = nullptr;

    // Every test of a contact but its depth.
    [[nodiscard]] bool Accepts(const ColliderSlot& s) const {
        if (!mask.Contains(s.layer) || (s.trigger && !triggers)) return false;
        return !ignoreObject || &s.collider->gameObject() != ignoreObject;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AnyAccepted(proxy, [this](const ColliderSlot& s) { return Accepts(s); });
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* w1, int /*part1*/,
                             int index1) override {
        // A negative distance is penetration depth and a positive one a gap. At exactly 0 the
        // surfaces touch: that counts for an overlap query but not in strict mode, where there is
        // nothing to push out of.
        if (strict ? cp.getDistance() >= 0 : cp.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the probe is looked for on both sides;
        // the child index must come from the side of the other object.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderSlot* s = slotOf(*impl, other, probeFirst ? index1 : index0);
        if (!s || !Accepts(*s)) return 0;
        // One collider can yield several contact points, so it is added only if it is not yet in
        // the list.
        if (out && std::find(out->begin(), out->end(), s->collider) == out->end())
            out->push_back(s->collider);
        if (pushes) {
            // Normal on B points towards A; the probe is pushed away from the other collider.
            btVector3 n = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            // The depth is stored as a positive number: a distance of -0.02 becomes 0.02.
            pushes->emplace_back(n, -cp.getDistance());
        }
        return 0;
    }
};

ColliderSlot* SlotLookup(const PhysicsWorld::Impl& impl, const btCollisionObject* o, int child);

// Turns a Bullet hit into the public structure. A zero normal is passed on as it is, since
// normalizing it would divide by zero.
void FillHit(RaycastHit& hit, ColliderSlot* s, const btVector3& point, const btVector3& normal,
             float distance) {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = s->collider;
}

}  // namespace

namespace {
// A plain function, so that the callbacks can hold its address in `slotOf`; the lookup itself is
// done by the Impl.
ColliderSlot* SlotLookup(const PhysicsWorld::Impl& impl, const btCollisionObject* o, int child) {
    return impl.SlotOf(o, child);
}
}  // namespace

// Finds the nearest accepted collider along the ray. `hit` may be null when only the answer
// matters, and it is left untouched when the result is false.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                           QueryTriggerInteraction q, RaycastHit* hit) {
    Impl& m = *_impl;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !QueryDistance(maxDistance) || maxDistance == 0.0f) return false;
    // Transforms changed since the last sync reach the Bullet objects here; without it the ray
    // would test old poses.
    m.SyncForQuery();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb;
    cb.impl = &m;
    cb.slotOf = SlotLookup;
    cb.mask = mask;
    cb.triggers = HitsTriggers(q, m.queriesHitTriggers);
    m.world.rayTest(from, to, cb);
    if (!cb.best.slot) return false;
    // Both point and distance follow from the fraction: with a maxDistance of 50 and a fraction of
    // 0.2, the distance is 10.
    if (hit)
        FillHit(*hit, cb.best.slot, from.lerp(to, cb.best.fraction), cb.best.normal,
                cb.best.fraction * maxDistance);
    return true;
}

// Reports each collider on the ray once, nearest first. `out` is emptied before the arguments are
// tested, so a refused call gives an empty list and not the previous results.
void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                              QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
    Impl& m = *_impl;
    out.clear();
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !QueryDistance(maxDistance) || maxDistance == 0.0f) return;
    m.SyncForQuery();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    std::vector<RayHitRecord> hits;
    RayCallback cb;
    cb.impl = &m;
    cb.slotOf = SlotLookup;
    cb.mask = mask;
    cb.triggers = HitsTriggers(q, m.queriesHitTriggers);
    cb.all = true;
    cb.hits = &hits;
    m.world.rayTest(from, to, cb);
    // Hits arrive in the order Bullet visits the objects, not by distance. Sorting must come
    // before the duplicates are dropped, because the loop below keeps the first hit it sees of
    // each slot: A at 0.2, B at 0.4 and A at 0.6 give A at 0.2 and B at 0.4.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHitRecord& x, const RayHitRecord& y) { return x.fraction < y.fraction; });
    std::vector<ColliderSlot*> seen;
    for (const RayHitRecord& h : hits) {
        if (std::find(seen.begin(), seen.end(), h.slot) != seen.end()) continue;
        seen.push_back(h.slot);
        RaycastHit r;
        FillHit(r, h.slot, from.lerp(to, h.fraction), h.normal, h.fraction * maxDistance);
        out.push_back(r);
    }
}

// Sweeps a sphere and reports the first collider it meets, leaving out those it already touches or
// overlaps at the origin.
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                              QueryTriggerInteraction q, RaycastHit* hit) {
    Impl& m = *_impl;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !QueryDistance(maxDistance) || maxDistance == 0.0f) return false;
    if (std::isnan(radius) || radius < 0.0f) return false;
    radius = std::max(radius, kMinExtent);
    // Only the colliders the sweep itself would accept need to be known at the start: the others are
    // refused before their start overlap is looked at.
    std::vector<Collider*>& start = m.castStart;
    // Also brings the world up to date through its own SyncForQuery, so it must run before the
    // sweep. The list lives in the Impl and is overwritten by each cast; the sweep reads it
    // through `skip`.
    OverlapSphere(origin, radius, mask, q, start);
    btSphereShape sphere(radius);
    btTransform from = Pose(origin, Quaternion::identity());
    btTransform to = Pose(origin + dir * maxDistance, Quaternion::identity());
    SweepCallback cb;
    cb.impl = &m;
    cb.slotOf = SlotLookup;
    cb.mask = mask;
    cb.triggers = HitsTriggers(q, m.queriesHitTriggers);
    cb.skip = &start;
    m.world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.slot) return false;
    // The distance is how far the sphere's centre travelled, while the point lies where the
    // surfaces meet, so the two differ by more than rounding.
    if (hit) FillHit(*hit, cb.slot, cb.point, cb.normal, cb.m_closestHitFraction * maxDistance);
    return true;
}

// Lists the colliders that the sphere touches or penetrates, each once. A negative or NaN radius
// gives an empty list, and a zero radius is raised to kMinExtent.
void PhysicsWorld::OverlapSphere(Vector3 position, float radius, int mask, QueryTriggerInteraction q,
                                 std::vector<Collider*>& out) {
    Impl& m = *_impl;
    out.clear();
    if (std::isnan(radius) || radius < 0.0f) return;
    m.SyncForQuery();
    btSphereShape sphere(std::max(radius, kMinExtent));
    // The probe is never added to the world: it exists only for this contact test, and its shape
    // must outlive that test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Pose(position, Quaternion::identity()));
    OverlapCallback cb;
    cb.impl = &m;
    cb.slotOf = SlotLookup;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = HitsTriggers(q, m.queriesHitTriggers);
    cb.out = &out;
    m.world.contactTest(&probe, cb);
}

// ---- character motion ----

namespace {

// Outcome of one sweep in MoveCharacter. The defaults describe a miss: the full way travelled,
// with an upward normal.
struct SweepResult {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
};

}  // namespace

// Moves the controller's capsule by `motion`. It is first pushed out of overlaps, then attempt()
// carries it up, across and down; if stepping brought it somewhere it may not stand, the same
// motion is run again without the step. Only the final position is written to the transform, after
// which velocity, grounded state and flags are stored on the controller. The grounded state
// decides whether the next call may step.
int PhysicsWorld::MoveCharacter(CharacterController& cc, Vector3 motion) {
    Impl& m = *_impl;
    ColliderSlot* s = cc._slot;
    if (!s) {
        Debug::LogError("CharacterController.Move called on a controller that is not active.", &cc);
        return CollisionFlags::None;
    }
    m.SyncForQuery();
    const GameObject* self = &cc.gameObject();
    const btConvexShape* shape = s->shape.get();
    // A surface is walkable when its unit normal's y exceeds this. With a limit of 45 degrees the
    // bound is about 0.707: a 30 degree slope (0.866) passes, a 60 degree one (0.5) does not.
    float cosSlope = std::cos(cc.slopeLimit() * Mathf::Deg2Rad);
    auto sweep = [&](const btVector3& from, const btVector3& delta) {
        SweepResult r;
        btScalar len = delta.length();
        // So short a move counts as a miss, which also avoids dividing by a zero length below.
        // Callers rely on this when they pass a zero delta.
        if (len < 1e-7f) return r;
        SweepCallback cb;
        cb.impl = &m;
        cb.slotOf = SlotLookup;
        cb.mask = Physics::AllLayers;
        cb.triggers = false;
        cb.ignoreObject = self;
        cb.ignoreMatrix = m.ignoreMatrix;
        cb.layer = s->layer;
        cb.direction = delta / len;
        cb.approachOnly = true;
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + delta);
        m.world.convexSweepTest(shape, a, b, cb);
        if (cb.slot) {
            r.hit = true;
            r.fraction = cb.m_closestHitFraction;
            r.normal = cb.normal.length2() > 0 ? cb.normal.normalized() : btVector3(0, 1, 0);
            r.point = cb.point;
        }
        return r;
    };
    // Moves from p along delta up to the first hit, stopping kCharacterGap short of it.
    auto advance = [&](btVector3& p, const btVector3& delta, SweepResult& r) {
        r = sweep(p, delta);
        btScalar len = delta.length();
        if (!r.hit) {
            p += delta;
            return;
        }
        // The clamp at 0 keeps a hit closer than the gap from moving the capsule backwards. The
        // gap itself keeps later sweeps from starting in contact with the surface.
        btScalar travel = std::max<btScalar>(0, r.fraction * len - kCharacterGap);
        p += delta / len * travel;
    };

    // Pushed out of whatever the capsule overlaps first (a kinematic body or a transform moved into it).
    btVector3 start = ToBt(cc.transform().position() + cc.center());
    // `start` keeps the original centre, so that the push-out counts as part of the final
    // displacement.
    btVector3 p = start;
    {
        std::vector<std::pair<btVector3, btScalar>> pushes;
        // Leaving one collider can push the capsule into another, so the test is repeated, at most
        // four times, and ends early when nothing penetrates any more.
        for (int iter = 0; iter < 4; ++iter) {
            pushes.clear();
            btCollisionObject probe;
            probe.setCollisionShape(const_cast<btConvexShape*>(shape));
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
            OverlapCallback cb;
            cb.impl = &m;
            cb.slotOf = SlotLookup;
            cb.probe = &probe;
            cb.mask = Physics::AllLayers;
            cb.triggers = false;
            cb.strict = true;
            cb.pushes = &pushes;
            cb.ignoreObject = self;
            m.world.contactTest(&probe, cb);
            if (pushes.empty()) break;
            btVector3 total(0, 0, 0);
            // The pushes are averaged, not summed. Four contacts on one floor, each 0.04 deep,
            // together lift the capsule by 0.04 plus half the gap, not by four times that. Where
            // walls meet at an angle one round corrects only partly, and the next rounds go on
            // from there.
            for (auto& [n, depth] : pushes)
                total += n * (depth + kCharacterGap * 0.5f) / static_cast<btScalar>(pushes.size());
            p += total;
        }
    }

    // Whether a walkable surface lies under the capsule's axis within the step height below its bottom.
    btScalar halfHeight = std::max(cc.height() * 0.5f, cc.radius());
    auto walkableBelow = [&](const btVector3& pos) {
        // The ray starts at the centre: a half height of 1, a step offset of 0.3 and a skin of
        // 0.08 make it 1.38 long, so it reaches 0.38 below the capsule's bottom.
        btVector3 to = pos - btVector3(0, halfHeight + cc.stepOffset() + cc.skinWidth(), 0);
        RayCallback ray;
        ray.impl = &m;
        ray.slotOf = SlotLookup;
        ray.mask = Physics::AllLayers;
        ray.triggers = false;
        ray.ignoreObject = self;
        m.world.rayTest(pos, to, ray);
        // Only the nearest surface is judged: a steep one hides walkable ground beneath it.
        return ray.best.slot && ray.best.normal.normalized().y() > cosSlope;
    };

    int flags = CollisionFlags::None;
    bool wasGrounded = cc._grounded;
    btVector3 horizontal(motion.x, 0, motion.z);
    btScalar vertical = motion.y;
    btScalar landing = -BT_LARGE_FLOAT;  // height of the point the last attempt came down on
    // Runs the motion once, changing `pos` in place. Flags, grounded state and `landing` are reset
    // first, so a second run does not inherit them from the first, but the caller must put `pos`
    // back itself.
    auto attempt = [&](btScalar stepUp, btVector3& pos, int& outFlags, bool& grounded,
                       btVector3& groundNormal) {
        outFlags = CollisionFlags::None;
        grounded = false;
        landing = -BT_LARGE_FLOAT;
        SweepResult r;
        // Up: the jump part of the motion and the step height.
        btScalar up = stepUp + std::max<btScalar>(0, vertical);
        btVector3 before = pos;
        advance(pos, btVector3(0, up, 0), r);
        if (r.hit) outFlags |= CollisionFlags::Above;
        btScalar climbed = pos.y() - before.y();
        // Only the height really gained by stepping is undone later. Under a ceiling that stops a
        // 0.3 step after 0.1, the way down is 0.1 plus any fall. Without a step this is 0, so a
        // jump is not taken back.
        btScalar stepTravel = std::min(stepUp, climbed);
        // Across: slide along walls; walkable slopes are followed, steeper ones act as vertical walls.
        btVector3 remaining = horizontal;
        for (int iter = 0; iter < 4 && remaining.length2() > 1e-12f; ++iter) {
            btVector3 from = pos;
            advance(pos, remaining, r);
            if (!r.hit) break;
            outFlags |= CollisionFlags::Sides;
            // What is left of the motion after this hit, including the gap that advance() held
            // back.
            btVector3 left = remaining - (pos - from);
            btVector3 n = r.normal;
            // Flattening the normal keeps a steep slope from lifting the capsule. Only the part of
            // the motion going into the wall is removed: (1,0,0) against the normal (-0.6,0,0.8)
            // leaves (0.64,0,0.48).
            if (n.y() <= cosSlope) {
                n.setY(0);
                // A normal with no horizontal part gives no direction to slide along, so the walk
                // ends here.
                if (n.length2() < 1e-12f) break;
                n.normalize();
                left -= n * left.dot(n);
                // An earlier walkable slope in this loop may have given the motion a vertical
                // part, which must not carry on along a wall.
                left.setY(0);
            } else {
                // Here the vertical part is kept, so the capsule climbs: (1,0,0) against the
                // normal (-0.6,0.8,0) leaves (0.64,0.48,0).
                left -= n * left.dot(n);
            }
            remaining = left;
        }
        // Down: undo the step height and apply the falling part of the motion.
        btScalar down = stepTravel + std::max<btScalar>(0, -vertical);
        advance(pos, btVector3(0, -down, 0), r);
        if (r.hit) {
            outFlags |= CollisionFlags::Below;
            groundNormal = r.normal;
            landing = r.point.y();
        }
        // Standing: something within the skin below, walkable where it touches or, on an edge (where
        // the contact normal leans), under the capsule's axis.
        SweepResult g = sweep(pos, btVector3(0, -(cc.skinWidth() + kCharacterGap), 0));
        if (g.hit && (g.normal.y() > cosSlope || walkableBelow(pos))) {
            grounded = true;
            groundNormal = g.normal;
        } else if (r.hit && (r.normal.y() > cosSlope || walkableBelow(pos))) {
            grounded = true;
        }
    };

    btVector3 result = p;
    bool grounded = false;
    btVector3 groundNormal(0, 1, 0);
    // Stepping needs ground from the previous move, some horizontal motion and no upward motion,
    // so a jumping or falling controller does not climb ledges this way.
    bool canStep = wasGrounded && horizontal.length2() > 0 && vertical <= 0 && cc.stepOffset() > 0;
    attempt(canStep ? btScalar(cc.stepOffset()) : btScalar(0), result, flags, grounded, groundNormal);
    // A step-up that ends higher on ground steeper than the slope limit (or on nothing walkable) climbed
    // something it may not: walk again without stepping.
    // Landing on a point higher than the step offset above the feet (the rounded bottom riding up an
    // edge) is refused the same way.
    btScalar feet = p.y() - halfHeight;
    // The small tolerances absorb rounding. With the feet at 0 and a step offset of 0.3, landing
    // on a point at 0.35 is refused, while 0.3005 passes. If the way down met nothing, `landing`
    // is hugely negative and the second test fails.
    if (canStep && ((result.y() > p.y() + 1e-4f && !grounded) || landing > feet + cc.stepOffset() + 1e-3f)) {
        result = p;
        attempt(0, result, flags, grounded, groundNormal);
    }

    Vector3 moved = FromBt(result - start);
    cc.transform().SetPosition(cc.transform().position() + moved);
    // Pushed at once, so queries and other controllers that run before the next sync see the
    // capsule at its new place; `true` skips the comparison with the last pose.
    m.PushCollider(*s, true);
    float dt = Time::deltaTime();
    // Measured from the real displacement, not the requested motion, so a blocked controller
    // reports less. A zero time step gives zero velocity.
    cc._velocity = dt > 0 ? moved * (1.0f / dt) : Vector3{};
    cc._grounded = grounded;
    cc._flags = flags;
    return flags;
}

// ---- Physics statics ----

Vector3 Physics::gravity() {
    return PhysicsWorld::Current()._impl->gravity;
}
void Physics::SetGravity(Vector3 g) {
    // Goes through the world because Bullet's own gravity and the settings of each body must be
    // renewed along with the stored value.
    PhysicsWorld::Current().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Current()._impl->queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    // Queries read the flag when they run, so it takes effect with the next one that uses
    // UseGlobal.
    PhysicsWorld::Current()._impl->queriesHitTriggers = on;
}

// `hit` is written only when the result is true.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, query, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, query, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction query) {
    std::vector<RaycastHit> out;
    PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, query, out);
    return out;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction query) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, maxDistance, layerMask, query, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction query) {
    std::vector<Collider*> out;
    PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, query, out);
    return out;
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction query) {
    // Gathers the full list just to see whether it is empty, so it costs as much as OverlapSphere;
    // touching counts here as well.
    return !OverlapSphere(position, radius, layerMask, query).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // A layer is used as a row of the ignore matrix and as a shift count in a 32-bit word, so a
    // value outside 0 to 31 must not get through.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Debug::LogError("IgnoreLayerCollision: layers must be between 0 and 31.");
        return;
    }
    // A real change takes every body and collider object out of the broadphase and puts it back,
    // so this suits setup better than per-frame use; repeating the current setting costs almost
    // nothing.
    PhysicsWorld::Current().SetIgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return PhysicsWorld::Current().IgnoresLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
    // Runs the full pass unconditionally, unlike queries, which skip it when nothing has changed
    // since the last one.
    PhysicsWorld::Current().SyncTransforms();
}

}  // namespace Platform

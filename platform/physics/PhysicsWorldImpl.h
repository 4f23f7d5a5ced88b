#pragma once
// The physics world's insides, shared by its source files (PhysicsWorld.cpp: set-up and registration;
// PhysicsSimulation.cpp: push, step, pull and body operations; PhysicsMessages.cpp: the trigger and
// collision passes and message delivery; PhysicsQueries.cpp: casts, overlaps, character motion and the
// Physics statics). Not part of the public interface: only those files include it.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

// ---- conversions ----

namespace PhysicsDetail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

inline bool SamePose(Vector3 a, Quaternion qa, Vector3 b, Quaternion qb) {
    return a.x == b.x && a.y == b.y && a.z == b.z && qa.x == qb.x && qa.y == qb.y && qa.z == qb.z &&
           qa.w == qb.w;
}
inline bool SameVector(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

constexpr float kContactSlop = 0.01f;        // metres: contact points this close count as touching
constexpr float kTouchTolerance = 1.0e-5f;   // metres: shapes closer than this only touch
constexpr float kMaxQueryDistance = 1.0e5f;  // metres: an infinite cast is this long
constexpr float kMinExtent = 1.0e-4f;        // metres: smallest shape dimension
constexpr float kCharacterGap = 0.005f;      // metres kept between a moved controller and what it hits
constexpr int kOwnerCollider = 1;  // btCollisionObject user index: the user pointer is a ColliderSlot
constexpr int kOwnerBody = 2;      // ... a BodySlot

enum class Kind { Static, Kinematic, Dynamic };

}  // namespace PhysicsDetail

// ---- records ----

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    ObjectId id;
    std::uint64_t serial = 0;  // registration number: tells a re-registered collider from its old self
    BodySlot* body = nullptr;  // the body it belongs to, if any
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders, triggers, controllers
    int childIndex = -1;                        // index in the body's compound (solid colliders on a body)
    bool trigger = false;
    bool character = false;
    int layer = 0;
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale{1, 1, 1};
    // The transforms above it when it was attached, nearest first: a change anywhere up the chain
    // (its own parent or an ancestor's) can change the body it belongs to.
    std::vector<const Transform*> ancestors;
    bool shapeDirty = false;
    // Transform::sceneChangeCount at its last push by Sync (0: never): a transform not changed since
    // (Transform::changedAt) has the pose pushed then.
    std::uint64_t pushedAt = 0;
    std::size_t index = 0;  // in Impl::colliders
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    ObjectId id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> solids;  // compound order
    std::vector<ColliderSlot*> triggers;
    Vector3 lastPosition;
    Quaternion lastRotation;
    int layer = 0;
    bool kinematic = false;
    bool inWorld = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    btVector3 stepStart{0, 0, 0};  // dynamic bodies: where the current step began (fast-motion sweep)
    std::size_t index = 0;         // in Impl::bodies
};

namespace PhysicsDetail {

inline Kind KindOf(const ColliderSlot& s) {
    if (s.character) return Kind::Kinematic;
    if (!s.body) return Kind::Static;
    return s.body->kinematic ? Kind::Kinematic : Kind::Dynamic;
}
inline Kind KindOf(const BodySlot& b) {
    return b.kinematic ? Kind::Kinematic : Kind::Dynamic;
}
inline bool HasBody(const ColliderSlot& s) {
    return s.character || s.body != nullptr;
}

struct ObjectInfo {
    Kind kind = Kind::Static;
    bool trigger = false;
    int layer = 0;
    const void* owner = nullptr;  // body, or the collider for colliders without one
    const GameObject* go = nullptr;
};

inline ObjectInfo InfoOf(const btCollisionObject* o) {
    ObjectInfo info;
    if (o->getUserIndex() == kOwnerBody) {
        auto* b = static_cast<const BodySlot*>(o->getUserPointer());
        info.kind = KindOf(*b);
        info.layer = b->layer;
        info.owner = b;
        info.go = &b->rigidbody->gameObject();
    } else {
        auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
        info.kind = KindOf(*s);
        info.trigger = s->trigger;
        info.layer = s->layer;
        info.owner = s->body ? static_cast<const void*>(s->body) : static_cast<const void*>(s);
        info.go = &s->collider->gameObject();
    }
    return info;
}

// A collider pair, ordered by registration so that both passes agree on who is `a`. Pairs (and so
// their messages) go in the order their colliders were registered in this world: a run's own history,
// never the process's (object slots are shared by every engine of a process and reused), so two runs
// that did the same send their messages in the same order.
struct PairRecord {
    std::uint64_t key = 0;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
};

inline std::uint64_t PairKey(const ColliderSlot* a, const ColliderSlot* b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a->serial)) << 32) |
           static_cast<std::uint32_t>(b->serial);
}
inline void Order(ColliderSlot*& a, ColliderSlot*& b) {
    if (a->serial > b->serial) std::swap(a, b);
}

struct ContactRecord {
    std::uint64_t key = 0;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    Vector3 point;
    Vector3 normalOnA;  // from b towards a
    float separation = 0.0f;
    // Place in the order the contacts were found: ties on the key keep it, so the sort needs no
    // scratch buffer (std::stable_sort allocates one on every call).
    std::uint32_t order = 0;
};

enum class MessageKind : std::uint8_t { Enter, Stay, Exit };

struct Message {
    MessageKind kind;
    ColliderSlot* a;  // valid while the collider is still registered under the serial below
    ColliderSlot* b;
    Collider* colliderA;
    Collider* colliderB;
    std::uint64_t serialA;
    std::uint64_t serialB;
    ObjectId idA;
    ObjectId idB;
    std::size_t firstContact = 0;  // collision messages: range in Impl::contacts
    std::size_t contactCount = 0;
};

}  // namespace PhysicsDetail

// ---- Bullet set-up ----

namespace PhysicsDetail {

// Pairs the broadphase keeps: those that can collide (a dynamic body is involved) or send trigger
// messages (a trigger and a body), on layers that collide, and not two parts of one body or object.
struct PairFilter final : btOverlapFilterCallback {
    const unsigned* ignoreMatrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!o0->getUserPointer() || !o1->getUserPointer()) return true;  // query objects
        ObjectInfo a = InfoOf(o0);
        ObjectInfo b = InfoOf(o1);
        if (a.owner == b.owner || a.go == b.go) return false;
        if (ignoreMatrix[a.layer] & (1u << b.layer)) return false;
        if (a.kind == Kind::Dynamic || b.kind == Kind::Dynamic) return true;
        return (a.trigger || b.trigger) && (a.kind != Kind::Static || b.kind != Kind::Static);
    }
};

// Solid contacts only: triggers get their own exact pass, and pairs without a dynamic body need no
// contact manifold.
class Dispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            return false;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

}  // namespace PhysicsDetail

namespace PhysicsDetail {

// World pose of a collider's shape from its transform.
inline void ShapePose(const ColliderSlot& s, Vector3& position, Quaternion& rotation) {
    const Collider& c = *s.collider;
    const Transform& t = c.transform();
    if (s.character) {
        position = t.position() + c.center();
        rotation = Quaternion::identity();
    } else {
        position = t.TransformPoint(c.center());
        rotation = t.rotation();
    }
}

inline btTransform LocalToBody(const ColliderSlot& s, const BodySlot& b) {
    Vector3 p;
    Quaternion q;
    ShapePose(s, p, q);
    const Transform& bt = b.rigidbody->transform();
    Quaternion inv = Quaternion::Inverse(bt.rotation());
    return Pose(inv * (p - bt.position()), inv * q);
}

}  // namespace PhysicsDetail

using namespace PhysicsDetail;

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::uint64_t nextSerial = 1;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    unsigned ignoreMatrix[32] = {};

    std::vector<PairRecord> triggerPairs;  // overlapping now, sorted by key
    std::vector<PairRecord> triggerScratch;
    std::vector<PairRecord> collisionPairs;
    std::vector<ContactRecord> contacts;
    std::vector<Message> messages;
    std::vector<std::pair<MonoBehaviour*, ObjectId>> receivers;
    Collision collisionA;
    Collision collisionB;
    bool delivering = false;

    Impl() {
        filter.ignoreMatrix = ignoreMatrix;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
        world.setForceUpdateAllAabbs(true);
    }

    // Detaches every Bullet object before the world goes.
    ~Impl() {
        for (auto& b : bodies) {
            if (b->inWorld) world.removeRigidBody(b->body.get());
        }
        for (auto& c : colliders) {
            if (c->object) world.removeCollisionObject(c->object.get());
        }
    }

    void AddObject(ColliderSlot& s);
    void RemoveObject(ColliderSlot& s);
    void AddBody(BodySlot& b);
    void RemoveBody(BodySlot& b);
    void BuildShape(ColliderSlot& s);
    void Attach(ColliderSlot& s);
    void Detach(ColliderSlot& s);
    void RebuildCompound(BodySlot& b);
    void ApplyBodySettings(BodySlot& b);
    void ForgetPairs(const ColliderSlot& s);
    void Sync();
    // Sync, unless nothing it reads has changed since the last one: no transform, parent or layer
    // (Transform::sceneChangeCount), no registration, shape, body setting or body move (syncNeeded)
    // and the same fixed step. Queries call it; a whole scene of poses is compared otherwise for
    // every ray and sphere a behaviour casts.
    void SyncForQuery();
    bool syncNeeded = true;
    // SphereCast's colliders overlapped at the start, kept so a cast allocates nothing.
    std::vector<Collider*> castStart;
    std::uint64_t syncedSceneChanges = 0;
    float syncedFixedDeltaTime = 0.0f;
    void PushCollider(ColliderSlot& s, bool force);
    void Pull();
    void SweepFastBodies();
    ColliderSlot* SlotOf(const btCollisionObject* o, int childIndex) const;
    btTransform WorldOf(const ColliderSlot& s) const;
    void Deliver(bool trigger);
    bool StillThere(const Collider* c, std::uint64_t serial, ObjectId id) const;
    void CollectReceivers(const ColliderSlot& s);
};

}  // namespace Platform

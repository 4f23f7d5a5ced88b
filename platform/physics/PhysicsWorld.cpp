// Sections: conversions, records, Bullet set-up, registration, shapes and attachment, push and pull,
// simulation, trigger pass, collision pass, message delivery, body operations, queries, character motion,
// Physics statics.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

// ---- conversions ----

namespace {

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

bool SamePose(Vector3 a, Quaternion qa, Vector3 b, Quaternion qb) {
    return a.x == b.x && a.y == b.y && a.z == b.z && qa.x == qb.x && qa.y == qb.y && qa.z == qb.z &&
           qa.w == qb.w;
}
bool SameVector(Vector3 a, Vector3 b) {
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

}  // namespace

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

namespace {

Kind KindOf(const ColliderSlot& s) {
    if (s.character) return Kind::Kinematic;
    if (!s.body) return Kind::Static;
    return s.body->kinematic ? Kind::Kinematic : Kind::Dynamic;
}
Kind KindOf(const BodySlot& b) {
    return b.kinematic ? Kind::Kinematic : Kind::Dynamic;
}
bool HasBody(const ColliderSlot& s) {
    return s.character || s.body != nullptr;
}

struct ObjectInfo {
    Kind kind = Kind::Static;
    bool trigger = false;
    int layer = 0;
    const void* owner = nullptr;  // body, or the collider for colliders without one
    const GameObject* go = nullptr;
};

ObjectInfo InfoOf(const btCollisionObject* o) {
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

// A collider pair, ordered by instance index so that both passes agree on who is `a`.
struct PairRecord {
    std::uint64_t key = 0;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
};

std::uint64_t PairKey(const ColliderSlot* a, const ColliderSlot* b) {
    return (static_cast<std::uint64_t>(a->id.index) << 32) | b->id.index;
}
void Order(ColliderSlot*& a, ColliderSlot*& b) {
    if (a->id.index > b->id.index) std::swap(a, b);
}

struct ContactRecord {
    std::uint64_t key = 0;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    Vector3 point;
    Vector3 normalOnA;  // from b towards a
    float separation = 0.0f;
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

}  // namespace

// ---- Bullet set-up ----

namespace {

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

}  // namespace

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
    void PushCollider(ColliderSlot& s, bool force);
    void Pull();
    void SweepFastBodies();
    ColliderSlot* SlotOf(const btCollisionObject* o, int childIndex) const;
    btTransform WorldOf(const ColliderSlot& s) const;
    void Deliver(bool trigger);
    bool StillThere(const Collider* c, std::uint64_t serial, ObjectId id) const;
    void CollectReceivers(const ColliderSlot& s);
};

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (never, in the engine's own order) must not reach back into it.
    for (auto& c : _impl->colliders) c->collider->_slot = nullptr;
    for (auto& b : _impl->bodies) b->rigidbody->_slot = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().System<PhysicsWorld>();
}

void PhysicsWorld::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Physics) return;
    SyncTransforms();
    Simulate(Time::fixedDeltaTime());
    SendTriggerMessages();
    SendCollisionMessages();
}

void PhysicsWorld::OnShutdown() {
    _impl->triggerPairs.clear();
    _impl->collisionPairs.clear();
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(_impl->colliders.size());
}
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(_impl->bodies.size());
}
int PhysicsWorld::triggerPairCount() const {
    return static_cast<int>(_impl->triggerPairs.size());
}
int PhysicsWorld::collisionPairCount() const {
    return static_cast<int>(_impl->collisionPairs.size());
}

// ---- registration ----

void PhysicsWorld::Register(Collider& c) {
    if (c._slot) return;
    Impl& m = *_impl;
    auto slot = std::make_unique<ColliderSlot>();
    ColliderSlot& s = *slot;
    s.collider = &c;
    s.id = c.id();
    s.serial = m.nextSerial++;
    s.character = c.shape() == Collider::Shape::Character;
    s.trigger = c.isTrigger() && !s.character;
    s.layer = c.gameObject().layer();
    s.index = m.colliders.size();
    c._slot = &s;
    m.colliders.push_back(std::move(slot));
    m.BuildShape(s);
    m.Attach(s);
}

void PhysicsWorld::Unregister(Collider& c) {
    Impl& m = *_impl;
    ColliderSlot* s = c._slot;
    if (!s) return;
    m.ForgetPairs(*s);
    m.Detach(*s);
    c._slot = nullptr;
    std::size_t i = s->index;
    if (i + 1 != m.colliders.size()) {
        std::swap(m.colliders[i], m.colliders.back());
        m.colliders[i]->index = i;
    }
    m.colliders.pop_back();
}

void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c._slot) c._slot->shapeDirty = true;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb._slot) return;
    Impl& m = *_impl;
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.rigidbody = &rb;
    b.id = rb.id();
    b.index = m.bodies.size();
    b.layer = rb.gameObject().layer();
    b.kinematic = rb.isKinematic();
    b.compound = std::make_unique<btCompoundShape>(true, 0);
    Transform& t = rb.transform();
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b.compound.get());
    info.m_startWorldTransform = Pose(b.lastPosition, b.lastRotation);
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kOwnerBody);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setSleepingThresholds(0.1f, 0.1f);
    rb._slot = &b;
    m.bodies.push_back(std::move(slot));
    m.ApplyBodySettings(b);
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(rb._velocity));
        b.body->setAngularVelocity(ToBt(rb._angularVelocity));
    }
    // Colliders below that are already in the world now belong to this body (when it is their nearest).
    for (auto& c : m.colliders) {
        ColliderSlot& s = *c;
        if (s.character) continue;
        if (s.collider->GetComponentInParent<Rigidbody>() != &rb) continue;
        m.Detach(s);
        m.Attach(s);
    }
    m.RebuildCompound(b);
    m.AddBody(b);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    Impl& m = *_impl;
    BodySlot* b = rb._slot;
    if (!b) return;
    // Keep the simulated velocity for a later return to the world.
    rb._velocity = FromBt(b->body->getLinearVelocity());
    rb._angularVelocity = FromBt(b->body->getAngularVelocity());
    m.RemoveBody(*b);
    rb._slot = nullptr;
    std::vector<ColliderSlot*> members = b->solids;
    members.insert(members.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderSlot* s : members) {
        m.Detach(*s);
        s->body = nullptr;
    }
    std::size_t i = b->index;
    if (i + 1 != m.bodies.size()) {
        std::swap(m.bodies[i], m.bodies.back());
        m.bodies[i]->index = i;
    }
    m.bodies.pop_back();  // frees b
    for (ColliderSlot* s : members) m.Attach(*s);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
    BodySlot* b = rb._slot;
    if (!b) return;
    Impl& m = *_impl;
    bool kinematic = rb.isKinematic();
    if (kinematic != b->kinematic) {
        m.RemoveBody(*b);
        b->kinematic = kinematic;
        for (ColliderSlot* s : b->triggers) {
            m.RemoveObject(*s);
            m.AddObject(*s);
        }
        m.ApplyBodySettings(*b);
        m.AddBody(*b);
    } else {
        m.ApplyBodySettings(*b);
    }
}

void PhysicsWorld::Impl::ForgetPairs(const ColliderSlot& s) {
    auto involves = [&s](const PairRecord& p) { return p.a == &s || p.b == &s; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(collisionPairs, involves);
}

void PhysicsWorld::Impl::AddObject(ColliderSlot& s) {
    btCollisionObject& o = *s.object;
    int flags = 0;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= (KindOf(s) == Kind::Static) ? btCollisionObject::CF_STATIC_OBJECT
                                         : btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setCollisionFlags(flags);
    if (KindOf(s) != Kind::Static) o.setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(&o, -1, -1);
}

void PhysicsWorld::Impl::RemoveObject(ColliderSlot& s) {
    if (s.object && s.object->getBroadphaseHandle()) world.removeCollisionObject(s.object.get());
}

void PhysicsWorld::Impl::AddBody(BodySlot& b) {
    if (b.inWorld) return;
    world.addRigidBody(b.body.get(), -1, -1);
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBody(BodySlot& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// ---- shapes and attachment ----

void PhysicsWorld::Impl::BuildShape(ColliderSlot& s) {
    Collider& c = *s.collider;
    Vector3 sc = c.transform().lossyScale();
    sc = {std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
    s.lastScale = c.transform().lossyScale();
    s.shapeDirty = false;
    switch (c.shape()) {
        case Collider::Shape::Box: {
            Vector3 size = static_cast<BoxCollider&>(c).size();
            btVector3 half(std::max(kMinExtent, size.x * sc.x * 0.5f),
                           std::max(kMinExtent, size.y * sc.y * 0.5f),
                           std::max(kMinExtent, size.z * sc.z * 0.5f));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(
                std::min<btScalar>(0.04f, half.minAxis() == 0 ? half.x() : half[half.minAxis()] * 0.5f));
            s.shape = std::move(box);
            break;
        }
        case Collider::Shape::Sphere: {
            float r = static_cast<SphereCollider&>(c).radius() * std::max({sc.x, sc.y, sc.z});
            s.shape = std::make_unique<btSphereShape>(std::max(kMinExtent, r));
            break;
        }
        case Collider::Shape::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            int axis = cap.direction();
            float along = sc[axis];
            float across = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            float r = std::max(kMinExtent, cap.radius() * across);
            float cylinder = std::max(0.0f, cap.height() * along - 2.0f * r);
            if (axis == 0) {
                s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 2) {
                s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            } else {
                s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            }
            break;
        }
        case Collider::Shape::Character: {
            auto& cc = static_cast<CharacterController&>(c);
            float r = std::max(kMinExtent, cc.radius());
            s.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, cc.height() - 2.0f * r));
            break;
        }
    }
}

btTransform PhysicsWorld::Impl::WorldOf(const ColliderSlot& s) const {
    if (s.object) return s.object->getWorldTransform();
    const BodySlot& b = *s.body;
    return b.body->getWorldTransform() * b.compound->getChildTransform(s.childIndex);
}

namespace {

// World pose of a collider's shape from its transform.
void ShapePose(const ColliderSlot& s, Vector3& position, Quaternion& rotation) {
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

btTransform LocalToBody(const ColliderSlot& s, const BodySlot& b) {
    Vector3 p;
    Quaternion q;
    ShapePose(s, p, q);
    const Transform& bt = b.rigidbody->transform();
    Quaternion inv = Quaternion::Inverse(bt.rotation());
    return Pose(inv * (p - bt.position()), inv * q);
}

}  // namespace

// Puts a collider where it belongs: in its body's compound, or as an object of its own.
void PhysicsWorld::Impl::Attach(ColliderSlot& s) {
    Collider& c = *s.collider;
    s.ancestors.clear();
    for (const Transform* a = c.transform().parent(); a; a = a->parent()) s.ancestors.push_back(a);
    s.layer = c.gameObject().layer();
    s.trigger = c.isTrigger() && !s.character;
    s.body = nullptr;
    if (!s.character) {
        Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
        if (rb && rb->_slot) s.body = rb->_slot;
    }
    ShapePose(s, s.lastPosition, s.lastRotation);
    if (s.body && !s.trigger) {
        BodySlot& b = *s.body;
        s.childIndex = static_cast<int>(b.solids.size());
        b.solids.push_back(&s);
        RebuildCompound(b);
        return;
    }
    if (s.body) s.body->triggers.push_back(&s);
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&s);
    s.object->setUserIndex(kOwnerCollider);
    s.object->setFriction(0.6f);
    s.object->setWorldTransform(Pose(s.lastPosition, s.lastRotation));
    AddObject(s);
}

void PhysicsWorld::Impl::Detach(ColliderSlot& s) {
    if (s.object) {
        RemoveObject(s);
        s.object.reset();
    }
    if (s.body) {
        BodySlot& b = *s.body;
        if (s.childIndex >= 0) {
            b.solids.erase(std::find(b.solids.begin(), b.solids.end(), &s));
            for (std::size_t i = 0; i < b.solids.size(); ++i) b.solids[i]->childIndex = static_cast<int>(i);
            s.childIndex = -1;
            RebuildCompound(b);
        } else {
            std::erase(b.triggers, &s);
        }
    }
    s.body = nullptr;
}

void PhysicsWorld::Impl::RebuildCompound(BodySlot& b) {
    bool wasIn = b.inWorld;
    if (wasIn) RemoveBody(b);
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    for (ColliderSlot* s : b.solids) b.compound->addChildShape(LocalToBody(*s, b), s->shape.get());
    // Removing children leaves the compound's bounds as they were and adding only grows them; the
    // inertia and the fast-motion settings below are taken from these bounds.
    b.compound->recalculateLocalAabb();
    ApplyBodySettings(b);
    if (wasIn) AddBody(b);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodySlot& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
        btVector3 inertia(0.1f * rb.mass(), 0.1f * rb.mass(), 0.1f * rb.mass());
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        body.updateInertiaTensor();
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
        // Fast small bodies (thrown pieces) are swept so that they do not pass through thin floors.
        if (b.compound->getNumChildShapes() > 0) {
            btVector3 lo, hi;
            b.compound->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = hi - lo;
            btScalar smallest = std::min({ext.x(), ext.y(), ext.z()});
            body.setCcdMotionThreshold(smallest * 0.5f);
            body.setCcdSweptSphereRadius(smallest * 0.4f);
        }
    }
    body.setDamping(1.0f - std::exp(-rb.drag()), 1.0f - std::exp(-rb.angularDrag()));
    body.setGravity(rb.useGravity() && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    int c = rb.constraints();
    body.setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   (c & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   (c & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                    (c & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                    (c & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
}

ColliderSlot* PhysicsWorld::Impl::SlotOf(const btCollisionObject* o, int childIndex) const {
    if (!o->getUserPointer()) return nullptr;
    if (o->getUserIndex() == kOwnerCollider) return static_cast<ColliderSlot*>(o->getUserPointer());
    auto* b = static_cast<BodySlot*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) childIndex = 0;
    return b->solids[static_cast<std::size_t>(childIndex)];
}

// ---- push and pull ----

void PhysicsWorld::SyncTransforms() {
    _impl->Sync();
}

void PhysicsWorld::Impl::PushCollider(ColliderSlot& s, bool force) {
    Vector3 p;
    Quaternion q;
    ShapePose(s, p, q);
    if (!force && SamePose(p, q, s.lastPosition, s.lastRotation)) return;
    s.lastPosition = p;
    s.lastRotation = q;
    if (s.object) {
        s.object->setWorldTransform(Pose(p, q));
        s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
        world.updateSingleAabb(s.object.get());
    } else if (s.body) {
        s.body->compound->updateChildTransform(s.childIndex, LocalToBody(s, *s.body), true);
    }
}

namespace {

bool HierarchyChanged(const ColliderSlot& s, const Transform& t) {
    const Transform* p = t.parent();
    for (const Transform* a : s.ancestors) {
        if (p != a) return true;
        p = a->parent();
    }
    return p != nullptr;
}

}  // namespace

void PhysicsWorld::Impl::Sync() {
    float dt = Time::fixedDeltaTime();
    // Bodies first: their colliders' relative poses are measured against them.
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        Rigidbody& rb = *b.rigidbody;
        if (rb.gameObject().layer() != b.layer) {
            RemoveBody(b);
            b.layer = rb.gameObject().layer();
            AddBody(b);
        }
        Transform& t = rb.transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        btRigidBody& body = *b.body;
        if (b.hasMovePosition || b.hasMoveRotation) {
            Vector3 target = b.hasMovePosition ? b.movePosition : p;
            Quaternion targetRot = b.hasMoveRotation ? b.moveRotation : q;
            b.hasMovePosition = b.hasMoveRotation = false;
            if (b.kinematic) {
                body.setLinearVelocity(ToBt((target - p) * (1.0f / dt)));
            }
            t.SetPositionAndRotation(target, targetRot);
            p = t.position();
            q = t.rotation();
        } else if (b.kinematic) {
            body.setLinearVelocity(ToBt((p - b.lastPosition) * (1.0f / dt)));
        }
        if (!SamePose(p, q, b.lastPosition, b.lastRotation)) {
            body.setWorldTransform(Pose(p, q));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            if (!b.kinematic) body.activate(true);
            if (b.inWorld) world.updateSingleAabb(&body);
            b.lastPosition = p;
            b.lastRotation = q;
        }
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot& s = *colliders[i];
        Collider& c = *s.collider;
        Transform& t = c.transform();
        bool trigger = c.isTrigger() && !s.character;
        if (HierarchyChanged(s, t) || c.gameObject().layer() != s.layer || trigger != s.trigger) {
            ForgetPairs(s);
            Detach(s);
            Attach(s);
        }
        if (s.shapeDirty || !SameVector(t.lossyScale(), s.lastScale)) {
            BodySlot* b = s.body;
            bool solidOnBody = b && s.childIndex >= 0;
            if (!solidOnBody) RemoveObject(s);
            BuildShape(s);
            if (solidOnBody) {
                RebuildCompound(*b);
            } else {
                s.object->setCollisionShape(s.shape.get());
                AddObject(s);
            }
        }
        PushCollider(s, false);
    }
}

void PhysicsWorld::Impl::Pull() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        if (b.kinematic || !b.body->isActive()) continue;
        const btTransform& w = b.body->getWorldTransform();
        Transform& t = b.rigidbody->transform();
        t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
        // Triggers carried by the body follow it now, so the trigger pass sees them where they are.
        for (ColliderSlot* s : b.triggers) PushCollider(*s, false);
    }
}

// ---- simulation ----

void PhysicsWorld::Simulate(float seconds) {
    Impl& m = *_impl;
    if (seconds <= 0.0f) return;
    for (auto& bp : m.bodies) bp->stepStart = bp->body->getWorldTransform().getOrigin();
    m.world.stepSimulation(seconds, 0, seconds);
    m.SweepFastBodies();
    m.Pull();
    for (auto& bp : m.bodies) {
        if (bp->kinematic) bp->body->setLinearVelocity(btVector3(0, 0, 0));
    }
}

namespace {

// First solid met by a fast body's swept sphere: not the body itself, not triggers, only layers that
// collide with the body's, and only surfaces it moves towards.
struct FastMotionCallback final : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self = nullptr;
    const unsigned* ignoreMatrix = nullptr;
    int layer = 0;
    btVector3 motion{0, 0, 0};

    FastMotionCallback(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), motion(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->getUserPointer()) return false;
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        return (ignoreMatrix[layer] & (1u << InfoOf(o).layer)) == 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

// Bullet sweeps only bodies with a single convex shape, and every body here is a compound, so the
// world clamps fast motion itself: a dynamic body that moved further in one step than its motion
// threshold (half its smallest extent) is swept as a sphere from where the step began, and stopped
// where the sphere first meets a solid. Velocity is kept; the next step's contacts stop it. Without
// this a thrown piece passes through a thin floor in one step.
void PhysicsWorld::Impl::SweepFastBodies() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        btRigidBody& body = *b.body;
        if (b.kinematic || !b.inWorld || !body.isActive()) continue;
        btScalar threshold = body.getCcdSquareMotionThreshold();
        const btVector3& to = body.getWorldTransform().getOrigin();
        btVector3 motion = to - b.stepStart;
        if (threshold <= 0 || motion.length2() <= threshold) continue;
        btSphereShape sphere(std::max<btScalar>(kMinExtent, body.getCcdSweptSphereRadius()));
        FastMotionCallback cb(b.stepStart, to);
        cb.self = &body;
        cb.ignoreMatrix = ignoreMatrix;
        cb.layer = b.layer;
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), b.stepStart),
                              btTransform(btQuaternion::getIdentity(), to), cb);
        if (!cb.hasHit()) continue;
        btTransform clamped = body.getWorldTransform();
        clamped.setOrigin(b.stepStart + motion * cb.m_closestHitFraction);
        body.setWorldTransform(clamped);
        body.setInterpolationWorldTransform(clamped);
        world.updateSingleAabb(&body);
    }
}

// ---- trigger pass ----

namespace {

// Exact boolean overlap of two primitives, each seen as a core (point, segment or box) grown by a
// radius: they overlap when the cores are closer than the sum of the radii. Cheaper than a general
// penetration query, which the trigger pass does not need.
struct Core {
    enum Type { Point, Segment, Box } type = Point;
    btVector3 p0{0, 0, 0}, p1{0, 0, 0};  // point, or segment ends (world)
    btTransform pose;                    // box pose
    btVector3 half{0, 0, 0};             // box half extents
    btScalar radius = 0;
};

Core CoreOf(const btConvexShape* shape, const btTransform& t) {
    Core c;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            c.p0 = c.p1 = t.getOrigin();
            c.radius = static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            btVector3 axis(0, 0, 0);
            axis[cap->getUpAxis()] = cap->getHalfHeight();
            c.type = Core::Segment;
            c.p0 = t * axis;
            c.p1 = t * -axis;
            c.radius = cap->getRadius();
            break;
        }
        default: {
            c.type = Core::Box;
            c.pose = t;
            c.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            break;
        }
    }
    return c;
}

btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                 const btVector3& q2) {
    btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    const btScalar eps = 1e-12f;
    if (a <= eps && e <= eps) return r.length2();
    if (a <= eps) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e <= eps) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > eps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

btScalar PointBoxDistance2(const btVector3& localPoint, const btVector3& half) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        btScalar v = std::fabs(localPoint[i]) - half[i];
        if (v > 0) d2 += v * v;
    }
    return d2;
}

// Squared distance from a segment to a box; the distance along the segment is convex, so a
// golden-section search finds its minimum.
btScalar SegmentBoxDistance2(const btVector3& p0, const btVector3& p1, const Core& box) {
    btTransform inv = box.pose.inverse();
    btVector3 a = inv * p0, b = inv * p1;
    auto f = [&](btScalar t) { return PointBoxDistance2(a.lerp(b, t), box.half); };
    if ((a - b).length2() < 1e-12f) return f(0);
    btScalar lo = 0, hi = 1;
    const btScalar g = 0.6180339887f;
    btScalar x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    btScalar f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    return std::min({f(0), f(1), f1, f2});
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const Core& a, const Core& b, btScalar tolerance) {
    const btMatrix3x3& ra = a.pose.getBasis();
    const btMatrix3x3& rb = b.pose.getBasis();
    btVector3 d = b.pose.getOrigin() - a.pose.getOrigin();
    btVector3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = ra.getColumn(i);
    for (int i = 0; i < 3; ++i) axes[n++] = rb.getColumn(i);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            btVector3 c = ra.getColumn(i).cross(rb.getColumn(j));
            if (c.length2() > 1e-10f) axes[n++] = c.normalized();
        }
    }
    for (int k = 0; k < n; ++k) {
        const btVector3& ax = axes[k];
        btScalar pa = 0, pb = 0;
        for (int i = 0; i < 3; ++i) {
            pa += a.half[i] * std::fabs(ra.getColumn(i).dot(ax));
            pb += b.half[i] * std::fabs(rb.getColumn(i).dot(ax));
        }
        if (std::fabs(d.dot(ax)) >= pa + pb - tolerance) return false;
    }
    return true;
}

bool ShapesOverlap(const btConvexShape* sa, const btTransform& ta, const btConvexShape* sb,
                   const btTransform& tb) {
    Core a = CoreOf(sa, ta), b = CoreOf(sb, tb);
    if (a.type == Core::Box && b.type == Core::Box) return BoxesOverlap(a, b, kTouchTolerance);
    if (a.type == Core::Box) std::swap(a, b);
    btScalar reach = a.radius + b.radius - kTouchTolerance;
    if (reach <= 0) return false;
    btScalar d2 = b.type == Core::Box ? SegmentBoxDistance2(a.p0, a.p1, b)
                                      : SegmentSegmentDistance2(a.p0, a.p1, b.p0, b.p1);
    return d2 < reach * reach;
}

}  // namespace

void PhysicsWorld::SendTriggerMessages() {
    Impl& m = *_impl;
    if (m.delivering) return;
    std::vector<PairRecord>& now = m.triggerScratch;
    now.clear();
    auto consider = [&](ColliderSlot* a, ColliderSlot* b) {
        if (!a->trigger && !b->trigger) return;
        if (!HasBody(*a) && !HasBody(*b)) return;
        if (a->body && a->body == b->body) return;
        if (!ShapesOverlap(a->shape.get(), m.WorldOf(*a), b->shape.get(), m.WorldOf(*b))) return;
        Order(a, b);
        now.push_back({PairKey(a, b), a, b});
    };
    btOverlappingPairCache* cache = m.broadphase.getOverlappingPairCache();
    int n = cache->getNumOverlappingPairs();
    btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
    for (int i = 0; i < n; ++i) {
        auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        bool c0 = o0->getUserIndex() == kOwnerCollider;
        bool c1 = o1->getUserIndex() == kOwnerCollider;
        if (!c0 && !c1) continue;  // two bodies: only solid colliders, no trigger among them
        if (c0 && c1) {
            consider(static_cast<ColliderSlot*>(o0->getUserPointer()),
                     static_cast<ColliderSlot*>(o1->getUserPointer()));
            continue;
        }
        auto* own = static_cast<ColliderSlot*>((c0 ? o0 : o1)->getUserPointer());
        if (!own->trigger) continue;
        auto* body = static_cast<BodySlot*>((c0 ? o1 : o0)->getUserPointer());
        for (ColliderSlot* solid : body->solids) consider(own, solid);
    }
    std::sort(now.begin(), now.end(), [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });

    // Compare with the last step: new pairs enter, kept pairs stay, missing pairs exit.
    m.messages.clear();
    auto push = [&m](MessageKind k, const PairRecord& p) {
        m.messages.push_back(
            {k, p.a, p.b, p.a->collider, p.b->collider, p.a->serial, p.b->serial, p.a->id, p.b->id, 0, 0});
    };
    std::size_t i = 0, j = 0;
    const auto& before = m.triggerPairs;
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && now[i].key < before[j].key)) {
            push(MessageKind::Enter, now[i++]);
        } else if (i == now.size() || before[j].key < now[i].key) {
            push(MessageKind::Exit, before[j++]);
        } else {
            push(MessageKind::Stay, now[i]);
            ++i;
            ++j;
        }
    }
    m.triggerPairs.swap(now);
    m.Deliver(true);
}

// ---- collision pass ----

void PhysicsWorld::SendCollisionMessages() {
    Impl& m = *_impl;
    if (m.delivering) return;
    m.contacts.clear();
    int n = m.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* man = m.dispatcher.getManifoldByIndexInternal(i);
        int points = man->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            if (pt.getDistance() > kContactSlop) continue;
            ColliderSlot* a = m.SlotOf(o0, pt.m_index0);
            ColliderSlot* b = m.SlotOf(o1, pt.m_index1);
            if (!a || !b || a->trigger || b->trigger) continue;
            if (KindOf(*a) != Kind::Dynamic && KindOf(*b) != Kind::Dynamic) continue;
            Vector3 normalOnA = FromBt(pt.m_normalWorldOnB);  // on b, pointing towards a
            Vector3 point = FromBt(pt.getPositionWorldOnB());
            if (a->id.index > b->id.index) {
                std::swap(a, b);
                normalOnA = -normalOnA;
                point = FromBt(pt.getPositionWorldOnA());
            }
            m.contacts.push_back(
                {PairKey(a, b), a, b, point, normalOnA, static_cast<float>(pt.getDistance())});
        }
    }
    std::stable_sort(m.contacts.begin(), m.contacts.end(),
                     [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });

    m.messages.clear();
    std::vector<PairRecord>& now = m.triggerScratch;
    now.clear();
    std::size_t i = 0, j = 0;
    const auto& before = m.collisionPairs;
    auto push = [&m](MessageKind k, ColliderSlot* a, ColliderSlot* b, std::size_t first, std::size_t count) {
        m.messages.push_back(
            {k, a, b, a->collider, b->collider, a->serial, b->serial, a->id, b->id, first, count});
    };
    while (i < m.contacts.size() || j < before.size()) {
        if (i < m.contacts.size()) {
            std::size_t end = i;
            while (end < m.contacts.size() && m.contacts[end].key == m.contacts[i].key) ++end;
            const ContactRecord& c = m.contacts[i];
            if (j == before.size() || c.key < before[j].key) {
                push(MessageKind::Enter, c.a, c.b, i, end - i);
                now.push_back({c.key, c.a, c.b});
                i = end;
                continue;
            }
            if (c.key == before[j].key) {
                push(MessageKind::Stay, c.a, c.b, i, end - i);
                now.push_back({c.key, c.a, c.b});
                i = end;
                ++j;
                continue;
            }
        }
        push(MessageKind::Exit, before[j].a, before[j].b, 0, 0);
        ++j;
    }
    m.collisionPairs.swap(now);
    m.Deliver(false);
}

// ---- message delivery ----

bool PhysicsWorld::Impl::StillThere(const Collider* c, std::uint64_t serial, ObjectId id) const {
    // An alive id means the pointer is still that collider; the serial tells a new registration apart.
    return Object::IsAlive(id) && c->_slot && c->_slot->serial == serial;
}

void PhysicsWorld::Impl::CollectReceivers(const ColliderSlot& s) {
    receivers.clear();
    auto add = [this](const GameObject& go) {
        for (const auto& comp : go.components()) {
            if (comp->IsDestroying()) continue;
            if (!comp->IsMonoBehaviour()) continue;
            auto* mb = static_cast<MonoBehaviour*>(comp.get());
            receivers.emplace_back(mb, mb->id());
        }
    };
    const GameObject& own = s.collider->gameObject();
    add(own);
    if (s.body && &s.body->rigidbody->gameObject() != &own) add(s.body->rigidbody->gameObject());
}

void PhysicsWorld::Impl::Deliver(bool trigger) {
    delivering = true;
    auto fill = [this](Collision& col, const Message& msg, bool forA) {
        ColliderSlot* self = forA ? msg.a : msg.b;
        ColliderSlot* other = forA ? msg.b : msg.a;
        col._collider = other->collider;
        col._rigidbody = other->body ? other->body->rigidbody : nullptr;
        Vector3 vs = self->body ? FromBt(self->body->body->getLinearVelocity()) : Vector3{};
        Vector3 vo = other->body ? FromBt(other->body->body->getLinearVelocity()) : Vector3{};
        col._relativeVelocity = vs - vo;
        col._contacts.clear();
        for (std::size_t k = 0; k < msg.contactCount; ++k) {
            const ContactRecord& c = contacts[msg.firstContact + k];
            col._contacts.push_back(
                {c.point, forA ? c.normalOnA : -c.normalOnA, c.separation, self->collider, other->collider});
        }
    };
    for (std::size_t mi = 0; mi < messages.size(); ++mi) {
        const Message msg = messages[mi];
        for (int side = 0; side < 2; ++side) {
            bool forA = side == 0;
            if (!StillThere(msg.colliderA, msg.serialA, msg.idA) ||
                !StillThere(msg.colliderB, msg.serialB, msg.idB))
                break;
            ColliderSlot* self = forA ? msg.a : msg.b;
            ColliderSlot* other = forA ? msg.b : msg.a;
            // Deliveries never nest (the passes refuse to run while delivering), so one list serves all.
            CollectReceivers(*self);
            Collision& col = forA ? collisionA : collisionB;
            if (!trigger) fill(col, msg, forA);
            Collider* otherCollider = other->collider;
            ObjectId otherId = forA ? msg.idB : msg.idA;
            for (auto& [mb, id] : receivers) {
                if (!Object::IsAlive(id) || !Object::IsAlive(otherId)) continue;
                if (trigger) {
                    switch (msg.kind) {
                        case MessageKind::Enter:
                            mb->OnTriggerEnter(*otherCollider);
                            break;
                        case MessageKind::Stay:
                            mb->OnTriggerStay(*otherCollider);
                            break;
                        case MessageKind::Exit:
                            mb->OnTriggerExit(*otherCollider);
                            break;
                    }
                } else {
                    switch (msg.kind) {
                        case MessageKind::Enter:
                            mb->OnCollisionEnter(col);
                            break;
                        case MessageKind::Stay:
                            mb->OnCollisionStay(col);
                            break;
                        case MessageKind::Exit:
                            mb->OnCollisionExit(col);
                            break;
                    }
                }
                // A receiver that switched either side off ends the deliveries of this message.
                if (!StillThere(msg.colliderA, msg.serialA, msg.idA) ||
                    !StillThere(msg.colliderB, msg.serialB, msg.idB))
                    break;
            }
        }
    }
    delivering = false;
}

// ---- body operations ----

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
    return rb._slot ? FromBt(rb._slot->body->getLinearVelocity()) : rb._velocity;
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
    return rb._slot ? FromBt(rb._slot->body->getAngularVelocity()) : rb._angularVelocity;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, Vector3 v) {
    BodySlot* b = rb._slot;
    if (!b || b->kinematic) return;
    b->body->setLinearVelocity(ToBt(v));
    b->body->activate(true);
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, Vector3 w) {
    BodySlot* b = rb._slot;
    if (!b || b->kinematic) return;
    b->body->setAngularVelocity(ToBt(w));
    b->body->activate(true);
}

Vector3 PhysicsWorld::BodyPosition(const Rigidbody& rb) const {
    return rb._slot ? FromBt(rb._slot->body->getWorldTransform().getOrigin()) : rb.transform().position();
}

Quaternion PhysicsWorld::BodyRotation(const Rigidbody& rb) const {
    return rb._slot ? FromBt(rb._slot->body->getWorldTransform().getRotation()) : rb.transform().rotation();
}

void PhysicsWorld::AddBodyForce(Rigidbody& rb, Vector3 f, ForceMode mode, bool torque) {
    BodySlot* b = rb._slot;
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    btVector3 v = ToBt(f);
    float mass = rb.mass();
    switch (mode) {
        case ForceMode::Force:
            torque ? body.applyTorque(v) : body.applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            if (torque) {
                body.applyTorque(body.getInvInertiaTensorWorld().inverse() * v);
            } else {
                body.applyCentralForce(v * mass);
            }
            break;
        case ForceMode::Impulse:
            torque ? body.applyTorqueImpulse(v) : body.applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            if (torque) {
                body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
            } else {
                body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
            }
            break;
    }
    body.activate(true);
}

void PhysicsWorld::MoveBody(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
    BodySlot* b = rb._slot;
    if (!b) {
        // Out of the world: the transform is the pose.
        if (position) rb.transform().SetPosition(*position);
        if (rotation) rb.transform().SetRotation(*rotation);
        return;
    }
    if (position) {
        b->hasMovePosition = true;
        b->movePosition = *position;
    }
    if (rotation) {
        b->hasMoveRotation = true;
        b->moveRotation = *rotation;
    }
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rb) const {
    return rb._slot && !rb._slot->kinematic && !rb._slot->body->isActive();
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rb, bool sleep) {
    BodySlot* b = rb._slot;
    if (!b || b->kinematic) return;
    if (sleep) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

void PhysicsWorld::SetGravity(Vector3 g) {
    Impl& m = *_impl;
    m.gravity = g;
    m.world.setGravity(ToBt(g));
    for (auto& b : m.bodies) m.ApplyBodySettings(*b);
}

void PhysicsWorld::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    Impl& m = *_impl;
    unsigned bitA = 1u << a, bitB = 1u << b;
    bool was = (m.ignoreMatrix[a] & bitB) != 0;
    if (was == ignore) return;
    if (ignore) {
        m.ignoreMatrix[a] |= bitB;
        m.ignoreMatrix[b] |= bitA;
    } else {
        m.ignoreMatrix[a] &= ~bitB;
        m.ignoreMatrix[b] &= ~bitA;
    }
    // The broadphase judged its pairs under the old matrix: every object re-enters it.
    for (auto& bp : m.bodies) {
        if (bp->inWorld) {
            m.RemoveBody(*bp);
            m.AddBody(*bp);
        }
    }
    for (auto& c : m.colliders) {
        if (c->object) {
            m.RemoveObject(*c);
            m.AddObject(*c);
        }
    }
}

bool PhysicsWorld::IgnoresLayerCollision(int a, int b) const {
    return (_impl->ignoreMatrix[a] & (1u << b)) != 0;
}

// ---- queries ----

namespace {

bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

bool QueryDistance(float& maxDistance) {
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

struct RayHitRecord {
    ColliderSlot* slot;
    btScalar fraction;
    btVector3 normal;
};

struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    ColliderSlot* (*slotOf)(const PhysicsWorld::Impl&, const btCollisionObject*, int) = nullptr;
    LayerMask mask;
    bool triggers = true;
    bool all = false;
    std::vector<RayHitRecord>* hits = nullptr;  // every hit when `all`
    const GameObject* ignoreObject = nullptr;   // a moving controller's own object
    RayHitRecord best{nullptr, 1, {}};

    bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = slotOf(*impl, r.m_collisionObject, child);
        if (!s || !mask.Contains(s->layer) || (s->trigger && !triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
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

    bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = slotOf(*impl, r.m_hitCollisionObject, child);
        if (!s || !mask.Contains(s->layer) || (s->trigger && !triggers)) return m_closestHitFraction;
        if (ignoreObject && &s->collider->gameObject() == ignoreObject) return m_closestHitFraction;
        if (ignoreMatrix && (ignoreMatrix[layer] & (1u << s->layer))) return m_closestHitFraction;
        if (skip && std::find(skip->begin(), skip->end(), s->collider) != skip->end())
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (approachOnly && n.dot(direction) > -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            slot = s;
            point = r.m_hitPointLocal;
            normal = n;
        }
        return m_closestHitFraction;
    }
};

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

    bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* w1, int /*part1*/,
                             int index1) override {
        if (strict ? cp.getDistance() >= 0 : cp.getDistance() > 0) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderSlot* s = slotOf(*impl, other, probeFirst ? index1 : index0);
        if (!s || !mask.Contains(s->layer) || (s->trigger && !triggers)) return 0;
        if (ignoreObject && &s->collider->gameObject() == ignoreObject) return 0;
        if (out && std::find(out->begin(), out->end(), s->collider) == out->end())
            out->push_back(s->collider);
        if (pushes) {
            // Normal on B points towards A; the probe is pushed away from the other collider.
            btVector3 n = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            pushes->emplace_back(n, -cp.getDistance());
        }
        return 0;
    }
};

ColliderSlot* SlotLookup(const PhysicsWorld::Impl& impl, const btCollisionObject* o, int child);

void FillHit(RaycastHit& hit, ColliderSlot* s, const btVector3& point, const btVector3& normal,
             float distance) {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = s->collider;
}

}  // namespace

namespace {
ColliderSlot* SlotLookup(const PhysicsWorld::Impl& impl, const btCollisionObject* o, int child) {
    return impl.SlotOf(o, child);
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                           QueryTriggerInteraction q, RaycastHit* hit) {
    Impl& m = *_impl;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !QueryDistance(maxDistance) || maxDistance == 0.0f) return false;
    m.Sync();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb;
    cb.impl = &m;
    cb.slotOf = SlotLookup;
    cb.mask = mask;
    cb.triggers = HitsTriggers(q, m.queriesHitTriggers);
    m.world.rayTest(from, to, cb);
    if (!cb.best.slot) return false;
    if (hit)
        FillHit(*hit, cb.best.slot, from.lerp(to, cb.best.fraction), cb.best.normal,
                cb.best.fraction * maxDistance);
    return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                              QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
    Impl& m = *_impl;
    out.clear();
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !QueryDistance(maxDistance) || maxDistance == 0.0f) return;
    m.Sync();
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

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                              QueryTriggerInteraction q, RaycastHit* hit) {
    Impl& m = *_impl;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !QueryDistance(maxDistance) || maxDistance == 0.0f) return false;
    if (std::isnan(radius) || radius < 0.0f) return false;
    radius = std::max(radius, kMinExtent);
    std::vector<Collider*> start;
    OverlapSphere(origin, radius, Physics::AllLayers, QueryTriggerInteraction::Collide, start);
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
    if (hit) FillHit(*hit, cb.slot, cb.point, cb.normal, cb.m_closestHitFraction * maxDistance);
    return true;
}

void PhysicsWorld::OverlapSphere(Vector3 position, float radius, int mask, QueryTriggerInteraction q,
                                 std::vector<Collider*>& out) {
    Impl& m = *_impl;
    out.clear();
    if (std::isnan(radius) || radius < 0.0f) return;
    m.Sync();
    btSphereShape sphere(std::max(radius, kMinExtent));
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

struct SweepResult {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
};

}  // namespace

int PhysicsWorld::MoveCharacter(CharacterController& cc, Vector3 motion) {
    Impl& m = *_impl;
    ColliderSlot* s = cc._slot;
    if (!s) {
        Debug::LogError("CharacterController.Move called on a controller that is not active.", &cc);
        return CollisionFlags::None;
    }
    m.Sync();
    const GameObject* self = &cc.gameObject();
    const btConvexShape* shape = s->shape.get();
    float cosSlope = std::cos(cc.slopeLimit() * Mathf::Deg2Rad);
    auto sweep = [&](const btVector3& from, const btVector3& delta) {
        SweepResult r;
        btScalar len = delta.length();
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
        btScalar travel = std::max<btScalar>(0, r.fraction * len - kCharacterGap);
        p += delta / len * travel;
    };

    // Pushed out of whatever the capsule overlaps first (a kinematic body or a transform moved into it).
    btVector3 start = ToBt(cc.transform().position() + cc.center());
    btVector3 p = start;
    {
        std::vector<std::pair<btVector3, btScalar>> pushes;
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
            for (auto& [n, depth] : pushes)
                total += n * (depth + kCharacterGap * 0.5f) / static_cast<btScalar>(pushes.size());
            p += total;
        }
    }

    // Whether a walkable surface lies under the capsule's axis within the step height below its bottom.
    btScalar halfHeight = std::max(cc.height() * 0.5f, cc.radius());
    auto walkableBelow = [&](const btVector3& pos) {
        btVector3 to = pos - btVector3(0, halfHeight + cc.stepOffset() + cc.skinWidth(), 0);
        RayCallback ray;
        ray.impl = &m;
        ray.slotOf = SlotLookup;
        ray.mask = Physics::AllLayers;
        ray.triggers = false;
        ray.ignoreObject = self;
        m.world.rayTest(pos, to, ray);
        return ray.best.slot && ray.best.normal.normalized().y() > cosSlope;
    };

    int flags = CollisionFlags::None;
    bool wasGrounded = cc._grounded;
    btVector3 horizontal(motion.x, 0, motion.z);
    btScalar vertical = motion.y;
    btScalar landing = -BT_LARGE_FLOAT;  // height of the point the last attempt came down on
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
        btScalar stepTravel = std::min(stepUp, climbed);
        // Across: slide along walls; walkable slopes are followed, steeper ones act as vertical walls.
        btVector3 remaining = horizontal;
        for (int iter = 0; iter < 4 && remaining.length2() > 1e-12f; ++iter) {
            btVector3 from = pos;
            advance(pos, remaining, r);
            if (!r.hit) break;
            outFlags |= CollisionFlags::Sides;
            btVector3 left = remaining - (pos - from);
            btVector3 n = r.normal;
            if (n.y() <= cosSlope) {
                n.setY(0);
                if (n.length2() < 1e-12f) break;
                n.normalize();
                left -= n * left.dot(n);
                left.setY(0);
            } else {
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
    bool canStep = wasGrounded && horizontal.length2() > 0 && vertical <= 0 && cc.stepOffset() > 0;
    attempt(canStep ? btScalar(cc.stepOffset()) : btScalar(0), result, flags, grounded, groundNormal);
    // A step-up that ends higher on ground steeper than the slope limit (or on nothing walkable) climbed
    // something it may not: walk again without stepping.
    // Landing on a point higher than the step offset above the feet (the rounded bottom riding up an
    // edge) is refused the same way.
    btScalar feet = p.y() - halfHeight;
    if (canStep && ((result.y() > p.y() + 1e-4f && !grounded) || landing > feet + cc.stepOffset() + 1e-3f)) {
        result = p;
        attempt(0, result, flags, grounded, groundNormal);
    }

    Vector3 moved = FromBt(result - start);
    cc.transform().SetPosition(cc.transform().position() + moved);
    m.PushCollider(*s, true);
    float dt = Time::deltaTime();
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
    PhysicsWorld::Current().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Current()._impl->queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    PhysicsWorld::Current()._impl->queriesHitTriggers = on;
}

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
    return !OverlapSphere(position, radius, layerMask, query).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Debug::LogError("IgnoreLayerCollision: layers must be between 0 and 31.");
        return;
    }
    PhysicsWorld::Current().SetIgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return PhysicsWorld::Current().IgnoresLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

}  // namespace Platform

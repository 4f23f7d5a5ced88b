// The physics world: its set-up, and colliders and bodies registered and attached to each other.
// Sections: set-up, registration, shapes and attachment.
#include "platform/physics/PhysicsWorldImpl.h"

namespace Platform {

// Keeps a slot for each registered collider and body and ties it to Bullet. A collider gets its
// shape first and is then attached: a solid one under a registered body becomes a child of that
// body's compound, while static colliders, triggers and characters get a collision object of their
// own. Registering or unregistering a body detaches the colliders concerned and attaches them
// again, so they change form. Each change to a compound takes the body out of the world, rebuilds
// it, reapplies its settings and puts it back if it was in.
PhysicsWorld::PhysicsWorld(Engine& /*engine*/) : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (never, in the engine's own order) must not reach back into it.
    for (auto& c : _impl->colliders) c->collider->_slot = nullptr;
    // The slots are freed after this body runs, together with _impl, whose destructor first takes
    // the Bullet objects out of the world.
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

// Drops only the remembered pairs; slots and Bullet objects stay until they are unregistered or
// the world is destroyed.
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
    // Serials only grow, so a collider that leaves and returns sorts after those already here and
    // is not mistaken for its earlier registration.
    s.serial = m.nextSerial++;
    s.character = c.shape() == Collider::Shape::Character;
    s.trigger = c.isTrigger() && !s.character;
    s.layer = c.gameObject().layer();
    s.index = m.colliders.size();
    // The slot is a heap object, so this pointer stays valid when the vector grows or its entries
    // are swapped.
    c._slot = &s;
    m.syncNeeded = true;
    m.colliders.push_back(std::move(slot));
    // The shape must exist before Attach, which hands its raw pointer to a compound or a collision
    // object.
    m.BuildShape(s);
    m.Attach(s);
}

void PhysicsWorld::Unregister(Collider& c) {
    Impl& m = *_impl;
    ColliderSlot* s = c._slot;
    if (!s) return;
    m.syncNeeded = true;
    // The pair lists hold raw slot pointers, so they must let go before the slot is freed below.
    m.ForgetPairs(*s);
    m.Detach(*s);
    c._slot = nullptr;
    std::size_t i = s->index;
    // Removal swaps with the last entry instead of shifting: with five colliders and i = 1, the
    // one at 4 moves to 1 and its index is updated. The vector therefore does not keep
    // registration order; serials do.
    if (i + 1 != m.colliders.size()) {
        std::swap(m.colliders[i], m.colliders.back());
        m.colliders[i]->index = i;
    }
    m.colliders.pop_back();
}

// Builds nothing itself: the flag stays set until BuildShape clears it, so further changes before
// then add no work here.
void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c._slot) c._slot->shapeDirty = true;
    _impl->syncNeeded = true;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb._slot) return;
    Impl& m = *_impl;
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.rigidbody = &rb;
    b.id = rb.id();
    m.syncNeeded = true;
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
    // Without this flag, adding the body to the world would overwrite its own gravity with the
    // world's, undoing useGravity = false.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setSleepingThresholds(0.1f, 0.1f);
    // Must be set before the loop below, because Attach links a collider to a body only through a
    // non-null _slot.
    rb._slot = &b;
    m.bodies.push_back(std::move(slot));
    m.ApplyBodySettings(b);
    // Comes after ApplyBodySettings, which zeroes the velocities of a kinematic body; a dynamic
    // one resumes with those kept on the component.
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(rb._velocity));
        b.body->setAngularVelocity(ToBt(rb._angularVelocity));
    }
    // Colliders below that are already in the world now belong to this body (when it is their nearest).
    for (auto& c : m.colliders) {
        ColliderSlot& s = *c;
        if (s.character) continue;
        if (s.collider->GetComponentInParent<Rigidbody>() != &rb) continue;
        // Detach works on the old owner, so a collider held by a body further up leaves that
        // compound before it joins this one.
        m.Detach(s);
        m.Attach(s);
    }
    m.RebuildCompound(b);
    // Added last: while inWorld is false, the rebuilds above leave the body out, so it enters
    // Bullet once, with its full compound.
    m.AddBody(b);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    Impl& m = *_impl;
    BodySlot* b = rb._slot;
    if (!b) return;
    m.syncNeeded = true;
    // Keep the simulated velocity for a later return to the world.
    rb._velocity = FromBt(b->body->getLinearVelocity());
    rb._angularVelocity = FromBt(b->body->getAngularVelocity());
    // Taken out first, so that the rebuild in each Detach below does not put the body back into
    // the world.
    m.RemoveBody(*b);
    // Cleared before the colliders are attached again, so that Attach cannot link them to the slot
    // about to be freed.
    rb._slot = nullptr;
    // A copy, because Detach erases from the very lists being walked.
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
    m.syncNeeded = true;
    bool kinematic = rb.isKinematic();
    // The broadphase asks PairFilter when a pair first appears, and its answer depends on the
    // kind. Changing kind therefore means removing and adding again, for the body and for its
    // triggers, which are separate objects. The new kind is stored before the triggers return,
    // since KindOf reads it.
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

// Sends no Exit, as nothing then remembers that the pair touched. Erasing keeps the order of the
// rest, so triggerPairs stays sorted by key.
void PhysicsWorld::Impl::ForgetPairs(const ColliderSlot& s) {
    auto involves = [&s](const PairRecord& p) { return p.a == &s || p.b == &s; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(collisionPairs, involves);
}

void PhysicsWorld::Impl::AddObject(ColliderSlot& s) {
    btCollisionObject& o = *s.object;
    int flags = 0;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a dynamic body is flagged kinematic too: it is an object of its own that the
    // solver does not move.
    flags |= (KindOf(s) == Kind::Static) ? btCollisionObject::CF_STATIC_OBJECT
                                         : btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setCollisionFlags(flags);
    if (KindOf(s) != Kind::Static) o.setActivationState(DISABLE_DEACTIVATION);
    // Group and mask have every bit set, which leaves the choice of pairs, layers included, to
    // PairFilter.
    world.addCollisionObject(&o, -1, -1);
}

void PhysicsWorld::Impl::RemoveObject(ColliderSlot& s) {
    // The broadphase handle is null while an object is outside the world, so removing it twice
    // does nothing.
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
    // Assigning s.shape frees the old shape. A compound or collision object still holding the old
    // raw pointer has to be given the new one before Bullet uses it again.
    Collider& c = *s.collider;
    Vector3 sc = c.transform().lossyScale();
    // A mirrored scale of -2 sizes the shape like 2. lastScale keeps the signed value.
    sc = {std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
    s.lastScale = c.transform().lossyScale();
    s.shapeDirty = false;
    switch (c.shape()) {
        case Collider::Shape::Box: {
            Vector3 size = static_cast<BoxCollider&>(c).size();
            // The floor keeps a zero size or scale from producing a flat box.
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
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3,
            // 2) gives 1.5.
            float r = static_cast<SphereCollider&>(c).radius() * std::max({sc.x, sc.y, sc.z});
            s.shape = std::make_unique<btSphereShape>(std::max(kMinExtent, r));
            break;
        }
        case Collider::Shape::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            int axis = cap.direction();
            float along = sc[axis];
            // The two axes across the capsule, wrapping round: for axis 1 these are 2 and 0.
            float across = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            float r = std::max(kMinExtent, cap.radius() * across);
            // Bullet's capsule height leaves out the round ends. Height 2 with radius 0.5 gives a
            // cylinder of 1; height 0.6 would give -0.4 and is clamped to 0, leaving a sphere.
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
            // A controller ignores the transform's scale, just as ShapePose ignores its rotation.
            float r = std::max(kMinExtent, cc.radius());
            s.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, cc.height() - 2.0f * r));
            break;
        }
    }
}

// Needs an attached slot: without an object of its own, the pose comes from the body and the child
// at childIndex.
btTransform PhysicsWorld::Impl::WorldOf(const ColliderSlot& s) const {
    if (s.object) return s.object->getWorldTransform();
    const BodySlot& b = *s.body;
    return b.body->getWorldTransform() * b.compound->getChildTransform(s.childIndex);
}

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
        // A Rigidbody that is not registered counts as none, so the collider becomes static until
        // Register(Rigidbody&) attaches it again.
        if (rb && rb->_slot) s.body = rb->_slot;
    }
    ShapePose(s, s.lastPosition, s.lastRotation);
    if (s.body && !s.trigger) {
        BodySlot& b = *s.body;
        // RebuildCompound adds children in the order of solids, so the position here is also the
        // child index: with two solids present, the new one is 2.
        s.childIndex = static_cast<int>(b.solids.size());
        b.solids.push_back(&s);
        RebuildCompound(b);
        return;
    }
    // childIndex stays -1 for a trigger, which is how Detach knows which list to search.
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
            // Closes the gap: after removing B from A, B, C, the childIndex of C goes from 2 to 1,
            // matching the rebuilt compound.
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
    // Bullet fills a removed child's place with the last one; removing from the end moves nothing.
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
        // Fallback for a body without solid colliders, whose empty compound gives no usable
        // inertia: mass 2 gives 0.2 about each axis.
        btVector3 inertia(0.1f * rb.mass(), 0.1f * rb.mass(), 0.1f * rb.mass());
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        body.updateInertiaTensor();
        // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so a body that was
        // kinematic needs the forced call before it can sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
        // Fast small bodies (thrown pieces) are swept so that they do not pass through thin floors.
        if (b.compound->getNumChildShapes() > 0) {
            btVector3 lo, hi;
            b.compound->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = hi - lo;
            btScalar smallest = std::min({ext.x(), ext.y(), ext.z()});
            // With a smallest extent of 0.2 m, sweeping starts once a step moves the body more
            // than 0.1 m, using a sphere of radius 0.08 m that fits inside the bounds.
            body.setCcdMotionThreshold(smallest * 0.5f);
            body.setCcdSweptSphereRadius(smallest * 0.4f);
        }
    }
    // Bullet scales velocity by (1 - damping)^dt, so this form yields exp(-drag * dt). Drag 2
    // becomes a damping of about 0.865, and half a second leaves about 37% of the speed.
    body.setDamping(1.0f - std::exp(-rb.drag()), 1.0f - std::exp(-rb.angularDrag()));
    // Must follow setMassProps, because Bullet turns the acceleration into a force using the mass
    // set at that moment.
    body.setGravity(rb.useGravity() && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    int c = rb.constraints();
    // A factor of 0 blocks forces and impulses along that world axis: FreezePositionY alone gives
    // (1, 0, 1), which also stops gravity from pulling the body.
    body.setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   (c & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   (c & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                    (c & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                    (c & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
}

// Maps a Bullet object back to a collider. The result is null for objects without a user pointer
// and for bodies without solids, so callers have to check it.
ColliderSlot* PhysicsWorld::Impl::SlotOf(const btCollisionObject* o, int childIndex) const {
    if (!o->getUserPointer()) return nullptr;
    if (o->getUserIndex() == kOwnerCollider) return static_cast<ColliderSlot*>(o->getUserPointer());
    auto* b = static_cast<BodySlot*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    // An index that names no child, such as -1, falls back to the body's first solid collider.
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) childIndex = 0;
    return b->solids[static_cast<std::size_t>(childIndex)];
}

}  // namespace Platform

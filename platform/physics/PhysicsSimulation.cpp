// The physics world's step: transforms pushed in, the simulation, bodies pulled out; and the body operations.
// Sections: push and pull, simulation, body operations.
#include "platform/physics/PhysicsWorldImpl.h"

namespace Platform {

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

void PhysicsWorld::Impl::SyncForQuery() {
    if (!syncNeeded && syncedSceneChanges == Transform::sceneChangeCount() &&
        syncedFixedDeltaTime == Time::fixedDeltaTime())
        return;
    Sync();
}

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
        bool rebuilt = false;
        if (HierarchyChanged(s, t) || c.gameObject().layer() != s.layer || trigger != s.trigger) {
            ForgetPairs(s);
            Detach(s);
            Attach(s);
            rebuilt = true;
        }
        if (s.shapeDirty || !SameVector(t.lossyScale(), s.lastScale)) {
            rebuilt = true;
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
        // Most colliders stand still: one whose transform has not changed since its last push keeps
        // the pose pushed then, and is not compared again.
        if (!rebuilt && s.pushedAt != 0 && t.changedAt() <= s.pushedAt) continue;
        PushCollider(s, false);
        s.pushedAt = Transform::sceneChangeCount();
    }
    // Read after the pass, which itself moves transforms (MovePosition, MoveRotation).
    syncNeeded = false;
    syncedSceneChanges = Transform::sceneChangeCount();
    syncedFixedDeltaTime = dt;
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
    _impl->syncNeeded = true;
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

}  // namespace Platform

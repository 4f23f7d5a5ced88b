// The physics world's messages: the trigger pass, the collision pass and their delivery.
// Sections: trigger pass, collision pass, message delivery.
#include "platform/physics/PhysicsWorldImpl.h"

namespace Platform {

// ---- trigger pass ----

namespace {

// Exact boolean overlap of two primitives, each seen as a core (point, segment or box) grown by a
// radius: they overlap when the cores are closer than the sum of the radii. Cheaper than a general
// penetration query, which the trigger pass does not need.
struct Core {
    // Selects the fields that count: p0 and p1 for Point and Segment, pose and half for Box.
    enum Type { Point, Segment, Box } type = Point;
    btVector3 p0{0, 0, 0}, p1{0, 0, 0};  // point, or segment ends (world)
    btTransform pose;                    // box pose
    btVector3 half{0, 0, 0};             // box half extents
    btScalar radius = 0;
};

// Turns a Bullet shape and its world transform into a Core. Whatever is neither sphere nor capsule
// is cast to a box, so callers must pass just these three kinds.
Core CoreOf(const btConvexShape* shape, const btTransform& t) {
    Core c;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            // Both ends are set to the centre, so a sphere can go through the segment routines as
            // a segment of length 0.
            c.p0 = c.p1 = t.getOrigin();
            c.radius = static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            btVector3 axis(0, 0, 0);
            // The half height covers the straight part without the round caps; the radius adds
            // those. With half height 0.5 and radius 0.5 the segment runs from -0.5 to 0.5 and the
            // capsule is 2 tall.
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
            // Bullet keeps box extents reduced by the collision margin. Adding it back gives the
            // full size, so a box core needs no radius.
            c.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            break;
        }
    }
    return c;
}

// Squared distance between segments p1-q1 and p2-q2. s and t are the positions of the nearest
// points along each, from 0 to 1. Segments of length 0 are handled apart, because the general
// formula divides by the squared lengths.
btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                 const btVector3& q2) {
    btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    const btScalar eps = 1e-12f;
    if (a <= eps && e <= eps) return r.length2();
    if (a <= eps) {
        // The first segment is a point, so s stays 0 and the point is projected onto the second.
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e <= eps) {
            // The second segment is a point, so t stays 0 and it is projected onto the first.
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2), denom = a * e - b * b;
            // For parallel segments denom is near 0 and dividing would blow up. Starting from s =
            // 0 is enough, since the steps below find the matching t and correct s if t has to be
            // clamped.
            s = denom > eps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            // When the best t falls off the second segment, it is held at that end and s is worked
            // out again for the end point. Take (0,0,0)-(1,0,0) and (3,1,0)-(3,2,0): s is clamped
            // to 1, t comes out as -1 and is set to 0, s stays 1, and the squared distance is 4 +
            // 1 = 5.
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

// Takes the point in the box's own space and adds up the squared excess beyond each face. For half
// extents (1, 1, 1) and point (2, 0, -3) that is 1 + 0 + 4 = 5; a point inside gives 0.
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
    // The segment is moved into box space, where the box is axis-aligned. A rigid transform keeps
    // lengths, so the distance found there holds in the world.
    btTransform inv = box.pose.inverse();
    btVector3 a = inv * p0, b = inv * p1;
    auto f = [&](btScalar t) { return PointBoxDistance2(a.lerp(b, t), box.half); };
    // A sphere arrives as two equal ends, and one evaluation answers it without a search.
    if ((a - b).length2() < 1e-12f) return f(0);
    btScalar lo = 0, hi = 1;
    const btScalar g = 0.6180339887f;
    btScalar x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    btScalar f1 = f(x1), f2 = f(x2);
    // Each pass keeps about 0.618 of the interval, so the width falls below 1e-5 after 24 passes;
    // 40 is just a cap.
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        // The lower sample tells which end can be cut off. With the golden ratio the surviving
        // sample lands where the next pass needs one, so a pass costs a single new evaluation.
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
    // The ends are tested as well, because the inner samples approach a minimum at 0 or 1 without
    // reaching it.
    return std::min({f(0), f(1), f1, f2});
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const Core& a, const Core& b, btScalar tolerance) {
    const btMatrix3x3& ra = a.pose.getBasis();
    const btMatrix3x3& rb = b.pose.getBasis();
    btVector3 d = b.pose.getOrigin() - a.pose.getOrigin();
    // Room for 3 face normals of each box and 9 cross products of their edges, the axes that can
    // separate two boxes in 3D.
    btVector3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = ra.getColumn(i);
    for (int i = 0; i < 3; ++i) axes[n++] = rb.getColumn(i);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            btVector3 c = ra.getColumn(i).cross(rb.getColumn(j));
            // Nearly parallel edges give a cross product close to zero, whose direction would be
            // noise; the face normals already cover that case. Unit length keeps the tolerance
            // below in world units.
            if (c.length2() > 1e-10f) axes[n++] = c.normalized();
        }
    }
    for (int k = 0; k < n; ++k) {
        const btVector3& ax = axes[k];
        btScalar pa = 0, pb = 0;
        for (int i = 0; i < 3; ++i) {
            // Adds up each box's reach along the axis from its centre. The boxes are apart on this
            // axis when the centre distance is at least the sum of both reaches, less the
            // tolerance.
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
    // After this swap a is a point or a segment, so the code below has to look for a box in b
    // alone.
    if (a.type == Core::Box) std::swap(a, b);
    btScalar reach = a.radius + b.radius - kTouchTolerance;
    // A reach of zero or less cannot overlap, and squaring a negative one below would make it look
    // positive.
    if (reach <= 0) return false;
    btScalar d2 = b.type == Core::Box ? SegmentBoxDistance2(a.p0, a.p1, b)
                                      : SegmentSegmentDistance2(a.p0, a.p1, b.p0, b.p1);
    return d2 < reach * reach;
}

}  // namespace

void PhysicsWorld::SendTriggerMessages() {
    Impl& m = *_impl;
    // A hook may cause another step. Running a pass then would clear the message and receiver
    // lists that Deliver is still walking.
    if (m.delivering) return;
    // Working buffer shared with the collision pass; its contents mean nothing outside a running
    // pass.
    std::vector<PairRecord>& now = m.triggerScratch;
    now.clear();
    auto consider = [&](ColliderSlot* a, ColliderSlot* b) {
        if (!a->trigger && !b->trigger) return;
        if (!HasBody(*a) && !HasBody(*b)) return;
        // Colliders of one body do not report each other. The null test keeps two colliders
        // without a body from counting as the same body.
        if (a->body && a->body == b->body) return;
        // The broadphase pairs objects whose bounding boxes meet, so the real shapes still have to
        // be tested. This comes last because it costs the most.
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
        // The broadphase knows a body as one object, so the trigger is tested against each of its
        // solid colliders, and each can form a pair of its own.
        for (ColliderSlot* solid : body->solids) consider(own, solid);
    }
    // The broadphase cache has no useful order; the merge below needs both lists sorted by key,
    // and it also fixes the order of the messages.
    std::sort(now.begin(), now.end(), [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });

    // Compare with the last step: new pairs enter, kept pairs stay, missing pairs exit.
    m.messages.clear();
    // Serials and ids are copied now so that Deliver can tell later whether both colliders are
    // still the same registrations. The two zeros mean that no contacts belong to the message.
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
    // The new pairs are in place before hooks run, and the old list's storage serves as the next
    // scratch buffer.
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
            // Bullet keeps contact points whose surfaces are still slightly apart; those beyond
            // the slop do not count as touching.
            if (pt.getDistance() > kContactSlop) continue;
            // One body can carry several solid colliders, so the point's index is needed along
            // with the object to find the right slot.
            ColliderSlot* a = m.SlotOf(o0, pt.m_index0);
            ColliderSlot* b = m.SlotOf(o1, pt.m_index1);
            if (!a || !b || a->trigger || b->trigger) continue;
            if (KindOf(*a) != Kind::Dynamic && KindOf(*b) != Kind::Dynamic) continue;
            Vector3 normalOnA = FromBt(pt.m_normalWorldOnB);  // on b, pointing towards a
            Vector3 point = FromBt(pt.getPositionWorldOnB());
            // Each record keeps the older collider as a, with the normal pointing towards a and
            // the point on b's surface. Swapping the sides therefore means turning the normal
            // round and taking the point from the other surface.
            if (a->serial > b->serial) {
                std::swap(a, b);
                normalOnA = -normalOnA;
                point = FromBt(pt.getPositionWorldOnA());
            }
            m.contacts.push_back({PairKey(a, b), a, b, point, normalOnA, static_cast<float>(pt.getDistance()),
                                  static_cast<std::uint32_t>(m.contacts.size())});
        }
    }
    std::sort(m.contacts.begin(), m.contacts.end(), [](const ContactRecord& x, const ContactRecord& y) {
        // std::sort does not keep equal elements in order, so the index breaks ties and the
        // contacts of one pair stay in the order they were found.
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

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
            // A pair can have several contacts but gets one message, which refers to the whole
            // run. With contact keys 5, 5, 5, 8 and just 5 touching before, this gives Stay for 5
            // (first 0, count 3) and Enter for 8 (first 3, count 1).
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
        // Reached when the contacts are used up or the old key is smaller than the current one. i
        // does not move, so the same run is looked at again against the next old pair.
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

// Fills the receiver list for one side, its own object first and then its body's object. Hooks may
// add or destroy components, so delivery walks this copy and checks each id again.
void PhysicsWorld::Impl::CollectReceivers(const ColliderSlot& s) {
    receivers.clear();
    auto add = [this](const GameObject& go) {
        for (const auto& comp : go.components()) {
            if (comp->IsBeingDestroyed()) continue;
            // This test is what makes the static_cast below valid.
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
    // Describes the hit as seen from one side: that side is self, and the collider, rigidbody and
    // velocity are given relative to it. It runs just before that side's hooks, so side B gets
    // velocities as side A's hooks left them.
    auto fill = [this](Collision& col, const Message& msg, bool forA) {
        ColliderSlot* self = forA ? msg.a : msg.b;
        ColliderSlot* other = forA ? msg.b : msg.a;
        col._collider = other->collider;
        col._rigidbody = other->body ? other->body->rigidbody : nullptr;
        // A collider without a body counts as standing still.
        Vector3 vs = self->body ? FromBt(self->body->body->getLinearVelocity()) : Vector3{};
        Vector3 vo = other->body ? FromBt(other->body->body->getLinearVelocity()) : Vector3{};
        col._relativeVelocity = vs - vo;
        col._contacts.clear();
        // An Exit message has a count of 0, so its contact list stays empty.
        for (std::size_t k = 0; k < msg.contactCount; ++k) {
            const ContactRecord& c = contacts[msg.firstContact + k];
            // The stored normal points towards a. Reversing it for b makes the normal point
            // towards the receiver's own collider on both sides.
            col._contacts.push_back(
                {c.point, forA ? c.normalOnA : -c.normalOnA, c.separation, self->collider, other->collider});
        }
    };
    for (std::size_t mi = 0; mi < messages.size(); ++mi) {
        const Message msg = messages[mi];
        for (int side = 0; side < 2; ++side) {
            bool forA = side == 0;
            // Checked again for each side, because the first side's hooks may have disabled or
            // destroyed either collider. The slot pointers are followed only after this test.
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
                // An earlier receiver in the list may have destroyed this one or the other
                // collider.
                if (!Object::IsAlive(id) || !Object::IsAlive(otherId)) continue;
                MonoBehaviour* receiver = mb;
                if (trigger) {
                    switch (msg.kind) {
                        case MessageKind::Enter:
                            CallHook("OnTriggerEnter", receiver,
                                     [&] { receiver->OnTriggerEnter(*otherCollider); });
                            break;
                        case MessageKind::Stay:
                            CallHook("OnTriggerStay", receiver,
                                     [&] { receiver->OnTriggerStay(*otherCollider); });
                            break;
                        case MessageKind::Exit:
                            CallHook("OnTriggerExit", receiver,
                                     [&] { receiver->OnTriggerExit(*otherCollider); });
                            break;
                    }
                } else {
                    switch (msg.kind) {
                        case MessageKind::Enter:
                            CallHook("OnCollisionEnter", receiver, [&] { receiver->OnCollisionEnter(col); });
                            break;
                        case MessageKind::Stay:
                            CallHook("OnCollisionStay", receiver, [&] { receiver->OnCollisionStay(col); });
                            break;
                        case MessageKind::Exit:
                            CallHook("OnCollisionExit", receiver, [&] { receiver->OnCollisionExit(col); });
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
    // Lets the trigger and collision passes run again.
    delivering = false;
}

}  // namespace Platform

// Sections: components, shapes, the step (bodies, pairs, messages).
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Platform {

// ---- components ----

Collider2D::~Collider2D() {
    // Skipped once the engine or the world is gone. The world's destructor clears _registered on
    // the colliders it still lists, so a collider that outlives it does not look the world up
    // here.
    if (_registered && Engine::HasCurrent()) Physics2DWorld::Current().Unregister(*this);
}

void Collider2D::OnEnable() {
    Physics2DWorld::Current().Register(*this);
}

void Collider2D::OnDisable() {
    // The flag is tested first so that a collider with no registration never asks for the current
    // world.
    if (_registered) Physics2DWorld::Current().Unregister(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Looked up on each call and not cached, so a collider moved under another body counts for
    // that body from the next step on.
    return GetComponentInParent<Rigidbody2D>();
}

void BoxCollider2D::SetSize(Vector2 s) {
    // Half extents are built from this size, and the clamps in CircleBox need them non-negative. A
    // size of (-2, 3) is stored as (2, 3).
    _size = {std::fabs(s.x), std::fabs(s.y)};
}

// ---- shapes ----

namespace {

// World-space copy of one collider for the current step. The circle flag tells which fields count:
// radius for a circle, half and the two axes for a box.
struct Shape2D {
    bool circle = true;
    Vector2 centre;
    float radius = 0;
    Vector2 half;         // box half extents
    Vector2 axisX{1, 0};  // box axes in world
    Vector2 axisY{0, 1};
};

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

Shape2D ShapeOf(const Collider2D& c) {
    const Transform& t = c.transform();
    Shape2D s;
    // The offset goes through the whole transform, so it turns and scales with the object; Z is
    // then dropped.
    Vector3 p = t.TransformPoint({c.offset().x, c.offset().y, 0});
    s.centre = {p.x, p.y};
    Vector3 sc = t.lossyScale();
    // Mirrored objects have negative scale, and the absolute value keeps their shapes the same
    // size.
    float sx = std::fabs(sc.x), sy = std::fabs(sc.y);
    if (c.shape() == Collider2D::Shape::Circle) {
        // One factor for both directions keeps the shape a circle: radius 0.5 at scale (2, 3)
        // becomes 1.5.
        s.radius = static_cast<const CircleCollider2D&>(c).radius() * std::max(sx, sy);
    } else {
        s.circle = false;
        Vector2 size = static_cast<const BoxCollider2D&>(c).size();
        s.half = {size.x * sx * 0.5f, size.y * sy * 0.5f};
        // The object's X axis is flattened onto the screen plane and brought back to length 1.
        // When it points straight along Z nothing is left to normalise, so world X stands in.
        Vector3 ax = t.rotation() * Vector3{1, 0, 0};
        Vector2 a{ax.x, ax.y};
        float len = std::sqrt(Dot(a, a));
        s.axisX = len > 1e-6f ? Vector2{a.x / len, a.y / len} : Vector2{1, 0};
        // Built by a quarter turn of axisX, so the two axes stay perpendicular and of unit length
        // even when the object is tilted out of the plane.
        s.axisY = {-s.axisX.y, s.axisX.x};
    }
    return s;
}

constexpr float kTouch = 1.0e-5f;  // shapes closer than this only touch

// Finds the point of the box nearest to the circle's centre by clamping the centre in box axes,
// then compares that gap with the radius. With half extents (1, 1) and a circle of radius 0.6 at
// (1.5, 0), the nearest point is (1, 0) and the gap 0.5, so they overlap. A centre inside the box
// gives a gap of 0.
bool CircleBox(const Shape2D& c, const Shape2D& b) {
    Vector2 d{c.centre.x - b.centre.x, c.centre.y - b.centre.y};
    float lx = std::clamp(Dot(d, b.axisX), -b.half.x, b.half.x);
    float ly = std::clamp(Dot(d, b.axisY), -b.half.y, b.half.y);
    Vector2 closest{b.axisX.x * lx + b.axisY.x * ly, b.axisX.y * lx + b.axisY.y * ly};
    Vector2 gap{d.x - closest.x, d.y - closest.y};
    float r = c.radius - kTouch;
    // The sign test matters because squaring a negative r would turn a zero-radius circle into a
    // hit.
    return r > 0 && Dot(gap, gap) < r * r;
}

bool BoxBox(const Shape2D& a, const Shape2D& b) {
    Vector2 d{b.centre.x - a.centre.x, b.centre.y - a.centre.y};
    const Vector2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    for (Vector2 axis : axes) {
        // Half the length of the box's shadow on this axis.
        float ra = a.half.x * std::fabs(Dot(a.axisX, axis)) + a.half.y * std::fabs(Dot(a.axisY, axis));
        float rb = b.half.x * std::fabs(Dot(b.axisX, axis)) + b.half.y * std::fabs(Dot(b.axisY, axis));
        // One axis with a gap proves the boxes apart. Two boxes of half width 0.5 with centres 1
        // apart have shadows that just meet, 1 >= 1 - kTouch, and so do not overlap.
        if (std::fabs(Dot(d, axis)) >= ra + rb - kTouch) return false;
    }
    return true;
}

bool Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.circle && b.circle) {
        Vector2 d{a.centre.x - b.centre.x, a.centre.y - b.centre.y};
        float r = a.radius + b.radius - kTouch;
        return r > 0 && Dot(d, d) < r * r;
    }
    if (a.circle) return CircleBox(a, b);
    if (b.circle) return CircleBox(b, a);
    return BoxBox(a, b);
}

bool HasBody(const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb && rb->simulated() && rb->bodyType() != RigidbodyType2D::Static;
}

struct Pair2D {
    // Registration serials of the two colliders, older first: pairs (and so their messages) go in the
    // order the colliders were registered.
    std::pair<std::uint64_t, std::uint64_t> key;
    Collider2D* a;
    Collider2D* b;
};

enum class Kind2D : std::uint8_t { Enter, Stay, Exit };

// Ids and serials are stored beside the pointers because a hook may destroy or re-register a
// collider while its message still waits.
struct Message2D {
    Kind2D kind;
    Collider2D* a;
    Collider2D* b;
    ObjectId idA, idB;
    std::uint64_t serialA, serialB;
};

}  // namespace

// ---- the step ----

struct Physics2DWorld::Impl {
    std::vector<Collider2D*> colliders;  // registered; each removes itself in OnDisable
    // Holds the last step's result until the merge in RunPhase replaces it.
    std::vector<Pair2D> pairs;           // overlapping now, sorted by key
    std::vector<Pair2D> scratch;
    // Parallel to colliders: the same index means the same collider.
    std::vector<Shape2D> shapes;
    std::vector<Message2D> messages;
    std::vector<std::pair<MonoBehaviour*, ObjectId>> receivers;
    Vector2 gravity{0.0f, -9.81f};
    // Grows with each registration and is not reused, so a collider that is switched off and on
    // counts as a new one.
    std::uint64_t nextSerial = 1;
};

Physics2DWorld::Physics2DWorld(Engine& /*engine*/) : _impl(std::make_unique<Impl>()) {}

Physics2DWorld::~Physics2DWorld() {
    for (Collider2D* c : _impl->colliders) c->_registered = false;
}

Physics2DWorld& Physics2DWorld::Current() {
    return Engine::Current().System<Physics2DWorld>();
}

Vector2 Physics2D::gravity() {
    return Physics2DWorld::Current()._impl->gravity;
}
void Physics2D::SetGravity(Vector2 g) {
    Physics2DWorld::Current()._impl->gravity = g;
}

int Physics2DWorld::triggerPairCount() const {
    return static_cast<int>(_impl->pairs.size());
}

void Physics2DWorld::Register(Collider2D& c) {
    if (c._registered) return;
    c._registered = true;
    c._serial = _impl->nextSerial++;
    _impl->colliders.push_back(&c);
}

void Physics2DWorld::Unregister(Collider2D& c) {
    if (!c._registered) return;
    c._registered = false;
    std::erase(_impl->colliders, &c);
    // Forgetting the pairs here is what suppresses Exit, and lets a collider that returns while
    // overlapping start again with Enter.
    std::erase_if(_impl->pairs, [&c](const Pair2D& p) { return p.a == &c || p.b == &c; });
}

void Physics2DWorld::OnShutdown() {
    _impl->pairs.clear();
}

void Physics2DWorld::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Physics) return;
    Impl& m = *_impl;
    float dt = Time::fixedDeltaTime();

    // Dynamic bodies fall; each body is moved once even when it carries several colliders.
    for (Collider2D* c : m.colliders) {
        Rigidbody2D* rb = c->attachedRigidbody();
        if (!rb || !rb->simulated() || rb->bodyType() != RigidbodyType2D::Dynamic) continue;
        if (c != rb->GetComponentInChildren<Collider2D>()) continue;
        Vector2 v = rb->velocity();
        // Velocity is updated before position, so the new speed already moves the body in this
        // step. From rest with a step of 0.02 and default gravity, v.y becomes -0.1962 and the
        // body drops 0.003924.
        v = {v.x + m.gravity.x * rb->gravityScale() * dt, v.y + m.gravity.y * rb->gravityScale() * dt};
        rb->SetVelocity(v);
        Transform& t = rb->transform();
        t.SetPosition(t.position() + Vector3{v.x * dt, v.y * dt, 0});
    }

    // Shapes are taken after the bodies have moved, so the overlap tests see this step's
    // positions.
    m.shapes.clear();
    for (Collider2D* c : m.colliders) m.shapes.push_back(ShapeOf(*c));
    m.scratch.clear();
    for (std::size_t i = 0; i < m.colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < m.colliders.size(); ++j) {
            Collider2D* a = m.colliders[i];
            Collider2D* b = m.colliders[j];
            if (!a->isTrigger() && !b->isTrigger()) continue;
            if (!HasBody(*a) && !HasBody(*b)) continue;
            if (a->attachedRigidbody() && a->attachedRigidbody() == b->attachedRigidbody()) continue;
            if (!Overlap(m.shapes[i], m.shapes[j])) continue;
            // The older collider goes first so that the same two colliders give the same key in
            // each step; the comparison with the last step depends on it.
            if (a->_serial > b->_serial) std::swap(a, b);
            m.scratch.push_back({{a->_serial, b->_serial}, a, b});
        }
    }
    std::sort(m.scratch.begin(), m.scratch.end(),
              [](const Pair2D& x, const Pair2D& y) { return x.key < y.key; });

    m.messages.clear();
    auto push = [&m](Kind2D k, const Pair2D& p) {
        m.messages.push_back({k, p.a, p.b, p.a->id(), p.b->id(), p.a->_serial, p.b->_serial});
    };
    std::size_t i = 0, j = 0;
    while (i < m.scratch.size() || j < m.pairs.size()) {
        // Both lists are sorted by key, so one walk sorts out the changes. With (1,2) and (1,4)
        // before and (1,2) and (1,3) now, it gives Stay for (1,2), Enter for (1,3) and Exit for
        // (1,4).
        if (j == m.pairs.size() || (i < m.scratch.size() && m.scratch[i].key < m.pairs[j].key)) {
            push(Kind2D::Enter, m.scratch[i++]);
        } else if (i == m.scratch.size() || m.pairs[j].key < m.scratch[i].key) {
            push(Kind2D::Exit, m.pairs[j++]);
        } else {
            push(Kind2D::Stay, m.scratch[i]);
            ++i;
            ++j;
        }
    }
    // Done before the first hook runs, so a hook that disables a collider removes its pairs from
    // the list the next step compares with.
    m.pairs.swap(m.scratch);

    auto still = [](Collider2D* c, ObjectId id, std::uint64_t serial) {
        // The id is checked first, since the pointer may be read only while the object is alive.
        return Object::IsAlive(id) && c->_registered && c->_serial == serial;
    };
    for (const Message2D msg : m.messages) {
        for (int side = 0; side < 2; ++side) {
            if (!still(msg.a, msg.idA, msg.serialA) || !still(msg.b, msg.idB, msg.serialB)) break;
            Collider2D* self = side == 0 ? msg.a : msg.b;
            Collider2D* other = side == 0 ? msg.b : msg.a;
            m.receivers.clear();
            // Receivers are copied out with their ids before hooks run, because a hook may change
            // the component list being walked.
            auto add = [&m](const GameObject& go) {
                for (const auto& comp : go.components()) {
                    if (comp->IsBeingDestroyed()) continue;
                    if (auto* mb = dynamic_cast<MonoBehaviour*>(comp.get()))
                        m.receivers.emplace_back(mb, mb->id());
                }
            };
            add(self->gameObject());
            Rigidbody2D* rb = self->attachedRigidbody();
            // A body on the collider's own object is not added again, or its behaviours would get
            // the message twice.
            if (rb && &rb->gameObject() != &self->gameObject()) add(rb->gameObject());
            for (auto& [mb, id] : m.receivers) {
                // An earlier receiver may have destroyed this one.
                if (!Object::IsAlive(id)) continue;
                MonoBehaviour* receiver = mb;
                switch (msg.kind) {
                    case Kind2D::Enter:
                        CallHook("OnTriggerEnter2D", receiver, [&] { receiver->OnTriggerEnter2D(*other); });
                        break;
                    case Kind2D::Stay:
                        CallHook("OnTriggerStay2D", receiver, [&] { receiver->OnTriggerStay2D(*other); });
                        break;
                    case Kind2D::Exit:
                        CallHook("OnTriggerExit2D", receiver, [&] { receiver->OnTriggerExit2D(*other); });
                        break;
                }
                if (!still(msg.a, msg.idA, msg.serialA) || !still(msg.b, msg.idB, msg.serialB)) break;
            }
        }
    }
}

}  // namespace Platform

// Sections: local values, world values, hierarchy.
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Platform {

Transform::Transform() = default;
Transform::~Transform() = default;

// ---- local values ----

void Transform::MarkDirty() {
    // Stamped before the early return: a transform still marked has not been read since its first
    // mark, nor has any below it (reading one below reads this one too), so theirs stand.
    _changedAt = ++sSceneChanges;
    // Both flags are tested because they are cleared separately: a world read clears _dirty and
    // leaves hasChanged, while a reader may clear hasChanged with _dirty still set. In either case
    // the mark must travel down again.
    if (_dirty && hasChanged) return;  // children are already marked
    _dirty = true;
    hasChanged = true;
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Repeated products drift away from unit length through rounding, so the length is restored on
    // each store.
    _localRotation = Quaternion::Normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

// ---- world values ----

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    if (_parent) {
        // The parent must be current first, since both products below read its cached values. The
        // recursion climbs until it meets a clean ancestor or the root.
        _parent->UpdateWorld();
        _localToWorld = _parent->_localToWorld * Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        _worldRotation = Quaternion::Normalize(_parent->_worldRotation * _localRotation);
    } else {
        _localToWorld = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        _worldRotation = _localRotation;
    }
    // The translation column of the matrix, which is where the local origin lands in the world.
    _worldPosition = {_localToWorld.m[12], _localToWorld.m[13], _localToWorld.m[14]};
    _dirty = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

Vector3 Transform::position() const {
    // A root's local values are its world values, so no matrix is built and _dirty is left as it
    // was.
    if (!_parent) return _localPosition;
    UpdateWorld();
    return _worldPosition;
}

Quaternion Transform::rotation() const {
    if (!_parent) return _localRotation;
    UpdateWorld();
    return _worldRotation;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    // Multiplies axis by axis and ignores rotation: a scale of (2, 1, 1) under a parent of (3, 3,
    // 3) gives (6, 3, 3).
    for (Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
    return s;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Under a
    // parent turned 90 degrees about an axis, a wanted 120 about that axis is stored as 30.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Recurses to the root first, then each level undoes its own position, rotation and scale in
    // that order, the reverse of how they are applied. It uses local values, so the cached matrix
    // is not needed. With position (10, 0, 0), scale 2 and no rotation, (14, 0, 0) becomes (2, 0,
    // 0).
    Vector3 local = _parent ? _parent->InverseTransformPoint(p) : p;
    Vector3 d = Quaternion::Inverse(_localRotation) * (local - _localPosition);
    // An axis scaled to zero has no inverse; it yields 0 rather than an infinity or NaN that would
    // spread into stored positions.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(d.x, _localScale.x), safeDiv(d.y, _localScale.y), safeDiv(d.z, _localScale.z)};
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + delta);
    } else {
        // The delta is turned by this rotation but not scaled, so its length stays in world units.
        SetPosition(position() + TransformDirection(delta));
    }
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(_localRotation * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 p = position();
    // Only the offset from the point is turned: 180 degrees about the up axis takes (3, 0, 0)
    // around (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (p - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 d = worldPosition - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation is kept.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

// ---- hierarchy ----

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that
    // to refuse itself as parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // A tree being destroyed is deleted as it was collected: nothing may leave or join it.
    if (gameObject().IsBeingDestroyed() || (newParent && newParent->gameObject().IsBeingDestroyed())) {
        Debug::LogError(
            "Cannot change the parent of a GameObject while it or its new parent is being destroyed.");
        return;
    }
    // A loop in the tree would keep root and the other walks up the parents from ending.
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError("Cannot make a transform a child of itself or of one of its children.");
        return;
    }
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // The world pose has to be read while the old parent is still linked.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (_parent) {
        auto& s = _parent->_children;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    _parent = newParent;
    if (newParent) newParent->_children.push_back(this);
    if (worldPositionStays) {
        if (newParent) {
            _localPosition = newParent->InverseTransformPoint(wp);
            _localRotation = Quaternion::Normalize(Quaternion::Inverse(newParent->rotation()) * wr);
            Vector3 ps = newParent->lossyScale();
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            // A world scale of 6 under a parent scale of 3 is stored as 2.
            _localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        } else {
            _localPosition = wp;
            _localRotation = wr;
            _localScale = ws;
        }
    }
    _dirty = false;  // force the mark to reach the children
    hasChanged = false;
    MarkDirty();
    GameObject& go = gameObject();
    // A move within one scene, or to no parent, keeps the scene, but the active state may still
    // depend on the new parent.
    if (newParent && newParent->gameObject().scene() != go.scene()) {
        go.SetSceneRecursive(newParent->gameObject().scene());
    } else {
        go.RefreshActiveState();
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places after removal. Moving A to 1 in A, B, C leaves B, C and then gives
    // B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one too high once this transform is taken out; the clamp brings it to the end.
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

Transform* Transform::Find(const std::string& childName) const {
    // Among children of the same name the first in sibling order is returned.
    for (Transform* c : _children)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

void Transform::DetachChildren() {
    // SetParent erases from _children, so the loop runs over a copy.
    std::vector<Transform*> kids = _children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace Platform

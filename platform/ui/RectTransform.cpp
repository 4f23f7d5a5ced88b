/*
 * Turns anchors, pivot, size and anchored position into a rect and into the local x and y of the
 * object's Transform. Resolve works out what the anchored position is now, and Write places the
 * Transform and records what it wrote. Resolve compares the Transform with that record, which is
 * how a direct move or a new parent is noticed. Setters that keep the anchored position therefore
 * resolve before they change a field and write afterwards. SyncIn runs the same pair for the
 * layout pass and skips it when none of its inputs changed.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"

namespace Platform {

// The Transform holds a raw pointer to one RectTransform, so the one it points to must take itself
// out. The pointer is cleared first, then goes to the first other RectTransform in component
// order, or stays null.
RectTransform::~RectTransform() {
    if (!_gameObject) return;
    // The object's Transform goes last, so it is still there; another RectTransform may take over.
    Transform& t = transform();
    if (t._rectTransform != this) return;
    t._rectTransform = nullptr;
    for (const auto& c : gameObject().components()) {
        if (c.get() == this) continue;
        if (auto* other = ComponentCast<RectTransform>(c.get())) {
            t._rectTransform = other;
            break;
        }
    }
}

// The first one attached claims the Transform's pointer; a later one leaves it alone.
void RectTransform::OnAttached() {
    Transform& t = transform();
    if (!t._rectTransform) t._rectTransform = this;
}

RectTransform* RectTransform::On(const Transform& t) {
    RectTransform* rt = t._rectTransform;
    if (rt && rt->IsBeingDestroyed()) return t.gameObject().GetComponent<RectTransform>();
    return rt;
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name));
    auto* rt = go->AddComponent<RectTransform>();
    // Parented before Sync, so that the first write takes its anchor reference from the new
    // parent's rect.
    if (parent) go->transform().SetParent(parent, false);
    rt->Sync();
    return rt;
}

// One added here is not synced: its first Resolve derives the anchored position from where the
// Transform already stands.
RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = On(go.transform())) return *rt;
    return *go.AddComponent<RectTransform>();
}

const RectTransform* RectTransform::ParentRect() const {
    const Transform* p = transform().parent();
    return p ? On(*p) : nullptr;
}

const Rect* RectTransform::ParentRectIn(Rect& storage) const {
    const RectTransform* p = ParentRect();
    if (!p) return nullptr;
    storage = p->rect();
    return &storage;
}

// Without a parent rect the size is sizeDelta alone. With a parent 800 wide, anchors 0 to 1,
// sizeDelta -20 and pivot 0.5, the width is 780 and x is -390.
Rect RectTransform::RectIn(const Rect* parentRect) const {
    Vector2 size = _sizeDelta;
    if (parentRect) {
        const Rect& pr = *parentRect;
        size.x += pr.width * (_anchorMax.x - _anchorMin.x);
        size.y += pr.height * (_anchorMax.y - _anchorMin.y);
    }
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Climbs the whole chain of parents that have a RectTransform, because each rect needs the one
// above it. SyncIn is handed the parent's rect and avoids the climb.
Rect RectTransform::rect() const {
    Rect storage;
    return RectIn(ParentRectIn(storage));
}

// The result is in the parent's own space, whose origin is the parent's pivot. For a parent rect
// with x -400 and width 800, anchors 0 to 1 and pivot 0.25 give -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference(const Rect* parentRect) const {
    if (!parentRect) return {};
    const Rect& pr = *parentRect;
    const float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    const float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector2 RectTransform::Resolve(const Rect* parentRect) const {
    const Vector3 lp = transform().localPosition();
    const Vector2 local(lp.x, lp.y);
    const Transform* p = transform().parent();
    const ObjectId parentId = p ? p->id() : ObjectId{};
    // Nothing has been written yet, so there is no record to compare with and the Transform's
    // position is taken as it stands.
    if (!_initialised) return local - AnchorReference(parentRect);
    const bool moved = local != _writtenLocal;
    if (parentId != _writtenParent) {
        // Re-parented. A Transform whose local position changed kept its world position; one whose
        // world position changed kept its local values, and so keeps its anchored position. When
        // neither changed (the new parent sits where the old one did), a RectTransform parent keeps
        // the anchored position (layout), any other parent the place on screen.
        const Vector3 wp = transform().position();
        const bool worldMoved = Vector2(wp.x, wp.y) != _writtenWorld;
        if (moved) return local - AnchorReference(parentRect);
        if (worldMoved || parentRect) return _anchored;
        return local - AnchorReference(parentRect);
    }
    // A direct move is measured from the reference of the last write, because the parent may have
    // resized since. With a written reference of 100, a move to local 150 gives 50; if the
    // reference is now 200, the next write places the element at 250.
    return moved ? local - _writtenReference : _anchored;
}

Vector2 RectTransform::Resolve() const {
    Rect storage;
    return Resolve(ParentRectIn(storage));
}

Vector2 RectTransform::anchoredPosition() const {
    return Resolve();
}

void RectTransform::Write(Vector2 anchored) {
    Rect storage;
    Write(anchored, ParentRectIn(storage));
}

namespace {
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;  // exactly: the skipped write must be the one made before
}
// Rect's own == accepts differences below 1e-4, which would let a tiny resize of the parent pass
// as no change.
bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

// sizeDelta is not among the compared inputs, since an element's own size does not affect its
// position. The returned rect is computed on every call, so a new size still reaches the elements
// below.
Rect RectTransform::SyncIn(const Rect* parentRect) {
    const bool same = _initialised && _syncedAt != 0 && transform().changedAt() <= _syncedAt &&
                      _syncedInParent == (parentRect != nullptr) &&
                      (!parentRect || Same(*parentRect, _syncedParentRect)) &&
                      Same(_anchorMin, _syncedAnchorMin) && Same(_anchorMax, _syncedAnchorMax) &&
                      Same(_pivot, _syncedPivot);
    if (!same) {
        Write(Resolve(parentRect), parentRect);
        // Read after Write, so that the change Write itself makes to the Transform does not count
        // as a later one.
        _syncedAt = Transform::sceneChangeCount();
        _syncedInParent = parentRect != nullptr;
        if (parentRect) _syncedParentRect = *parentRect;
        _syncedAnchorMin = _anchorMin;
        _syncedAnchorMax = _anchorMax;
        _syncedPivot = _pivot;
    }
    return RectIn(parentRect);
}

void RectTransform::Write(Vector2 anchored, const Rect* parentRect) {
    Transform& t = transform();
    const Vector2 ref = AnchorReference(parentRect);
    const Vector2 want = ref + anchored;
    const Vector3 lp = t.localPosition();
    // Setting an unchanged position is avoided, and z is passed through because layout owns only x
    // and y.
    if (!_initialised || Vector2(lp.x, lp.y) != want) t.SetLocalPosition({want.x, want.y, lp.z});
    _anchored = anchored;
    _initialised = true;
    _writtenLocal = want;
    _writtenReference = ref;
    // Read after the local position is set, so the record matches the final place. Resolve needs
    // it to tell which kind of re-parenting took place.
    const Vector3 wp = t.position();
    _writtenWorld = {wp.x, wp.y};
    const Transform* p = t.parent();
    _writtenParent = p ? p->id() : ObjectId{};
}

void RectTransform::Sync() {
    Write(Resolve());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Write(v);
}

// Resolve comes first because it may use the current anchors. The anchored position is kept, so
// the element shifts with its reference: in a parent 800 wide, moving the minimum from 0.5 to 0
// with maximum and pivot at 0.5 shifts it by -200.
void RectTransform::SetAnchorMin(Vector2 v) {
    const Vector2 a = Resolve();
    _anchorMin = v;
    Write(a);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    const Vector2 a = Resolve();
    _anchorMax = v;
    Write(a);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const Vector2 a = Resolve();
    _anchorMin = min;
    _anchorMax = max;
    Write(a);
}
void RectTransform::SetPivot(Vector2 v) {
    const Vector2 a = Resolve();
    _pivot = v;
    Write(a);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    const Vector2 a = Resolve();
    _sizeDelta = v;
    Write(a);  // a child's own size does not move it, but a first write initialises the handle state
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = Resolve();
    return {a.x - _sizeDelta.x * _pivot.x, a.y - _sizeDelta.y * _pivot.y};
}
Vector2 RectTransform::offsetMax() const {
    const Vector2 a = Resolve();
    return {a.x + _sizeDelta.x * (1.0f - _pivot.x), a.y + _sizeDelta.y * (1.0f - _pivot.y)};
}
// The upper-right corner stays put, so it is read before sizeDelta changes. With anchored 10, size
// 100 and pivot 0.5 the corners are -40 and 60; setting the minimum to -90 gives size 150 and
// anchored -90 + 75 = -15.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 max = offsetMax();
    _sizeDelta = max - v;
    Write({v.x + _sizeDelta.x * _pivot.x, v.y + _sizeDelta.y * _pivot.y});
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    _sizeDelta = v - min;
    Write({min.x + _sizeDelta.x * _pivot.x, min.y + _sizeDelta.y * _pivot.y});
}

// Inverts the size formula of RectIn: in a parent 800 wide with anchors 0 to 0.5, a width of 300
// needs sizeDelta -100. Without a parent rect, sizeDelta becomes the size itself.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 sd = _sizeDelta;
    float parent = 0.0f;
    if (const RectTransform* p = ParentRect()) parent = axis == 0 ? p->rect().width : p->rect().height;
    if (axis == 0) {
        sd.x = size - parent * (_anchorMax.x - _anchorMin.x);
    } else {
        sd.y = size - parent * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(sd);
}

// Any earlier position is discarded, so there is no Resolve. Margins of 10 left and 30 right give
// sizeDelta -40 and, with pivot 0.5, anchored x -10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {-(left + right), -(bottom + top)};
    // anchoredPosition = offsetMin + sizeDelta * pivot, with offsetMin = (left, bottom).
    Write({left + _sizeDelta.x * _pivot.x, bottom + _sizeDelta.y * _pivot.y});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

// For a rotated element this box is larger than the element, so a precise hit test needs
// ContainsWorldPoint.
Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Testing in local space respects rotation and scale. Points on the right or top edge count as
// outside, as in Rect::Contains.
bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    const Vector3 local = transform().InverseTransformPoint(world);
    return rect().Contains({local.x, local.y});
}

}  // namespace Platform

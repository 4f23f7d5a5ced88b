#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void Canvas::Awake() {
    (void)rectTransform();
}

RectTransform& Canvas::rectTransform() {
    return RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    static unsigned long long serial = 0;
    _enableSerial = ++serial;
    EventSystem::current().RegisterCanvas(this);
    Layout();
}

void Canvas::OnDisable() {
    if (Engine::HasCurrent()) EventSystem::current().UnregisterCanvas(this);
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting) return true;
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (!c->isRootCanvas()) {
        Canvas* up = c->transform().parent()->gameObject().GetComponentInParent<Canvas>();
        if (!up) break;
        c = up;
    }
    return *c;
}

float Canvas::scaleFactor() const {
    const Canvas* top = this;
    for (const Transform* p = transform().parent(); p; p = p->parent()) {
        if (const auto* c = p->gameObject().GetComponent<Canvas>()) top = c;
    }
    return top->_scaleFactor;
}

namespace {
// Syncs the elements below `t`, whose own rect is `rect` (null when it has no RectTransform): each
// element's rect is worked out once, from its parent's, and handed down.
void SyncTree(Transform& t, const Rect* rect) {
    for (int i = 0, n = t.childCount(); i < n; ++i) {
        Transform* c = t.GetChild(i);
        GameObject& go = c->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (RectTransform* rt = RectTransform::On(*c)) {
            const Rect own = rt->SyncIn(rect);
            SyncTree(*c, &own);
        } else {
            SyncTree(*c, nullptr);
        }
    }
}
}  // namespace

void Canvas::Layout() {
    RectTransform& rt = rectTransform();
    const Transform* parent = transform().parent();
    const bool topLevel = !parent || !parent->gameObject().GetComponentInParent<Canvas>();
    if (renderMode == RenderMode::ScreenSpaceOverlay && topLevel) {
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        const auto* scaler = gameObject().GetComponent<CanvasScaler>();
        _scaleFactor = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(w, h) : 1.0f;
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetSizeDelta({w / _scaleFactor, h / _scaleFactor});
        Transform& t = transform();
        // Set only when it is not already exactly upright: setting it marks every element below as moved.
        if (const Quaternion r = t.rotation(); r.x != 0.0f || r.y != 0.0f || r.z != 0.0f || r.w != 1.0f)
            t.SetRotation(Quaternion::identity());
        Vector3 s{_scaleFactor, _scaleFactor, _scaleFactor};
        if (const Transform* p = t.parent()) {
            const Vector3 ps = p->lossyScale();
            s = {s.x / ps.x, s.y / ps.y, s.z / ps.z};
        }
        if (t.localScale() != s) t.SetLocalScale(s);
        if (t.position() != Vector3(w * 0.5f, h * 0.5f, 0.0f)) t.SetPosition({w * 0.5f, h * 0.5f, 0.0f});
        rt.Sync();
    } else {
        _scaleFactor = 1.0f;
        rt.Sync();
    }
    const Rect own = rt.rect();
    SyncTree(transform(), &own);
}

namespace {
// One walk over each object's components: its graphics are taken as they come and given back when its
// first canvas turns out to sort on its own (a nested canvas with overrideSorting is a root of its own).
void CollectTree(GameObject& go, bool isRoot, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy()) return;
    const std::size_t mark = out.size();
    bool canvasSeen = isRoot;  // only the object's first canvas decides, and not on the root
    for (const auto& comp : go.components()) {
        Component* c = comp.get();
        if (!canvasSeen && c->IsInterfaceKind(Component::kCanvasKind) && !c->IsBeingDestroyed()) {
            auto* canvas = static_cast<Canvas*>(c);
            canvasSeen = true;
            if (canvas->enabled() && canvas->overrideSorting) {
                out.resize(mark);
                return;
            }
        }
        if (c->IsInterfaceKind(Component::kGraphicKind) && c->isActiveAndEnabled())
            out.push_back(static_cast<Graphic*>(c));
    }
    Transform& t = go.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) CollectTree(t.GetChild(i)->gameObject(), false, out);
}
}  // namespace

void Canvas::CollectGraphics(std::vector<Graphic*>& out) {
    CollectTree(gameObject(), true, out);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    RootCanvasesInDrawOrder(out);
    return out;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    if (!Engine::HasCurrent()) return;
    EventSystem::current().CollectCanvases(out);
    std::erase_if(out, [](const Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
    // Enable serials are unique, so the order is total and a plain sort (which, unlike a stable
    // one, needs no buffer) gives the same order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;  // world space first
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->_enableSerial < b->_enableSerial;
    });
}

}  // namespace Platform

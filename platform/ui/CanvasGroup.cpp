#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace Platform {

void CanvasGroup::SetAlpha(float a) {
    _alpha = Mathf::Clamp01(a);
}

namespace {
// Calls f on every enabled group from the object upwards, until one asks to ignore its parents. The
// components are walked in place: the hit test asks this for every element under the pointer.
template <class F>
void ForGroups(const GameObject& go, F&& f) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            if (c->IsBeingDestroyed() || !c->IsInterfaceKind(Component::kCanvasGroupKind)) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& go) {
    float a = 1.0f;
    ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace Platform

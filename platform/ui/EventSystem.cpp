// Sections: registration and selection; frame phases; hit testing; pointer processing.
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Platform {

// ---- registration and selection ----

EventSystem::EventSystem(Engine& /*engine*/) {}
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::current() {
    return Engine::Current().System<EventSystem>();
}

// Handles of destroyed canvases are dropped here, so dead entries do not pile up. A canvas
// registering twice keeps its first place.
void EventSystem::RegisterCanvas(Canvas* c) {
    std::erase_if(_canvases, [](const Ref<Canvas>& r) { return !r; });
    if (std::find(_canvases.begin(), _canvases.end(), c) == _canvases.end()) _canvases.emplace_back(c);
}
void EventSystem::UnregisterCanvas(Canvas* c) {
    std::erase_if(_canvases, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}
void EventSystem::RegisterSelectable(Selectable* s) {
    std::erase_if(_selectables, [](const Ref<Selectable>& r) { return !r; });
    if (std::find(_selectables.begin(), _selectables.end(), s) == _selectables.end())
        _selectables.emplace_back(s);
}
void EventSystem::UnregisterSelectable(Selectable* s) {
    std::erase_if(_selectables, [s](const Ref<Selectable>& r) { return !r || r.get() == s; });
}

std::vector<Canvas*> EventSystem::canvases() const {
    std::vector<Canvas*> out;
    CollectCanvases(out);
    return out;
}

void EventSystem::CollectCanvases(std::vector<Canvas*>& out) const {
    for (const auto& r : _canvases)
        if (Canvas* c = r.get()) out.push_back(c);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (_selecting) return;  // a select or deselect handler asking for another change is ignored
    // A selected object that was destroyed reads as null here, so clearing the selection then
    // returns early and no OnDeselect is sent.
    if (_selected.get() == go) return;
    _selecting = true;
    BaseEventData data;
    if (GameObject* old = _selected.get()) {
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    }
    // Changed between the two messages: OnDeselect still finds the old object as the current
    // selection, OnSelect finds the new one.
    _selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
    _selecting = false;
}

bool EventSystem::isTextEntryFocused() const {
    const GameObject* sel = _selected.get();
    const auto* field = sel ? sel->GetComponent<InputField>() : nullptr;
    return field && field->isFocused() && !field->readOnly;
}

// ---- frame phases ----

void EventSystem::LayoutCanvases() {
    Canvas::RootCanvasesInDrawOrder(_layoutOrder);
    for (Canvas* c : _layoutOrder) c->Layout();
}

void EventSystem::UpdateSelectableTints() {
    std::erase_if(_selectables, [](const Ref<Selectable>& r) { return !r; });
    for (const auto& r : _selectables)
        if (Selectable* s = r.get()) s->UpdateTint();
}

void EventSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Render) {
        // Laid out again although the input phase did so too, because the handlers run there may
        // have moved or resized elements since.
        LayoutCanvases();
        UpdateSelectableTints();
        return;
    }
    if (phase != FramePhase::Input) return;
    LayoutCanvases();
    InputSystem& input = Engine::Current().System<InputSystem>();
    // Handlers may queue more input or change the interface: walk a copy of this frame's records.
    const std::vector<PointerRecord> records = input.pointerRecords();
    for (const PointerRecord& r : records) ProcessRecord(r);
    // The mouse hovers without moving too: the interface may have changed under it.
    if (auto it = _pointers.find(kMouseLeftPointerId); it != _pointers.end()) {
        const Vector3 m = input.mousePosition();
        // Only the hover is refreshed: Move is not called, so delta, dragging and
        // pointerCurrentRaycast stay as the last record left them.
        UpdateHover(it->second, RaycastTop({m.x, m.y}).gameObject.get());
    }
    if (GameObject* sel = _selected.get()) {
        if (!sel->activeInHierarchy()) {
            SetSelectedGameObject(nullptr);
        } else {
            BaseEventData data;
            ExecuteEvents::Execute<IUpdateSelectedHandler>(
                sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
        }
    }
}

// ---- hit testing ----

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    RaycastInto(screenPoint, hits);
    return hits;
}

// Walks the graphics from back to front, keeps those whose plane meets the pointer's ray at a
// point their own Raycast accepts, and reverses the list at the end.
void EventSystem::RaycastInto(Vector2 screenPoint, std::vector<RaycastResult>& hits) {
    hits.clear();
    std::vector<Canvas*> ownCanvases;
    std::vector<Graphic*> ownGraphics;
    // Restored at the end instead of clearing the flag: otherwise a second cast inside the outer
    // call would take the shared lists while the outer loops still walk them.
    const bool nested = _raycasting;
    std::vector<Canvas*>& canvases = nested ? ownCanvases : _raycastCanvases;
    std::vector<Graphic*>& graphics = nested ? ownGraphics : _raycastGraphics;
    _raycasting = true;
    int depth = 0;
    Vector3 rayOrigin, rayDir;
    bool haveRay = false, askedRay = false;
    Canvas::RootCanvasesInDrawOrder(canvases);
    for (Canvas* canvas : canvases) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        const bool overlay = canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        if (!overlay && !askedRay) {
            // The ray is asked for once per call, at the first world-space canvas, and shared by
            // the later ones.
            askedRay = true;
            haveRay = _rayProvider && _rayProvider(screenPoint, rayOrigin, rayDir);
        }
        for (Graphic* g : graphics) {
            // Counted before the filters, so depth is the place in the draw order over all
            // canvases. With three graphics of which the second is no target, hits on the others
            // carry depths 1 and 3.
            ++depth;
            if (!g->raycastTarget || !CanvasGroup::GroupsAllowRaycasts(g->gameObject())) continue;
            // The point where the pointer's ray meets the element's plane: on overlay canvases the ray
            // runs straight into the screen through the pixel, either way along z, so an element
            // tilted about x or y is hit only where it shows; an element seen edge on is not hit.
            Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
            Vector3 dir(0.0f, 0.0f, 1.0f);
            if (!overlay) {
                if (!haveRay) continue;
                origin = rayOrigin;
                dir = rayDir;
            }
            const Transform& t = g->transform();
            const Vector3 n = t.forward();
            const float denom = Vector3::Dot(dir, n);
            if (Mathf::Abs(denom) < 1e-6f) continue;
            // Distance along dir to the plane through the element's position. For the overlay
            // pixel (100, 50) and an element at (120, 50, 0) turned so that n is (0.87, 0, 0.5),
            // it is 17.4 / 0.5, about 35, and world becomes (100, 50, 35).
            const float dist = Vector3::Dot(t.position() - origin, n) / denom;
            if (!overlay && dist < 0.0f) continue;
            const Vector3 world = origin + dir * dist;
            if (!g->Raycast(world)) continue;
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.graphic = g;
            r.screenPosition = screenPoint;
            r.worldPosition = world;
            r.depth = depth;
            hits.push_back(r);
        }
    }
    std::reverse(hits.begin(), hits.end());
    _raycasting = nested;
}

// While a raycast is running, the shared hit list may belong to the RaycastTop call that started
// it, so a nested call fills a list of its own.
RaycastResult EventSystem::RaycastTop(Vector2 pos) {
    std::vector<RaycastResult> own;
    std::vector<RaycastResult>& hits = _raycasting ? own : _topHits;
    RaycastInto(pos, hits);
    RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
    hits.clear();  // no handle kept past the call
    return top;
}

// Answers from the hover stored by the last UpdateHover, without a new hit test. A lifted finger
// gives false because its state is erased, and so do the right and middle mouse pointers, which
// UpdateHover skips.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && static_cast<bool>(it->second.data.pointerEnter);
}

// ---- pointer processing ----

EventSystem::PointerState& EventSystem::State(int pointerId, int button) {
    auto [it, inserted] = _pointers.try_emplace(pointerId);
    if (inserted) {
        it->second.data.pointerId = pointerId;
        it->second.data.button = static_cast<PointerButton>(std::clamp(button, 0, 2));
    }
    return it->second;
}

void EventSystem::ProcessRecord(const PointerRecord& r) {
    if (!r.isTouch && r.kind == PointerRecord::Kind::Move) {
        // The mouse moved: every mouse button's pointer follows it.
        for (int id : {kMouseLeftPointerId, kMouseRightPointerId, kMouseMiddlePointerId}) {
            auto it = _pointers.find(id);
            if (id == kMouseLeftPointerId) {
                // Creates the left pointer if needed, so the mouse hovers before its first press.
                // The other two follow only once a record of their own has created them.
                Move(State(id, 0), r.position);
            } else if (it != _pointers.end()) {
                Move(it->second, r.position);
            }
        }
        return;
    }
    PointerState& s = State(r.pointerId, r.button);
    switch (r.kind) {
        case PointerRecord::Kind::Down:
            Press(s, r.position);
            break;
        case PointerRecord::Kind::Move:
            Move(s, r.position);
            break;
        case PointerRecord::Kind::Up:
            Release(s, r.position, false);
            break;
        case PointerRecord::Kind::Cancel:
            Release(s, r.position, true);
            break;
    }
    if (r.isTouch && (r.kind == PointerRecord::Kind::Up || r.kind == PointerRecord::Kind::Cancel)) {
        // Erased only after Release has sent its last messages: s refers into this map and must
        // not be used from here on.
        _pointers.erase(r.pointerId);
    }
}

void EventSystem::UpdateHover(PointerState& s, GameObject* over) {
    // Only the left mouse pointer and touches hover.
    if (s.data.pointerId < 0 && s.data.pointerId != kMouseLeftPointerId) return;
    // The object and its parents, deepest first, all count as hovered. Messages go only to the
    // difference between the old and new chains: moving from child A to child B of one panel sends
    // an exit to A and an enter to B, and nothing to the panel. A null object gives an empty
    // chain.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = IsAlive(over) ? &over->transform() : nullptr; t; t = t->parent()) {
        chain.emplace_back(&t->gameObject());
    }
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    };
    const std::vector<Ref<GameObject>> old = std::move(s.hovered);
    // Stored before the first message, so even OnPointerExit already sees pointerEnter as the new
    // object.
    s.hovered = chain;
    s.data.pointerEnter = over;
    for (const auto& r : old) {
        GameObject* g = r.get();
        if (g && !contains(chain, g)) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                g, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
        }
    }
    for (const auto& r : chain) {
        GameObject* g = r.get();
        if (g && !contains(old, g)) {
            ExecuteEvents::Execute<IPointerEnterHandler>(
                g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
        }
    }
}

// The order matters. Hover comes first, so a finger, which had no hover before, gets its enter
// before its down. Deselection comes before the down message, so a selection made by an
// OnPointerDown handler is not cleared again.
void EventSystem::Press(PointerState& s, Vector2 pos) {
    PointerEventData& d = s.data;
    if (s.pressed) Release(s, pos, true);  // a press without a release in between: end the old one
    d.Reset();
    d.delta = pos - d.position;
    d.position = d.pressPosition = pos;
    d.eligibleForClick = true;
    d.dragging = false;
    const RaycastResult hit = RaycastTop(pos);
    d.pointerCurrentRaycast = d.pointerPressRaycast = hit;
    // Every handler below may destroy or deactivate what was hit: objects are held by handle and read
    // again after each call.
    const Ref<GameObject> over = hit.gameObject;
    UpdateHover(s, over.get());

    // Pressing somewhere that would not take the selection deselects.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over.get()) != _selected.get())
        SetSelectedGameObject(nullptr);

    Ref<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object with only a click handler still takes the press, so Release can match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());

    const float now = Time::unscaledTime();
    if (pressed && pressed == d.pointerPress && now - d.clickTime < doubleClickTime) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    // Chosen once at the press: Move keeps sending drag messages there after the pointer has left
    // the object.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
    if (GameObject* drag = d.pointerDrag.get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
    s.pressed = true;
}

void EventSystem::Move(PointerState& s, Vector2 pos) {
    PointerEventData& d = s.data;
    d.delta = pos - d.position;
    d.position = pos;
    const bool touch = d.pointerId >= 0;
    if (touch && !s.pressed) return;
    const RaycastResult hit = RaycastTop(pos);
    d.pointerCurrentRaycast = hit;
    if (d.pointerId == kMouseLeftPointerId || touch) UpdateHover(s, hit.gameObject.get());
    if (!s.pressed) return;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to save the root. With the default of 10, a move of (6, 8) gives 100
        // and starts the drag, while (6, 7) gives 85 and waits.
        if ((pos - d.pressPosition).sqrMagnitude() < threshold * threshold) return;
        // dragging is still false while OnBeginDrag runs; the same call then goes on to the first
        // OnDrag.
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A drag taken by another object than the press cancels the press and its click.
        if (GameObject* press = d.pointerPress.get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            // With this empty, Release sends neither a second OnPointerUp nor a click. When one
            // object takes both press and drag, this block is skipped and a release over it still
            // clicks.
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    if (GameObject* dg = d.pointerDrag.get()) {
        ExecuteEvents::Execute<IDragHandler>(dg, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Release(PointerState& s, Vector2 pos, bool canceled) {
    PointerEventData& d = s.data;
    if (!s.pressed) return;
    // The last stretch is played as a move first: a press at (0, 0) followed directly by an up at
    // (30, 0) can still begin a drag, which ends below. The hit test is then repeated because
    // those handlers may have changed the interface.
    if (pos != d.position) Move(s, pos);
    const RaycastResult hit = RaycastTop(pos);
    d.pointerCurrentRaycast = hit;
    const Ref<GameObject> over = hit.gameObject;  // read again after every handler, as in Press
    if (GameObject* press = d.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    GameObject* press = d.pointerPress.get();
    // The object that took the press must itself be the click handler found from the release
    // point. A child that took OnPointerDown but has no click handler gives no click, even under a
    // parent that has one.
    if (!canceled && press && press == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (!canceled && d.dragging) {
        // Reached only when no click was sent, so one release gives a click or a drop, not both.
        // pointerDrag is still set, so the drop handler can read what was dragged.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.get(), [&](IDropHandler& h) { h.OnDrop(d); });
    }
    // Runs on cancel too, and after the drop, so a drag that began is ended while its object
    // exists.
    if (d.dragging) {
        if (GameObject* dg = d.pointerDrag.get()) {
            ExecuteEvents::Execute<IEndDragHandler>(dg, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        }
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    s.pressed = false;
    // A lifted finger no longer hovers anything.
    if (d.pointerId >= 0) UpdateHover(s, nullptr);
}

}  // namespace Platform

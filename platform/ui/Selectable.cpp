/*
 * Keeps flags for pointer and selection, derives one state from them and tints the target graphic
 * to match. Event handlers only update a flag and call UpdateTint, except that a left press also
 * asks for the selection. Selection requests go through the EventSystem, and _hasSelection follows
 * from OnSelect and OnDeselect.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    EventSystem::current().RegisterSelectable(this);
    UpdateTint();
}

void Selectable::OnDisable() {
    if (Engine::HasCurrent()) {
        EventSystem& es = EventSystem::current();
        es.UnregisterSelectable(this);
        // The selection is given up only if this control holds it, so disabling one control leaves
        // another's selection alone.
        if (es.currentSelectedGameObject() == &gameObject() && _hasSelection)
            es.SetSelectedGameObject(nullptr);
    }
    // Cleared here: a deselect sent to an object that is going inactive does not reach it.
    _pointerInside = _pointerDown = _hasSelection = false;
    // White is the neutral tint, so the graphic returns to its own colour.
    if (Graphic* g = _targetGraphic.get(); g && transition == Transition::ColorTint)
        g->SetTint(Color::white());
}

// Switching off also drops the selection; switching on again does not bring it back.
void Selectable::SetInteractable(bool on) {
    if (_interactable == on) return;
    _interactable = on;
    if (!on && _hasSelection && Engine::HasCurrent()) EventSystem::current().SetSelectedGameObject(nullptr);
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// The order of the tests sets the priority. A selected control under the pointer shows Selected,
// not Highlighted, and a press dragged off it stops showing Pressed until the pointer returns.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateTint() {
    Graphic* g = _targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::Select() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::current().SetSelectedGameObject(&gameObject());
}

// The press is recorded even when the control is not interactable, so enabling it while the button
// is held over it shows Pressed at once.
void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    _pointerDown = true;
    UpdateTint();
}

// Releasing leaves the selection in place, so a control selected by the press then shows Selected.
void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    _pointerDown = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    UpdateTint();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    UpdateTint();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    UpdateTint();
}

}  // namespace Platform

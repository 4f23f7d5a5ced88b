/*
 * Pointer events record which pointer is down and where, and Update turns that into a distance by
 * comparing the current position with PointerOld and then storing the new one. The first frame
 * after a press therefore reports only the movement since the press.
 */
#include "game/controllers/FixedTouchField.h"

#include "platform/input/Input.h"

using namespace Platform;

void FixedTouchField::OnPointerDown(PointerEventData& eventData) {
    Pressed = true;
    PointerId = eventData.pointerId;
    PointerOld = eventData.position;
}

void FixedTouchField::OnPointerUp(PointerEventData& /*eventData*/) {
    Pressed = false;
}

void FixedTouchField::OnDisable() {
    Pressed = false;
    TouchDist = Vector2::zero();
}

void FixedTouchField::Update() {
    if (!Pressed) {
        TouchDist = Vector2::zero();
        return;
    }
    if (PointerId >= 0) {
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId != PointerId) continue;
            TouchDist = touch.position - PointerOld;
            PointerOld = touch.position;
            // Leaving here keeps the mouse fallback below from overwriting this finger's distance
            // and PointerOld.
            return;
        }
    }
    const Vector3 mouse = Input::mousePosition();
    const Vector2 at{mouse.x, mouse.y};
    TouchDist = at - PointerOld;
    PointerOld = at;
}

#pragma once
// FixedTouchField: an interface area that turns a drag on it into per-frame movement, for the orbit
// camera (CameraController). It sits on an element that takes pointer presses (an image that is a
// raycast target, drawn under the buttons so they stay pressable).
//
// Rules:
//   1. A press on the field sets Pressed and takes PointerId and PointerOld from the press; a release
//      clears Pressed. Switching the field off mid-press clears Pressed too (it will never see the
//      release, and a field that stayed pressed would turn the camera with the bare mouse later).
//   2. Every frame: not pressed, TouchDist is zero. Pressed by a finger (PointerId 0 or more) that is
//      among this frame's touches, TouchDist is that touch's position minus PointerOld and PointerOld
//      becomes that position; otherwise (the mouse, or a finger no longer listed) the mouse position
//      is used the same way. The finger is found by its id, not by its index in the list, so lifting
//      another finger first never hands the field someone else's touch.
// Positions and distances are screen pixels (origin bottom left).
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

class FixedTouchField : public Platform::MonoBehaviour,
                        public Platform::IPointerDownHandler,
                        public Platform::IPointerUpHandler {
  public:
    Platform::Vector2 TouchDist;   // pointer movement since the previous frame, pixels
    Platform::Vector2 PointerOld;  // pointer position at the previous frame
    int PointerId = 0;             // the pressing pointer: a finger id, or negative for the mouse
    bool Pressed = false;

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnDisable() override;
    void Update() override;
};

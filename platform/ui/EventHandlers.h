#pragma once
// The pointer and selection messages of the interface event system, and the data they carry.
// A component receives a message by implementing its interface; the event system finds handlers with
// GetComponent of the interface on the object under the pointer or its parents (the first object up the
// tree that has an enabled handler takes the message). Only components that are active and enabled
// receive messages. The GameObject references are handles: they read null once the object is gone.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Graphic.h"

namespace Platform {

// What the pointer hit: the topmost raycast target under it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    Vector3 worldPosition;
    int depth = 0;  // draw order; higher is on top
    [[nodiscard]] bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
  public:
    virtual ~BaseEventData() = default;
    // A handler that consumes the event marks it used.
    void Use() { _used = true; }
    [[nodiscard]] bool used() const { return _used; }
    void Reset() { _used = false; }

  private:
    bool _used = false;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData final : public BaseEventData {
  public:
    int pointerId = -1;  // -1 / -2 / -3 mouse left / right / middle, touches their finger id
    PointerButton button = PointerButton::Left;
    Vector2 position;        // pixels, origin bottom left
    Vector2 delta;           // movement since the last event of this pointer
    Vector2 pressPosition;   // where the current press began
    int clickCount = 0;      // presses in quick succession on the same object
    float clickTime = 0.0f;  // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;

    Ref<GameObject> pointerEnter;     // object the pointer is over (deepest hovered)
    Ref<GameObject> pointerPress;     // object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // object hit at the press, handler or not
    Ref<GameObject> pointerDrag;      // object that takes drag messages
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// Sent on release when the release is over the object that took the press.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
// Sent every frame to the selected object (text fields read typed text here).
class IUpdateSelectedHandler {
  public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

}  // namespace Platform

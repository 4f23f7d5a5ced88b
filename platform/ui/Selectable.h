#pragma once
// Selectable: the base of interactive controls (Button, InputField). It tracks whether the pointer
// is over it and pressing it, and tints its target graphic by state: disabled when not interactable
// (itself or through a CanvasGroup above), pressed while a press that began on it is held over it,
// highlighted while hovered, selected while it holds the selection, normal otherwise.
// The tint is applied instantly (no cross-fade); colours multiply the graphic's own colour.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace Platform {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Interactable itself and allowed by every CanvasGroup above.
    [[nodiscard]] bool IsInteractable() const;

    // The graphic tinted by state; defaults to a Graphic on the same object.
    [[nodiscard]] Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
    ColorBlock colors;
    Transition transition = Transition::ColorTint;

    [[nodiscard]] SelectionState currentSelectionState() const;
    [[nodiscard]] bool isPointerInside() const { return _pointerInside; }
    [[nodiscard]] bool isPointerDown() const { return _pointerDown; }
    // Makes this the event system's selected object.
    void Select();
    // Applies the state's colour to the target graphic (the event system calls it every frame).
    void UpdateTint();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

  private:
    Ref<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

}  // namespace Platform

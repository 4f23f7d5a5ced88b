#pragma once
// Button: a Selectable that raises onClick when a left press that began on it is released over it,
// while it is active, enabled and interactable (itself and every CanvasGroup above). Releasing
// elsewhere, or a drag taken by something else, clicks nothing.
#include "platform/core/EditorEvent.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
  public:
    EditorEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks as a pointer would (for keyboard submit and the bot), with the same conditions.
    void Press();
};

}  // namespace Platform

#pragma once
// EventSystem: the engine system that delivers the pointer to the interface. Each frame, after the
// InputSystem, it lays out the canvases and replays this frame's pointer transitions in order (so a
// press and a release in one frame still click): it hit-tests each position against the raycast
// targets in draw order (the topmost wins; a CanvasGroup with blocksRaycasts off lets the pointer
// through to what lies below), then sends enter / exit, down / up, click (only when the release is
// over the object that took the press), drag and drop messages (EventHandlers.h). The mouse and every
// touch are separate pointers; a touch's simulated mouse button is not delivered twice.
// It also keeps the selected object (the focused text field) and sends it OnUpdateSelected every frame.
//
// World-space canvases take hits only when a ray provider is set (the camera code sets one that turns
// a screen point into a world ray); overlay canvases need nothing.
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {

class Canvas;
class Graphic;
class Selectable;
class InputSystem;
struct PointerRecord;

class EventSystem final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Input) | PhaseBit(FramePhase::Render);
    static constexpr int kOrder = 100;  // after the InputSystem in the input phase

    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    void RunPhase(FramePhase phase) override;

    // The current engine's event system.
    [[nodiscard]] static EventSystem& current();

    // Pixels a press must move before it becomes a drag (default 10).
    int pixelDragThreshold = 10;
    // Two presses on one object within this many seconds count as a double click.
    float doubleClickTime = 0.3f;

    [[nodiscard]] GameObject* currentSelectedGameObject() const { return _selected.get(); }
    // Deselects the old object (OnDeselect) and selects the new one (OnSelect); null clears.
    void SetSelectedGameObject(GameObject* go);

    // Whether the selected object is a focused, editable text field. The window backend turns text
    // input (on a touch screen, the on-screen keyboard) on exactly while this holds.
    [[nodiscard]] bool isTextEntryFocused() const;

    // Every raycast target under a screen point, topmost first.
    [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Whether the pointer (mouse by default, or a finger id) is over an interface element.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;

    // Turns a screen point into a world ray (origin, direction) for world-space canvases.
    using RayProvider = std::function<bool(Vector2 screenPoint, Vector3& origin, Vector3& direction)>;
    void SetWorldRayProvider(RayProvider provider) { _rayProvider = std::move(provider); }

    // Lays out every enabled root canvas (also done at the start of input handling and rendering).
    void LayoutCanvases();

    // Registration by the components themselves.
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void RegisterSelectable(Selectable* s);
    void UnregisterSelectable(Selectable* s);
    [[nodiscard]] std::vector<Canvas*> canvases() const;
    // Appends the registered canvases that still exist to `out`.
    void CollectCanvases(std::vector<Canvas*>& out) const;

  private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // from the deepest object up
        bool pressed = false;
    };

    void ProcessRecord(const PointerRecord& r);
    void Press(PointerState& s, Vector2 pos);
    void Move(PointerState& s, Vector2 pos);
    void Release(PointerState& s, Vector2 pos, bool canceled);
    void UpdateHover(PointerState& s, GameObject* over);
    RaycastResult RaycastTop(Vector2 pos);
    // RaycastAll into `hits`, front first, through the lists below (a nested call uses lists of its
    // own), so the hover test made every frame allocates nothing.
    void RaycastInto(Vector2 screenPoint, std::vector<RaycastResult>& hits);
    void UpdateSelectableTints();
    PointerState& State(int pointerId, int button);

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Canvas*> _layoutOrder;  // LayoutCanvases' list, kept so a frame's layout allocates nothing
    std::vector<Canvas*> _raycastCanvases;
    std::vector<Graphic*> _raycastGraphics;
    std::vector<RaycastResult> _topHits;  // RaycastTop's
    bool _raycasting = false;             // inside RaycastInto (a ray provider or a graphic may cast)
    std::vector<Ref<Selectable>> _selectables;
    std::unordered_map<int, PointerState> _pointers;
    Ref<GameObject> _selected;
    RayProvider _rayProvider;
    bool _selecting = false;
};

}  // namespace Platform

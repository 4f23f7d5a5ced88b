#pragma once
// Canvas: the root of an interface tree. A screen-space overlay canvas covers the screen and is drawn
// over the 3D scene; its world positions are screen pixels (origin bottom left), so pointer positions
// can be written straight into element positions. Its own rect is the screen divided by the scale
// factor (from a CanvasScaler on the same object, else 1), and it keeps its Transform centred on the
// screen with that scale. A world-space canvas is an element placed in the scene like any object; its
// sizeDelta and Transform are authored.
//
// Draw order: world-space canvases first, then overlay canvases; within each, lower sortingOrder
// first, then the order in which the canvases were enabled; within a canvas the tree depth first with
// children in sibling order, so later siblings draw (and hit-test) on top. A nested canvas is part of
// its parent's tree unless it sets overrideSorting, which makes it a root of its own.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {

class RectTransform;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Behaviour {
  public:
    Canvas() { _interfaceKinds |= kCanvasKind; }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] bool isRootCanvas() const;
    // The root this canvas draws under (itself when it is a root).
    [[nodiscard]] Canvas& rootCanvas();
    // Screen pixels per canvas unit, as of the last layout (1 for world space). A nested canvas reads
    // the value of the top canvas it sits in, override sorting or not.
    [[nodiscard]] float scaleFactor() const;
    [[nodiscard]] RectTransform& rectTransform();

    // Lays the canvas out for the current screen: its own rect and Transform (overlay), then every
    // element below it.
    void Layout();

    // The graphics this canvas draws (active and enabled), in draw order. Nested canvases that
    // override sorting are left out: they are roots of their own.
    void CollectGraphics(std::vector<Graphic*>& out);

    // Root canvases that are enabled, in draw order.
    [[nodiscard]] static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same into `out` (cleared first), which allocates nothing once `out` has room.
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

  private:
    float _scaleFactor = 1.0f;
    unsigned long long _enableSerial = 0;
};

}  // namespace Platform

#pragma once
// Graphic: the base of everything an interface draws (Image, RawImage, Text). It needs a
// RectTransform (added when missing) and draws under the nearest Canvas above it. The colour drawn is
// color * tint * the alpha of the CanvasGroups above; `tint` belongs to the Selectable whose target
// graphic this is (normal, highlighted, pressed, disabled colours), so authored colours stay intact.
// A raycast target takes pointer hits, also where it is transparent.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  public:
    Graphic() { _interfaceKinds |= kGraphicKind; }
    void Awake() override;

    [[nodiscard]] Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool raycastTarget = true;

    [[nodiscard]] Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }

    [[nodiscard]] RectTransform& rectTransform() const;
    // The nearest canvas above (or on) this object, or null when it is not under a canvas.
    [[nodiscard]] Canvas* canvas() const;
    // color * tint * group alpha: what the renderer draws with.
    [[nodiscard]] Color finalColor() const;

    // Whether a world point (a screen pixel on overlay canvases) lies in this graphic's rect.
    [[nodiscard]] virtual bool Raycast(Vector3 worldPoint) const;

  protected:
    Color _color = Color::white();

  private:
    Color _tint = Color::white();
};

}  // namespace Platform

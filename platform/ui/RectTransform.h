#pragma once
// RectTransform: the rectangle of an interface element, laid out inside its parent's rectangle.
// It sits beside the object's Transform and drives the Transform's local x and y:
//
//   size          = parent size * (anchorMax - anchorMin) + sizeDelta
//   localPosition = anchor reference + anchoredPosition, where the anchor reference is the point of
//                   the parent's rect at anchorMin + (anchorMax - anchorMin) * pivot
//
// so an element keeps its anchoredPosition (and stays pinned to its anchors) when the parent resizes.
// Moving the Transform directly (transform().SetPosition to a pointer position, say) is taken over:
// the anchored position follows. Re-parenting keeps the world position when the Transform kept it
// (SetParent(p, true)) and the anchored position when the Transform kept its local values
// (SetParent(p, false), Instantiate).
// Units are those of the canvas (reference pixels); on an overlay canvas world units are screen pixels.
// Anchors and pivot are normalised (0 = left / bottom, 1 = right / top); defaults are the centre.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Rect.h"

namespace Platform {

class RectTransform final : public Component {
  public:
    ~RectTransform() override;

    // A new object with a RectTransform, made a child of `parent` (keeping its local values).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // The object's RectTransform, added if it has none.
    static RectTransform& Of(GameObject& go);

    [[nodiscard]] Vector2 anchorMin() const { return _anchorMin; }
    [[nodiscard]] Vector2 anchorMax() const { return _anchorMax; }
    [[nodiscard]] Vector2 pivot() const { return _pivot; }
    [[nodiscard]] Vector2 anchoredPosition() const;
    [[nodiscard]] Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    [[nodiscard]] Vector2 offsetMin() const;
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets sizeDelta so that the width (axis 0) or height (axis 1) becomes `size`.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors and offsets filling the parent with the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rect in the element's own space: minimum corner at -pivot * size.
    [[nodiscard]] Rect rect() const;
    // World corners: bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // Bounding box of the world corners in x and y (screen pixels on an overlay canvas).
    [[nodiscard]] Rect worldRect() const;
    // Whether a world point, taken into the element's plane, lies inside its rect.
    [[nodiscard]] bool ContainsWorldPoint(Vector3 world) const;

    // Writes the Transform's local position from the anchored position (the layout pass calls it).
    void Sync();
    // The same, given the parent's rect (null when the parent has no RectTransform), as the layout
    // pass knows it from the element above; returns this element's rect for the elements below.
    Rect SyncIn(const Rect* parentRect);

    // The RectTransform of the object, or null; one whose destruction is under way does not count.
    [[nodiscard]] static RectTransform* On(const Transform& t);

  protected:
    void OnAttached() override;

  private:
    [[nodiscard]] const RectTransform* ParentRect() const;
    // The parent's rect, or null when the parent has no RectTransform; `storage` holds it.
    [[nodiscard]] const Rect* ParentRectIn(Rect& storage) const;
    [[nodiscard]] Rect RectIn(const Rect* parentRect) const;
    [[nodiscard]] Vector2 AnchorReference(const Rect* parentRect) const;
    // The anchored position after taking over direct Transform changes since the last write.
    [[nodiscard]] Vector2 Resolve(const Rect* parentRect) const;
    void Write(Vector2 anchored, const Rect* parentRect);
    // Resolve and Write with the parent's rect found by walking up.
    [[nodiscard]] Vector2 Resolve() const;
    void Write(Vector2 anchored);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchored;
    // What the last write produced, to tell direct Transform changes from layout changes.
    bool _initialised = false;
    Vector2 _writtenLocal;
    Vector2 _writtenReference;
    Vector2 _writtenWorld;
    ObjectId _writtenParent;
    // What the layout pass's last write was made from: with the same anchors, pivot and parent rect,
    // and no change to the transform or above it since (Transform::changedAt), the write would
    // change nothing, and the pass skips it.
    std::uint64_t _syncedAt = 0;  // Transform::sceneChangeCount after that write; 0: none yet
    bool _syncedInParent = false;
    Rect _syncedParentRect;
    Vector2 _syncedAnchorMin, _syncedAnchorMax, _syncedPivot;
};

}  // namespace Platform

#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent, and the
// parent/child tree with sibling order. World values are cached and recomputed on demand after
// any change above them.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Platform {

struct EngineState;
class RectTransform;

enum class Space { World, Self };

class Transform final : public Component {
  public:
    Transform();
    ~Transform() override;

    [[nodiscard]] Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    [[nodiscard]] Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    [[nodiscard]] Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    [[nodiscard]] Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 p);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(Quaternion q);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    // World scale, exact for uniform and axis-aligned scales.
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    [[nodiscard]] Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 p) const;
    // Rotation only (no scale).
    [[nodiscard]] Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    // Rotation and scale.
    [[nodiscard]] Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    [[nodiscard]] Transform* parent() const { return _parent; }
    [[nodiscard]] Transform& root();
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept,
    // otherwise the local values are. A null parent makes it a root of its scene.
    // Refused (with an error) while this object or the new parent is being destroyed.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name, or null.
    [[nodiscard]] Transform* Find(const std::string& childName) const;
    [[nodiscard]] bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    // Set when the transform or one above it changes; cleared by whoever reads it (physics, rendering).
    bool hasChanged = false;

    // Counts every change of any transform (place, parent) and of any object's layer, from the start of
    // the process. Whoever copies poses out of the scene (the physics world's queries) compares it with
    // the count of its last copy and skips the copy when nothing has changed since. Main thread only.
    [[nodiscard]] static std::uint64_t sceneChangeCount() { return sSceneChanges; }
    static void CountSceneChange() { ++sSceneChanges; }
    // The scene change count of this transform's last change (its own or one above it), 0 before the
    // first: a reader that remembers the count at its last look knows whether the pose can differ.
    [[nodiscard]] std::uint64_t changedAt() const { return _changedAt; }

    // The object's RectTransform, or null (an interface element has one). Kept by RectTransform itself,
    // since the interface's layout asks every element and its parent for theirs each frame.
    [[nodiscard]] RectTransform* rectTransform() const { return _rectTransform; }

  private:
    friend struct EngineState;
    friend class GameObject;
    friend class RectTransform;
    void MarkDirty();
    void UpdateWorld() const;

    static inline std::uint64_t sSceneChanges = 0;
    std::uint64_t _changedAt = 0;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    RectTransform* _rectTransform = nullptr;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};

    mutable Matrix4x4 _localToWorld;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable bool _dirty = true;
};

}  // namespace Platform

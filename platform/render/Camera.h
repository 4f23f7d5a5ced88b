#pragma once
// Camera: a view of the world. Camera space has the camera at the origin looking along +Z with +Y up
// and +X right (the world's own left-handed convention); the transform's scale is ignored.
//
// Coordinates:
//   screen    pixels, origin at the bottom left of the display (Screen.h), z = distance in front of
//             the camera along its view direction, in world units (negative behind it);
//   viewport  0 to 1 across the camera's rect, same z.
// The rect is normalised to the display (default the whole display), so pixelWidth / pixelHeight
// follow the display size as it changes.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector3.h"
#include "platform/render/Ray.h"
#include "platform/ui/Rect.h"

namespace Platform {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Behaviour {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Vertical field of view of a perspective camera, degrees; default 60, kept within [1, 179].
    [[nodiscard]] float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Clip planes, world units; defaults 0.3 and 1000. Near stays above 0.01 and far above near.
    [[nodiscard]] float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float d);
    [[nodiscard]] float farClipPlane() const { return _far; }
    void SetFarClipPlane(float d);
    // Orthographic cameras see a box `orthographicSize` tall above and below the view axis
    // (half the view height, world units; default 5; 0 is read as a tiny size, seeing nothing).
    bool orthographic = false;
    float orthographicSize = 5.0f;
    // The part of the display it draws to, normalised (default 0, 0, 1, 1).
    Rect rect{0, 0, 1, 1};
    // Cameras draw in rising depth order; default 0.
    float depth = 0.0f;
    // Layers drawn, one bit per layer; default all.
    unsigned cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera on an active object tagged "MainCamera", or null.
    [[nodiscard]] static Camera* main();

    [[nodiscard]] Rect pixelRect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    // Width over height of the pixel rect; 1 when the rect has no width or no height.
    [[nodiscard]] float aspect() const;

    // World to camera space (see above).
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    // Camera space to OpenGL clip space.
    [[nodiscard]] Matrix4x4 projectionMatrix() const;

    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    // The world point at the given screen position and distance z in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    // The ray from the near plane through a screen point (its z is ignored), pointing into the scene.
    [[nodiscard]] Ray ScreenPointToRay(Vector3 screenPoint) const;
    [[nodiscard]] Ray ViewportPointToRay(Vector3 viewportPoint) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
};

}  // namespace Platform

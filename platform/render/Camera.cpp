/*
 * Builds the view and projection matrices and converts points and rays between world, viewport and
 * screen space. Screen conversions go through viewport space and read the pixel rect, so their
 * results follow the current display size. Nothing is cached: each call works from the transform
 * and settings as they are. Enabling a camera enters it in the RenderWorld, whose list `main()`
 * searches.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace Platform {

namespace {
// Points on the camera plane have no projection; they are pushed this far off it so that the
// result is huge rather than infinite or NaN (their z still reads about 0).
constexpr float kMinDepth = 1e-6f;
// An orthographic size of 0 sees nothing; it is read as this (keeping its sign) so the projection
// stays finite.
constexpr float kMinOrthographicSize = 1e-6f;
float OrthoHalfHeight(float size) {
    return std::fabs(size) < kMinOrthographicSize ? std::copysign(kMinOrthographicSize, size) : size;
}
}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // At 0 degrees the tangent used for projection would be 0, and at 180 it would have no finite
    // value.
    _fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float d) {
    _near = Mathf::Max(0.01f, d);
    // Near wins over far: raising near to 2000 with far at 1000 moves far to 2000.01.
    if (_far <= _near) _far = _near + 0.01f;
}

void Camera::SetFarClipPlane(float d) {
    // Far gives way to near, so the order of calls matters. With near 0.3, asking for far 0.1
    // gives 0.31; lower near first to get it.
    _far = Mathf::Max(_near + 0.01f, d);
}

Camera* Camera::main() {
    auto* world = RenderWorld::Find();
    if (!world) return nullptr;
    for (Camera* c : world->cameras()) {
        if (c->CompareTag(kMainCameraTag)) return c;
    }
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The edges are clamped one by one, so a rect partly off the display is cut, not shifted: x
    // -0.5 with width 1 leaves the left half.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    // A rect with no area draws nothing; 1 keeps the projection finite for whoever still asks.
    Rect r = pixelRect();
    return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Uses position and rotation alone, as the point conversions below do; the two must agree.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Size 5 at aspect 2 gives a box from -10 to 10 across and -5 to 5 up.
        float h = OrthoHalfHeight(orthographicSize), w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Transform& t = transform();
    Vector3 c = Quaternion::Inverse(t.rotation()) * (worldPoint - t.position());
    float nx, ny;
    if (orthographic) {
        float h = OrthoHalfHeight(orthographicSize);
        nx = c.x / (h * aspect());
        ny = c.y / h;
    } else {
        // Half the view's height at distance 1. At 60 degrees it is about 0.577, so a point 5.77
        // up at distance 10 lands on the top edge, y = 1.
        float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        float z = std::fabs(c.z) < kMinDepth ? std::copysign(kMinDepth, c.z) : c.z;
        nx = c.x / (z * tanHalf * aspect());
        ny = c.y / (z * tanHalf);
    }
    // Behind a perspective camera the negative depth mirrors x and y, so callers should check the
    // sign of z.
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 c;
    if (orthographic) {
        float h = OrthoHalfHeight(orthographicSize);
        c = {nx * h * aspect(), ny * h, v.z};
    } else {
        float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        // The view widens with distance; at z = 0 every viewport point gives the camera's own
        // position.
        c = {nx * v.z * tanHalf * aspect(), ny * v.z * tanHalf, v.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * c;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // A rect without area gives 0 instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, _near});
    if (orthographic) return {origin, transform().forward()};
    // Perspective rays spread from the camera's position. Near is at least 0.01, so the two points
    // differ and the direction is not zero.
    return {origin, origin - transform().position()};
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

void Camera::OnEnable() {
    Engine::Current().System<RenderWorld>().Add(this);
}

void Camera::OnDisable() {
    // Find can give null, and then there is no list to leave.
    if (auto* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace Platform

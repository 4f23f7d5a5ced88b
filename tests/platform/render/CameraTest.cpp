#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "platform/render/Camera.h"

using namespace Platform;
using RenderTest::ExpectNear;

namespace {

class CameraTest : public RenderTest::RenderFixture {
  protected:
    Camera* MakeCamera(Vector3 position, Vector3 euler, const char* tag = "Untagged") {
        GameObject* go = GameObject::Create("Camera");
        go->tag = tag;
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

struct ProjectionCase {
    const char* what;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    bool orthographic;
    Vector3 world;
    Vector3 expectedScreen;
};

// Display 540 x 960 (aspect 0.5625), field of view 60 (tan 30 = 0.57735), orthographic size 5.
// Perspective: x = (1 + cx / (cz * 0.57735 * 0.5625)) / 2 * 540, y = (1 + cy / (cz * 0.57735)) / 2 * 960.
const ProjectionCase kProjection[] = {
    {"centre", {0, 0, -10}, {0, 0, 0}, false, {0, 0, 0}, {270, 480, 10}},
    // cx 1, cy 2, cz 10: nx = 0.307920, ny = 0.346410.
    {"off axis", {0, 0, -10}, {0, 0, 0}, false, {1, 2, 0}, {353.138f, 646.277f, 10}},
    // Camera 5 units along +X looking back along -X: its right is world +Z.
    {"turned camera", {5, 0, 0}, {0, -90, 0}, false, {0, 1, 1}, {436.277f, 646.277f, 5}},
    // Behind the camera the depth is negative (and the image mirrored).
    {"behind", {0, 0, -10}, {0, 0, 0}, false, {0, 0, -12}, {270, 480, -2}},
    // cx 1, cy 2, cz -2: nx = -1.539601, ny = -1.732051 (callers test z before showing a popup).
    {"behind, off axis", {0, 0, -10}, {0, 0, 0}, false, {1, 2, -12}, {-145.692f, -351.384f, -2}},
    // Half-width 5 * 0.5625 = 2.8125 maps to the right edge; half the size to three quarters up.
    {"orthographic", {0, 0, 0}, {0, 0, 0}, true, {2.8125f, 2.5f, 3}, {540, 720, 3}},
    // Looking straight down (pitch 90): camera up is world +Z, right is world +X.
    {"looking down", {0, 10, 0}, {90, 0, 0}, false, {0, 0, 2}, {270, 646.277f, 10}},
};

TEST_F(CameraTest, WorldToScreenPointMatchesHandComputedValues) {
    for (const auto& c : kProjection) {
        SCOPED_TRACE(c.what);
        Camera* cam = MakeCamera(c.cameraPosition, c.cameraEuler);
        cam->orthographic = c.orthographic;
        ExpectNear(cam->WorldToScreenPoint(c.world), c.expectedScreen, 2e-3f);
        // The matrices the renderer draws with put the point at the same place.
        if (c.expectedScreen.z > 0) {
            Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(c.world);
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, c.expectedScreen.x, 2e-3f);
            EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, c.expectedScreen.y, 2e-3f);
        }
        Object::DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, ProjectionFollowsDisplaySizeFieldOfViewAndRect) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    Screen::SetSize(1000, 1000);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {500, 500, 10});
    // Field of view 90: tan 45 = 1, so a point 10 up at depth 10 sits on the top edge.
    cam->SetFieldOfView(90);
    ExpectNear(cam->WorldToScreenPoint({0, 10, 0}), {500, 1000, 10});
    // The right half of the display: centre moves to x 750 and the aspect halves.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {750, 500, 10});
    ExpectNear(cam->WorldToScreenPoint({5, 0, 0}), {1000, 500, 10});
    // Out-of-range settings are held to sane values.
    cam->SetFieldOfView(0);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 1.0f);
    cam->SetFarClipPlane(-5);
    EXPECT_GT(cam->farClipPlane(), cam->nearClipPlane());
}

TEST_F(CameraTest, ScreenPointsAndRaysInvertTheProjection) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = MakeCamera({3, 4, -6}, {20, 35, 0});
        cam->orthographic = ortho;
        cam->rect = {0.1f, 0.2f, 0.7f, 0.6f};
        for (Vector3 screen : {Vector3{100, 300, 7}, Vector3{400, 800, 2.5f}, Vector3{270, 480, 50}}) {
            Vector3 world = cam->ScreenToWorldPoint(screen);
            ExpectNear(cam->WorldToScreenPoint(world), screen, 5e-3f);
            Ray ray = cam->ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
            // The ray starts on the near plane and passes through the point at that screen position.
            EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane(), 1e-4f);
            float along = Vector3::Dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 2e-3f);
        }
        Object::DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, {}, "MainCamera");
    Camera* second = MakeCamera({}, {}, "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Re-tagging is seen at once.
    plain->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), plain);
    Object::Destroy(&plain->gameObject());
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
}

// A camera whose rect has no width or height (or an orthographic camera of size 0) draws nothing,
// but what game code asks of it must stay finite: popups are placed from these numbers.
TEST_F(CameraTest, DegenerateViewsGiveFiniteAnswers) {
    struct Case {
        const char* what;
        Rect rect;
        bool orthographic;
        float size;
    } cases[] = {
        {"no width", {0, 0, 0, 1}, false, 5},           {"no height", {0, 0, 1, 0}, false, 5},
        {"off the display", {1.5f, 0, 1, 1}, false, 5}, {"orthographic, no width", {0, 0, 0, 1}, true, 5},
        {"orthographic size 0", {0, 0, 1, 1}, true, 0},
    };
    auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
        cam->rect = c.rect;
        cam->orthographic = c.orthographic;
        cam->orthographicSize = c.size;
        EXPECT_TRUE(std::isfinite(cam->aspect()));
        EXPECT_GT(cam->aspect(), 0.0f);
        EXPECT_TRUE(finite(cam->WorldToScreenPoint({1, 2, 0})));
        EXPECT_TRUE(finite(cam->WorldToViewportPoint({1, 2, 0})));
        EXPECT_TRUE(finite(cam->ScreenToWorldPoint({10, 20, 5})));
        EXPECT_TRUE(finite(cam->ScreenPointToRay({10, 20, 0}).direction));
        Matrix4x4 p = cam->projectionMatrix();
        for (float v : p.m) EXPECT_TRUE(std::isfinite(v));
        Object::DestroyImmediate(&cam->gameObject());
    }
    // A near plane of 0 (or less) would make the depth range singular; it is held just above 0.
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    for (float near : {0.0f, -1.0f}) {
        cam->SetNearClipPlane(near);
        EXPECT_GT(cam->nearClipPlane(), 0.0f);
        for (float v : cam->projectionMatrix().m) EXPECT_TRUE(std::isfinite(v));
        EXPECT_TRUE(finite(cam->ScreenPointToRay({10, 20, 0}).origin));
    }
}

}  // namespace

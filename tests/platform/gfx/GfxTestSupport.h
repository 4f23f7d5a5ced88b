#pragma once
// Shared pieces of the renderer tests: an offscreen GL backend kept for the whole suite, a cube
// mesh, a camera and world-to-pixel projection.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/GlDriverPin.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/gfx/GpuResource.h"
#include "platform/gfx/RenderList.h"

namespace GfxTest {

using namespace Platform;
using namespace Platform::Gfx;

// A unit cube centred on the origin, 24 vertices with face normals, clockwise seen from outside.
inline MeshHandle MakeCube() {
    auto mesh = std::make_shared<MeshData>();
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        Vector3 v = std::fabs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
        Vector3 r = Vector3::Cross(n, v);  // the viewer's right, looking at the face from outside
        Vector3 c = n * 0.5f;
        auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        const Vector3 corners[4] = {c - r * 0.5f + v * 0.5f, c + r * 0.5f + v * 0.5f, c + r * 0.5f - v * 0.5f,
                                    c - r * 0.5f - v * 0.5f};
        const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) mesh->vertices.push_back({corners[i], n, uvs[i]});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    mesh->RecalculateBounds();
    return mesh;
}

// A camera at `eye` looking at `target`, aspect of width x height.
inline CameraData LookAt(Vector3 eye, Vector3 target, int width, int height, float fov = 60.0f) {
    CameraData cam;
    cam.enabled = true;
    cam.view = Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::one()).inverse();
    cam.projection = Matrix4x4::Perspective(fov, static_cast<float>(width) / height, 0.1f, 100.0f);
    cam.clearColor = Color::black();
    return cam;
}

// Pixel (from the bottom left) where a world point lands.
inline Vector2Int Project(const CameraData& cam, Vector3 world, int width, int height) {
    Vector3 ndc = (cam.projection * cam.view).MultiplyPoint(world);
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * width),
            static_cast<int>((ndc.y * 0.5f + 0.5f) * height)};
}

inline DrawItem Item(const MeshHandle& mesh, Vector3 position, Vector3 scale, Color color) {
    DrawItem d;
    d.mesh = mesh;
    d.model = Matrix4x4::TRS(position, Quaternion::identity(), scale);
    d.color = color;
    return d;
}

// One offscreen GL backend for a whole test suite; tests skip when this machine has no GL.
class OffscreenGl : public ::testing::Test {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 200;

    static void SetUpTestSuite() {
        PinGlDrivers();
        LogCapture log;
        Debug::SetConsoleEnabled(false);
        backend = std::make_unique<SdlBackend>(BackendKind::Offscreen);
        BackendOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.shadowMapSize = 1024;
        if (!backend->Init(options)) {
            failure = backend->initError();
            for (const std::string& m : log.Messages()) failure += "; " + m;
            backend.reset();
        }
        Debug::SetConsoleEnabled(true);
    }
    static void TearDownTestSuite() { backend.reset(); }
    void SetUp() override {
        if (!backend) GTEST_SKIP() << "no OpenGL context can be had here: " << failure;
    }

    // Renders the frame and reads it back.
    Image Draw(const FrameDrawData& frame) {
        backend->Render(frame);
        return backend->CaptureFrame();
    }

    static inline std::unique_ptr<SdlBackend> backend;
    static inline std::string failure;
};

}  // namespace GfxTest

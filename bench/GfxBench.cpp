// Frame cost of the OpenGL renderer on this machine's GL (software llvmpipe here), offscreen at the
// game's portrait 540 x 960: a sandbox-sized world (floor, walls, a character of primitives, props,
// shadows) with an interface canvas on top. Each iteration renders and reads the frame back, which
// waits for the GPU to finish, so the figure includes one read-back of the whole frame. "allocs"
// counts the heap allocations the render call makes on the calling thread (the driver's worker
// threads excluded), which should be none once the caches are warm.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Quaternion.h"
#include "platform/gfx/RenderList.h"

using namespace Platform;
using namespace Platform::Gfx;

namespace {

MeshHandle Cube() {
    auto mesh = std::make_shared<MeshData>();
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        Vector3 v = std::fabs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
        Vector3 r = Vector3::Cross(n, v);
        Vector3 c = n * 0.5f;
        auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        const Vector3 corners[4] = {c - r * 0.5f + v * 0.5f, c + r * 0.5f + v * 0.5f, c + r * 0.5f - v * 0.5f,
                                    c - r * 0.5f - v * 0.5f};
        for (const Vector3& p : corners) mesh->vertices.push_back({p, n, {0, 0}});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    mesh->RecalculateBounds();
    return mesh;
}

DrawItem Box(const MeshHandle& m, Vector3 p, Vector3 s, Color c, float yaw = 0) {
    DrawItem d;
    d.mesh = m;
    d.model = Matrix4x4::TRS(p, Quaternion::Euler(0, yaw, 0), s);
    d.color = c;
    return d;
}

void BM_Gfx_SandboxFrame540x960(benchmark::State& state) {
    SdlBackend backend(BackendKind::Offscreen);
    BackendOptions options;
    options.highDpi = false;
    if (!backend.Init(options)) {
        state.SkipWithError(("no OpenGL context: " + backend.initError()).c_str());
        return;
    }
    MeshHandle cube = Cube();
    FrameDrawData f;
    CameraData& cam = f.world.camera;
    cam.enabled = true;
    Vector3 eye{0, 9, -11};
    cam.view =
        Matrix4x4::TRS(eye, Quaternion::LookRotation(Vector3{0, 0, 0} - eye), Vector3::one()).inverse();
    cam.projection = Matrix4x4::Perspective(50, 540.0f / 960.0f, 0.3f, 100);
    f.world.items.push_back(Box(cube, {0, -0.05f, 0}, {16, 0.1f, 16}, Color{0.82f, 0.78f, 0.70f}));
    for (int i = 0; i < 4; ++i) {
        float a = i * 90.0f;
        Vector3 p = Quaternion::Euler(0, a, 0) * Vector3{0, 1, 8};
        f.world.items.push_back(Box(cube, p, {16, 2, 0.3f}, Color{0.55f, 0.6f, 0.75f}, a));
    }
    // A character: body, head, two arms, two legs.
    const Vector3 parts[6][2] = {
        {{0, 1.0f, 0}, {0.5f, 0.6f, 0.3f}},         {{0, 1.55f, 0}, {0.35f, 0.35f, 0.35f}},
        {{-0.35f, 1.0f, 0}, {0.15f, 0.5f, 0.15f}},  {{0.35f, 1.0f, 0}, {0.15f, 0.5f, 0.15f}},
        {{-0.13f, 0.35f, 0}, {0.18f, 0.7f, 0.18f}}, {{0.13f, 0.35f, 0}, {0.18f, 0.7f, 0.18f}}};
    for (const auto& part : parts)
        f.world.items.push_back(Box(cube, part[0], part[1], Color{0.9f, 0.45f, 0.3f}));
    for (int i = 0; i < 12; ++i) {
        f.world.items.push_back(
            Box(cube, {static_cast<float>(i % 4) * 2.5f - 4, 0.4f, static_cast<float>(i / 4) * 2.5f},
                Vector3::one() * 0.8f, Color::HSVToRGB(i / 12.0f, 0.5f, 0.9f), i * 17.0f));
    }
    DrawItem trigger = Box(cube, {-4, 0.5f, -4}, {2, 1, 2}, Color{0.2f, 0.9f, 0.3f, 0.35f});
    trigger.transparent = true;
    trigger.castShadows = false;
    f.world.items.push_back(trigger);
    DrawList2D ui;
    ui.AddRect({20, 860, 500, 80}, Color{0, 0, 0, 0.55f}, 18);
    ui.AddRect({170, 40, 200, 70}, Color{0.95f, 0.75f, 0.2f}, 20);
    ui.AddRect({40, 140, 460, 60}, Color::white(), 10);
    TextCommand t;
    t.text = "Sandbox";
    t.rect = {20, 860, 500, 80};
    t.fontSize = 40;
    t.color = Color::white();
    t.alignment = TextAnchor::MiddleCenter;
    ui.AddText(t);
    t.text = "Jump";
    t.rect = {170, 40, 200, 70};
    t.color = Color::black();
    ui.AddText(t);
    f.overlays.push_back(ui);

    // A few frames first: uploads and the driver's first shader variants are start-up work.
    for (int i = 0; i < 3; ++i) {
        backend.Render(f);
        (void)backend.CaptureFrame();
    }
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::ThreadAllocationCount();
        backend.Render(f);
        allocs += Bench::ThreadAllocationCount() - before;
        Image img = backend.CaptureFrame();
        benchmark::DoNotOptimize(img.rgba.data());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["draws"] = backend.rendererStats().drawCalls;
    state.SetLabel(backend.contextDescription());
}
BENCHMARK(BM_Gfx_SandboxFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

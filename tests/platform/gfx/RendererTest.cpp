#include "platform/gfx/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "GfxTestSupport.h"
#include "platform/gfx/Image.h"

namespace GfxTest {
namespace {

class GfxRenderer : public OffscreenGl {
  protected:
    // A red unit cube standing on a wide blue floor, seen from the front and above.
    FrameDrawData CubeOnFloor() {
        FrameDrawData f;
        f.world.camera = LookAt({0, 2.5f, -5}, {0, 0.3f, 0}, kWidth, kHeight);
        f.world.light.direction = {1, -1, 0};  // shadows fall towards +X
        f.world.light.shadowStrength = 0.8f;
        f.world.items.push_back(Item(cube, {0, 0.5f, 0}, Vector3::one(), Color::red()));
        f.world.items.push_back(Item(cube, {0, -0.05f, 0}, {20, 0.1f, 20}, Color::blue()));
        return f;
    }
    Pixel At(const Image& img, const CameraData& cam, Vector3 world) {
        Vector2Int p = Project(cam, world, kWidth, kHeight);
        return img.At(p.x, p.y);
    }
    MeshHandle cube = MakeCube();
};

TEST_F(GfxRenderer, RedCubeInFrontOfBlueFloorIsWhereItShouldBe) {
    FrameDrawData f = CubeOnFloor();
    Image img = Draw(f);
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    const CameraData& cam = f.world.camera;

    Pixel cubeFront = At(img, cam, {0, 0.5f, -0.5f});  // the face turned to the camera
    EXPECT_GT(cubeFront.r, 60);
    EXPECT_LT(cubeFront.g, 20);
    EXPECT_LT(cubeFront.b, 20);

    // The floor beside the cube (lit, off to -X) and in front of it.
    for (Vector3 p : {Vector3{-2, 0, 0}, Vector3{0, 0, -2}}) {
        Pixel floor = At(img, cam, p);
        EXPECT_GT(floor.b, 100) << p.x << "," << p.z;
        EXPECT_LT(floor.r, 20);
        EXPECT_LT(floor.g, 20);
    }
    // The top rows show the clear colour beyond the floor's far edge? No: the floor is wide, so the
    // horizon is above the floor; the sky is the camera's black clear colour.
    Pixel sky = img.At(kWidth / 2, kHeight - 1);
    EXPECT_EQ(sky, (Pixel{0, 0, 0, 255}));
}

// Edges are smoothed by multisampling: across the slanted edge of a flat white square on black, the
// frame (read back, as screenshots are) steps through greys instead of jumping from black to white.
TEST_F(GfxRenderer, SlantedEdgesAreSmoothed) {
    FrameDrawData f;
    f.world.camera = LookAt({0, 0, -5}, {0, 0, 0}, kWidth, kHeight);
    f.world.light.enabled = false;
    DrawItem square = Item(cube, {0, 0, 0}, {2, 2, 0.1f}, Color::white());
    square.unlit = true;
    square.model = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 30), {2, 2, 0.1f});
    f.world.items.push_back(square);
    Image img = Draw(f);
    int greys = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const int r = img.At(x, y).r;
            if (r > 20 && r < 235) ++greys;
        }
    }
    // The square's four edges run about 4 x 70 pixels: most of their pixels are partly covered.
    EXPECT_GT(greys, 100);
}

TEST_F(GfxRenderer, CubeCastsASoftShadowAwayFromTheLight) {
    FrameDrawData f = CubeOnFloor();
    Image img = Draw(f);
    const CameraData& cam = f.world.camera;
    Pixel lit = At(img, cam, {-1.0f, 0, 0});
    Pixel shadowed = At(img, cam, {1.0f, 0, 0});
    EXPECT_LT(shadowed.b + 40, lit.b) << "shadow " << int(shadowed.b) << " lit " << int(lit.b);

    f.world.light.shadows = false;
    Image flat = Draw(f);
    Pixel unshadowed = At(flat, cam, {1.0f, 0, 0});
    EXPECT_NEAR(unshadowed.b, lit.b, 6);

    // Soft edge: across the shadow's border the floor steps through values between the two.
    f.world.light.shadows = true;
    img = Draw(f);
    int between = 0;
    for (float x = 1.3f; x <= 1.8f; x += 0.01f) {
        int b = At(img, cam, {x, 0, 0}).b;
        if (b > shadowed.b + 8 && b < lit.b - 8) ++between;
    }
    EXPECT_GT(between, 0);
}

TEST_F(GfxRenderer, BackFacesAreCulledAndMirroredTransformsStayVisible) {
    // A cube seen from inside shows nothing: every face turns its back to the camera.
    FrameDrawData f;
    f.world.camera = LookAt({0, 0, 0}, {0, 0, 1}, kWidth, kHeight);
    f.world.light.shadows = false;
    f.world.items.push_back(Item(cube, {0, 0, 0}, {4, 4, 4}, Color::white()));
    Image inside = Draw(f);
    EXPECT_EQ(inside.At(kWidth / 2, kHeight / 2), (Pixel{0, 0, 0, 255}));

    // Mirrored on X, the cube in front of the camera still shows its front.
    f.world.items[0] = Item(cube, {0, 0, 3}, {-1, 1, 1}, Color::white());
    Image mirrored = Draw(f);
    EXPECT_GT(mirrored.At(kWidth / 2, kHeight / 2).r, 40);
}

TEST_F(GfxRenderer, RepeatedMeshesDrawAsOneInstancedBatch) {
    FrameDrawData f;
    f.world.camera = LookAt({0, 10, -20}, {0, 0, 0}, kWidth, kHeight);
    f.world.light.shadows = false;
    for (int i = 0; i < 50; ++i) {
        Color c = i % 2 ? Color::red() : Color::green();
        f.world.items.push_back(Item(cube, {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)},
                                     Vector3::one() * 0.5f, c));
    }
    Draw(f);
    RendererStats s = backend->rendererStats();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.instances, 50);
    EXPECT_EQ(s.triangles, 50 * 12);

    // A second mesh and a textured copy each need their own batch.
    MeshHandle other = MakeCube();
    f.world.items.push_back(Item(other, {0, 2, 0}, Vector3::one(), Color::white()));
    auto tex = std::make_shared<TextureData>();
    tex->width = tex->height = 1;
    tex->pixels = {255, 255, 255, 255};
    DrawItem textured = Item(cube, {1, 2, 0}, Vector3::one(), Color::white());
    textured.texture = tex;
    f.world.items.push_back(textured);
    Draw(f);
    EXPECT_EQ(backend->rendererStats().drawCalls, 3);
}

TEST_F(GfxRenderer, AnEditedMeshIsRefilledInPlaceAndAnEmptiedOneStopsDrawing) {
    auto mesh = std::make_shared<MeshData>(*cube);
    mesh->id = NewResourceId();
    FrameDrawData f;
    f.world.camera = LookAt({0, 0, -3}, {0, 0, 0}, kWidth, kHeight);
    f.world.light.shadows = false;
    DrawItem item = Item(mesh, {0, 0, 0}, Vector3::one(), Color::red());
    item.unlit = true;
    f.world.items.push_back(item);
    const Pixel red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(Draw(f).At(kWidth / 2, kHeight / 2), red);
    const int onGpu = backend->rendererStats().meshesOnGpu;

    const std::vector<Vertex> shape = mesh->vertices;
    const std::vector<std::uint32_t> triangles = mesh->indices;
    mesh->vertices.clear();
    mesh->indices.clear();
    ++mesh->version;
    EXPECT_EQ(Draw(f).At(kWidth / 2, kHeight / 2), black);
    EXPECT_EQ(backend->rendererStats().drawCalls, 0);

    mesh->vertices = shape;
    mesh->indices = triangles;
    for (Vertex& v : mesh->vertices) v.position.x += 0.25f;  // x from -0.25 to 0.75 now
    ++mesh->version;
    Image moved = Draw(f);
    EXPECT_EQ(moved.At(kWidth / 2 + 4, kHeight / 2), red);
    EXPECT_EQ(moved.At(kWidth / 2 - 30, kHeight / 2), black);
    EXPECT_EQ(backend->rendererStats().meshesOnGpu, onGpu);  // the same buffers, refilled
}

TEST_F(GfxRenderer, TexturesMultiplyTheColourAndTransparentItemsBlend) {
    FrameDrawData f;
    f.world.camera = LookAt({0, 0, -3}, {0, 0, 0}, kWidth, kHeight);
    f.world.light.shadows = false;
    f.world.light.enabled = false;
    f.world.light.ambient = Color::white();  // faces at full colour: 0.8 ambient floor on a side face
    auto tex = std::make_shared<TextureData>();
    tex->width = tex->height = 1;
    tex->pixels = {0, 255, 0, 255};
    DrawItem item = Item(cube, {0, 0, 0}, Vector3::one(), Color::white());
    item.texture = tex;
    item.unlit = true;
    f.world.items.push_back(item);
    Image img = Draw(f);
    EXPECT_EQ(img.At(kWidth / 2, kHeight / 2), (Pixel{0, 255, 0, 255}));

    // A half-transparent red unlit quad in front mixes with the green behind it.
    DrawItem glass = Item(cube, {0, 0, -1}, {1, 1, 0.01f}, Color{1, 0, 0, 0.5f});
    glass.transparent = true;
    glass.unlit = true;
    f.world.items.push_back(glass);
    img = Draw(f);
    Pixel mixed = img.At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_NEAR(mixed.g, 128, 3);
}

TEST_F(GfxRenderer, BrokenMeshesAndTexturesAreReportedOnceAndDrawNothingWrong) {
    auto broken = std::make_shared<MeshData>(*cube);
    broken->id = NewResourceId();
    broken->indices.back() = 999;  // past the 24 vertices
    auto badTexture = std::make_shared<TextureData>();
    badTexture->width = badTexture->height = 4;
    badTexture->pixels = {1, 2, 3};
    FrameDrawData f;
    f.world.camera = LookAt({0, 0, -3}, {0, 0, 0}, kWidth, kHeight);
    f.world.light.shadows = false;
    DrawItem item = Item(broken, {0, 0, 0}, Vector3::one(), Color::white());
    f.world.items.push_back(item);
    DrawList2D list;
    list.AddImage({0, 0, 10, 10}, badTexture, Color::green());
    f.overlays.push_back(list);

    LogCapture log;
    Debug::SetConsoleEnabled(false);
    Image first = Draw(f);
    Image second = Draw(f);
    Debug::SetConsoleEnabled(true);
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (std::vector<std::string>{
            "Renderer: mesh " + std::to_string(broken->id) + " has an index past its vertices",
            "Renderer: texture " + std::to_string(badTexture->id) + " is 4x4 but has 3 bytes of pixels"}));
    EXPECT_EQ(second.At(kWidth / 2, kHeight / 2), (Pixel{0, 0, 0, 255}));  // the mesh is left out
    EXPECT_EQ(second.At(5, 5), (Pixel{0, 255, 0, 255}));                   // the image keeps its colour

    // Fixed and re-versioned, the mesh draws.
    broken->indices.back() = 0;
    broken->version++;
    Image fixed = Draw(f);
    EXPECT_GT(fixed.At(kWidth / 2, kHeight / 2).r, 40);
}

TEST_F(GfxRenderer, ShadersAlsoBuildAsGlslEs300) {
    if (!backend->canBuildOtherShaderDialect()) GTEST_SKIP() << "this context cannot build GLSL ES 3.00";
    EXPECT_EQ(backend->BuildOtherShaderDialect(), std::vector<std::string>{});
}

TEST_F(GfxRenderer, ScreenshotIsAPngOfTheLastFrame) {
    Image img = Draw(CubeOnFloor());
    std::string path = ::testing::TempDir() + "gfx_screenshot.png";
    ASSERT_TRUE(WritePng(img, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    // IHDR: big-endian width and height.
    auto be32 = [&](std::size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);
    std::remove(path.c_str());

    LogCapture log;
    Debug::SetConsoleEnabled(false);
    EXPECT_FALSE(WritePng(img, "/nonexistent-folder/x.png"));
    EXPECT_FALSE(WritePng(Image{}, path));
    Debug::SetConsoleEnabled(true);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Screenshot: could not write /nonexistent-folder/x.png: No such file or directory",
                  "Screenshot: nothing to write to " + path}));
}

}  // namespace
}  // namespace GfxTest

// The scene's own components drawn through the whole path: presenter, collector, offscreen GL,
// PNG file; the pixels are read back from the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/backend/GameLoop.h"
#include "platform/backend/GlDriverPin.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture2D.h"

namespace {

using namespace Platform;

constexpr int kWidth = 160;
constexpr int kHeight = 200;

// Each shape gets a material of its own, named after its object, so colouring one leaves the
// others alone.
GameObject* Shape(PrimitiveType type, Vector3 position, Vector3 scale, Color color) {
    GameObject* go = CreatePrimitive(type);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(go->name, color));
    return go;
}

TEST(BackendScenePicture, ARedCubeOnABlueFloorUnderAGreenBadgeIsWhereTheCameraSaysItIs) {
    GfxTest::PinGlDrivers();
    Engine engine;
    Screen::SetSize(kWidth, kHeight);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = Camera::kMainCameraTag;
    eye->transform().SetPosition({0, 2.5f, -5});
    eye->transform().LookAt({0, 0.3f, 0});
    auto* camera = eye->AddComponent<Camera>();
    // Black makes the empty background a known colour that can be compared exactly at the end.
    camera->backgroundColor = Color::black();
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->shadows = LightShadows::Soft;
    Shape(PrimitiveType::Cube, {0, 0.5f, 0}, Vector3::one(), Color::red());
    Shape(PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2}, Color::blue());

    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    RectTransform* badge = RectTransform::Create("Badge", &canvas->transform());
    // Anchors, pivot and a zero offset all name the same corner, so the badge sits flush in it and
    // reaches 30 to the right and 20 down.
    badge->SetAnchors({0, 1}, {0, 1});  // top-left corner
    badge->SetPivot({0, 1});
    badge->SetSizeDelta({30, 20});
    badge->SetAnchoredPosition({0, 0});
    badge->gameObject().AddComponent<Image>()->SetColor(Color::green());
    engine.Step(1.0f / 60.0f);

    const std::string path = ::testing::TempDir() + "scene_picture.png";
    std::remove(path.c_str());
    LogCapture log;
    Debug::SetConsoleEnabled(false);
    bool written = WriteOffscreenScreenshot(engine, path, kWidth, kHeight);
    Debug::SetConsoleEnabled(true);
    // Set back before the checks that can leave the test early, so neither a skip nor a failure
    // passes the small size on to later tests.
    Screen::SetSize(540, 960);
    // A missing OpenGL context is the machine's lack and skips the test; any other reason for
    // having no file is a failure.
    if (!written) {
        for (const std::string& m : log.Messages(LogLevel::Error)) {
            if (m.rfind("Screenshot: no OpenGL context for ", 0) == 0) GTEST_SKIP() << m;
        }
        FAIL() << "no screenshot written";
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    // The 1x1 size is only a start: LoadImage gives the texture the size of the decoded picture,
    // as the next checks require.
    Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(bytes));
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);

    Screen::SetSize(kWidth, kHeight);  // the camera's projection at the picture's size
    // Finds the pixel where the camera projects a world point, so the expected places follow from
    // the camera and are not written down as numbers. Screen points and texture rows both count
    // from the bottom, so y needs no flip.
    auto at = [&](Vector3 world) {
        Vector3 p = camera->WorldToScreenPoint(world);
        return picture.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The cube has side 1 and its centre at y 0.5, so this is the middle of the face turned to the
    // camera at z -5. The floor point at x -2 lies well clear of the cube, which ends at x -0.5.
    Color32 cube = at({0, 0.5f, -0.5f});
    Color32 floor = at({-2, 0, -1});
    Screen::SetSize(540, 960);
    // Light and shadow change the shapes' brightness, so only the dominant channel is checked,
    // with wide bounds. The badge and the background are not lit and must match exactly.
    EXPECT_GT(cube.r, 60);
    EXPECT_LT(cube.g, 30);
    EXPECT_LT(cube.b, 30);
    EXPECT_GT(floor.b, 80);
    EXPECT_LT(floor.r, 30);
    // Row 195 of 200 is near the top, inside the 20-high badge. The sky sample at x 155 is far
    // right of the badge's 30.
    Color32 corner = picture.GetPixel32(5, kHeight - 5);
    EXPECT_EQ(corner, (Color32{0, 255, 0, 255}));
    Color32 sky = picture.GetPixel32(kWidth - 5, kHeight - 2);
    EXPECT_EQ(sky, (Color32{0, 0, 0, 255}));
}

}  // namespace

#include "platform/present/WorldDrawing.h"

#include "PresentTestSupport.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/SpriteShapes.h"

using namespace PresentTest;

namespace {

struct PresentWorld : PresentFixture {
    GameObject* Cube(const std::string& name, Vector3 position, Color color) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube);
        go->name = name;
        go->transform().SetPosition(position);
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(name, color));
        return go;
    }
};

TEST_F(PresentWorld, CameraAndLightComeFromTheMainCameraAndTheMainLight) {
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 0.0f);
    auto* light = GameObject::Create("Sun")->AddComponent<Light>();
    light->transform().SetEulerAngles({90, 0, 0});  // straight down
    light->intensity = 0.7f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.4f;

    const Gfx::RenderList& w = Frame().world;
    ASSERT_TRUE(w.camera.enabled);
    // The view takes the camera's position to the origin; the projection is the camera's own.
    Vector3 eye = w.camera.view.MultiplyPoint3x4({0, 1, -10});
    EXPECT_NEAR(eye.magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((w.camera.projection * w.camera.view).MultiplyPoint({0, 1, 0}).x, 0.0f, 1e-4f);
    ExpectColor(w.camera.clearColor, Color(0.1f, 0.2f, 0.3f, 1.0f));  // the clear is always opaque
    ASSERT_TRUE(w.light.enabled);
    EXPECT_NEAR(w.light.direction.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(w.light.intensity, 0.7f);
    EXPECT_TRUE(w.light.shadows);
    EXPECT_FLOAT_EQ(w.light.shadowStrength, 0.4f);

    light->SetEnabled(false);
    EXPECT_FALSE(Frame().world.light.enabled);
    camera->gameObject().tag = "Untagged";
    EXPECT_FALSE(Frame().world.camera.enabled);
}

TEST_F(PresentWorld, EveryDrawnMeshRendererOfEveryLoadedSceneIsAnItem) {
    Cube("red", {1, 2, 3}, Color::red());
    Cube("hidden", {0, 0, 0}, Color::green())->SetActive(false);
    Cube("disabled", {0, 0, 0}, Color::green())->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* culled = Cube("culled", {0, 0, 0}, Color::green());
    culled->SetLayer(5);
    camera->cullingMask &= ~(1u << 5);
    Cube("glass", {0, 0, 5}, Color(0, 0, 1, 0.5f));
    GameObject* persistent = Cube("kept", {0, 0, 7}, Color::white());
    Object::DontDestroyOnLoad(persistent);

    const auto& items = Frame().world.items;
    ASSERT_EQ(items.size(), 3u);
    ExpectColor(items[0].color, Color::red());
    Vector3 centre = items[0].model.MultiplyPoint3x4(Vector3::zero());
    EXPECT_NEAR((centre - Vector3{1, 2, 3}).magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(items[0].transparent);
    EXPECT_EQ(items[0].mesh->indices.size(), Mesh::GetPrimitive(PrimitiveType::Cube)->triangles().size());
    EXPECT_TRUE(items[1].transparent);  // alpha below 1
    // Both scenes' renderers are drawn, and the same mesh is shared by both items.
    EXPECT_EQ(items[0].mesh, items[2].mesh);
}

TEST_F(PresentWorld, AnEditedMeshOrTextureIsCopiedAgainUnderTheSameId) {
    auto mesh = std::make_shared<Mesh>("tri");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2}));
    GameObject* go = GameObject::Create("tri");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    auto texture = Texture2D::Create(2, 2);
    texture->Fill(Color::red());
    auto material = Material::Create("m");
    material->SetMainTexture(texture);
    material->SetShader("Unlit/Texture");
    r->SetSharedMaterial(material);

    Gfx::DrawItem first = Frame().world.items.at(0);
    ASSERT_TRUE(first.texture);
    EXPECT_TRUE(first.unlit);
    EXPECT_EQ(first.texture->pixels[0], 255);
    ASSERT_EQ(first.mesh->vertices.size(), 3u);
    // No normals were given: they are made from the triangle (clockwise seen from -Z faces -Z).
    EXPECT_NEAR(first.mesh->vertices[0].normal.z, -1.0f, 1e-4f);

    mesh->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
    texture->Fill(Color::blue());
    texture->Apply();
    Gfx::DrawItem second = Frame().world.items.at(0);
    EXPECT_EQ(second.mesh->id, first.mesh->id);
    EXPECT_GT(second.mesh->version, first.mesh->version);
    EXPECT_FLOAT_EQ(second.mesh->vertices[1].position.y, 2.0f);
    EXPECT_EQ(second.texture->id, first.texture->id);
    EXPECT_GT(second.texture->version, first.texture->version);
    EXPECT_EQ(second.texture->pixels[0], 0);
    EXPECT_EQ(second.texture->pixels[2], 255);

    // An unchanged frame hands out the very same copies.
    EXPECT_EQ(Frame().world.items.at(0).mesh, second.mesh);
}

TEST_F(PresentWorld, SpritesAreUnlitBlendedQuadsAndTextMeshesWorldText) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(SpriteShapes::Circle(50));  // 50 px at 100 px per unit: half a unit wide
    sprite->SetColor(Color::yellow());
    sprite->flipX = true;
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->SetText("Hi\nthere");
    text->anchor = TextMesh::Anchor::MiddleCenter;
    text->transform().SetPosition({0, 3, 0});

    const Gfx::FrameDrawData& f = Frame();
    ASSERT_EQ(f.world.items.size(), 1u);
    const Gfx::DrawItem& quad = f.world.items[0];
    EXPECT_TRUE(quad.transparent && quad.unlit && !quad.castShadows);
    EXPECT_NEAR(quad.mesh->boundsMax.x - quad.mesh->boundsMin.x, 0.5f, 1e-4f);
    EXPECT_NEAR(quad.mesh->boundsMin.x, -0.25f, 1e-4f);                   // around the centre pivot
    EXPECT_GT(quad.mesh->vertices[0].uv.x, quad.mesh->vertices[3].uv.x);  // flipped
    ExpectColor(quad.color, Color::yellow());

    // Flipping back is the same quad in a new version, not a new mesh for the renderer to upload.
    const Gfx::MeshHandle flipped = quad.mesh;
    sprite->flipX = false;
    const Gfx::MeshHandle unflipped = Frame().world.items.at(0).mesh;
    EXPECT_EQ(unflipped->id, flipped->id);
    EXPECT_GT(unflipped->version, flipped->version);
    EXPECT_LT(unflipped->vertices[0].uv.x, unflipped->vertices[3].uv.x);
    sprite->flipX = true;

    const Gfx::FrameDrawData& f2 = Frame();
    ASSERT_EQ(f2.world.worldCanvases.size(), 1u);
    const Gfx::WorldCanvas& canvas = f2.world.worldCanvases[0];
    ASSERT_EQ(canvas.list.texts().size(), 2u);
    EXPECT_EQ(canvas.list.texts()[0].text, "Hi");
    EXPECT_EQ(canvas.list.texts()[1].text, "there");
    // Two lines of 1.3 units centred on the object: the block spans y 1.7 to 4.3 in the world.
    const Gfx::Rect2D top = canvas.list.texts()[0].rect, bottom = canvas.list.texts()[1].rect;
    EXPECT_NEAR(canvas.model.MultiplyPoint3x4({0, top.yMax(), 0}).y, 4.3f, 1e-3f);
    EXPECT_NEAR(canvas.model.MultiplyPoint3x4({0, bottom.y, 0}).y, 1.7f, 1e-3f);
    EXPECT_NEAR(canvas.model.MultiplyPoint3x4({top.x + top.width * 0.5f, 0, 0}).x, 0.0f, 1e-3f);
}

// Labels that face the camera are drawn in a plane parallel to the screen, however their objects and
// the camera are turned, so two labels read alike wherever they stand.
TEST_F(PresentWorld, TextMeshesThatFaceTheCameraAreParallelToTheScreen) {
    camera->transform().SetPosition({0, 15, -12});
    camera->transform().SetEulerAngles({50, 0, 0});
    Transform* labels[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* text = GameObject::Create("Sign")->AddComponent<TextMesh>();
        text->SetText("Here");
        text->faceCamera = true;
        text->transform().SetPosition({i == 0 ? -4.0f : 4.0f, 2.6f, 3.0f});
        text->transform().SetEulerAngles({0, i == 0 ? 30.0f : 0.0f, 0});  // ignored when facing the camera
        labels[i] = &text->transform();
    }
    const Gfx::FrameDrawData& f = Frame();
    ASSERT_EQ(f.world.worldCanvases.size(), 2u);
    const Vector3 towardsCamera = camera->transform().forward() * -1.0f;
    for (int i = 0; i < 2; ++i) {
        const Matrix4x4& model = f.world.worldCanvases[static_cast<std::size_t>(i)].model;
        // The text's own -Z (its reading side) points back along the view; its origin stays the object's.
        const Vector3 normal = model.MultiplyVector({0, 0, -1}).normalized();
        EXPECT_NEAR(Vector3::Dot(normal, towardsCamera), 1.0f, 1e-4f) << i;
        const Vector3 origin = model.MultiplyPoint3x4(Vector3::zero());
        EXPECT_NEAR((origin - labels[i]->position()).magnitude(), 0.0f, 1e-4f) << i;
        // Its lines run along the screen's horizontal.
        const Vector3 along = model.MultiplyVector({1, 0, 0}).normalized();
        EXPECT_NEAR(Vector3::Dot(along, camera->transform().right()), 1.0f, 1e-4f) << i;
    }
}

}  // namespace

/*
 * Checks how render components behave as seen by code that draws with them: which renderers and
 * lights count at a given moment, where a mesh's bounds lie, how materials are shared or copied,
 * and how tall a line of text is. The tests on RenderWorldTest build objects in a live engine,
 * change them, then ask RenderWorld or Light again, so they cover updates as well as first
 * results. Enabling, activation, parenting and destruction all feed the same renderer list, whose
 * order is checked too. The material and text line tests need no scene and run as plain tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

using namespace Platform;
using RenderTest::ExpectNear;

namespace {

class RenderWorldTest : public RenderTest::RenderFixture {
  protected:
    // Compares pointers without reading through r. Having no RenderWorld counts as not listed, so
    // callers need not check for one first.
    [[nodiscard]] bool Listed(Renderer* r) const {
        auto* w = RenderWorld::Find();
        return w && std::find(w->renderers().begin(), w->renderers().end(), r) != w->renderers().end();
    }
};

TEST_F(RenderWorldTest, ListsOnlyEnabledRenderersOnActiveObjects) {
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    EXPECT_EQ(cube->name, "Cube");
    auto* mr = cube->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->mesh(), Mesh::GetPrimitive(PrimitiveType::Cube).get());
    EXPECT_EQ(mr->sharedMaterial(), Material::Default());
    EXPECT_TRUE(Listed(mr));

    auto* text = GameObject::Create("label")->AddComponent<TextMesh>();
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    // The whole vector is compared, so order matters: renderers stand in the order in which they
    // joined the list.
    EXPECT_EQ(RenderWorld::Find()->renderers(), (std::vector<Renderer*>{mr, text, sprite}));
    EXPECT_EQ(text->kind(), RendererKind::Text);

    mr->SetEnabled(false);
    EXPECT_FALSE(Listed(mr));
    mr->SetEnabled(true);
    text->gameObject().SetActive(false);
    EXPECT_FALSE(Listed(text));
    // Switching a renderer off and on moves it to the back. The cube's renderer was first of
    // three; once the text is gone and the cube is listed again, it comes after the sprite.
    EXPECT_EQ(RenderWorld::Find()->renderers(), (std::vector<Renderer*>{sprite, mr}));

    // A parent's deactivation hides its children; destruction removes them for good.
    sprite->transform().SetParent(&cube->transform());
    // The sprite is now a child of the cube, so this one call must take both remaining renderers
    // off the list.
    cube->SetActive(false);
    EXPECT_TRUE(RenderWorld::Find()->renderers().empty());
    cube->SetActive(true);
    Object::Destroy(cube);
    // Destroy is deferred, so a frame has to run before the list is checked.
    Step();
    EXPECT_TRUE(RenderWorld::Find()->renderers().empty());
}

TEST_F(RenderWorldTest, MainLightIsTheFirstEnabledDirectionalOne) {
    EXPECT_EQ(Light::Main(), nullptr);
    auto* point = GameObject::Create("bulb")->AddComponent<Light>();
    point->type = LightType::Point;
    EXPECT_EQ(Light::Main(), nullptr);
    GameObject* sun = GameObject::Create("sun");
    sun->transform().SetEulerAngles({90, 0, 0});
    // The type is left unset here, unlike on the bulb: a new Light is directional by default, and
    // this test relies on it.
    auto* light = sun->AddComponent<Light>();
    EXPECT_EQ(Light::Main(), light);
    ExpectNear(light->direction(), {0, -1, 0});  // pitched 90 degrees: shining straight down
    light->SetEnabled(false);
    EXPECT_EQ(Light::Main(), nullptr);
}

TEST_F(RenderWorldTest, MeshBoundsFollowTheTransform) {
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform().SetPosition({1, 2, 3});
    cube->transform().SetLocalScale({2, 1, 1});
    Bounds b = cube->GetComponent<MeshRenderer>()->bounds();
    ExpectNear(b.center, {1, 2, 3});
    // Extents are half sizes: the unit cube scaled by (2, 1, 1) is 2 x 1 x 1, which gives (1, 0.5,
    // 0.5).
    ExpectNear(b.extents, {1, 0.5f, 0.5f});
    // Turned 90 degrees about Y, the long side lies along Z.
    cube->transform().SetEulerAngles({0, 90, 0});
    b = cube->GetComponent<MeshRenderer>()->bounds();
    ExpectNear(b.extents, {0.5f, 0.5f, 1});
    // Without a mesh: a point box at the object.
    Object::DestroyImmediate(cube->GetComponent<MeshFilter>());
    // DestroyImmediate has already removed the filter, so no Step is needed. The renderer stays on
    // the object and must cope with having no mesh.
    b = cube->GetComponent<MeshRenderer>()->bounds();
    ExpectNear(b.center, {1, 2, 3});
    ExpectNear(b.extents, {0, 0, 0});
}

TEST(RenderMaterial, TextureSlotsColoursAndVersions) {
    auto m = Material::Create("Promo", Color::red());
    EXPECT_EQ(m->color(), Color::red());
    EXPECT_EQ(m->mainTexture(), nullptr);
    // A colour that was never set reads as white, whatever the main colour is.
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color::white());
    EXPECT_FALSE(m->HasProperty("_DetailAlbedoMap"));

    auto tex = Texture2D::Create(4, 2, "image");
    auto v0 = m->version();
    m->SetMainTexture(tex);
    m->SetTexture("_DetailAlbedoMap", tex);
    EXPECT_GT(m->version(), v0);
    EXPECT_EQ(m->mainTexture(), tex);
    // SetMainTexture and the "_MainTex" slot are the same storage, so a texture set one way is
    // found the other way.
    EXPECT_EQ(m->GetTexture("_MainTex"), tex);
    EXPECT_EQ(m->GetTexture("_DetailAlbedoMap"), tex);
    EXPECT_TRUE(m->HasProperty("_DetailAlbedoMap"));
    EXPECT_EQ(m->GetTexturePropertyNames(), (std::vector<std::string>{"_MainTex", "_DetailAlbedoMap"}));

    m->SetTexture("_DetailAlbedoMap", nullptr);
    EXPECT_EQ(m->GetTexture("_DetailAlbedoMap"), nullptr);
    // Setting null takes the slot out of the list of names instead of keeping it with an empty
    // texture.
    EXPECT_EQ(m->GetTexturePropertyNames(), (std::vector<std::string>{"_MainTex"}));
    m->SetFloat("_Glossiness", 0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.25f);
}

TEST_F(RenderWorldTest, OwnMaterialIsACopyAndTheSharedOneStaysShared) {
    auto shared = Material::Create("Seat", Color::blue());
    auto* a = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    auto* b = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    shared->SetColor(Color::green());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::green());

    // The first call to material() makes the copy and gives it to this renderer alone; from then
    // on a no longer follows changes to the shared material, while b still does.
    const MaterialPtr& own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Seat (Instance)");
    EXPECT_EQ(a->material(), own);  // made once
    own->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::green());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::green());

    // Null falls back to the default material rather than leaving the renderer without one.
    b->SetSharedMaterial(nullptr);
    EXPECT_EQ(b->sharedMaterial(), Material::Default());
}

TEST(RenderText, LineMetrics) {
    // The expected heights fit fontSize * characterSize / 10, with a font size of 0 counted as 13:
    // 13 * 1 / 10 = 1.3, 20 * 0.5 / 10 = 1.0 and 10 * 0.1 / 10 = 0.1. An empty text still has one
    // line.
    struct Case {
        const char* text;
        int fontSize;
        float characterSize;
        int lines;
        float lineHeight;
    } cases[] = {{"", 0, 1, 1, 1.3f}, {"12", 20, 0.5f, 1, 1.0f}, {"a\nb\nc", 10, 0.1f, 3, 0.1f}};
    for (const auto& c : cases) {
        TextMesh t;
        t.SetText(c.text);
        t.fontSize = c.fontSize;
        t.characterSize = c.characterSize;
        EXPECT_EQ(t.lineCount(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(t.lineHeight(), c.lineHeight) << c.text;
    }
}

}  // namespace

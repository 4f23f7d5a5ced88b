/*
 * Checks the draw commands that canvases, texts, input fields and immediate-mode GUI calls turn
 * into. A test builds its elements, asks the fixture for a frame, which steps the engine and
 * collects, and then reads the quads and texts of the resulting lists. Screen canvases and the GUI
 * pass arrive as overlays in pixels, while world canvases carry their own units and a model
 * matrix. The commands are read by index, so the order in which elements are created is part of
 * what is tested.
 */
#include "platform/present/InterfaceDrawing.h"

#include "PresentTestSupport.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

using namespace PresentTest;

namespace {

// The base fixture is constructed before this member, so the engine already exists when the canvas
// is created.
struct PresentInterface : PresentFixture {
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();

    // Anchors and pivot all sit at the bottom left, so the position is the element's lower left
    // corner measured from its parent's, and the size is taken as given: {10, 20} with {100, 50}
    // spans x 10 to 110 and y 20 to 70 on the canvas. Without a parent the element goes directly
    // on the fixture's canvas.
    template <class T>
    T* Element(const std::string& name, Vector2 bottomLeft, Vector2 size, Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : &canvas->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(bottomLeft);
        return rt->gameObject().AddComponent<T>();
    }
};

TEST_F(PresentInterface, ImagesDrawPlainSlicedAndFilled) {
    auto* plain = Element<Image>("plain", {10, 20}, {100, 50});
    plain->SetColor(Color::red());
    auto* sliced = Element<Image>("sliced", {0, 100}, {200, 80});
    sliced->SetSprite(SpriteShapes::RoundedPanel(64, 16));
    // The border is read from the sprite, so the expectations below follow the shape's real
    // corners instead of assuming a number.
    const float b = sliced->sprite()->border().left;  // the corners, the same all round
    ASSERT_GT(b, 0.0f);
    sliced->type = ImageType::Sliced;
    auto* filled = Element<Image>("filled", {300, 300}, {64, 64});
    filled->SetSprite(SpriteShapes::Circle(64));
    filled->type = ImageType::Filled;
    filled->fillMethod = FillMethod::Radial360;
    filled->fillOrigin = static_cast<int>(Origin360::Top);
    filled->fillClockwise = false;
    filled->SetFillAmount(0.25f);

    const Gfx::FrameDrawData& f = Frame();
    ASSERT_EQ(f.overlays.size(), 1u);
    const auto& quads = f.overlays[0].quads();
    // The quads follow creation order: index 0 is the plain image, 1 to 9 are the slices and 10 is
    // the filled circle.
    ASSERT_EQ(quads.size(), 1u + 9u + 1u);
    EXPECT_FLOAT_EQ(quads[0].rect.x, 10);
    EXPECT_FLOAT_EQ(quads[0].rect.y, 20);
    EXPECT_FLOAT_EQ(quads[0].rect.width, 100);
    // No sprite was set, so the quad is a plain colour without a texture.
    EXPECT_FALSE(quads[0].texture);
    ExpectColor(quads[0].color, Color::red());

    // Nine slices: corners of the border's size, stretched edges and centre, the texture's matching parts.
    const Gfx::QuadCommand& corner = quads[1];
    // The slices run from the lower left to the upper right corner, which puts the centre fifth.
    const Gfx::QuadCommand& centre = quads[5];
    const Gfx::QuadCommand& farCorner = quads[9];
    EXPECT_FLOAT_EQ(corner.rect.width, b);
    EXPECT_FLOAT_EQ(corner.rect.height, b);
    // The corners keep their size and the centre takes what is left: with a border of 16, for
    // example, it would be 168 by 48.
    EXPECT_FLOAT_EQ(centre.rect.width, 200 - 2 * b);
    EXPECT_FLOAT_EQ(centre.rect.height, 80 - 2 * b);
    EXPECT_FLOAT_EQ(farCorner.rect.xMax(), 200);
    // The image starts at y 100 and is 80 high, so its last slice ends at 180.
    EXPECT_FLOAT_EQ(farCorner.rect.yMax(), 180);
    // Texture coordinates are fractions of the 64 pixel sprite; a border of 16 would give 0.25 for
    // the corner and 0.5 for the centre.
    EXPECT_NEAR(corner.uv.width, b / 64.0f, 1e-5f);
    EXPECT_NEAR(centre.uv.x, b / 64.0f, 1e-5f);
    EXPECT_NEAR(centre.uv.width, (64.0f - 2 * b) / 64.0f, 1e-5f);
    EXPECT_EQ(corner.texture, centre.texture);

    const Gfx::QuadCommand& pie = quads[10];
    ASSERT_TRUE(pie.fill.enabled);
    EXPECT_EQ(pie.fill.method, Gfx::FillMethod::Radial360);
    // Origin360::Top must reach the renderer as 2, since the command carries the origin as a bare
    // number.
    EXPECT_EQ(pie.fill.origin, 2);
    EXPECT_FLOAT_EQ(pie.fill.amount, 0.25f);
    EXPECT_FALSE(pie.fill.clockwise);
}

TEST_F(PresentInterface, TheNextFrameReusesTheCanvasStorageOfTheLast) {
    Element<Image>("plain", {10, 20}, {100, 50})->SetColor(Color::red());
    GameObject::Create("Label")->AddComponent<TextMesh>()->SetText("Hi");
    // The reference stays valid over the next call and then shows the new frame, so whatever is to
    // be compared has to be taken out before it.
    const Gfx::FrameDrawData& f = Frame();
    ASSERT_EQ(f.overlays.size(), 1u);
    ASSERT_EQ(f.world.worldCanvases.size(), 1u);
    // Equal addresses after the second frame show that the storage was kept. Both kinds of list
    // are covered, the overlay's quads and the texts of a world canvas.
    const Gfx::QuadCommand* quads = f.overlays[0].quads().data();
    const Gfx::TextCommand* texts = f.world.worldCanvases[0].list.texts().data();
    Frame();
    // The same commands again, no more: the lists were emptied and filled in place.
    ASSERT_EQ(f.overlays.size(), 1u);
    ASSERT_EQ(f.overlays[0].quads().size(), 1u);
    ASSERT_EQ(f.world.worldCanvases.size(), 1u);
    ASSERT_EQ(f.world.worldCanvases[0].list.texts().size(), 1u);
    EXPECT_EQ(f.overlays[0].quads().data(), quads);
    EXPECT_EQ(f.world.worldCanvases[0].list.texts().data(), texts);
    EXPECT_EQ(f.world.worldCanvases[0].list.texts()[0].text, "Hi");
}

// A text longer than a short string's inline room keeps its buffer from frame to frame; a new value
// of the same length or shorter is written into it.
TEST_F(PresentInterface, LongTextsReuseTheirStorageFromTheLastFrame) {
    auto* label = Element<Text>("label", {20, 900}, {400, 40});
    // This text has 24 characters and the next one 23, so the second fits the buffer allocated for
    // the first.
    label->SetText("Off the pad - visits: 10");
    const Gfx::FrameDrawData& f = Frame();
    ASSERT_EQ(f.overlays.size(), 1u);
    ASSERT_EQ(f.overlays[0].texts().size(), 1u);
    // Only the address is kept, because the characters behind it are expected to change.
    const char* buffer = f.overlays[0].texts()[0].text.data();
    label->SetText("On the pad - visits: 11");
    Frame();
    ASSERT_EQ(f.overlays[0].texts().size(), 1u);
    EXPECT_EQ(f.overlays[0].texts()[0].text, "On the pad - visits: 11");
    EXPECT_EQ(f.overlays[0].texts()[0].text.data(), buffer);
}

TEST_F(PresentInterface, TextsAndTheCaretOfAFocusedField) {
    auto script = ScriptedInput::Attach(engine);
    auto* label = Element<Text>("label", {20, 900}, {300, 40});
    label->SetText("Score");
    label->fontSize = 24;
    label->alignment = TextAnchor::MiddleRight;
    label->SetColor(Color::white());

    auto* back = Element<Image>("field", {20, 400}, {300, 50});
    auto* field = back->gameObject().AddComponent<InputField>();
    // The shown text is a child of the background image and is also what the input field writes
    // into, so "ab" is drawn as an ordinary text.
    auto* shown = Element<Text>("shown", {20, 400}, {300, 50}, &back->transform());
    field->SetTextComponent(shown);
    field->SetText("ab");
    // The point lies inside the field, which spans x 20 to 320 and y 400 to 450, so the click
    // gives it the focus.
    script->Click({100, 420});
    // This frame lets the click take effect; its result is dropped and the following frame is the
    // one examined.
    Frame();

    const Gfx::FrameDrawData& f = Frame();
    ASSERT_EQ(f.overlays.size(), 1u);
    const auto& texts = f.overlays[0].texts();
    // One text belongs to the label and one to the field, again in creation order.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Score");
    EXPECT_FLOAT_EQ(texts[0].fontSize, 24);
    EXPECT_EQ(texts[0].alignment, Gfx::TextAnchor::MiddleRight);
    EXPECT_EQ(texts[1].text, "ab");
    ASSERT_TRUE(field->isFocused());
    // The field's background, then its caret after the second character.
    const auto& quads = f.overlays[0].quads();
    ASSERT_EQ(quads.size(), 2u);
    // The caret's place depends on the measured width of "ab", so it gets only a lower bound,
    // whereas its height is exactly the font size.
    EXPECT_GT(quads[1].rect.x, 20.0f + 10.0f);
    EXPECT_LT(quads[1].rect.width, 3.0f);
    EXPECT_FLOAT_EQ(quads[1].rect.height, static_cast<float>(shown->fontSize));
}

TEST_F(PresentInterface, AWorldCanvasIsDrawnInItsOwnUnitsWhereItStands) {
    auto* world = GameObject::Create("Sign")->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    world->rectTransform().SetSizeDelta({200, 100});
    world->transform().SetPosition({0, 2, 5});
    // At this scale a canvas unit is a hundredth of a world unit, so 200 by 100 becomes 2 by 1.
    world->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* panel = Element<Image>("panel", {0, 0}, {200, 100}, &world->transform());
    // With anchors at opposite corners the panel spans its parent and its size delta is added to
    // that span. The delta must therefore go to zero, or the 200 given above would make the panel
    // 400 wide.
    panel->rectTransform().SetAnchors({0, 0}, {1, 1});
    panel->rectTransform().SetSizeDelta({0, 0});
    panel->SetColor(Color::green());

    const Gfx::FrameDrawData& f = Frame();
    ASSERT_EQ(f.world.worldCanvases.size(), 1u);
    const Gfx::WorldCanvas& wc = f.world.worldCanvases[0];
    ASSERT_EQ(wc.list.quads().size(), 1u);
    const Gfx::Rect2D r = wc.list.quads()[0].rect;
    // The rectangle itself stays in canvas units; the scale is found only in the model matrix.
    EXPECT_NEAR(r.width, 200, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);
    // Its corners land two world units wide and one high around the canvas's position.
    Vector3 lo = wc.model.MultiplyPoint3x4({r.x, r.y, 0});
    Vector3 hi = wc.model.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 1.0f, 1e-3f);
    // The canvas is centred on its position: with a height of 1 around y 2 it reaches from 1.5 to
    // 2.5.
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 2.0f, 1e-3f);
    EXPECT_NEAR(lo.z, 5.0f, 1e-3f);
    EXPECT_TRUE(f.overlays.empty());  // the empty overlay canvas adds no list
}

// Draws a box and then a button over it; the quads and texts are expected in that same order.
struct GuiProbe final : MonoBehaviour {
    void OnGUI() override {
        GUI::Box(Rect(10, 10, 200, 100), "Panel");
        if (GUI::Button(Rect(20, 40, 100, 30), "Go")) ++clicks;
    }
    int clicks = 0;
};

TEST_F(PresentInterface, TheGuiPassOfTheSameFrameIsTheTopOverlay) {
    // With the canvas switched off, the single overlay expected below can only be the GUI's.
    canvas->gameObject().SetActive(false);
    GameObject::Create("gui")->AddComponent<GuiProbe>();
    // The colours are taken from the presenter's own skin, so a restyled skin does not break the
    // test.
    Present::GuiSkin skin = engine.System<Present::ScenePresenter>().guiSkin;

    const Gfx::FrameDrawData& f = Frame();
    ASSERT_EQ(f.overlays.size(), 1u);
    const auto& quads = f.overlays[0].quads();
    ASSERT_EQ(quads.size(), 2u);
    // GUI rects count from the top: a box 10 px from the top of a 960 px screen.
    EXPECT_FLOAT_EQ(quads[0].rect.y, 960 - 10 - 100);
    // Quads count from the bottom, so y is the screen height less the rectangle's top and height:
    // 850 for the box and 890 for the button.
    EXPECT_FLOAT_EQ(quads[1].rect.y, 960 - 40 - 30);
    ExpectColor(quads[0].color, skin.box);
    ExpectColor(quads[1].color, skin.button);
    ASSERT_EQ(f.overlays[0].texts().size(), 2u);
    // The box's title is the first text, which leaves the button's caption at index 1.
    EXPECT_EQ(f.overlays[0].texts()[1].text, "Go");
}

}  // namespace

// The world part of a frame. Sections: camera and light; mesh renderers; sprites; text meshes.
#include "platform/present/WorldDrawing.h"

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Font.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace Platform::Present {

namespace {

// ---- camera and light ----

void FillCamera(const Camera& camera, Gfx::CameraData& out) {
    // Copies the camera's state at this moment; moving the camera later in the frame does not
    // change what was filled in.
    out.enabled = true;
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.clearColor = camera.backgroundColor;
    // The background's own alpha is ignored, so the frame is cleared to a solid colour.
    out.clearColor.a = 1.0f;
}

// With no light only `enabled` is written; the other fields keep what they held, so readers must
// test it first.
void FillLight(const Light* light, Gfx::LightData& out) {
    if (!light) {
        out.enabled = false;
        return;
    }
    out.enabled = true;
    out.direction = light->direction();
    out.color = light->color;
    out.intensity = light->intensity;
    out.shadows = light->shadows != LightShadows::None;
    out.shadowStrength = light->shadowStrength;
}

// A string shorter than the prefix is no special case: substr stops at the end and the comparison
// fails.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The test is case-sensitive and looks at the start only: "Unlit/Color" matches, "Standard" does
// not.
bool IsUnlitShader(const std::string& shader) {
    return StartsWith(shader, "Unlit") || StartsWith(shader, "Sprites") || StartsWith(shader, "UI");
}

// ---- mesh renderers ----

void AddMesh(MeshRenderer& r, GpuDataCache& cache, Gfx::RenderList& out) {
    auto* filter = r.gameObject().GetComponent<MeshFilter>();
    // A renderer without a filter, or whose filter yields no mesh handle, adds nothing.
    if (!filter) return;
    Gfx::MeshHandle mesh = cache.MeshFor(filter->sharedMesh());
    if (!mesh) return;
    const MaterialPtr& material = r.sharedMaterial();
    Gfx::DrawItem item;
    item.mesh = std::move(mesh);
    item.model = r.transform().localToWorldMatrix();
    item.castShadows = r.castShadows;
    item.receiveShadows = r.receiveShadows;
    // Without a material the item keeps the defaults of DrawItem for colour, texture and blending.
    if (material) {
        item.color = material->color();
        item.texture = cache.TextureFor(material->mainTexture());
        item.unlit = IsUnlitShader(material->shader());
        // Either condition is enough: alpha 0.5 in queue 2000 is blended, and so is alpha 1 in
        // queue 3000, where the texture may carry the transparency.
        item.transparent = item.color.a < 1.0f || material->renderQueue() >= Material::kTransparentQueue;
    }
    // Tested after the material has set the colour. An invisible mesh is dropped entirely, so it
    // casts no shadow either.
    if (item.color.a <= 0.0f) return;
    out.items.push_back(std::move(item));
}

// ---- sprites ----

void AddSprite(SpriteRenderer& r, GpuDataCache& cache, Gfx::RenderList& out) {
    if (!r.sprite() || r.color().a <= 0.0f) return;
    Gfx::DrawItem item;
    // Flips are part of the quad that is asked for, which leaves the model matrix a plain copy of
    // the transform.
    item.mesh = cache.SpriteQuad(r.sprite(), r.flipX, r.flipY);
    item.texture = cache.TextureFor(r.sprite()->texture());
    item.model = r.transform().localToWorldMatrix();
    item.color = r.color();
    if (const MaterialPtr& m = r.sharedMaterial()) item.color = item.color * m->color();
    item.castShadows = false;
    item.receiveShadows = false;
    // Blended even at alpha 1, because the texture itself can have see-through texels.
    item.transparent = true;
    item.unlit = true;
    out.items.push_back(std::move(item));
}

// ---- text meshes ----

// Canvas units per local unit of a text mesh: the font lays out in these, the model scales them back.
constexpr float kTextUnitsPerLocal = 100.0f;

// Gives the horizontal part only. Each line gets a rect of its own height, so the vertical part
// can stay Upper.
Gfx::TextAnchor LineAlignment(TextMesh::Alignment a) {
    switch (a) {
        case TextMesh::Alignment::Center:
            return Gfx::TextAnchor::UpperCenter;
        case TextMesh::Alignment::Right:
            return Gfx::TextAnchor::UpperRight;
        case TextMesh::Alignment::Left:
            break;
    }
    return Gfx::TextAnchor::UpperLeft;
}

// Measures the lines first, places the whole block by its anchor, then adds one command per line
// to a new world canvas.
void AddText(TextMesh& t, const Camera& camera, Gfx::RenderList& out) {
    if (t.text().empty() || t.color().a <= 0.0f) return;
    auto font = Gfx::Font::Default();
    if (!font) return;
    // A line height of 0.5 becomes 50 units; with a spacing of 1.2 the lines are then 60 apart.
    const float line = t.lineHeight() * kTextUnitsPerLocal;
    const float step = line * t.lineSpacing;
    // The lines as views into the text, walked twice (width, then commands) without a list of copies.
    const std::string_view text = t.text();
    // Calls back at least once, and a trailing newline yields a last empty line: "a\nb\n" gives
    // "a", "b" and "".
    const auto forEachLine = [&](auto&& onLine) {
        for (std::size_t start = 0, i = 0;; ++i) {
            const std::size_t nl = text.find('\n', start);
            onLine(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start), i);
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    };
    float width = 0.0f;
    std::size_t lineCount = 0;
    forEachLine([&](std::string_view l, std::size_t) {
        width = std::max(width, font->MeasureLine(l, line));
        ++lineCount;
    });
    // The first line takes its full height and each further one a step: 50 + 60 * 2 = 170 for
    // three lines. The count is at least 1, so the subtraction cannot wrap.
    const float height = line + step * static_cast<float>(lineCount - 1);

    // The block's top-left corner relative to the object's origin, by anchor (x right, y up).
    const int a = static_cast<int>(t.anchor);
    // Relies on the anchors being numbered row by row, three to a row. Anchor 4 is column 1, row
    // 1: a block 200 by 170 gets left -100 and top 85, centred on the origin.
    const float left = -width * 0.5f * static_cast<float>(a % 3);
    const float top = height * 0.5f * static_cast<float>(a / 3);

    Gfx::WorldCanvas& canvas = out.AddWorldCanvas();
    const Transform& at = t.transform();
    // A camera-facing text takes the camera's rotation instead of its own, but keeps its position
    // and world scale.
    const Matrix4x4 place =
        t.faceCamera ? Matrix4x4::TRS(at.position(), camera.transform().rotation(), at.lossyScale())
                     : at.localToWorldMatrix();
    // The shrinking matrix stands on the right, so it acts on the layout first: 50 units become
    // 0.5 local units before the object's transform applies.
    canvas.model =
        place * Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), Vector3::one() / kTextUnitsPerLocal);
    Color color = t.color();
    if (const MaterialPtr& m = t.sharedMaterial()) color = color * m->color();
    forEachLine([&](std::string_view l, std::size_t i) {
        Gfx::TextCommand cmd;  // the style; the line goes straight into the list's storage
        cmd.rect = {left, top - line - step * static_cast<float>(i), width, line};
        cmd.fontSize = line;
        cmd.color = color;
        cmd.alignment = LineAlignment(t.alignment);
        // The rect is as wide as the longest line, so wrapping could only split a line through
        // rounding.
        cmd.wrap = false;
        canvas.list.AddText(l, cmd);
    });
}

}  // namespace

void BuildWorld(Gfx::RenderList& out, GpuDataCache& cache) {
    Camera* camera = Camera::main();
    RenderWorld* world = RenderWorld::Find();
    if (!camera) return;
    FillCamera(*camera, out.camera);
    FillLight(Light::Main(), out.light);
    if (!world) return;
    // Items keep the order of the renderer list; nothing is sorted here.
    for (Renderer* r : world->renderers()) {
        if (!r->isDrawn()) continue;
        const int layer = r->gameObject().layer();
        // One bit per layer, so layers must lie in 0 to 31; layer 5 tests bit 0x20.
        if ((camera->cullingMask & (1u << layer)) == 0) continue;
        // The kind alone decides the unchecked casts below, so it must match the object's real
        // class.
        switch (r->kind()) {
            case RendererKind::Mesh:
                AddMesh(static_cast<MeshRenderer&>(*r), cache, out);
                break;
            case RendererKind::Sprite:
                AddSprite(static_cast<SpriteRenderer&>(*r), cache, out);
                break;
            case RendererKind::Text:
                AddText(static_cast<TextMesh&>(*r), *camera, out);
                break;
        }
    }
}

}  // namespace Platform::Present

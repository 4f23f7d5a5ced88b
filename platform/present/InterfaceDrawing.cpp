// The interface part of a frame. Sections: units; images; texts; canvases; the GUI pass.
#include "platform/present/InterfaceDrawing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"

namespace Platform::Present {

namespace {

// ---- units ----

// Maps the world corners of an element into the units of the list it is drawn in: screen pixels for
// overlays, the root canvas's local units for world canvases.
struct Space {
    // False means the item's rect is already in screen pixels and worldToCanvas is not used.
    bool world = false;
    Matrix4x4 worldToCanvas;
    float unitScale = 1.0f;  // list units per canvas unit (pixels per unit on overlays)

    // For a world canvas, takes the smallest rect around the four corners in canvas space and
    // drops their depth. The extreme start values make the first corner replace all four limits.
    [[nodiscard]] Gfx::Rect2D RectOf(const UIDrawItem& item) const {
        if (!world) return {item.rect.x, item.rect.y, item.rect.width, item.rect.height};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector3& c : item.corners) {
            Vector3 p = worldToCanvas.MultiplyPoint3x4(c);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// ---- images ----

Gfx::Rect2D ToRect2D(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Shrinks the rect to the proportions of `size` and centres it along the axis that was cut. A 200
// x 100 rect with a square sprite becomes 100 x 100, moved right by 50. Empty sizes are returned
// unchanged, which also avoids dividing by zero.
Gfx::Rect2D FitAspect(Gfx::Rect2D r, Vector2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    float aspect = size.x / size.y;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}

// Nine quads: corners keep the sprite's border (in canvas units, one per sprite pixel at 100 pixels
// per unit), edges stretch along one axis, the centre along both. A rect smaller than the borders
// shrinks them proportionally.
void AddSliced(Gfx::DrawList2D& list, Gfx::Rect2D r, const UIDrawItem& item, Gfx::TextureHandle texture,
               float unitScale) {
    const Sprite& s = *item.sprite;
    SpriteBorder b = s.border();
    // Border pixels become list units in two steps: a 20-pixel border at 200 pixels per unit is 10
    // canvas units, and 20 pixels on an overlay with a unitScale of 2.
    float ppuScale = s.pixelsPerUnit() > 0.0f ? 100.0f / s.pixelsPerUnit() : 1.0f;
    float l = b.left * ppuScale * unitScale, rt = b.right * ppuScale * unitScale;
    float bt = b.bottom * ppuScale * unitScale, tp = b.top * ppuScale * unitScale;
    // Borders of 30 and 10 in a rect 20 wide give k = 0.5 and become 15 and 5, so the columns meet
    // without overlapping. Width and height are handled separately, so a corner can be squeezed
    // along one axis only.
    if (l + rt > r.width && l + rt > 0.0f) {
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bt + tp > r.height && bt + tp > 0.0f) {
        float k = r.height / (bt + tp);
        bt *= k;
        tp *= k;
    }
    Rect sr = s.rect();
    float tw = static_cast<float>(s.texture()->width()), th = static_cast<float>(s.texture()->height());
    // Four cut lines per axis bound three columns and three rows. Positions use the scaled and
    // possibly shrunken borders, while the texture cuts below use the border in texture pixels, so
    // a squeezed corner still shows its whole part of the sprite.
    const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.y, r.y + bt, r.yMax() - tp, r.yMax()};
    const float us[4] = {sr.xMin() / tw, (sr.xMin() + b.left) / tw, (sr.xMax() - b.right) / tw,
                         sr.xMax() / tw};
    const float vs[4] = {sr.yMin() / th, (sr.yMin() + b.bottom) / th, (sr.yMax() - b.top) / th,
                         sr.yMax() / th};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !item.fillCenter) continue;
            Gfx::QuadCommand q;
            q.rect = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Drops cells without area, such as the left column of a sprite with no left border,
            // or the middle column when the borders fill the width.
            if (q.rect.width <= 0.0f || q.rect.height <= 0.0f) continue;
            q.color = item.color;
            q.texture = texture;
            q.uv = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            list.AddQuad(q);
        }
    }
}

// Draws one quad, except for a sliced sprite with a border, which goes to AddSliced and returns
// early, so preserveAspect has no effect on it. Without a sprite the quad is a plain coloured
// rect, and a Filled image can still cut it.
void AddImage(Gfx::DrawList2D& list, Gfx::Rect2D r, const UIDrawItem& item, GpuDataCache& cache,
              float unitScale) {
    Gfx::QuadCommand q;
    q.rect = r;
    q.color = item.color;
    if (item.sprite) {
        if (item.imageType == ImageType::Sliced && !item.sprite->border().IsZero()) {
            AddSliced(list, r, item, cache.TextureFor(item.sprite->texture()), unitScale);
            return;
        }
        q.texture = cache.TextureFor(item.sprite->texture());
        q.uv = ToRect2D(item.sprite->uvRect());
        if (item.preserveAspect) q.rect = FitAspect(r, item.sprite->size());
    }
    if (item.imageType == ImageType::Filled) {
        // The fill settings are read from the Image itself, not from the draw item. If the graphic
        // is not an Image, the quad is drawn whole.
        if (const auto* image = dynamic_cast<const Image*>(item.graphic.get())) {
            q.fill.enabled = true;
            // The cast goes by number, so both fill method enums must keep the same order.
            q.fill.method = static_cast<Gfx::FillMethod>(static_cast<int>(image->fillMethod));
            q.fill.origin = image->fillOrigin;
            q.fill.amount = image->fillAmount();
            q.fill.clockwise = image->fillClockwise;
        }
    }
    list.AddQuad(q);
}

// ---- texts ----

Gfx::TextAnchor ToAnchor(TextAnchor a) {
    return static_cast<Gfx::TextAnchor>(static_cast<int>(a));
}

// The caret of a focused field: a thin bar after the caretIndex-th character of the first line.
void AddCaret(Gfx::DrawList2D& list, std::string_view str, const Gfx::TextCommand& text, int caretIndex) {
    auto font = Gfx::Font::Default();
    if (!font) return;
    const std::string_view line = str.substr(0, str.find('\n'));
    std::size_t bytes = 0;
    // Steps over whole UTF-8 characters, so `bytes` is a byte offset that never splits one. An
    // index past the end of the line stops at its end.
    for (int i = 0; i < caretIndex && bytes < line.size(); ++i) (void)Gfx::DecodeUtf8(line, bytes);
    const float before = font->MeasureLine(line.substr(0, bytes), text.fontSize);
    const float whole = font->MeasureLine(line, text.fontSize);
    const int a = static_cast<int>(text.alignment);
    const float x = text.rect.x + (text.rect.width - whole) * 0.5f * static_cast<float>(a % 3) + before;
    const float row = static_cast<float>(a / 3);  // 0 upper, 1 middle, 2 lower
    // y counts up, so the upper row starts at yMax less one line. With height 50, font size 20 and
    // the rect at y = 0, the caret's bottom is at 30, 15 or 0 for the upper, middle and lower
    // rows.
    const float y = text.rect.yMax() - text.fontSize - (text.rect.height - text.fontSize) * 0.5f * row;
    // The width follows the font size but never drops below 1: size 20 gives 1.4, size 10 gives 1
    // instead of 0.7.
    list.AddRect({x, y, std::max(1.0f, text.fontSize * 0.07f), text.fontSize}, text.color);
}

void AddText(Gfx::DrawList2D& list, Gfx::Rect2D r, const UIDrawItem& item, float unitScale) {
    Gfx::TextCommand t;  // the style; the string goes straight into the list's storage
    t.rect = r;
    t.fontSize = item.fontSize * unitScale;
    t.color = item.color;
    t.alignment = ToAnchor(item.alignment);
    t.wrap = !item.horizontalOverflow;
    if (!item.text.empty()) list.AddText(item.text, t);
    // Outside the check for empty text, because a focused field with nothing typed still needs its
    // caret. A negative index means no caret.
    if (item.caretIndex >= 0) AddCaret(list, item.text, t, item.caretIndex);
}

// ---- canvases ----

}  // namespace

// Walks the draw items in order and opens a new list whenever the root canvas changes, so the
// lists come out in the same order as the canvases. Nested canvases draw into the list of their
// root.
void BuildCanvases(Gfx::FrameDrawData& out, GpuDataCache& cache, std::vector<UIDrawItem>& scratch) {
    BuildUIDrawList(scratch);
    const Canvas* current = nullptr;
    Gfx::DrawList2D* list = nullptr;
    Space space;
    for (const UIDrawItem& item : scratch) {
        Graphic* g = item.graphic.get();
        Canvas* canvas = g ? g->canvas() : nullptr;
        // An item whose graphic is gone or has no canvas has no list to go into and is skipped.
        if (!canvas) continue;
        Canvas& root = canvas->rootCanvas();
        if (&root != current) {
            current = &root;
            // Resets the mapping so that an overlay following a world canvas doesn't inherit its
            // matrix or its world flag.
            space = {};
            if (item.renderMode == RenderMode::WorldSpace) {
                Gfx::WorldCanvas& wc = out.world.AddWorldCanvas();
                wc.model = root.transform().localToWorldMatrix();
                space.world = true;
                // The inverse of the model brings the corners into the canvas's own units; the
                // renderer then places the whole list with the model. unitScale stays 1 here, so
                // font sizes and borders are in canvas units too.
                space.worldToCanvas = wc.model.inverse();
                list = &wc.list;
            } else {
                list = &out.AddOverlay();
                // On an overlay the rects are already in pixels, but font sizes and sprite borders
                // are not, so they are multiplied by this scale. It is taken from the first item
                // of the root.
                space.unitScale = item.canvasScale;
            }
        }
        Gfx::Rect2D r = space.RectOf(item);
        switch (item.kind) {
            case UIDrawItem::Kind::Image:
                AddImage(*list, r, item, cache, space.unitScale);
                break;
            case UIDrawItem::Kind::RawImage: {
                Gfx::QuadCommand q;
                q.rect = r;
                q.color = item.color;
                q.texture = cache.TextureFor(item.texture);
                q.uv = ToRect2D(item.uvRect);
                list->AddQuad(q);
                break;
            }
            case UIDrawItem::Kind::Text:
                AddText(*list, r, item, space.unitScale);
                break;
        }
    }
}

// ---- the GUI pass ----

void BuildGui(Gfx::FrameDrawData& out, const GuiSkin& skin) {
    if (!Engine::HasCurrent()) return;
    const std::vector<GuiDrawCommand>& commands = GUI::drawList();
    if (commands.empty()) return;
    Gfx::DrawList2D& list = out.AddOverlay();
    // On a screen 1080 high, a GUI rect at y = 10 with height 50 ends up at 1080 - 10 - 50 = 1020.
    const float screenHeight = static_cast<float>(Screen::height());
    for (const GuiDrawCommand& c : commands) {
        // GUI space counts y down from the top; the renderer counts it up from the bottom.
        Gfx::Rect2D r{c.rect.x, screenHeight - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
        Gfx::TextCommand text;  // the style; c.text goes straight into the list's storage
        text.rect = r;
        text.fontSize = skin.fontSize;
        text.color = skin.text;
        text.alignment = Gfx::TextAnchor::MiddleCenter;
        // Each case draws its background, if it has one, and adjusts the text style; the text is
        // added after the switch, so it lies over the background.
        switch (c.kind) {
            case GuiDrawCommand::Kind::Box:
                list.AddRect(r, skin.box, skin.cornerRadius);
                text.alignment = Gfx::TextAnchor::UpperCenter;
                break;
            case GuiDrawCommand::Kind::Button: {
                // The order of the tests decides: disabled wins over active, and active over
                // hover.
                Color fill = !c.enabled ? skin.buttonDisabled
                             : c.active ? skin.buttonActive
                             : c.hover  ? skin.buttonHover
                                        : skin.button;
                list.AddRect(r, fill, skin.cornerRadius);
                break;
            }
            case GuiDrawCommand::Kind::Label:
                text.color = skin.label;
                text.alignment = Gfx::TextAnchor::UpperLeft;
                break;
        }
        // `text` is made anew for each command, so the fading touches neither the skin nor the
        // next command.
        if (!c.enabled) text.color.a *= 0.6f;
        if (!c.text.empty()) list.AddText(c.text, text);
    }
}

}  // namespace Platform::Present

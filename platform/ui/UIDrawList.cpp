/*
 * Takes a snapshot of the interface by walking the root canvases and the graphics each one
 * collects. Every item first gets the fields common to all kinds, then those of the kind found by
 * casting. An item joins the list only at the end of the loop body, so each `continue` before that
 * drops its graphic.
 */
#include "platform/ui/UIDrawList.h"

#include "platform/core/ComponentCast.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void BuildUIDrawList(std::vector<UIDrawItem>& out) {
    // Cleared before the engine check, so without an engine the caller gets an empty list, not the
    // previous frame's items.
    out.clear();
    if (!Engine::HasCurrent()) return;
    // Must run before the loop, which copies corners, rects and scales that layout determines.
    EventSystem::current().LayoutCanvases();
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (Graphic* g : graphics) {
            UIDrawItem item;
            item.color = g->finalColor();
            if (item.color.a <= 0.0f) continue;
            item.graphic = g;
            item.renderMode = canvas->renderMode;
            item.sortingOrder = canvas->sortingOrder;
            item.corners = g->rectTransform().GetWorldCorners();
            item.rect = g->rectTransform().worldRect();
            item.canvasScale = canvas->scaleFactor();
            if (auto* img = ComponentCast<Image>(g)) {
                item.kind = UIDrawItem::Kind::Image;
                item.sprite = img->sprite();
                item.imageType = img->type;
                item.fillPolygon = img->FilledPolygon();
                // No polygon means no area to fill, so the image is dropped even though its colour
                // is visible.
                if (item.fillPolygon.empty()) continue;
                item.preserveAspect = img->preserveAspect;
                item.fillCenter = img->fillCenter;
            } else if (auto* raw = ComponentCast<RawImage>(g)) {
                item.kind = UIDrawItem::Kind::RawImage;
                item.texture = raw->texture();
                item.uvRect = raw->uvRect;
            } else if (auto* text = ComponentCast<Text>(g)) {
                item.kind = UIDrawItem::Kind::Text;
                item.text = text->text();
                item.fontSize = static_cast<float>(text->fontSize);
                item.alignment = text->alignment;
                item.fontStyle = text->fontStyle;
                item.lineSpacing = text->lineSpacing;
                item.horizontalOverflow = text->horizontalOverflow;
                item.supportRichText = text->supportRichText;
                // The caret goes only to the text that the field names as its textComponent;
                // another text under the same field keeps -1.
                if (auto* field = text->GetComponentInParent<InputField>();
                    field && field->textComponent() == text && field->caretVisible()) {
                    item.caretIndex = field->caretPosition();
                }
            } else {
                continue;  // a graphic kind the renderer does not know
            }
            out.push_back(std::move(item));
        }
    }
}

}  // namespace Platform

#pragma once
// UIDrawList: what the interface looks like this frame, as plain data for the renderer. Building it
// lays out every canvas first, then lists each visible graphic in draw order (back to front):
// world-space canvases, then overlay canvases (see Canvas.h). Corners are world positions; on overlay
// canvases they are screen pixels (origin bottom left). Colours already include selectable tints and
// CanvasGroup alpha; fully transparent graphics are left out.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace Platform {

struct UIDrawItem {
    enum class Kind { Image, RawImage, Text };
    Kind kind = Kind::Image;
    Ref<Graphic> graphic;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    std::array<Vector3, 4> corners{};  // bottom left, top left, top right, bottom right
    Rect rect;                         // bounding box of the corners in x, y
    Color color;
    float canvasScale = 1.0f;  // screen pixels per canvas unit

    // Image: the sprite (null = a plain colour rect) and how to fill it.
    SpritePtr sprite;
    ImageType imageType = ImageType::Simple;
    std::vector<Vector2> fillPolygon;  // normalised rect coordinates, counter-clockwise
    bool preserveAspect = false;
    bool fillCenter = true;

    // RawImage.
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    // Text.
    std::string text;
    float fontSize = 14.0f;  // canvas units; times canvasScale for pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool horizontalOverflow = false;
    bool supportRichText = true;
    int caretIndex = -1;  // caret position in characters when a focused field shows it, else -1
};

// Fills `out` (cleared first) with the interface of the current engine.
void BuildUIDrawList(std::vector<UIDrawItem>& out);

}  // namespace Platform

#pragma once
// InterfaceDrawing: the interface part of a frame as the renderer's plain data.
//
// Canvases (BuildUIDrawList, in its draw order): each root world-space canvas becomes one
// WorldCanvas in the canvas's own units, placed by its transform; each root overlay canvas one
// overlay list in screen pixels. Images draw their sprite (simple, nine-sliced with the sprite's
// border, or filled with the image's fill method, origin and amount) or a plain rect; raw images their
// texture part; texts their string with the Text's size, colour and alignment, plus the caret of a
// focused text field. Elements are drawn axis-aligned over their bounding rect.
//
// The immediate-mode GUI (GUI::drawList, this frame's OnGUI pass) becomes one more overlay on top,
// in the look of a GuiSkin.
#include <vector>

#include "platform/core/Color.h"
#include "platform/gfx/RenderList.h"
#include "platform/present/GpuDataCache.h"
#include "platform/ui/UIDrawList.h"

namespace Platform::Present {

// How GUI boxes, buttons and labels look. Sizes are screen pixels.
struct GuiSkin {
    Color box{0.08f, 0.09f, 0.13f, 0.78f};
    Color button{0.22f, 0.47f, 0.86f, 1.0f};
    Color buttonHover{0.32f, 0.56f, 0.93f, 1.0f};
    Color buttonActive{0.15f, 0.35f, 0.70f, 1.0f};
    Color buttonDisabled{0.45f, 0.47f, 0.52f, 1.0f};
    Color text{0.97f, 0.97f, 0.98f, 1.0f};
    Color label{0.97f, 0.97f, 0.98f, 1.0f};
    float fontSize = 18.0f;
    float cornerRadius = 8.0f;
};

// Appends the canvases of the current engine to `out` (world canvases and overlays). `scratch` is
// reused between frames to spare allocations.
void BuildCanvases(Gfx::FrameDrawData& out, GpuDataCache& cache, std::vector<UIDrawItem>& scratch);

// Appends this frame's GUI draw list as one overlay (nothing when the list is empty).
void BuildGui(Gfx::FrameDrawData& out, const GuiSkin& skin);

}  // namespace Platform::Present

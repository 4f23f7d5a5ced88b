#pragma once
// WorldDrawing: the 3D part of a frame as the renderer's plain data, read from the render
// components of every loaded scene.
//
//   camera    Camera::main() (the first enabled camera tagged "MainCamera"): its view, projection
//             and background colour; with no main camera no world is drawn.
//   light     Light::Main(): direction, colour, intensity, shadows (Hard and Soft both soft) and
//             strength; with none the world is lit by the ambient term alone.
//   items     every drawn MeshRenderer with a mesh, on a layer the camera's culling mask includes,
//             coloured and textured by its shared material; a colour alpha below 1 or a transparent
//             render queue draws it blended; shaders named "Unlit..." or "Sprites..." draw unlit.
//             SpriteRenderers draw as unlit blended quads, TextMeshes as world-space text.
#include "platform/gfx/RenderList.h"
#include "platform/present/GpuDataCache.h"

namespace Platform::Present {

// Appends the current engine's render world to `out` and sets its camera and light; leaves `out`
// as it is when there is no main camera.
void BuildWorld(Gfx::RenderList& out, GpuDataCache& cache);

}  // namespace Platform::Present

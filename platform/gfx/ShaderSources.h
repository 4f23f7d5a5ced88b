#pragma once
// GLSL sources of the renderer, written once for both OpenGL 3.3 core and OpenGL ES 3.00: the body
// avoids everything the two disagree on, and WithVersion puts the matching first lines in front.
// Internal to platform/gfx.
#include <string>

namespace Platform::Gfx::Shaders {

// "#version 330 core" or "#version 300 es" plus default precisions, then the body.
[[nodiscard]] std::string WithVersion(const char* body, bool es);

// The lit world: per-vertex position, normal, uv; per-instance model matrix and colour.
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// Depth only, into the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Interface quads: rounded corners, fills, textures and font coverage.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace Platform::Gfx::Shaders

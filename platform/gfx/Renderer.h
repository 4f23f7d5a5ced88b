#pragma once
// Renderer: draws FrameDrawData with OpenGL 3.3 core (or OpenGL ES 3.0) on the context current on
// the calling thread. A frame goes into the renderer's own colour target, from which it is read
// back (screenshots) or copied to the window.
//
// Per frame: the shadow map from the light (opaque casters), the opaque world in instanced batches
// of equal mesh and texture, transparent items farthest first, world-space canvases, then the
// overlay canvases in order. GPU copies of meshes and textures are cached by id and released once
// their CPU data is gone.
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/gfx/RenderList.h"

namespace Platform::Gfx {

struct RendererOptions {
    int shadowMapSize = 2048;  // pixels per side of the shadow depth map
    // Samples per pixel of the frame (multisample anti-aliasing, so edges are smooth in the window and
    // in screenshots alike); 1 or less draws without it. Capped at what the context offers.
    int samples = 4;
};

struct RendererStats {
    int drawCalls = 0;        // world and canvas draws of the last frame
    int shadowDrawCalls = 0;  // draws into the shadow map
    int instances = 0;        // world items drawn
    int triangles = 0;        // world triangles drawn (shadow pass excluded)
    int meshesOnGpu = 0;
    int texturesOnGpu = 0;
};

class Renderer {
  public:
    // Null, with an error logged, when the current context is below OpenGL 3.3 / ES 3.0 or a shader
    // does not build.
    [[nodiscard]] static std::unique_ptr<Renderer> Create(const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame at width x height pixels (both at least 1).
    void Render(const FrameDrawData& frame, int width, int height);
    // Copies the last frame to the default framebuffer of width x height pixels.
    void PresentToDefault(int width, int height);
    // The last frame's pixels; empty before the first frame.
    [[nodiscard]] Image ReadPixels() const;
    [[nodiscard]] const RendererStats& stats() const;
    // "vendor / renderer / version" of the context.
    [[nodiscard]] std::string contextDescription() const;
    // Builds every shader again as the other GLSL dialect (ES 3.00 on desktop GL) when the context
    // can; returns the log of each failure. Empty when all build or the dialect is unavailable.
    [[nodiscard]] std::vector<std::string> BuildOtherDialect() const;
    // Whether the context accepts the other dialect (desktop GL with ES 3 compatibility).
    [[nodiscard]] bool canBuildOtherDialect() const;

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform::Gfx

#pragma once
// ScenePresenter: the engine system that turns the scene into each frame's draw data. Made with
// `engine.System<Present::ScenePresenter>()` (the game loop and the offscreen screenshot do so), it
// adds one builder to the FrameCollector that fills, in order: the world (WorldDrawing.h), the
// canvases and the GUI pass (InterfaceDrawing.h). It owns the plain-data copies of meshes and
// textures that the frames point to, and sweeps those whose sources are gone every 120 frames.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/present/GpuDataCache.h"
#include "platform/present/InterfaceDrawing.h"
#include "platform/ui/UIDrawList.h"

namespace Platform::Present {

class ScenePresenter final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = 0;
    static constexpr int kOrder = 0;

    explicit ScenePresenter(Engine& engine);
    void RunPhase(FramePhase /*phase*/) override {}
    void OnShutdown() override;

    // The look of the immediate-mode GUI; content may replace it.
    GuiSkin guiSkin;
    [[nodiscard]] const GpuDataCache& cache() const { return _cache; }

  private:
    void Build(Gfx::FrameDrawData& frame);

    GpuDataCache _cache;
    std::vector<UIDrawItem> _uiItems;
    int _builder = 0;
    int _framesSinceSweep = 0;
};

}  // namespace Platform::Present

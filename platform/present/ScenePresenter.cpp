#include "platform/present/ScenePresenter.h"

#include "platform/gfx/FrameCollector.h"
#include "platform/present/WorldDrawing.h"

namespace Platform::Present {

namespace {
constexpr int kSweepInterval = 120;  // frames
}

ScenePresenter::ScenePresenter(Engine& engine) {
    _builder = engine.System<Gfx::FrameCollector>().AddBuilder([this](Gfx::FrameDrawData& f) { Build(f); });
}

void ScenePresenter::OnShutdown() {
    // The collector drops its builders at shutdown too; this only covers a collector that outlives us.
    if (Engine::HasCurrent()) {
        if (auto* c = Engine::Current().FindSystem<Gfx::FrameCollector>()) c->RemoveBuilder(_builder);
    }
    _uiItems.clear();
    _cache.Clear();
}

void ScenePresenter::Build(Gfx::FrameDrawData& frame) {
    BuildWorld(frame.world, _cache);
    BuildCanvases(frame, _cache, _uiItems);
    BuildGui(frame, guiSkin);
    if (++_framesSinceSweep >= kSweepInterval) {
        _framesSinceSweep = 0;
        _cache.Sweep();
    }
}

}  // namespace Platform::Present

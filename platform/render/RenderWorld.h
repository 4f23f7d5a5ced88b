#pragma once
// RenderWorld: the engine's list of what there is to draw — the cameras, renderers and lights that are
// enabled on active objects, each in the order it became so. Components join in OnEnable and leave in
// OnDisable (which the engine always sends before a destruction), so the lists never hold a component
// that is inactive or gone and idle objects cost the renderer nothing. The drawing backend reads the
// lists in the Render phase; nothing here draws.
#include <vector>

#include "platform/core/Engine.h"

namespace Platform {

class Camera;
class Renderer;
class Light;

class RenderWorld final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = 0;
    static constexpr int kOrder = 0;
    explicit RenderWorld(Engine& /*engine*/) {}
    void RunPhase(FramePhase /*phase*/) override {}

    // The current engine's world, or null when there is no engine or nothing has registered yet.
    [[nodiscard]] static RenderWorld* Find();

    [[nodiscard]] const std::vector<Camera*>& cameras() const { return _cameras; }
    [[nodiscard]] const std::vector<Renderer*>& renderers() const { return _renderers; }
    [[nodiscard]] const std::vector<Light*>& lights() const { return _lights; }

    void Add(Camera* c) { _cameras.push_back(c); }
    void Remove(Camera* c) { Erase(_cameras, c); }
    void Add(Renderer* r) { _renderers.push_back(r); }
    void Remove(Renderer* r) { Erase(_renderers, r); }
    void Add(Light* l) { _lights.push_back(l); }
    void Remove(Light* l) { Erase(_lights, l); }

  private:
    template <class T>
    static void Erase(std::vector<T*>& v, T* p) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (*it == p) {
                v.erase(it);  // keeps the order: draw order of equal sorting keys follows enabling order
                return;
            }
        }
    }

    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
};

}  // namespace Platform

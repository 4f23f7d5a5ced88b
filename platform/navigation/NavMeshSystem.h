#pragma once
// NavMeshSystem: the engine system that owns the baked mesh (Recast/Detour behind this interface) and
// moves the agents in FramePhase::AfterRoutines. Reached through NavMesh and NavMeshAgent.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMesh.h"

namespace Platform {

class NavMeshAgent;

class NavMeshSystem final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::AfterRoutines);
    static constexpr int kOrder = -10;  // before animators read the agents' motion

    explicit NavMeshSystem(Engine& engine);
    ~NavMeshSystem() override;
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;
    [[nodiscard]] static NavMeshSystem& Current();

    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;

    bool Bake();
    [[nodiscard]] bool baked() const;
    // Bakes if no mesh was baked since the last scene load.
    void EnsureBaked();
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
    bool CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path);
    NavMeshBuildSettings settings;

    struct Impl;

  private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& a);
    void Unregister(NavMeshAgent& a);
    void MoveAgent(NavMeshAgent& a, float dt);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform

#pragma once
// ServiceClock: calls that the local services answer after a delay of real (unscaled) time, on the
// main thread, after the routines of a frame. A call is never run in the frame it was asked in, so an
// answer never arrives inside the call that asked for it. Calls still pending at shutdown never run.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace Platform {

class ServiceClock final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::AfterRoutines);
    static constexpr int kOrder = 50;
    explicit ServiceClock(Engine&) {}
    void RunPhase(FramePhase phase) override;
    void OnShutdown() override { _calls.clear(); }

    // Runs `action` once `seconds` of unscaled time have passed (at the earliest in the next frame).
    static void After(float seconds, std::function<void()> action);
    [[nodiscard]] std::size_t pendingCount() const { return _calls.size(); }

  private:
    struct Call {
        double due = 0.0;
        int frame = 0;
        std::function<void()> action;
    };
    std::vector<Call> _calls;
};

}  // namespace Platform

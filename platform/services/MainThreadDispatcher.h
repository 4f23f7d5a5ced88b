#pragma once
// MainThreadDispatcher: runs queued actions on the main thread in a later frame.
//
// Rules:
//   D1. Enqueue may be called from any thread; the actions run on the main thread, in the order they
//       were queued, once a frame in the input phase (after the event system), before any Update.
//   D2. An action queued while the queue is being run (or during any later part of a frame) runs in the
//       next frame, never in the frame it was queued in the middle of a drain.
//   D3. An action that throws is logged as an error ("Queued action failed: <what>") and the rest of the
//       queue still runs.
//   D4. Actions still queued when the engine shuts down never run. Threads that outlive the engine may
//       keep a DispatchQueue and enqueue into it; nothing runs them any more.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Engine.h"

namespace Platform {

// The lock-guarded list behind a dispatcher, shared with the threads that hand back results.
class DispatchQueue {
  public:
    void Enqueue(std::function<void()> action);
    // Takes every queued action, leaving the queue empty.
    [[nodiscard]] std::vector<std::function<void()>> TakeAll();
    [[nodiscard]] std::size_t size() const;
    // After Close, Enqueue drops its action (the engine has gone).
    void Close();

  private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _actions;
    bool _closed = false;
};

class MainThreadDispatcher final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Input);
    static constexpr int kOrder = 200;  // after the input and event systems

    explicit MainThreadDispatcher(Engine& engine);
    ~MainThreadDispatcher() override;
    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;

    // The current engine's dispatcher (made on first use).
    [[nodiscard]] static MainThreadDispatcher& current();
    // Queues an action on the current engine's dispatcher (main thread).
    static void Enqueue(std::function<void()> action);

    // For other threads: the queue to hand results back through.
    [[nodiscard]] const std::shared_ptr<DispatchQueue>& queue() const { return _queue; }
    [[nodiscard]] std::size_t pendingCount() const { return _queue->size(); }

  private:
    std::shared_ptr<DispatchQueue> _queue = std::make_shared<DispatchQueue>();
};

}  // namespace Platform

#pragma once
// Task: the outcome of an operation that finishes later (a sign-in, a configuration fetch, a web
// request), awaitable from a routine:
//
//   Routine Run() { Task t = ServicePlatform::InitializeAsync(); co_await t; if (t.IsFaulted()) co_return; }
//
// Rules:
//   K1. A task is completed once, on the main thread, by its TaskSource: with success or with an error
//       text. Later completions are ignored.
//   K2. `co_await task` resumes the routine in the first frame after the completion (never in the frame
//       the wait began); awaiting a completed task goes on at once. Continuations added with
//       ContinueWith run at the completion, in the order added (at once when already completed).
//   K3. Nothing throws: a failed operation is a faulted task with its error text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"

namespace Platform {

class Task {
  public:
    struct State {
        bool done = false;
        bool faulted = false;
        std::string error;
        std::vector<std::function<void()>> continuations;
    };

    Task() : _state(std::make_shared<State>()) {}
    explicit Task(std::shared_ptr<State> s) : _state(std::move(s)) {}

    [[nodiscard]] bool IsCompleted() const { return _state->done; }
    [[nodiscard]] bool IsFaulted() const { return _state->done && _state->faulted; }
    [[nodiscard]] bool IsCompletedSuccessfully() const { return _state->done && !_state->faulted; }
    // The error text of a faulted task, empty otherwise.
    [[nodiscard]] const std::string& error() const { return _state->error; }
    void ContinueWith(std::function<void()> continuation);

    // An already completed task.
    [[nodiscard]] static Task Completed();
    [[nodiscard]] static Task Failed(std::string error);

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(Routine::Handle h) const {
            detail::SuspendOnPredicate(h, WaitKind::Until, &Done, state.get());
        }
        void await_resume() const noexcept {}
        static bool Done(const void* p) { return static_cast<const State*>(p)->done; }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

  private:
    friend class TaskSource;
    std::shared_ptr<State> _state;
};

// The completing side of a task.
class TaskSource {
  public:
    TaskSource() = default;
    [[nodiscard]] Task task() const { return _task; }
    void SetResult();
    void SetError(std::string error);

  private:
    void Finish();
    Task _task;
};

}  // namespace Platform

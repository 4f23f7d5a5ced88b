/*
 * Completes tasks and runs what waits on them. Copies of a Task share one state, so a Task handed
 * out by a TaskSource sees the later completion.
 */
#include "platform/services/Task.h"

namespace Platform {

void Task::ContinueWith(std::function<void()> continuation) {
    if (!continuation) return;
    if (_state->done) {
        continuation();
        return;
    }
    _state->continuations.push_back(std::move(continuation));
}

Task Task::Completed() {
    TaskSource s;
    s.SetResult();
    return s.task();
}

Task Task::Failed(std::string error) {
    TaskSource s;
    s.SetError(std::move(error));
    return s.task();
}

void TaskSource::SetResult() {
    if (_task._state->done) return;
    Finish();
}

void TaskSource::SetError(std::string error) {
    if (_task._state->done) return;
    _task._state->faulted = true;
    _task._state->error = error.empty() ? std::string("Unknown error") : std::move(error);
    Finish();
}

void TaskSource::Finish() {
    // Holds its own reference, as a continuation may destroy this source. Setting done and
    // swapping first means a continuation added meanwhile runs at once and leaves the walked list
    // alone.
    auto state = _task._state;
    state->done = true;
    std::vector<std::function<void()>> continuations;
    continuations.swap(state->continuations);
    for (auto& c : continuations) c();
}

}  // namespace Platform

/*
 * Carries actions from any thread to the main thread through a list behind a mutex. RunPhase swaps
 * the whole list out and runs it with the lock released, so an action can enqueue more without
 * deadlock, and the new ones wait for the next drain. Closing the queue drops what is left and
 * refuses later actions, while threads that share the queue can still call it.
 */
#include "platform/services/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "platform/core/Debug.h"

namespace Platform {

void DispatchQueue::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(_mutex);
    if (_closed) return;
    _actions.push_back(std::move(action));
}

std::vector<std::function<void()>> DispatchQueue::TakeAll() {
    std::lock_guard lock(_mutex);
    std::vector<std::function<void()>> out;
    out.swap(_actions);
    return out;
}

std::size_t DispatchQueue::size() const {
    std::lock_guard lock(_mutex);
    return _actions.size();
}

void DispatchQueue::Close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _closed = true;
        dropped.swap(_actions);
    }
    // Dropped outside the lock: an action's captures may themselves enqueue when destroyed.
}

MainThreadDispatcher::MainThreadDispatcher(Engine&) {}

MainThreadDispatcher::~MainThreadDispatcher() {
    // OnShutdown may have closed the queue already; a second Close finds nothing left to drop.
    _queue->Close();
}

MainThreadDispatcher& MainThreadDispatcher::current() {
    return Engine::Current().System<MainThreadDispatcher>();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    current()._queue->Enqueue(std::move(action));
}

void MainThreadDispatcher::RunPhase(FramePhase) {
    // D2: only what was queued before this drain began.
    std::vector<std::function<void()>> actions = _queue->TakeAll();
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Queued action failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Queued action failed: unknown exception");
        }
    }
}

void MainThreadDispatcher::OnShutdown() {
    _queue->Close();
}

}  // namespace Platform

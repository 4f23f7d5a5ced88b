#pragma once
// TaskQueueManager: a first-in, first-out queue of callbacks that are later run one after another
// with a fixed pause between two calls.
//
// Rules:
//  Q1. ExecuteFunctions(delay) runs the oldest callback at once (inside the call), then waits `delay`
//      seconds of scaled time before the next; the routine ends when it finds the queue empty, so
//      three callbacks with a delay of 1 s run at 0, 1 and 2 s and the routine ends at 3 s.
//      Callbacks added while it waits are run by it in turn; two calls start two routines that take
//      turns on the same queue.
//  Q2. One live, registered instance, as AudioManager's A1. The routines end with their manager;
//      callbacks still queued then are dropped with it.
#include <functional>
#include <queue>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class TaskQueueManager final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<TaskQueueManager> instance;
    std::queue<std::function<void()>> taskQueue;

    void Awake() override;

    void AddTaskToQueue(std::function<void()> task);
    void ExecuteFunctions(float delayBetweenCalls);

  private:
    Platform::Routine Drain(float delayBetweenCalls);
};

/*
 * Holds callbacks in a queue and drains it from a coroutine, pausing after each call.
 */
#include "game/meta/TaskQueueManager.h"

#include <utility>

#include "game/meta/SingleInstance.h"
#include "platform/core/GameObject.h"

using namespace Platform;

void TaskQueueManager::Awake() {
    RegisterSingleInstance(instance, this);
}

void TaskQueueManager::AddTaskToQueue(std::function<void()> task) {
    taskQueue.push(std::move(task));
}

void TaskQueueManager::ExecuteFunctions(float delayBetweenCalls) {
    StartCoroutine(Drain(delayBetweenCalls));
}

Routine TaskQueueManager::Drain(float delayBetweenCalls) {
    while (!taskQueue.empty()) {
        // Taken off the queue before it runs, so a task can add tasks or start another drain
        // without being run twice.
        std::function<void()> task = std::move(taskQueue.front());
        taskQueue.pop();
        if (task) task();
        co_await WaitForSeconds{delayBetweenCalls};
    }
}

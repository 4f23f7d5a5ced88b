#include "game/meta/TaskQueueManager.h"

#include <utility>

#include "platform/core/GameObject.h"

using namespace Platform;

void TaskQueueManager::Awake() {
    if (TaskQueueManager* registered = instance.get(); registered && registered != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void TaskQueueManager::AddTaskToQueue(std::function<void()> task) {
    taskQueue.push(std::move(task));
}

void TaskQueueManager::ExecuteFunctions(float delayBetweenCalls) {
    StartCoroutine(Drain(delayBetweenCalls));
}

Routine TaskQueueManager::Drain(float delayBetweenCalls) {
    while (!taskQueue.empty()) {
        std::function<void()> task = std::move(taskQueue.front());
        taskQueue.pop();
        if (task) task();
        co_await WaitForSeconds{delayBetweenCalls};
    }
}

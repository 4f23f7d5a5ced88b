#pragma once
// GetSlap: the trigger volume shown beside a seated worker. A body tagged "Player" entering it wakes
// the worker (WorkerBehavior::StartWorkingAgain, which also hides this trigger), then flashes the slap
// picture (HUDButtonListener::ShowSlap).
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class WorkerBehavior;

class GetSlap final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<WorkerBehavior> worker;  // authored

    void OnTriggerEnter(Platform::Collider& other) override;
};

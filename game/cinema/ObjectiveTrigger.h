#pragma once
// ObjectiveTrigger: a trigger volume that raises lvlComplete when a body tagged "Player" enters it.
// Content wires lvlComplete to the objective's ObjectiveComplete and puts the volume under the
// objective's object, so it is live only while its objective is the current one.
#include "platform/core/EditorEvent.h"
#include "platform/core/MonoBehaviour.h"

class ObjectiveTrigger final : public Platform::MonoBehaviour {
  public:
    Platform::EditorEvent<> lvlComplete;  // editor-wired

    void OnTriggerEnter(Platform::Collider& other) override;
};

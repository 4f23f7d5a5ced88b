#pragma once
// ObjectiveData: the base of a level's objectives (Objective). An objective is completed either by the
// player walking into a trigger (an ObjectiveTrigger whose event content wires to ObjectiveComplete) or,
// as a cut-scene, by itself once its timeline (director) has played.
#include <cstdint>
#include <string>

#include "platform/core/EditorEvent.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class PlayableDirector;
}

class ObjectiveData : public Platform::MonoBehaviour {
  public:
    enum class ObjectiveType : std::int32_t { Trigger = 0, Cutscene = 1 };

    // Authored.
    ObjectiveType type = ObjectiveType::Trigger;
    std::string missionStatement;  // the mission's text (authoring data; nothing reads it)
    float missionTime = 0.0f;      // authoring data; nothing reads it
    bool isCompleted = false;
    // The cut-scene's timeline; its duration in seconds is the cut-scene's length.
    Platform::Ref<Platform::PlayableDirector> director;
    // Raised when the objective completes, before its object is hidden (editor-wired).
    Platform::EditorEvent<> OnObjectiveComplete;

  protected:
    ObjectiveData() = default;
};

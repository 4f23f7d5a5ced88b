#pragma once
// Objective: one objective of a Level; LevelManager keeps only the current one's object active.
//
// Rules:
//  O1. Becoming active as a Cutscene, it schedules its own ObjectiveComplete (a call-by-name timer)
//      after its director's duration in seconds; a Trigger objective schedules nothing.
//  O2. ObjectiveComplete cancels the scheduled calls, sets isCompleted, raises OnObjectiveComplete,
//      deactivates its own object and asks LevelManager for the next objective. A cut-scene completed
//      early through its event therefore never completes a second time by its timer.
#include "game/cinema/ObjectiveData.h"

class Objective final : public ObjectiveData {
  public:
    void OnEnable() override;

    void ObjectiveComplete();  // O2
};

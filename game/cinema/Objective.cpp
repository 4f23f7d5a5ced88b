/*
 * Lets a cut-scene finish by timer and chains each finished objective to the next through
 * LevelManager.
 */
#include "game/cinema/Objective.h"

#include "game/cinema/LevelManager.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/GameObject.h"

using namespace Platform;

namespace {
constexpr const char* kCompleteCall = "ObjectiveComplete";
}

void Objective::OnEnable() {
    if (type != ObjectiveType::Cutscene) return;
    const PlayableDirector* timeline = director.get();
    const float seconds = timeline ? static_cast<float>(timeline->duration()) : 0.0f;
    Invoke(
        kCompleteCall, [this] { ObjectiveComplete(); }, seconds);
}

void Objective::ObjectiveComplete() {
    CancelInvoke();
    isCompleted = true;
    OnObjectiveComplete.Invoke();
    // Hidden before LevelManager is asked, so this objective is already off when the next one is
    // activated.
    gameObject().SetActive(false);
    if (LevelManager* levels = LevelManager::instance.get()) levels->MoveToNextObjective();
}

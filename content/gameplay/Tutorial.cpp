// The tutorial level: walk to the popcorn machine (a marker on the way to its feeder pad), a short
// cut-scene of the hall (the player hidden, a camera over the seats), serve the first customer (a snack
// taken from either stand); then the level-won screen. Winning it stores kTutorialDoneKey, and a scene
// built after that has no tutorial.
#include <string>

#include "content/art/Palette.h"
#include "content/common/KeepWidthInView.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "content/gameplay/GrowthBehaviours.h"
#include "game/cinema/Level.h"
#include "game/cinema/LevelManager.h"
#include "game/cinema/Objective.h"
#include "game/cinema/ObjectiveTrigger.h"
#include "layer/storage/Inventory.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {

// Starts a mission as an inactive child of the level and appends it to level.objectives, so the
// order in which the builders below run is the order of the list. The caller goes on adding
// components, signs and listeners to the returned objective while its object is still inactive.
Objective* NewObjective(Level& level, const std::string& name, const std::string& mission) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform().SetParent(&level.transform(), false);
    auto* objective = go->AddComponent<Objective>();
    objective->missionStatement = mission;
    level.objectives.emplace_back(objective);
    return objective;
}

// The marker pad and its sign hang below the objective's object, so they show only while that
// object is active; the pad's trigger is what completes the objective.
void WalkToTheMachine(Level& level) {
    Objective* objective = NewObjective(level, "Walk To The Popcorn Machine", "Walk to the popcorn machine");
    GameObject* marker =
        Pad(kTutorialMarkerName, kTutorialMachineMarker, {2.4f, 1.2f}, Art::Palette::kAccent);
    // Passing true keeps the world position that Pad was given; the sign is attached to the marker
    // in the same way.
    marker->transform().SetParent(&objective->transform(), true);
    Sign("Tutorial Marker Sign", "POPCORN MACHINE", kTutorialMachineMarker + Vector3{0, 0.1f, 0}, 0.07f,
         Art::Palette::kText, 90.0f)
        ->transform()
        .SetParent(&marker->transform(), true);
    // The listener holds a Ref rather than the bare pointer and tests it on each call, so with no
    // objective left the trigger does nothing.
    Ref<Objective> ref = objective;
    marker->AddComponent<ObjectiveTrigger>()->lvlComplete.AddPersistentListener([ref] {
        if (Objective* o = ref.get()) o->ObjectiveComplete();
    });
}

// A timed objective: its type marks it as a cut-scene, and the director on the same object carries
// the length, kCutsceneSeconds. Camera and caption are children, so they come and go with the
// objective.
void HallCutscene(Level& level) {
    Objective* objective = NewObjective(level, "Hall Cutscene", "See the hall");
    objective->type = ObjectiveData::ObjectiveType::Cutscene;
    auto* director = objective->gameObject().AddComponent<PlayableDirector>();
    director->SetDuration(kCutsceneSeconds);
    objective->director = director;
    // The camera over the seats draws over the player's while the cut-scene's object is shown.
    GameObject* eye = GameObject::Create("Cutscene Camera");
    eye->transform().SetParent(&objective->transform(), false);
    // The position is set before LookAt, since the direction to kCutsceneLookAt depends on where
    // the camera stands.
    eye->transform().SetPosition(kCutsceneCameraAt);
    eye->transform().LookAt(kCutsceneLookAt);
    auto* camera = eye->AddComponent<Camera>();
    camera->depth = 5.0f;
    camera->SetFieldOfView(55.0f);
    camera->backgroundColor = Color::FromBytes(96, 138, 92);
    // The same 55 degrees as the camera's own field of view above; change both together.
    eye->AddComponent<KeepWidthInView>()->referenceFieldOfView = 55.0f;
    Sign("Cutscene Caption", "Fill the seats, then start the show!", {0, 3.2f, 10.5f}, 0.09f,
         Art::Palette::kPopcorn, 35.0f)
        ->transform()
        .SetParent(&objective->transform(), true);
    // The level hid the player for the cut-scene; it comes back when the cut-scene ends.
    objective->OnObjectiveComplete.AddPersistentListener([] {
        // Looked up when the cut-scene ends, not captured now, because BuildTutorial creates the
        // manager only after the objectives.
        if (LevelManager* levels = LevelManager::instance.get()) {
            if (GameObject* player = levels->player.get()) player->SetActive(true);
        }
    });
}

// The component on the objective's object watches the stock of both stands, although the sign
// points only to the popcorn stand.
void ServeTheFirstCustomer(Level& level, const Counters& counters) {
    Objective* objective = NewObjective(level, "Serve The First Customer", "Serve the first customer");
    auto* served = objective->gameObject().AddComponent<CompleteWhenServed>();
    served->stocks.emplace_back(counters.popcornStock);
    served->stocks.emplace_back(counters.drinkStock);
    Sign("Tutorial Stand Sign", "BRING POPCORN HERE", kPopcornCollector + Vector3{0, 0.1f, -1.4f}, 0.07f,
         Art::Palette::kText, 90.0f)
        ->transform()
        .SetParent(&objective->transform(), true);
    // Stored as this last objective completes; a player who leaves earlier has no key and gets the
    // tutorial again in the next scene built.
    objective->OnObjectiveComplete.AddPersistentListener([] { PlayerPrefs::SetInt(kTutorialDoneKey, 1); });
}

}  // namespace

// With a nonzero key it returns before creating anything, so parts.levels keeps its default value.
// Otherwise it fills the level first and then the manager that holds it.
TutorialParts BuildTutorial(const Counters& counters) {
    TutorialParts parts;
    if (PlayerPrefs::GetInt(kTutorialDoneKey, 0) != 0) return parts;
    GameObject* levelGo = GameObject::Create("Tutorial Level");
    levelGo->SetActive(false);
    auto* level = levelGo->AddComponent<Level>();
    GameObject* spawn = GameObject::Create("Tutorial Spawn Point");
    spawn->transform().SetPosition(kPlayerStart);
    level->playerSpawnPoint = &spawn->transform();
    // These three calls fix the order of the missions: walk, cut-scene, serve.
    WalkToTheMachine(*level);
    HallCutscene(*level);
    ServeTheFirstCustomer(*level, counters);

    GameObject* managerGo = GameObject::Create("Level Manager");
    // Kept inactive until the level list and TutorialPlayer's link to the manager are filled in;
    // activating it is therefore the last step. The level's own object is left inactive here.
    managerGo->SetActive(false);
    parts.levels = managerGo->AddComponent<LevelManager>();
    parts.levels->levels.emplace_back(level);
    managerGo->AddComponent<TutorialPlayer>()->levels = parts.levels;
    managerGo->SetActive(true);
    return parts;
}

}  // namespace Content::Gameplay

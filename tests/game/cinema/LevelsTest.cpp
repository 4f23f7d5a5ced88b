// Levels and objectives (LevelManager.h L1-L3, Objective.h O1-O2, ObjectiveTrigger.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CinemaTestSupport.h"
#include "game/cinema/Level.h"
#include "game/cinema/LevelManager.h"
#include "game/cinema/Objective.h"
#include "game/cinema/ObjectiveTrigger.h"
#include "game/meta/Plugin_MenuManager.h"
#include "platform/animation/PlayableDirector.h"

using namespace CinemaTest;

namespace {

class Levels : public CinemaFixture {
  protected:
    void SetUp() override {
        CinemaFixture::SetUp();
        auto* won = Assets::Create<Prefab>("LevelWin");
        won->SetBuild([] { return GameObject::Create("Level Won Screen"); });
        menus = GameObject::Create("Menus")->AddComponent<Plugin_MenuManager>();
        player = MakePlayer({0, 0, -10}, false).go;
    }

    // A trigger objective whose volume (a child, at `at`) completes it.
    Objective* TriggerObjective(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* objective = go->AddComponent<Objective>();
        GameObject* volume = Volume(name + " Volume", at);
        volume->transform().SetParent(&go->transform(), true);
        Ref<Objective> ref = objective;
        volume->AddComponent<ObjectiveTrigger>()->lvlComplete.AddPersistentListener([ref] {
            if (Objective* o = ref.get()) o->ObjectiveComplete();
        });
        Journal(*objective, name);
        return objective;
    }
    // A cut-scene objective with a timeline of `seconds`; its event shows the player again.
    Objective* Cutscene(const std::string& name, double seconds) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* director = go->AddComponent<PlayableDirector>();
        director->SetDuration(seconds);
        auto* objective = go->AddComponent<Objective>();
        objective->type = ObjectiveData::ObjectiveType::Cutscene;
        objective->director = director;
        Ref<GameObject> shown = player;
        objective->OnObjectiveComplete.AddPersistentListener([shown] {
            if (GameObject* p = shown.get()) p->SetActive(true);
        });
        Journal(*objective, name);
        return objective;
    }
    // Notes each completion with what the scene looked like at that moment.
    void Journal(Objective& objective, const std::string& name) {
        Ref<Objective> ref = &objective;
        objective.OnObjectiveComplete.AddPersistentListener([this, ref, name] {
            const bool shown = ref && ref->gameObject().activeSelf();
            journal.push_back(name + (shown ? " completes while shown" : " completes hidden") +
                              (menus->menu ? ", menu up" : ""));
        });
    }
    LevelManager* MakeManager(std::vector<std::vector<Objective*>> levelObjectives) {
        GameObject* go = GameObject::Create("Level Manager");
        go->SetActive(false);
        auto* manager = go->AddComponent<LevelManager>();
        manager->player = player;
        for (std::size_t i = 0; i < levelObjectives.size(); ++i) {
            GameObject* levelGo = GameObject::Create("Level " + std::to_string(i));
            levelGo->SetActive(false);
            auto* level = levelGo->AddComponent<Level>();
            GameObject* spawn = GameObject::Create("Spawn " + std::to_string(i));
            spawn->transform().SetPosition({static_cast<float>(i), 0, 0});
            level->playerSpawnPoint = &spawn->transform();
            for (Objective* o : levelObjectives[i]) level->objectives.emplace_back(o);
            manager->levels.emplace_back(level);
        }
        go->SetActive(true);
        return manager;
    }
    [[nodiscard]] bool Won() const {
        return menus->menu && menus->CurrentMenu() == Plugin_MenuManager::MenuType::LevelWin;
    }

    Plugin_MenuManager* menus = nullptr;
    GameObject* player = nullptr;
    std::vector<std::string> journal;
};

// L1, L2, O2, L3: the level of GameConstants::indexOfCurrentLevel starts with the player on its spawn
// point; its one objective, completed by walking into its volume, raises its event while still shown,
// hides, and the level-won screen opens at once.
TEST_F(Levels, ALevelOfOneObjectiveIsWonWhenItIsCompleted) {
    Objective* first = TriggerObjective("Walk A", {0, 1, 8});
    Objective* other = TriggerObjective("Walk B", {0, 1, 8});
    GameConstants::indexOfCurrentLevel = 1;
    LevelManager* manager = MakeManager({{first}, {other}});
    Step();
    EXPECT_EQ(manager->currentLevelIndex, 1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform().position(), Vector3(1, 0, 0));
    EXPECT_TRUE(manager->levels[1]->gameObject().activeSelf());
    EXPECT_FALSE(manager->levels[0]->gameObject().activeSelf());
    EXPECT_TRUE(other->gameObject().activeSelf());
    EXPECT_FALSE(first->gameObject().activeSelf());

    player->transform().SetPosition({0, 0, 8});
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"Walk B completes while shown"});
    EXPECT_TRUE(other->isCompleted);
    EXPECT_FALSE(other->gameObject().activeSelf());
    EXPECT_TRUE(Won());
}

// O1, L3: after the first objective the cut-scene hides the player and completes by itself when its
// 2-second timeline has played (its event shows the player again); the last objective then wins.
// Completing the cut-scene early through its event cancels the timer, so it never completes twice.
TEST_F(Levels, ACutsceneCompletesByItselfOrEarlierByItsEvent) {
    struct Case {
        const char* name;
        int earlyFrame;  // frame of the cut-scene at which ObjectiveComplete is called; 0: never
        int doneFrame;   // frame of the cut-scene at which it is complete
    };
    for (const Case& c : {Case{"by itself", 0, 32}, Case{"early", 10, 10}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Objective* walk = TriggerObjective("Walk", {0, 1, 8});
        Objective* film = Cutscene("Film", 2.0);
        Objective* serve = TriggerObjective("Serve", {0, 1, -8});
        LevelManager* manager = MakeManager({{walk, film, serve}});
        Step();
        player->transform().SetPosition({0, 0, 8});
        Step();
        ASSERT_TRUE(film->gameObject().activeSelf());
        EXPECT_FALSE(player->activeSelf());
        EXPECT_EQ(manager->currentObjectiveIndex, 1);

        int done = 0;
        for (int frame = 1; frame <= 64 && !done; ++frame) {
            if (frame == c.earlyFrame)
                film->ObjectiveComplete();
            else
                Step();
            if (film->isCompleted) done = frame;
        }
        EXPECT_EQ(done, c.doneFrame);
        EXPECT_TRUE(player->activeSelf());
        EXPECT_TRUE(serve->gameObject().activeSelf());
        StepSeconds(3);
        EXPECT_EQ(manager->currentObjectiveIndex, 2) << "no second completion from a stale timer";
        EXPECT_FALSE(Won());

        player->transform().SetPosition({0, 0, -8});
        Step();
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"Walk completes while shown", "Film completes while shown",
                                            "Serve completes while shown"}));
        EXPECT_TRUE(Won());
        Object::DestroyImmediate(&manager->gameObject());
        Object::DestroyImmediate(menus->menu.get());
        player->SetActive(false);
        player->transform().SetPosition({0, 0, -20});
        Step();
    }
}

// L2: an index with no level behind it is the caller's fault: an exact error, nothing started.
TEST_F(Levels, AnIndexWithNoLevelLogsAnErrorAndStartsNothing) {
    Objective* only = TriggerObjective("Walk", {0, 1, 8});
    GameConstants::indexOfCurrentLevel = 1;
    LogCapture log;
    MakeManager({{only}});
    Step();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"LevelManager: no level 1; the scene has 1 levels (0 to 0)."});
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(only->gameObject().activeSelf());
}

}  // namespace

/*
 * Checks a component that restores the save manager when it first runs and then saves on pause and
 * on quit. The tests prepare or inspect the save file, and drive the loader only by stepping,
 * pausing and shutting down the engine. Order matters throughout: nothing is restored until the
 * first step, and until then a pause or quit must not write.
 */
#include "layer/data/AutomaticSaveLoad.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "layer/data/SaveTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using namespace SaveTest;
using Corvane::TillrunEngine::Data::AutomaticSaveLoad;

class SaveAutomatic : public SaveFixture {
  protected:
    AutomaticSaveLoad* MakeLoader(bool saveAutomatically) {
        auto* go = Platform::GameObject::Create("SaveLoader");
        return go->AddComponent<AutomaticSaveLoad>(manager, saveAutomatically);
    }
    // The Tickets value in the file, read back through a fresh restore.
    int SavedTickets() {
        int now = tickets->RuntimeValue();
        // Overwrites the live values and counts as another restore, so don't use this helper
        // before checking restoreCompleted. Only the Tickets value is put back afterwards.
        manager->RestoreAll();
        int saved = tickets->RuntimeValue();
        tickets->SetRuntimeValue(now);
        return saved;
    }
};

TEST_F(SaveAutomatic, RestoresBeforeTheFirstFrameAndSurvivesSceneLoads) {
    TestDataDir::Write(savePath(), R"({"$type":"Corvane.TillrunEngine.Data.SaveData","Saves":{)"
                                   R"("$type":"Dictionary<String,Object>","$values":{"Tickets":250}}})");
    // Held through a Ref so that the later check can tell whether the scene load destroyed it.
    Platform::Ref<AutomaticSaveLoad> loader = MakeLoader(true);
    EXPECT_EQ(restoreCompleted, 0);
    engine.Step(kFrame);
    EXPECT_EQ(restoreCompleted, 1);
    EXPECT_EQ(tickets->RuntimeValue(), 250);
    EXPECT_EQ(loader->gameObject().scene()->name(), "DontDestroyOnLoad");

    Platform::SceneManager::RegisterScene("Next", [] {});
    Platform::SceneManager::LoadScene("Next");
    engine.Step(kFrame);
    engine.Step(kFrame);
    ASSERT_TRUE(loader);
    EXPECT_EQ(restoreCompleted, 1);  // restored once, not per scene
}

TEST_F(SaveAutomatic, PauseAndQuitWriteTheFileButResumeDoesNot) {
    MakeLoader(true);
    engine.Step(kFrame);
    tickets->SetRuntimeValue(31);
    engine.SetPaused(true);
    ASSERT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(SavedTickets(), 31);

    // With the file gone, a save on resume would show as the file coming back.
    std::filesystem::remove(savePath());
    tickets->SetRuntimeValue(32);
    engine.SetPaused(false);
    engine.Step(kFrame);
    EXPECT_FALSE(std::filesystem::exists(savePath()));

    tickets->SetRuntimeValue(33);
    engine.Shutdown();
    EXPECT_EQ(SavedTickets(), 33);
}

TEST_F(SaveAutomatic, SwitchedOffItRestoresButNeverSaves) {
    tickets->SetRuntimeValue(90);
    MakeLoader(false);
    engine.Step(kFrame);
    EXPECT_EQ(restoreCompleted, 1);
    // There is no file to read, so the restore replaces 90 with the initial value, 5.
    EXPECT_EQ(tickets->RuntimeValue(), 5);
    engine.SetPaused(true);
    engine.Shutdown();
    EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(SaveAutomatic, APauseOrQuitBeforeTheRestoreLeavesTheFileAlone) {
    const std::string saved = R"({"$type":"Corvane.TillrunEngine.Data.SaveData","Saves":{)"
                              R"("$type":"Dictionary<String,Object>","$values":{"Tickets":250}}})";
    TestDataDir::Write(savePath(), saved);
    // The loader exists but has not run yet: its manager still holds the initial values.
    MakeLoader(true);
    // No step comes before this. A save now would replace the stored 250 with the initial 5.
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_EQ(TestDataDir::Read(savePath()), saved);
    engine.Shutdown();
    EXPECT_EQ(TestDataDir::Read(savePath()), saved);
    EXPECT_EQ(restoreCompleted, 0);
}

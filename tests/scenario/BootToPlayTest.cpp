// From a cold start to play, as a player goes: the boot restores and hands over to the scene after
// it, whose buttons open the playable scenes.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Platform;

TEST(BootToPlay, TheSceneAfterTheBootOpensTheStacksScene) {
    TestSupport::TestDataDir dir;
    Screen::SetSize(540, 960);
    {
        Engine engine;
        auto script = ScriptedInput::Attach(engine);
        Content::RegisterAll();
        SceneManager::LoadScene(Content::kFirstScene);
        for (int i = 0; i < 60 && SceneManager::GetActiveScene()->name() != "Plugin"; ++i)
            engine.Step(1.0f / 60.0f);
        ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Plugin");
        engine.Step(1.0f / 60.0f);
        // "Carry snacks" sits 260 canvas units below the centre; the canvas is half scale on 540 x 960.
        script->Click({270, 480 - 130});
        for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Stacks");
        EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
        engine.Shutdown();
    }
    Assets::Clear();
    PlayerPrefs::Close();
}

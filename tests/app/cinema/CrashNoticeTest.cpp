/*
 * Runs the crash notice inside a small engine with two empty scenes and watches what it draws and
 * when it goes. Each test starts from a fixture that has already shown the notice, then steps
 * frames by hand. The Ref to the notice turns false once it is gone, which is how both ways of
 * ending it, time and the OK button, are detected.
 */
#include "CrashNotice.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Gui.h"

using namespace Platform;
using Cinema::CrashNotice;

namespace {

// Four such frames add up to exactly 1 second, so the notice's end falls on a known step with no
// rounding error.
constexpr float kFrame = 0.25f;  // exact in binary

class AppCrashNotice : public ::testing::Test {
  protected:
    void SetUp() override {
        // The click position in the OK test depends on this size: 960 - 131 = 829 is the button's
        // height counted from the bottom.
        Screen::SetSize(540, 960);
        SceneManager::RegisterScene("First", [] {});
        SceneManager::RegisterScene("Second", [] {});
        SceneManager::LoadScene("First");
        script = ScriptedInput::Attach(engine);
        notice = CrashNotice::Show("/home/player/.local/share/cinema/cinema-crash.txt");
    }
    void TearDown() override { engine.Shutdown(); }

    Engine engine;
    std::shared_ptr<ScriptedInput> script;
    Ref<CrashNotice> notice;
};

TEST_F(AppCrashNotice, SaysWhereTheReportIsThroughSceneLoadsUntilItsTimeIsUp) {
    notice->secondsLeft = 1.0f;
    engine.Step(kFrame);
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, GuiDrawCommand::Kind::Box);
    EXPECT_EQ(list[1].kind, GuiDrawCommand::Kind::Label);
    EXPECT_EQ(list[1].text,
              "The game stopped unexpectedly last time. A crash report was saved to "
              "/home/player/.local/share/cinema/cinema-crash.txt (please send it with a few words on what "
              "happened).");
    EXPECT_EQ(list[2].text, "OK");

    SceneManager::LoadScene("Second");
    engine.Step(kFrame);
    // Three frames have now run, one before the scene change and two after, leaving 0.25 s.
    engine.Step(kFrame);
    ASSERT_TRUE(notice) << "the notice outlives the scene it was shown in";
    engine.Step(kFrame);  // one second of real time in all
    EXPECT_FALSE(notice);
    engine.Step(kFrame);
    EXPECT_TRUE(GUI::drawList().empty());
}

TEST_F(AppCrashNotice, OkPutsItAway) {
    // The button's centre: 478 from the left, 131 from the top of a 960-pixel screen.
    script->Click({478, 960 - 131});
    engine.Step(kFrame);
    EXPECT_FALSE(notice);
}

}  // namespace

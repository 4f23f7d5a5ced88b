#include "platform/ui/Gui.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"

using namespace Platform;

namespace {
struct GuiProbe final : MonoBehaviour {
    std::vector<int> clickedFrames;
    int frame = 0;
    void OnGUI() override {
        ++frame;
        // Rect in GUI space: 100 x 40 at the top-left corner of the screen.
        if (GUI::Button(Rect(0, 0, 100, 40), "Go")) clickedFrames.push_back(frame);
        GUI::Label(Rect(0, 50, 100, 20), "label");
    }
};
}  // namespace

TEST(UIGui, ButtonReturnsTrueOnlyInTheFrameOfAReleaseInsideAPressInside) {
    Screen::SetSize(540, 960);
    Engine engine;
    auto script = ScriptedInput::Attach(engine);
    auto* probe = GameObject::Create("Gui")->AddComponent<GuiProbe>();
    const Vector2 inside{50, 940}, outside{50, 500};               // screen space, origin bottom left
    script->Click(inside).Wait();                                  // frame 1: one-frame click
    script->PointerDown(inside).Wait().PointerUp(inside).Wait();   // frames 2-3: click on release
    script->PointerDown(inside).Wait().PointerUp(outside).Wait();  // frames 4-5: released outside
    script->PointerDown(outside).Wait().PointerUp(inside);         // frames 6-7: pressed outside
    for (int i = 0; i < 8; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(probe->clickedFrames, (std::vector<int>{1, 3}));
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 2u);  // the last pass only
    EXPECT_EQ(list[0].kind, GuiDrawCommand::Kind::Button);
    EXPECT_EQ(list[0].text, "Go");
    EXPECT_EQ(list[1].rect, Rect(0, 50, 100, 20));
}

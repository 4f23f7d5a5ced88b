// GUIButtonScript: the column of immediate-mode buttons and the actions their clicks fire.
#include "game/ui_widgets/GUIButtonScript.h"

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/ui/Gui.h"
#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class GUIButtonScriptTest : public WidgetsFixture {};

TEST_F(GUIButtonScriptTest, DrawsAColumnAndAClickFiresThatButtonsAction) {
    GUIButtonScript* column = GameObject::Create("Debug Buttons")->AddComponent<GUIButtonScript>();
    column->position = {20, 100};  // GUI space: from the top left
    column->scale = {160, 40};
    std::vector<std::string> fired;
    for (const char* label : {"Add coins", "Say hello", "Reset"}) {
        GUIButtonScript::Button b;
        b.label = label;
        std::string name = label;
        b.action.AddPersistentListener([&fired, name] { fired.push_back(name); });
        column->buttons.push_back(std::move(b));
    }
    Ref<GUIButtonScript> ref = column;
    column->buttons[1].action.AddPersistentListener([ref] {
        if (GUIButtonScript* c = ref.get()) c->LogMsg("hello from the debug column");
    });
    EXPECT_EQ(column->NumButtons(), 3);

    Step();
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].rect, Rect(20, 100, 160, 40));
    EXPECT_EQ(list[1].rect, Rect(20, 140, 160, 40));
    EXPECT_EQ(list[2].rect, Rect(20, 180, 160, 40));
    EXPECT_EQ(list[2].text, "Reset");

    // A click in the middle of the second button: GUI y 160 is screen y 960 - 160.
    LogCapture log;
    script->Click({100, 800});
    Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"Say hello"}));
    EXPECT_EQ(log.Messages(LogLevel::Info), (std::vector<std::string>{"hello from the debug column"}));
    // A click between the column and nothing else fires nothing.
    script->Click({300, 800});
    Step();
    EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
}  // namespace WidgetsTest

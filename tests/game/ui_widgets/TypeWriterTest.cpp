// TypeWriter: typing behind authored text, pausing, resuming and skipping, frame by frame.
#include "game/ui_widgets/TypeWriter.h"

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tests/game/ui_widgets/WidgetsTestSupport.h"

namespace WidgetsTest {
namespace {

class TypeWriterTest : public WidgetsFixture {
  protected:
    TypeWriterTest() {
        RectTransform* rt = Element("Prompt");
        label = rt->gameObject().AddComponent<Text>();
        label->SetText("X");  // authored text: typing goes behind it
        writer = rt->gameObject().AddComponent<TypeWriter>();
        writer->textField = label;
        writer->text = "a\xC3\xA9z";        // "aéz": three characters, four bytes
        writer->typeCharInterval = 0.125f;  // 8 frames
    }
    // The frames (1 = the first step) on which the label's text changed, with the new text.
    struct Change {
        int frame;
        std::string text;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> Watch(int frames, int firstFrame = 1) {
        std::vector<Change> changes;
        std::string last = label->text();
        for (int f = firstFrame; f < firstFrame + frames; ++f) {
            Step();
            if (label->text() != last) changes.push_back({f, last = label->text()});
        }
        return changes;
    }

    Text* label = nullptr;
    TypeWriter* writer = nullptr;
};

TEST_F(TypeWriterTest, TypesOneCharacterPerIntervalBehindTheAuthoredText) {
    const auto changes = Watch(40);
    // The first at once (the component's first frame), then one per 0.125 s; a character is a whole
    // code point, never half of one.
    const std::vector<Change> expected{{1, "Xa"}, {9, "Xa\xC3\xA9"}, {17, "Xa\xC3\xA9z"}};
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].frame, expected[i].frame) << i;
        EXPECT_EQ(changes[i].text, expected[i].text) << i;
    }
    EXPECT_FALSE(writer->isTyping());
}

TEST_F(TypeWriterTest, PausedAfterTheFirstCharacterItHoldsUntilUnpausedThenGoesOnAtOnce) {
    Step();
    EXPECT_EQ(label->text(), "Xa");
    writer->Pause();
    EXPECT_TRUE(Watch(30, 2).empty()) << "typed while paused";
    writer->Unpause();
    Step();  // frame 32: the wait ends in this frame's routine pass
    EXPECT_EQ(label->text(), "Xa\xC3\xA9");
    const auto rest = Watch(10, 33);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].frame, 40);  // 0.125 s after resuming
    EXPECT_EQ(rest[0].text, "Xa\xC3\xA9z");
}

TEST_F(TypeWriterTest, SkipToEndShowsTheFinishedLineAndAppendsNothingAfterwards) {
    Step(3);
    EXPECT_EQ(label->text(), "Xa");
    writer->SkipToEnd();
    EXPECT_EQ(label->text(), "Xa\xC3\xA9z");  // the authored text stays in front
    EXPECT_EQ(writer->currentIndex, 2);
    EXPECT_FALSE(writer->isTyping());
    EXPECT_TRUE(Watch(40, 4).empty());
}

TEST_F(TypeWriterTest, SkippedBeforeItFirstRunsItFinishesTheLineAndNeverTypes) {
    writer->SkipToEnd();
    EXPECT_EQ(label->text(), "Xa\xC3\xA9z");
    EXPECT_TRUE(Watch(30).empty());
}

TEST_F(TypeWriterTest, WithGameTimeStoppedOnlyTheRealTimeClockTypesOn) {
    // A screen that stops the game (time scale 0) holds a game-time typewriter after its first
    // character; on the real-time clock it types on at its interval.
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(Watch(40).size(), 1u) << "game time: only the first character";

    label->SetText("X");
    TypeWriter* realtime = label->gameObject().AddComponent<TypeWriter>();
    realtime->textField = label;
    realtime->text = "ab";
    realtime->typeCharInterval = 0.125f;
    realtime->useUnscaledTime = true;
    const auto changes = Watch(20, 41);
    Time::SetTimeScale(1.0f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].frame, 41);
    EXPECT_EQ(changes[1].frame, 49);
    EXPECT_EQ(changes[1].text, "Xab");
}

}  // namespace
}  // namespace WidgetsTest

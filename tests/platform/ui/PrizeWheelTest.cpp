// The prize wheel: weighted choice, the eased spin that stops with the chosen piece under the pointer,
// the start and end callbacks, and the refusals (rules W1 to W5 of PrizeWheel.h).
#include "platform/ui/PrizeWheel.h"

#include <cmath>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"

using namespace UITest;

namespace {

// A frame time exact in binary: 16 frames make a second.
constexpr float kFrame = 0.0625f;

// Puts a PrizeWheel on the fixture's canvas and drives it through real engine frames. Make comes
// first in each test, because the wheel pointer is null until then. The two callbacks write to the
// journal, noting what IsSpinning said at that moment, so one comparison covers the order, the
// number and the timing of the reports. The tests then read the journal, the angle and the
// positions of the piece views.
struct UIPrizeWheel : UIFixture {
    PrizeWheel* wheel = nullptr;
    std::vector<std::string> journal;

    // A wheel of `amounts.size()` pieces with a view each, spinning for 1 s with 2 turns.
    void Make(std::vector<int> amounts) {
        RectTransform* rt = RectTransform::Create("Wheel", &canvas->transform());
        rt->SetSizeDelta({400, 400});
        wheel = rt->gameObject().AddComponent<PrizeWheel>();
        wheel->radius = 150.0f;
        wheel->spinDuration = 1.0f;
        wheel->spinTurns = 2;
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            wheel->pieces.push_back({std::to_string(amounts[i]), amounts[i], 1.0f, Color::white()});
            wheel->pieceViews.emplace_back(
                RectTransform::Create("Piece " + std::to_string(i), &rt->transform()));
        }
        wheel->LayoutPieces();
        wheel->onSpinStart = [this] {
            journal.push_back(std::string("start spinning=") + (wheel->IsSpinning() ? "yes" : "no"));
        };
        wheel->onSpinEnd = [this](const PrizeWheelPiece& p) {
            journal.push_back("end " + std::to_string(p.Amount) +
                              " spinning=" + (wheel->IsSpinning() ? "yes" : "no"));
        };
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    [[nodiscard]] Vector2 ViewPosition(int i) const { return wheel->pieceViews[i]->anchoredPosition(); }
};

}  // namespace

TEST_F(UIPrizeWheel, SpinStopsWithTheChosenPieceUnderThePointerAndReportsItOnce) {
    Make({10, 20, 30, 40, 50, 60, 70, 80});
    EXPECT_NEAR(ViewPosition(0).y, 150.0f, 1e-3f) << "piece 0 starts at the top";
    EXPECT_NEAR(ViewPosition(2).x, 150.0f, 1e-3f) << "piece 2 sits a quarter turn clockwise";

    // Twice in a row, so the second spin starts from an angle that is not zero.
    for (int target : {5, 2}) {
        journal.clear();
        const float before = wheel->angle();
        ASSERT_TRUE(wheel->SpinTo(target));
        EXPECT_EQ(journal, std::vector<std::string>{"start spinning=yes"});
        EXPECT_FALSE(wheel->SpinTo(1)) << "a second spin is refused while the wheel turns";
        EXPECT_FALSE(wheel->Spin());
        // Sixteen frames of 0.0625 s add up to exactly the 1 s spin, so the end must be reported
        // by the last of them.
        StepFrames(16);
        // Amounts are ten times the index plus one, so target 5 reports "end 60".
        const std::string end = "end " + std::to_string((target + 1) * 10) + " spinning=no";
        EXPECT_EQ(journal, (std::vector<std::string>{"start spinning=yes", end}));
        EXPECT_EQ(wheel->PieceAtPointer(), target);
        EXPECT_NEAR(ViewPosition(target).x, 0.0f, 1e-2f);
        EXPECT_NEAR(ViewPosition(target).y, 150.0f, 1e-2f);
        // With eight pieces of 45 degrees, piece 5 sits at 225 and needs 135 more to reach the
        // top: 720 + 135 = 855. The second spin starts there, and piece 2 again needs 135.
        EXPECT_GE(wheel->angle() - before, 2 * 360.0f) << "the wheel turns its whole turns first";
        EXPECT_LT(wheel->angle() - before, 3 * 360.0f);
        StepFrames(8);
        EXPECT_EQ(journal.size(), 2u) << "nothing more is reported after the stop";
    }
}

TEST_F(UIPrizeWheel, TheTurnFollowsTheEasingAndNeverGoesBack) {
    Make({1, 2, 3, 4});
    wheel->spinEase = Ease::OutQuart;
    ASSERT_TRUE(wheel->SpinTo(1));  // 2 turns plus 270 degrees: 990 in all
    float last = wheel->angle();
    for (int frame = 1; frame <= 16; ++frame) {
        StepFrames(1);
        EXPECT_GE(wheel->angle(), last) << "frame " << frame;
        last = wheel->angle();
        if (frame == 8) {
            // Frame 8 is half the duration, where OutQuart gives 1 - 0.5^4 = 0.9375, so about 928
            // of the 990 degrees are done.
            EXPECT_NEAR(wheel->angle(), 990.0f * EaseEvaluate(Ease::OutQuart, 0.5f), 0.01f);
        }
    }
    EXPECT_NEAR(wheel->angle(), 990.0f, 1e-3f);
}

TEST_F(UIPrizeWheel, PiecesAreChosenByWeightAndNeverWithoutOne) {
    Make({100, 300, 0, 50});
    wheel->pieces[0].chance = 1.0f;
    wheel->pieces[1].chance = 3.0f;
    wheel->pieces[2].chance = 0.0f;
    // A negative chance must count as zero and not reduce the total of the others.
    wheel->pieces[3].chance = -2.0f;
    // A fixed seed makes the draws repeatable, so the ratio check below can't fail by chance from
    // run to run.
    Random::InitState(7);
    int counts[4] = {};
    for (int i = 0; i < 4000; ++i) ++counts[wheel->PickPiece()];
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 0);
    EXPECT_NEAR(counts[1] / static_cast<float>(counts[0]), 3.0f, 0.3f);

    for (auto& p : wheel->pieces) p.chance = 0.0f;
    LogCapture logs;
    EXPECT_FALSE(wheel->Spin());
    EXPECT_EQ(logs.Messages(LogLevel::Warning),
              std::vector<std::string>{"PrizeWheel: no piece can be chosen"});
    // The refusal comes before onSpinStart, so a caller never sees a start without a spin.
    EXPECT_TRUE(journal.empty());
}

TEST_F(UIPrizeWheel, AWheelTakenAwayMidSpinReportsNothing) {
    Make({1, 2, 3});
    ASSERT_TRUE(wheel->SpinTo(2));
    StepFrames(4);
    wheel->gameObject().SetActive(false);
    // Twelve frames of the spin were left, so twenty would reveal an end that was only delayed.
    StepFrames(20);
    EXPECT_EQ(journal, std::vector<std::string>{"start spinning=yes"});
    EXPECT_FALSE(wheel->IsSpinning());
    wheel->gameObject().SetActive(true);
    ASSERT_TRUE(wheel->SpinTo(0)) << "it spins again once back";
    // From here on only the journal is read, since it belongs to the fixture and outlives the
    // wheel.
    Object::Destroy(&wheel->gameObject());
    StepFrames(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"start spinning=yes", "start spinning=yes"}));
}

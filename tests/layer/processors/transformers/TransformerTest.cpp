// The machine that turns inputs into outputs: the order inputs are pulled in, the monitor's counts,
// the waiting queue, pausing on a full output and resuming below the threshold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer/StacksTestSupport.h"
#include "layer/helpers/TillrunHelper.h"
#include "layer/interactables/MonitorEntrySpriteText.h"
#include "layer/processors/transformers/Transformer.h"
#include "layer/processors/transformers/TransformerMonitor.h"
#include "platform/core/Debug.h"

using namespace StacksTest;
using Platform::Vector3;
using TE::Interactables::MonitorEntrySpriteText;
using TE::Interactables::Timer;
using TE::Items::ItemDefinitionCountPair;
using TE::Processors::Transformers::Transformer;
using TE::Processors::Transformers::TransformerDefinition;
using TE::Processors::Transformers::TransformerMonitor;
using TE::Processors::Transformers::TransformerRuleset;

namespace {

const char* const kStarting = "Starting transformation process.";
const char* const kPausing = "Maximum output count reached. Pausing transformation.";
const char* const kCutShort = "Reached max output count during production.";
const char* const kResuming = "Resuming transformation process. Inventory is below threshold.";

class Transformers : public StacksFixture {
  protected:
    void SetUp() override {
        a = MakeKind("A");
        b = MakeKind("B");
        c = MakeKind("C");
    }

    // A machine with its two trays, its two timers and, when asked, a waiting queue.
    Transformer* MakeMachine(std::vector<ItemDefinitionCountPair> inputs,
                             std::vector<ItemDefinitionCountPair> outputs, float collectEvery,
                             float transformFor, bool useQueue = false) {
        auto* recipe = Platform::Assets::Create<TransformerRuleset>("Recipe");
        recipe->Inputs = std::move(inputs);
        recipe->Outputs = std::move(outputs);
        auto* definition = Platform::Assets::Create<TransformerDefinition>("Machine");
        definition->Author({recipe, 1.0f, 0.25f});

        input = MakeInventory("Input", {-2, 0, 0}, Grid(4, 4, 4));
        output = MakeInventory("Output", {2, 0, 0}, Grid(2, 3, 4));
        auto* go = Platform::GameObject::Create("Machine");
        go->SetActive(false);  // authored fields are set before it wakes
        collecting = go->AddComponent<Timer>();
        collecting->SetDuration(collectEvery);
        transforming = go->AddComponent<Timer>();
        transforming->SetDuration(transformFor);
        auto* mouth = Platform::GameObject::Create("Mouth");
        mouth->transform().SetParent(&go->transform(), false);
        mouth->transform().SetLocalPosition({0, 2, 0});
        auto* queue = Platform::GameObject::Create("Queue");
        queue->transform().SetParent(&go->transform(), false);
        queue->transform().SetLocalPosition({0, 1, -1});
        auto* machine = go->AddComponent<Transformer>();
        machine->_definition = definition;
        machine->_inputInventory = input;
        machine->_outputInventory = output;
        machine->_transformationPoint = &mouth->transform();
        machine->_transformationQueue = &queue->transform();
        machine->_transformationTimer = transforming;
        machine->_collectingForTransformationTimer = collecting;
        machine->_usePreTransformationQueue = useQueue;
        machine->_transformationQueueLayout = Grid(1, 4, 1);
        go->SetActive(true);
        return machine;
    }

    // A monitor beside the machine with one entry per input and one per output.
    TransformerMonitor* MakeMonitor(Transformer& machine, int inputs, int outputs) {
        auto* go = Platform::GameObject::Create("Monitor");
        go->transform().SetParent(&machine.transform(), false);
        go->SetActive(false);
        auto* monitor = go->AddComponent<TransformerMonitor>();
        monitor->OnValidate();  // finds the machine above it
        auto entry = [&](const std::string& name) {
            auto* e = Platform::GameObject::Create(name);
            e->transform().SetParent(&go->transform(), false);
            return e->AddComponent<MonitorEntrySpriteText>();
        };
        for (int i = 0; i < inputs; ++i) monitor->_inputs.emplace_back(entry("In" + std::to_string(i)));
        for (int i = 0; i < outputs; ++i) monitor->_outputs.emplace_back(entry("Out" + std::to_string(i)));
        go->SetActive(true);
        return monitor;
    }

    void Give(Inventory* inv, ItemDefinition* kind, int n) {
        for (int i = 0; i < n; ++i) inv->Add(*Take(kind, inv->transform().position()));
    }

    // The machine's own log lines, in order.
    [[nodiscard]] std::vector<std::string> MachineLines() const {
        std::vector<std::string> out;
        for (const std::string& m : log.Messages(Platform::LogLevel::Info)) {
            if (m == kStarting || m == kPausing || m == kCutShort || m == kResuming) out.push_back(m);
        }
        return out;
    }

    static std::string Shown(const TransformerMonitor& monitor, const std::string& entry) {
        return monitor.transform().Find(entry)->GetComponent<MonitorEntrySpriteText>()->ShownText();
    }

    Platform::LogCapture log;
    ItemDefinition* a = nullptr;
    ItemDefinition* b = nullptr;
    ItemDefinition* c = nullptr;
    Inventory* input = nullptr;
    Inventory* output = nullptr;
    Timer* collecting = nullptr;
    Timer* transforming = nullptr;
};

}  // namespace

// Two A and one B make one C. The collecting timer (0.25 s, four ticks) ticks once per eligible
// input each frame, so while both kinds are wanted it fills twice as fast and B slips in between
// the two A; the monitor counts each kind down and shows the recipe again once C is made.
TEST_F(Transformers, TwoAAndOneBMakeOneCWhileTheMonitorCountsDown) {
    Transformer* machine = MakeMachine({{a, 2}, {b, 1}}, {{c, 1}}, 0.25f, 0.5f);
    TransformerMonitor* monitor = MakeMonitor(*machine, 2, 1);
    EXPECT_EQ(Shown(*monitor, "In0"), "2");
    EXPECT_EQ(Shown(*monitor, "In1"), "1");
    EXPECT_EQ(Shown(*monitor, "Out0"), "1");

    struct Taken {
        std::string kind;
        int remaining;
        int frame;
        std::string shown;
    };
    std::vector<Taken> taken;
    machine->ItemAdded.Subscribe([&](ItemDefinition* kind, int remaining) {
        // The monitor subscribed first, so it already shows the new count.
        taken.push_back({kind->name, remaining, Platform::Time::frameCount(),
                         Shown(*monitor, kind == a ? "In0" : "In1")});
    });
    int producedAt = 0;
    machine->ItemProduced.Subscribe([&] { producedAt = Platform::Time::frameCount(); });
    Give(input, a, 2);
    Give(input, b, 1);
    const int start = Platform::Time::frameCount();
    Step(20);

    // Frames 1-2: A and B tick the timer to 4/16; frame 3: A is pulled, B ticks (1/16); frame 4: 3/16;
    // frame 5: A ticks it full and B is pulled; then A alone ticks four times and is pulled in frame 10.
    ASSERT_EQ(taken.size(), 3u);
    std::vector<std::string> kinds, shown;
    std::vector<int> frames, remaining;
    for (const Taken& t : taken) {
        kinds.push_back(t.kind);
        shown.push_back(t.shown);
        frames.push_back(t.frame - start);
        remaining.push_back(t.remaining);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(frames, (std::vector<int>{3, 5, 10}));
    EXPECT_EQ(remaining, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_TRUE(input->IsEmpty());
    // 0.5 s of transformation is eight ticks after the frame that completed the batch.
    EXPECT_EQ(producedAt - start, 10 + 8);
    EXPECT_EQ(MachineLines(), (std::vector<std::string>{kStarting}));
    ASSERT_EQ(output->TotalCount(), 1);
    EXPECT_EQ(output->VisiblePart().GetAllItems()[0]->Definition(), c);
    EXPECT_EQ(Shown(*monitor, "In0"), "2");
    EXPECT_EQ(Shown(*monitor, "In1"), "1");
    EXPECT_FALSE(machine->IsTransforming());
}

TEST_F(Transformers, WaitingInputsStartAtSlotOneAndFlyInTogetherWhenTheBatchIsComplete) {
    Transformer* machine = MakeMachine({{a, 3}}, {{c, 1}}, 0.125f, 1.0f, true);
    Give(input, a, 3);
    for (int frame = 0; frame < 20 && machine->ItemsOnTransformationQueue().empty(); ++frame) Step();
    ASSERT_EQ(machine->ItemsOnTransformationQueue().size(), 1u);
    Item* first = machine->ItemsOnTransformationQueue()[0].get();
    Step(5);  // its 0.25 s hop is over
    EXPECT_EQ(first->transform().parent()->gameObject().name, "Queue");
    const Vector3 slot1 = TE::Helpers::TillrunHelper::GetPoint(1, Grid(1, 4, 1));
    EXPECT_NEAR((first->transform().localPosition() - slot1).magnitude(), 0.0f, 1e-4f);
    EXPECT_NE(slot1, TE::Helpers::TillrunHelper::GetPoint(0, Grid(1, 4, 1)));

    for (int frame = 0; frame < 20 && !machine->IsTransforming(); ++frame) Step();
    ASSERT_TRUE(machine->IsTransforming());
    EXPECT_TRUE(machine->ItemsOnTransformationQueue().empty());
    EXPECT_TRUE(first->gameObject().activeSelf()) << "still flying into the machine";
    Step(8);  // 0.25 s hop + 0.2 s shrink
    EXPECT_FALSE(first->gameObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(a->Pool()->idleCount(), 3);
}

// The output holds 6 when a transformation ends: no product and a pause. Taking one out resumes the
// machine, and the paid batch is made after another full transformation time once the input tray
// holds anything again.
TEST_F(Transformers, AFullOutputPausesAndTheBatchIsMadeAfterResumingWithInputAgain) {
    Transformer* machine = MakeMachine({{a, 1}}, {{c, 1}}, 0.0f, 0.5f);
    Give(output, c, 6);
    int produced = 0;
    machine->ItemProduced.Subscribe([&] { ++produced; });
    Give(input, a, 1);
    Step(12);
    EXPECT_EQ(MachineLines(), (std::vector<std::string>{kStarting, kPausing}));
    EXPECT_TRUE(machine->IsPaused());
    EXPECT_EQ(output->TotalCount(), 6);
    EXPECT_EQ(produced, 0);

    Item* taken = nullptr;
    ASSERT_TRUE(output->TryRemoveLastVisibleItem(taken));
    taken->ReleaseToPool();
    Step(20);
    EXPECT_EQ(MachineLines(), (std::vector<std::string>{kStarting, kPausing, kResuming}));
    EXPECT_EQ(produced, 0) << "with the input tray empty the paid batch waits";

    Give(input, b, 1);  // any item will do: the recipe does not even take it
    Step();
    EXPECT_EQ(MachineLines(), (std::vector<std::string>{kStarting, kPausing, kResuming, kStarting}));
    Step(7);
    EXPECT_EQ(produced, 0);
    Step();
    EXPECT_EQ(produced, 1);
    EXPECT_EQ(output->TotalCount(), 6);
    EXPECT_EQ(input->TotalCount(), 1) << "kinds no recipe names stay in the tray";
}

TEST_F(Transformers, AProductionOfThreeWithFiveInTheOutputStopsAfterOne) {
    Transformer* machine = MakeMachine({{a, 1}}, {{c, 3}}, 0.0f, 0.25f);
    Give(output, c, 5);
    int produced = 0;
    machine->ItemProduced.Subscribe([&] { ++produced; });
    Give(input, a, 1);
    Step(10);
    EXPECT_EQ(output->TotalCount(), 6);
    EXPECT_EQ(MachineLines(), (std::vector<std::string>{kStarting, kCutShort}));
    EXPECT_TRUE(machine->IsPaused());
    EXPECT_EQ(produced, 0);
    EXPECT_EQ(machine->NeededResource(a), 0) << "the batch stays paid";
}

TEST_F(Transformers, AMonitorWithTooFewOrTooManyFieldsSaysSoAndStillFollowsTheMachine) {
    Transformer* machine = MakeMachine({{a, 2}, {b, 1}}, {{c, 1}}, 0.0f, 0.25f);
    TransformerMonitor* few = MakeMonitor(*machine, 1, 1);
    EXPECT_TRUE(
        log.Contains("Not enough text fields to monitor! Add new text fields so monitor can show them"));
    TransformerMonitor* many = MakeMonitor(*machine, 3, 1);
    EXPECT_TRUE(log.Contains("Too much text fields to monitor! Remove the excessive text fields"));
    EXPECT_EQ(log.entries().back().contextName, "Monitor");
    Give(input, b, 1);
    Give(input, a, 2);
    Step(4);
    EXPECT_EQ(Shown(*few, "In0"), "0");
    EXPECT_EQ(Shown(*many, "In1"), "0");
    EXPECT_EQ(Shown(*many, "In2"), "");
    Step(8);
    EXPECT_EQ(output->TotalCount(), 1);
}

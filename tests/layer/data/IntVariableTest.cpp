/*
 * Checks how int variables and unique int lists reset, change, capture and restore their values,
 * then follows saved indexes through a lookup into a database, and a number into a monitor. A
 * variable raises ValueSet when it is set, and the tests observe that event directly or through
 * the objects that subscribe to it. Refused input is checked through the captured log. No test
 * here clears that log, so each expected list of errors depends on the steps that ran before it.
 */
#include "layer/data/IntVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer/data/UniqueIntListVariable.h"
#include "layer/data/database/IndexLookup.h"
#include "layer/data/database/ObjectDatabase.h"
#include "layer/data/monitors/IntVariableMonitor.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using Corvane::TillrunEngine::Data::IntVariable;
using Corvane::TillrunEngine::Data::UniqueIntListVariable;
using Corvane::TillrunEngine::Data::Database::IDatabaseEntry;
using Corvane::TillrunEngine::Data::Database::IndexLookup;
using Corvane::TillrunEngine::Data::Database::ObjectDatabase;
using Platform::Assets;
using Platform::BoxedValue;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Ref;

namespace {

// The smallest entry a database can number. It starts at -1, outside the range that begins at 0,
// so an index of 0 seen later must have been assigned.
class Tool : public Platform::Asset, public IDatabaseEntry {
  public:
    [[nodiscard]] int DatabaseIndex() const override { return _index; }
    void SetDatabaseIndex(int index) override { _index = index; }

  private:
    int _index = -1;
};

class ToolDatabase : public ObjectDatabase<Tool> {
  public:
    using ObjectDatabase<Tool>::ObjectDatabase;
};
class ToolLookup : public IndexLookup<Tool> {
  public:
    using IndexLookup<Tool>::IndexLookup;
};

// GoogleTest builds a new fixture object for each test, so each one starts with its own log
// capture. The aliases below give this class four suite names. The tests hold assets as raw
// pointers, which must not be used once TearDown has run.
class AssetsFixture : public ::testing::Test {
  protected:
    void TearDown() override { Assets::Clear(); }
    LogCapture log;
};

// Compares entries by name so that a mismatch prints readable text. An empty reference becomes a
// placeholder instead of being dereferenced.
std::vector<std::string> Names(const std::vector<Ref<Tool>>& tools) {
    std::vector<std::string> out;
    for (const auto& t : tools) out.push_back(t ? t->name : "<none>");
    return out;
}

}  // namespace

using IntVariableTest = AssetsFixture;
using IntVariableList = AssetsFixture;
using SaveDatabaseLookup = AssetsFixture;

TEST_F(IntVariableTest, ActivationResetsAndRestoreTakesOnlyAnInt) {
    auto* v = Assets::Create<IntVariable>("Tickets", "Tickets", 5);
    EXPECT_EQ(v->SaveId(), "Tickets");
    EXPECT_EQ(v->RuntimeValue(), 5);
    EXPECT_EQ(v->GetDefaultValue(), BoxedValue(5));
    std::vector<int> seen;
    // Subscribed after creation, so the activation value 5 is not recorded.
    v->ValueSet.Subscribe(this, [&](const int& x) { seen.push_back(x); });
    v->SetRuntimeValue(1250);
    v->SetRuntimeValue(1250);  // raised again for an unchanged value
    EXPECT_EQ(v->CaptureState(), BoxedValue(1250));

    // The type decides, not the content: a list is refused even when it holds exactly one number.
    // The refusal raises no event, so nothing stands between 1250 and -3 in the values seen.
    v->RestoreState(BoxedValue(std::vector<std::int32_t>{1}));
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        std::vector<std::string>{"Cannot restore Tickets from a saved List<Int32>: it holds an Int32."});
    // Text is not parsed, even when it reads as a number.
    EXPECT_FALSE(v->CanRestoreFrom(BoxedValue("3")));
    v->RestoreState(BoxedValue(-3));
    EXPECT_EQ(v->RuntimeValue(), -3);
    EXPECT_EQ(seen, (std::vector<int>{1250, 1250, -3}));
}

TEST_F(IntVariableList, AddElementKeepsTheListUnique) {
    const std::vector<int> authored{1, 3};
    auto* list = Assets::Create<UniqueIntListVariable>("OwnedTools", "Tools", authored);
    int raised = 0;
    const std::vector<int>* raisedWith = nullptr;
    // Keeps the address instead of a copy, so that the check below can tell the variable's own
    // list from a temporary one with equal content.
    list->ValueSet.Subscribe(this, [&](const std::vector<int>& l) {
        ++raised;
        raisedWith = &l;
    });

    list->AddElement(3);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"You are trying to add element 3 twice into the OwnedTools list"});
    EXPECT_EQ(list->RuntimeValue(), authored);
    EXPECT_EQ(raised, 0);

    // A new element goes to the end, not to a sorted place: {1, 3} becomes {1, 3, -7}.
    list->AddElement(-7);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedWith, &list->RuntimeValue());  // the list changed in place is the one raised
    EXPECT_EQ(list->RuntimeValue(), (std::vector<int>{1, 3, -7}));
    EXPECT_TRUE(list->Contains(-7));
    EXPECT_FALSE(list->Contains(2));
    EXPECT_EQ(list->initialValue(), authored);  // play never changes the authored list
    EXPECT_EQ(list->GetDefaultValue(), BoxedValue(std::vector<std::int32_t>{1, 3}));

    list->RestoreState(BoxedValue(4));
    // Reads the last message because the error for the duplicate 3 is still in the log.
    EXPECT_EQ(log.Messages(LogLevel::Error).back(),
              "Cannot restore OwnedTools from a saved Int32: it holds a List<Int32>.");
    // A restore replaces the list and merges nothing: {1, 3, -7} becomes {8}.
    list->RestoreState(BoxedValue(std::vector<std::int32_t>{8}));
    EXPECT_EQ(list->RuntimeValue(), std::vector<int>{8});
}

TEST_F(SaveDatabaseLookup, ListsOwnedObjectsInAcquisitionOrder) {
    auto* a = Assets::Create<Tool>("A");
    auto* b = Assets::Create<Tool>("B");
    auto* c = Assets::Create<Tool>("C");
    // The position in this list becomes the index: A gets 0, B gets 1 and C gets 2.
    auto* db = Assets::Create<ToolDatabase>("Tools", std::vector<Ref<Tool>>{a, b, c});
    EXPECT_EQ(a->DatabaseIndex(), 0);
    EXPECT_EQ(c->DatabaseIndex(), 2);
    auto* saved = Assets::Create<UniqueIntListVariable>("OwnedTools", "Tools", std::vector<int>{2, 0});
    auto* lookup = Assets::Create<ToolLookup>("ToolLookup", db, saved);

    // The result follows the saved list {2, 0}, not the database order, so C comes before A.
    EXPECT_EQ(Names(lookup->AvailableObjects()), (std::vector<std::string>{"C", "A"}));
    saved->AddElement(1);
    EXPECT_EQ(Names(lookup->AvailableObjects()), (std::vector<std::string>{"C", "A", "B"}));
    saved->RestoreState(BoxedValue(std::vector<std::int32_t>{1}));
    EXPECT_EQ(Names(lookup->AvailableObjects()), (std::vector<std::string>{"B"}));
    saved->SetRuntimeValue({});
    EXPECT_TRUE(lookup->AvailableObjects().empty());
    EXPECT_TRUE(log.Messages().empty());

    // GetObjects appends without clearing, and refuses an empty id list.
    std::vector<Ref<Tool>> result{b};
    EXPECT_FALSE(db->GetObjects({}, result));
    // Repeated ids are not merged: the result already holds B, and asking for index 0 twice
    // appends A twice.
    EXPECT_TRUE(db->GetObjects({0, 0}, result));
    EXPECT_EQ(Names(result), (std::vector<std::string>{"B", "A", "A"}));

    // Indexes come from the save file: one past the end is skipped, not trusted.
    saved->SetRuntimeValue({7, 2, -1});
    // Three entries make 0 to 2 the valid range, so 7 and -1 drop out and only index 2, which is
    // C, is left.
    EXPECT_EQ(Names(lookup->AvailableObjects()), (std::vector<std::string>{"C"}));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "The saved index 7 names no object of Tools (3 entries); it is skipped.",
                  "The saved index -1 names no object of Tools (3 entries); it is skipped."}));

    // The lookup is the only subscriber of this list, so having none left shows that disabling it
    // ended its subscription.
    lookup->OnDisable();
    EXPECT_TRUE(lookup->AvailableObjects().empty());
    EXPECT_FALSE(saved->ValueSet.HasSubscribers());
}

using IntVariableMonitorTest = AssetsFixture;

TEST_F(IntVariableMonitorTest, ShowsTheValueAtOnceAndOnlyWhileActive) {
    using Corvane::TillrunEngine::Data::Monitors::IntVariableMonitor;
    Platform::Engine engine;
    auto* coins = Assets::Create<IntVariable>("Tickets", "Tickets", 0);
    coins->SetRuntimeValue(40);  // changed before the monitor starts
    std::vector<std::string> texts;
    auto* go = Platform::GameObject::Create("Header");
    auto* monitor =
        go->AddComponent<IntVariableMonitor>(coins, [&](const std::string& s) { texts.push_back(s); });
    EXPECT_TRUE(texts.empty());
    // The monitor writes nothing when it is added; its first text comes with this step and shows
    // the value of that moment, 40, not the initial 0.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(texts, std::vector<std::string>{"40"});

    coins->SetRuntimeValue(1250);
    EXPECT_EQ(monitor->shownText(), "1250");
    coins->SetRuntimeValue(-3);
    EXPECT_EQ(texts, (std::vector<std::string>{"40", "1250", "-3"}));

    // While the object is inactive, the change to 7 does not reach the monitor, which still shows
    // -3. After it is active again, the next change must arrive.
    go->SetActive(false);
    coins->SetRuntimeValue(7);
    EXPECT_EQ(monitor->shownText(), "-3");
    go->SetActive(true);
    coins->SetRuntimeValue(8);
    EXPECT_EQ(monitor->shownText(), "8");
    Platform::Object::Destroy(go);
    // The step gives the destroyed object a frame to go away before the subscription is checked.
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(coins->ValueSet.HasSubscribers());
}

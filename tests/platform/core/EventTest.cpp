#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/core/EditorEvent.h"
#include "platform/core/Event.h"

using Platform::EditorEvent;
using Platform::Event;
using Platform::EventToken;

TEST(Event, RaisesInSubscriptionOrderOverASnapshot) {
    Event<int> e;
    std::vector<std::string> calls;
    EventToken second;
    int ownerA = 0, ownerB = 0;
    e.Subscribe(&ownerA, [&](int v) {
        calls.push_back(std::string("a").append(std::to_string(v)));
        // Changes made during a raise apply to the next raise only.
        e.Unsubscribe(second);
        e.Subscribe(&ownerB, [&](int w) { calls.push_back(std::string("late").append(std::to_string(w))); });
    });
    second =
        e.Subscribe(&ownerB, [&](int v) { calls.push_back(std::string("b").append(std::to_string(v))); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    calls.clear();
    e.UnsubscribeOwner(&ownerA);
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
    EXPECT_EQ(e.SubscriberCount(), 1);
    e.UnsubscribeOwner(&ownerB);
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Event, NestedRaiseSkipsWhatWasRemovedBeforeItBegan) {
    Event<int> e;
    std::vector<std::string> calls;
    EventToken victim;
    e.Subscribe([&](int depth) {
        calls.push_back(std::string("outer").append(std::to_string(depth)));
        if (depth == 0) {
            e.Unsubscribe(victim);
            e.Raise(1);
        }
    });
    victim =
        e.Subscribe([&](int depth) { calls.push_back(std::string("victim").append(std::to_string(depth))); });
    e.Raise(0);
    // The outer raise began before the removal and still calls it; the nested one does not.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "victim0"}));
}

TEST(EditorEvent, PersistentListenersRunFirstAndSurviveRemoveAll) {
    EditorEvent<> e;
    std::vector<std::string> calls;
    e.AddListener([&] { calls.push_back("runtime"); });
    e.AddPersistentListener([&] { calls.push_back("persistent"); });
    e.Invoke();
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "runtime", "persistent"}));
    EXPECT_EQ(e.GetPersistentEventCount(), 1);
}

namespace {
// Listens while it lives, as components do: subscribes with itself as owner, unsubscribes when destroyed.
class Listener : public Platform::MonoBehaviour {
  public:
    Listener(Event<int>& e, std::vector<std::string>& calls, std::string name)
        : event(e), journal(calls), label(std::move(name)) {}
    void Awake() override {
        event.Subscribe(this, [this](int) {
            journal.push_back(label);
            if (victim) Platform::Object::DestroyImmediate(&victim->gameObject());
        });
    }
    void OnDestroy() override { event.UnsubscribeOwner(this); }
    Event<int>& event;
    std::vector<std::string>& journal;
    std::string label;
    Listener* victim = nullptr;
};
class EventOwners : public CoreTest::CoreFixture {};
}  // namespace

// A subscriber destroyed by an earlier one during a raise is not called on its dead object.
TEST_F(EventOwners, SubscriberDestroyedDuringARaiseIsNotCalled) {
    Event<int> e;
    std::vector<std::string> calls;
    auto* a = Platform::GameObject::Create("a")->AddComponent<Listener>(e, calls, "a");
    auto* b = Platform::GameObject::Create("b")->AddComponent<Listener>(e, calls, "b");
    Platform::GameObject::Create("c")->AddComponent<Listener>(e, calls, "c");
    a->victim = b;
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(e.SubscriberCount(), 2);
    engine.Shutdown();  // the listeners unsubscribe from `e` while it still exists
}

// An owner destroyed without unsubscribing is skipped and dropped, never called.
TEST_F(EventOwners, DestroyedOwnerThatForgotToUnsubscribeIsDropped) {
    Event<int> e;
    int calls = 0;
    auto* go = Platform::GameObject::Create("forgetful");
    auto* owner = go->AddComponent<Platform::MonoBehaviour>();
    e.Subscribe(owner, [&](int) { ++calls; });
    int plain = 0;
    e.Subscribe(&plain, [&](int) { ++plain; });
    e.Raise(1);
    Platform::Object::DestroyImmediate(go);
    e.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(e.SubscriberCount(), 1);
}

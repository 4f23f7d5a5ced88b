// The engine's counters (Engine::counters): each follows what the engine holds, so a soak can watch
// them for growth; and the tag lookup that fills a caller's list.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/Coroutine.h"

using namespace Platform;

namespace {
using EngineCounting = CoreTest::CoreFixture;

Routine WaitASecond() {
    co_await WaitForSeconds{1.0f};
}
}  // namespace

TEST_F(EngineCounting, CountersFollowWhatTheEngineHolds) {
    const EngineCounters empty = engine.counters();
    EXPECT_EQ(empty.liveObjects, 0);
    EXPECT_EQ(empty.runningRoutines, 0);
    EXPECT_EQ(empty.pendingInvokes, 0);
    EXPECT_EQ(empty.hookedBehaviours, 0);

    GameObject* a = nullptr;
    CoreTest::Probe* probe = MakeProbe("A", &a);  // Update, FixedUpdate and LateUpdate
    GameObject* b = GameObject::Create("B");
    probe->StartCoroutine(WaitASecond());
    probe->Invoke(
        "Later", [] {}, 5.0f);
    Object::Destroy(b, 2.0f);
    Step();
    EngineCounters c = engine.counters();
    EXPECT_EQ(c.liveObjects, 2);
    EXPECT_GE(c.objectSlots, 2);
    EXPECT_EQ(c.runningRoutines, 1);
    EXPECT_EQ(c.routineSlots, 1);
    EXPECT_EQ(c.pendingInvokes, 1);
    EXPECT_EQ(c.pendingDestroys, 1);
    EXPECT_EQ(c.hookedBehaviours, 3);

    Step(150);  // 2.5 s: the routine has ended, B is gone; the invoke is still to come
    c = engine.counters();
    EXPECT_EQ(c.liveObjects, 1);
    EXPECT_EQ(c.runningRoutines, 0);
    EXPECT_EQ(c.routineSlots, 1) << "slots stay for the next routine";
    EXPECT_EQ(c.pendingDestroys, 0);
    EXPECT_EQ(c.pendingInvokes, 1);
    probe->SetEnabled(false);
    Step();
    EXPECT_EQ(engine.counters().hookedBehaviours, 0) << "a disabled behaviour is on no list";
    (void)a;
}

TEST_F(EngineCounting, TagLookupFillsTheCallersList) {
    GameObject::Create("one")->tag = "Cash";
    GameObject::Create("other")->tag = "Litter";
    GameObject* hidden = GameObject::Create("two");
    hidden->tag = "Cash";
    std::vector<GameObject*> found{nullptr, nullptr, nullptr};
    GameObject::FindGameObjectsWithTag("Cash", found);
    EXPECT_EQ(found, GameObject::FindGameObjectsWithTag("Cash"));
    EXPECT_EQ(found.size(), 2u);
    hidden->SetActive(false);
    GameObject::FindGameObjectsWithTag("Cash", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name, "one");
}

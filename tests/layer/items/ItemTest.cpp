// Items: release to the pool, the local jump that ends in the pool, and the swallowing sequence.
#include <string>
#include <vector>

#include "ItemTestSupport.h"
#include "layer/helpers/ItemUtil.h"
#include "platform/core/Mathf.h"

using namespace Platform;
using Corvane::TillrunEngine::Helpers::ItemUtil;
using Corvane::TillrunEngine::Items::Item;
using ItemTest::ExpectNear;

namespace {
// Narrows the captured log to Info messages. The tests compare the whole list as a trace, so a
// step that is missing, repeated or out of order fails them.
class ItemTestFixture : public ItemTest::ItemFixture {
  protected:
    std::vector<std::string> Info() const { return log.Messages(LogLevel::Info); }
};
using ItemBehaviour = ItemTestFixture;
}  // namespace

TEST_F(ItemBehaviour, JumpAndDisappearLandsShrinksAndReturnsAuthoredScale) {
    Transform& stack = GameObject::Create("stack")->transform();
    stack.SetPosition({2, 1, 0});
    Item* item = pool->TakeFromPool();
    // The item starts away from the parent's origin and turned, so the zero position and identity
    // rotation checked after the landing must come from the jump.
    item->transform().SetPosition({0, 0, 3});
    item->transform().SetEulerAngles({0, 90, 30});
    item->transform().SetParent(&stack, true);
    item->JumpAndDisappear(Vector3::zero(), 2.0f, 0.25f);
    EXPECT_EQ(Info(), (std::vector<std::string>{"Jump"}));
    StepSeconds(0.25f);
    // Exactly on the parent's origin with no local rotation, then the shrink starts.
    ExpectNear(item->transform().localPosition(), {0, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(item->transform().localRotation(), Quaternion::identity()), 0.0f, 1e-2f);
    EXPECT_EQ(Info(), (std::vector<std::string>{"Jump", "Disappear"}));
    // Two more frames make 0.375 s in all, which is inside the shrink: it runs from 0.25 s to 0.45
    // s.
    StepSeconds(0.125f);
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_NE(item->transform().localScale().x, 0.5f);  // shrinking (in-back swells a little first)
    Step(2);                                            // 0.25 + 0.2 s have passed
    EXPECT_EQ(Info(), (std::vector<std::string>{"Jump", "Disappear", "Release"}));
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(pool->idleCount(), 1);
    // It comes back at its authored scale, not at ε.
    Item* again = pool->TakeFromPool();
    // The same pointer shows that the pool handed out its idle item again, so the scale check
    // below is about an item that really went through the shrink.
    EXPECT_EQ(again, item);
    ExpectNear(again->transform().localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(again->defaultLocalScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(ItemBehaviour, ReleaseDuringTheJumpStopsItWhereItIsAndSkipsTheShrink) {
    Item* item = pool->TakeFromPool();
    item->JumpAndDisappear({4, 0, 0}, 1.0f, 0.5f);
    // Three frames are 0.1875 s of a 0.5 s jump, so the release comes in mid-flight.
    Step(3);
    const Vector3 where = item->transform().localPosition();
    EXPECT_GT(where.x, 0.0f);
    item->ReleaseToPool();
    // One second outlasts what was left of the jump (0.3125 s) and a 0.2 s shrink. A tween that
    // survived the release would show as a changed position or a "Disappear" in the log.
    StepSeconds(1.0f);
    EXPECT_EQ(Info(), (std::vector<std::string>{"Jump", "Release"}));
    EXPECT_EQ(item->transform().localPosition(), where);
    EXPECT_EQ(Tweens::TweensOf(item->transform()), 0);
    EXPECT_EQ(pool->idleCount(), 1);
}

TEST_F(ItemBehaviour, ReleaseUndoesAShrink) {
    Item* item = pool->TakeFromPool();
    // The scale is set by hand and no shrink is played, so the restored scale below can only come
    // from the release itself.
    item->transform().SetLocalScale({Mathf::Epsilon, Mathf::Epsilon, Mathf::Epsilon});
    item->ReleaseToPool();
    ExpectNear(item->transform().localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(item->gameObject().activeSelf());
}

TEST_F(ItemBehaviour, JumpToDisappearIntoPoolTakesDurationPlusTwoTenths) {
    Item* item = pool->TakeFromPool();
    item->transform().SetPosition({0, 0, 0});
    Sequence s = ItemUtil::JumpToDisappearIntoPool(*item, {3, 0, 0}, 1.0f, 2, 0.5f);
    EXPECT_NEAR(s.duration(), 0.7f, 1e-6f);
    Step(2);  // 0.125: half of the first of two hops, linear timing
    // The jump covers 3 m in 0.5 s, so after 0.125 s x is 3 * 0.25 = 0.75, and y is at the hop's
    // full height of 1.
    ExpectNear(item->transform().position(), {0.75f, 1.0f, 0});
    Step(2);  // between the hops, on the ground
    ExpectNear(item->transform().position(), {1.5f, 0, 0});
    Step(4);  // landed; the shrink starts
    ExpectNear(item->transform().position(), {3, 0, 0});
    // Unlike JumpAndDisappear, this sequence logs nothing for its jump or shrink; the first
    // message is the release at its end.
    EXPECT_TRUE(log.Messages(LogLevel::Info).empty());
    // Eight frames were 0.5 s and eleven are 0.6875 s, the last frame before the 0.7 s end, so the
    // item must still be in play.
    Step(3);  // 0.6875 s
    EXPECT_TRUE(item->gameObject().activeSelf());
    engine.Step(ItemTest::kFrame);  // 0.75 s: past 0.7
    EXPECT_EQ(Info(), (std::vector<std::string>{"Release"}));
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(s.IsActive());
    ExpectNear(item->transform().localScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(ItemBehaviour, AnItemWhoseKindHasNoPoolIsTakenOutOfPlay) {
    auto* orphanKind = Assets::Create<Corvane::TillrunEngine::Items::ItemDefinition>("Orphan");
    GameObject* go = GameObject::Create("orphan");
    auto* item = go->AddComponent<Item>();
    item->SetDefinition(orphanKind);
    // Taken before the release, because the raw pointers cannot tell whether the object still
    // exists. It is read after a frame, which leaves room for a destruction that is not immediate.
    Ref<GameObject> ref(go);
    item->ReleaseToPool();
    EXPECT_TRUE(log.Contains("Item orphan: its kind has no pool; the item is destroyed"));
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(ItemBehaviour, ReleaseDuringTheSwallowingSequenceStopsItAndNothingRunsAfter) {
    Item* item = pool->TakeFromPool();
    item->transform().SetPosition({0, 0, 0});
    ItemUtil::JumpToDisappearIntoPool(*item, {4, 0, 0}, 1.0f, 1, 0.5f);
    // 0.1875 s into the 0.5 s jump, so x lies strictly between start and target.
    Step(3);
    const Vector3 where = item->transform().position();
    EXPECT_GT(where.x, 0.0f);
    EXPECT_LT(where.x, 4.0f);
    item->ReleaseToPool();
    StepSeconds(1.0f);
    EXPECT_EQ(item->transform().position(), where);
    EXPECT_EQ(Tweens::TweensOf(item->transform()), 0);
    ExpectNear(item->transform().localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(Info(), (std::vector<std::string>{"Release"}));  // the shrink's release never runs
    EXPECT_EQ(pool->idleCount(), 1);
}

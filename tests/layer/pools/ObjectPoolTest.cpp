// Object pools: the queue limit, reuse order, scene changes and refused double returns.
#include "../items/ItemTestSupport.h"
#include "layer/pools/TextPool.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/TextMesh.h"

using namespace Platform;
using Corvane::TillrunEngine::Items::Item;
using ItemTest::ExpectNear;

namespace {
class ObjectPoolTest : public ItemTest::ItemFixture {};
}  // namespace

TEST_F(ObjectPoolTest, MaxSizeZeroQueuesOneAndDestroysTheNext) {
    pool->MaxSize = 0;
    Item* a = pool->TakeFromPool();
    Item* b = pool->TakeFromPool();
    ASSERT_TRUE(a && b);
    Ref<GameObject> bObject(&b->gameObject());
    pool->PutBackToPool(a);  // the queue held 0: queued
    pool->PutBackToPool(b);  // the queue held 1 > 0: destroyed
    EXPECT_EQ(pool->idleCount(), 1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    Step();
    EXPECT_FALSE(bObject);
}

TEST_F(ObjectPoolTest, TakesMakeDistinctCopiesAndReuseTheOldestIdle) {
    Item* a = pool->TakeFromPool();
    Item* b = pool->TakeFromPool();
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->gameObject().activeSelf());
    ExpectNear(a->transform().localScale(), {0.5f, 0.5f, 0.5f});
    a->transform().SetPosition({3, 0, 0});
    pool->PutBackToPool(a);
    pool->PutBackToPool(b);
    Item* again = pool->TakeFromPool();
    EXPECT_EQ(again, a);  // first in, first out
    EXPECT_TRUE(again->gameObject().activeSelf());
    ItemTest::ExpectNear(again->transform().position(), {3, 0, 0});  // as it was put back
    EXPECT_EQ(pool->TakeFromPool(), b);
    EXPECT_NE(pool->TakeFromPool(), b);  // the queue is empty again: a new copy
}

TEST_F(ObjectPoolTest, SceneChangeForgetsIdleCopiesAndMakesANewInformer) {
    SceneManager::RegisterScene("A", [] {});
    SceneManager::RegisterScene("B", [] {});
    SceneManager::LoadScene("A");
    Step();
    Item* a = pool->TakeFromPool();
    ASSERT_TRUE(pool->informer());
    Ref<GameObject> firstInformer(&pool->informer()->gameObject());
    EXPECT_EQ(firstInformer->scene()->name(), "A");
    pool->PutBackToPool(a);
    EXPECT_EQ(pool->idleCount(), 1);

    SceneManager::LoadScene("B");
    Step();
    EXPECT_FALSE(firstInformer);
    EXPECT_EQ(pool->idleCount(), 0);
    Item* b = pool->TakeFromPool();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->gameObject().scene()->name(), "B");
    ASSERT_TRUE(pool->informer());
    EXPECT_EQ(pool->informer()->gameObject().scene()->name(), "B");
}

TEST_F(ObjectPoolTest, ReturningACopyTwiceIsRefused) {
    Item* a = pool->TakeFromPool();
    pool->PutBackToPool(a);
    pool->PutBackToPool(a);
    EXPECT_EQ(pool->idleCount(), 1);
    EXPECT_TRUE(log.Contains("ObjectPool Popcorn Pool: the copy is already in the pool"));
    Item* first = pool->TakeFromPool();
    Item* second = pool->TakeFromPool();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);  // never handed out twice
}

TEST_F(ObjectPoolTest, IdleCopyDestroyedElsewhereIsSkipped) {
    Item* a = pool->TakeFromPool();
    Item* b = pool->TakeFromPool();
    pool->PutBackToPool(a);
    pool->PutBackToPool(b);
    Object::DestroyImmediate(&a->gameObject());
    EXPECT_EQ(pool->TakeFromPool(), b);
}

TEST_F(ObjectPoolTest, ItemPoolKnowsItsKindAndKeepsTheCopyItRead) {
    EXPECT_EQ(pool->ItemDefinition(), kind);
    EXPECT_EQ(pool->idleCount(), 1);  // the copy made to read the kind waits for the first take
    EXPECT_EQ(kind->Pool(), pool);
    Item* item = pool->TakeFromPool();
    EXPECT_EQ(item->Definition(), kind);
    EXPECT_EQ(pool->idleCount(), 0);
}

TEST_F(ObjectPoolTest, ACopyActivatedAgainWhileQueuedGoesBackOnceAndIsHiddenOnReturn) {
    // A stack that still lists an item gets it back from the pool's queue by activating it (as an
    // inventory part's Remove does); the item's next return must hide and queue it as usual.
    Item* a = pool->TakeFromPool();
    a->SetListedBy(this);
    pool->PutBackToPool(a);
    EXPECT_EQ(pool->idleCount(), 1);
    a->SetListedBy(nullptr);
    a->gameObject().SetActive(true);
    pool->PutBackToPool(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(log.Contains("ObjectPool Popcorn Pool: the copy is already in the pool"));
    EXPECT_EQ(pool->idleCount(), 1);
    EXPECT_EQ(pool->TakeFromPool(), a);
    EXPECT_NE(pool->TakeFromPool(), a);
}

TEST_F(ObjectPoolTest, AskingTheKindLeavesTheIdleOrderAlone) {
    Item* a = pool->TakeFromPool();
    Item* b = pool->TakeFromPool();
    pool->PutBackToPool(a);
    pool->PutBackToPool(b);
    EXPECT_EQ(pool->ItemDefinition(), kind);
    EXPECT_EQ(pool->idleCount(), 2);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(pool->TakeFromPool(), a);  // still first in, first out
    EXPECT_EQ(pool->TakeFromPool(), b);
}

TEST_F(ObjectPoolTest, TextPoolHandsOutTheTemplatesWorldText) {
    auto* texts = Assets::Create<Corvane::TillrunEngine::Pools::TextPool>("Price Texts");
    auto* label = Assets::Create<Prefab>("Price Text");
    label->SetBuild([] {
        auto* go = GameObject::Create("Price Text");
        go->AddComponent<TextMesh>()->SetText("+0");
        return go;
    });
    texts->Behaviour = label;
    texts->MaxSize = 2;
    TextMesh* first = texts->TakeFromPool();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), "+0");
    first->SetText("+5");
    texts->PutBackToPool(first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    TextMesh* again = texts->TakeFromPool();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->text(), "+5");  // as it was put back; the taker sets the next amount
}

// An idle copy whose destruction is queued is not handed out: it would vanish at the end of the frame
// under its taker.
TEST_F(ObjectPoolTest, AnIdleCopyQueuedForDestructionIsNotHandedOut) {
    Item* a = pool->TakeFromPool();
    ASSERT_TRUE(a);
    pool->PutBackToPool(a);
    Object::Destroy(&a->gameObject());
    Item* taken = pool->TakeFromPool();
    ASSERT_TRUE(taken);
    EXPECT_NE(taken, a);
    Ref<Item> kept = taken;
    Step();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->gameObject().activeSelf());
}

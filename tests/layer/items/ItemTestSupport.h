/*
 * Sets up one kind of item that can go round the full loop of being taken from a pool, used and
 * released. gtest makes a new fixture object for each test and runs SetUp before its body and
 * TearDown after it. The engine moves on when a test steps it, so timings are counted in whole
 * frames of kFrame. ExpectNear compares vectors axis by axis with an absolute tolerance.
 */
#pragma once
// Shared fixture for the item, pool and motion tests: a fresh engine per test, one item kind with
// its pool and template, stepped with a frame time that is exact in binary (1/20 s is not, so 1/16).
#include <gtest/gtest.h>

#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace ItemTest {

inline constexpr float kFrame = 0.0625f;

class ItemFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace TE = Corvane::TillrunEngine;
        kind = Platform::Assets::Create<TE::Items::ItemDefinition>("Popcorn");
        pool = Platform::Assets::Create<TE::Pools::ItemPool>("Popcorn Pool");
        prefab = Platform::Assets::Create<Platform::Prefab>("Popcorn Item");
        auto* k = kind;
        prefab->SetBuild([k] {
            auto* go = Platform::GameObject::Create("Popcorn Item");
            go->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
            go->AddComponent<TE::Items::Item>()->SetDefinition(k);
            return go;
        });
        pool->Behaviour = prefab;
        pool->MaxSize = 4;
        TE::Items::ItemDefinition::Authored a;
        a.Pool = pool;
        // Closes the ring: the pool knows its template, the template gives each item its kind, and
        // the kind leads back to the pool.
        kind->Author(a);
    }
    void TearDown() override {
        engine.Shutdown();
        Platform::Assets::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Rounds to the nearest whole frame: 0.25 s gives 4 frames, and 0.1 s gives 1.6, so 2. Times
    // under half a frame run none.
    void StepSeconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

    Platform::Engine engine;
    Platform::LogCapture log;
    Corvane::TillrunEngine::Items::ItemDefinition* kind = nullptr;
    Corvane::TillrunEngine::Pools::ItemPool* pool = nullptr;
    Platform::Prefab* prefab = nullptr;
};

inline void ExpectNear(Platform::Vector3 a, Platform::Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace ItemTest

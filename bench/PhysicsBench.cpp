// One fixed step of a busy hall: 300 dynamic bodies (cash and litter pieces), 100 trigger volumes
// (areas, pick-ups, doors) and 20 actors walking through them as kinematic bodies.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace Platform;

class CountingArea : public MonoBehaviour {
  public:
    int stays = 0;
    void OnTriggerStay(Collider& /*other*/) override { ++stays; }
};

// Moves its kinematic actor round a circle every fixed step.
class Walker : public MonoBehaviour {
  public:
    float angle = 0;
    float radius = 10;
    void FixedUpdate() override {
        angle += 0.02f;
        transform().SetPosition({std::cos(angle) * radius, 1.0f, std::sin(angle) * radius});
    }
};

struct Hall {
    Engine engine;
    Hall() {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
        for (int i = 0; i < 300; ++i) {
            GameObject* piece = GameObject::Create("Piece");
            piece->transform().SetPosition({static_cast<float>(i % 20) * 1.5f - 15.0f, 0.5f + (i % 3) * 0.3f,
                                            static_cast<float>(i / 20) * 1.5f - 11.0f});
            piece->AddComponent<BoxCollider>()->SetSize({0.4f, 0.1f, 0.2f});
            piece->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 100; ++i) {
            GameObject* area = GameObject::Create("Area");
            float a = static_cast<float>(i) * 0.0628f;
            float r = 6.0f + static_cast<float>(i % 5) * 2.0f;
            area->transform().SetPosition({std::cos(a) * r, 1.0f, std::sin(a) * r});
            auto* box = area->AddComponent<BoxCollider>();
            box->SetSize({2, 2, 2});
            box->SetIsTrigger(true);
            area->AddComponent<CountingArea>();
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* actor = GameObject::Create("Actor");
            auto* cap = actor->AddComponent<CapsuleCollider>();
            cap->SetHeight(1.8f);
            cap->SetRadius(0.3f);
            actor->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto* w = actor->AddComponent<Walker>();
            w->angle = static_cast<float>(i) * 0.314f;
            w->radius = 6.0f + static_cast<float>(i % 5) * 2.0f;
        }
        // Let the thrown pieces land and settle, as they do in play.
        for (int i = 0; i < 200; ++i) engine.Step(0.02f);
    }
};

void BM_Physics_FixedStep(benchmark::State& state) {
    Hall hall;
    for (auto _ : state) hall.engine.Step(0.02f);
    state.counters["triggerPairs"] = PhysicsWorld::Current().triggerPairCount();
    state.counters["collisionPairs"] = PhysicsWorld::Current().collisionPairCount();
}
BENCHMARK(BM_Physics_FixedStep)->Unit(benchmark::kMicrosecond);

void BM_Physics_TriggerPass(benchmark::State& state) {
    Hall hall;
    PhysicsWorld& world = PhysicsWorld::Current();
    for (auto _ : state) world.SendTriggerMessages();
    state.counters["triggerPairs"] = world.triggerPairCount();
}
BENCHMARK(BM_Physics_TriggerPass)->Unit(benchmark::kMicrosecond);

}  // namespace

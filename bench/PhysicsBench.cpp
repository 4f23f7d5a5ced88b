// One fixed step of a busy hall, kept busy while it is timed: 300 dynamic pieces (cash and litter)
// tossed again and again, so each flies, lands and tumbles about once a second and none has rested
// long enough to sleep; 100 trigger volumes (areas, pick-ups, doors); and 20 actors
// walking through them as kinematic capsules, entering and leaving areas and pushing pieces. The
// counters report what the timed steps held: bodies asleep at the end (the hall is busy only while
// that stays near 0), trigger entries per step, and the pairs of the last step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace Platform;

constexpr int kPieces = 300;
constexpr int kAreas = 100;
constexpr int kActors = 20;
constexpr int kThrowsPerStep = 6;  // every piece is thrown again each 50 steps (1 s)

class CountingArea : public MonoBehaviour {
  public:
    static inline long entries = 0;
    void OnTriggerEnter(Collider& /*other*/) override { ++entries; }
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

// The counters: each fixed step a few pieces, in turn, are tossed up again from where they lie, with
// a little spin and a sideways push that alternates, so they hop about their spots without drifting
// into piles.
class Thrower : public MonoBehaviour {
  public:
    std::vector<Rigidbody*> pieces;
    int next = 0;
    int round = 0;
    void FixedUpdate() override {
        for (int k = 0; k < kThrowsPerStep; ++k) {
            const int i = next;
            if (++next == static_cast<int>(pieces.size())) {
                next = 0;
                ++round;
            }
            const float side =
                ((i + round) % 2 == 0 ? 1.0f : -1.0f) * (0.3f + static_cast<float>(i % 5) * 0.1f);
            Rigidbody* piece = pieces[static_cast<std::size_t>(i)];
            piece->SetVelocity({side, 3.0f, -side * 0.5f});
            piece->SetAngularVelocity({2.0f * side, 1.0f, -3.0f * side});
        }
    }
};

struct Hall {
    Engine engine;
    std::vector<Rigidbody*> pieces;
    Hall() {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
        for (int i = 0; i < kPieces; ++i) {
            GameObject* piece = GameObject::Create("Piece");
            piece->transform().SetPosition({static_cast<float>(i % 20) * 1.5f - 15.0f, 0.5f + (i % 3) * 0.3f,
                                            static_cast<float>(i / 20) * 1.5f - 11.0f});
            piece->AddComponent<BoxCollider>()->SetSize({0.4f, 0.1f, 0.2f});
            pieces.push_back(piece->AddComponent<Rigidbody>());
        }
        for (int i = 0; i < kAreas; ++i) {
            GameObject* area = GameObject::Create("Area");
            float a = static_cast<float>(i) * 0.0628f;
            float r = 6.0f + static_cast<float>(i % 5) * 2.0f;
            area->transform().SetPosition({std::cos(a) * r, 1.0f, std::sin(a) * r});
            auto* box = area->AddComponent<BoxCollider>();
            box->SetSize({2, 2, 2});
            box->SetIsTrigger(true);
            area->AddComponent<CountingArea>();
        }
        for (int i = 0; i < kActors; ++i) {
            GameObject* actor = GameObject::Create("Actor");
            auto* cap = actor->AddComponent<CapsuleCollider>();
            cap->SetHeight(1.8f);
            cap->SetRadius(0.3f);
            actor->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto* w = actor->AddComponent<Walker>();
            w->angle = static_cast<float>(i) * 0.314f;
            w->radius = 6.0f + static_cast<float>(i % 5) * 2.0f;
        }
        GameObject::Create("Counters")->AddComponent<Thrower>()->pieces = pieces;
        // Two seconds of play first, so every piece has been thrown at least once and the hall is in
        // its steady state when the timing starts.
        for (int i = 0; i < 100; ++i) engine.Step(0.02f);
    }
    [[nodiscard]] int Sleeping() const {
        int n = 0;
        for (const Rigidbody* p : pieces) n += p->IsSleeping() ? 1 : 0;
        return n;
    }
};

void BM_Physics_FixedStep(benchmark::State& state) {
    Hall hall;
    const long entriesBefore = CountingArea::entries;
    for (auto _ : state) hall.engine.Step(0.02f);
    state.counters["sleeping"] = hall.Sleeping();
    state.counters["entriesPerStep"] =
        static_cast<double>(CountingArea::entries - entriesBefore) / static_cast<double>(state.iterations());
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

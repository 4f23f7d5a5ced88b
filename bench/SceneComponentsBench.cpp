// Frame cost of what animates by itself: a hall of primitive characters with animators and pose
// drivers walking and sitting, and popups turned to the camera by look-at constraints.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/animation/LookAtConstraint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

using namespace Platform;

namespace {

// Builds a character of seven objects: a root, a body under it, and a head, two arms and two legs
// under the body.
GameObject* Character(const AnimatorControllerPtr& controller, int i) {
    GameObject* root = GameObject::Create("customer");
    // Rows of 40, one unit apart: i = 85 stands at x = 5, z = 2.
    root->transform().SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
    auto part = [](const char* name, Transform* parent, Vector3 at) {
        Transform& t = GameObject::Create(name)->transform();
        // The parent is set first because the offset that follows is local to it: the head, 0.6
        // above a body that is 1 above the root, ends 1.6 above the root.
        t.SetParent(parent, false);
        t.SetLocalPosition(at);
        return &t;
    };
    Transform* body = part("Body", &root->transform(), {0, 1, 0});
    part("Head", body, {0, 0.6f, 0});
    part("LeftArm", body, {-0.3f, 0.4f, 0});
    part("RightArm", body, {0.3f, 0.4f, 0});
    part("LeftLeg", body, {-0.15f, -0.2f, 0});
    part("RightLeg", body, {0.15f, -0.2f, 0});
    auto* a = root->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(controller);
    root->AddComponent<CharacterPoseDriver>();
    return root;
}

void BM_Animation_Characters1000(benchmark::State& state) {
    Engine engine;
    // One controller is shared by all thousand animators, so building it is not repeated per
    // character.
    AnimatorControllerPtr controller = CharacterPoseDriver::MakeController("customer");
    std::vector<Animator*> animators;
    for (int i = 0; i < 1000; ++i) animators.push_back(Character(controller, i)->GetComponent<Animator>());
    // The parameter names are hashed once here, not for each animator.
    const int walk = Animator::StringToHash("Walk"), sit = Animator::StringToHash("isSitting");
    for (std::size_t i = 0; i < animators.size(); ++i) {
        // Odd indexes walk and even ones sit, 500 of each.
        animators[i]->SetBool(i % 2 ? walk : sit, true);  // half walking, half seated
    }
    // One step outside the timing, so that the work of the first frame counts neither in the time
    // nor in the allocations.
    engine.Step(1.0f / 60.0f);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = Bench::AllocationCount();
        engine.Step(1.0f / 60.0f);
        allocs += Bench::AllocationCount() - before;
    }
    // The sum over the timed steps divided by their number, so a single allocating frame shows as
    // a fraction: 5 allocations in 1,000 frames read 0.005.
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_Animation_Characters1000)->Unit(benchmark::kMicrosecond);

// A thousand popups in a grid at height 2, all with the same camera as their source, which is
// moved before each step so that the direction to it keeps changing.
void BM_Animation_LookAt1000(benchmark::State& state) {
    Engine engine;
    GameObject* cam = GameObject::Create("camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    for (int i = 0; i < 1000; ++i) {
        GameObject* popup = GameObject::Create("popup");
        popup->transform().SetPosition({static_cast<float>(i % 40), 2, static_cast<float>(i / 40)});
        popup->AddComponent<LookAtConstraint>()->AddSource({&cam->transform(), 1.0f});
    }
    engine.Step(1.0f / 60.0f);
    std::uint64_t allocs = 0;
    float t = 0;
    for (auto _ : state) {
        // The camera swings between x = 10 and x = 30, one full swing taking about 628 frames at
        // 0.01 radians each. The move is inside the timing, but before the allocation count is
        // read, so only the step's allocations are added.
        cam->transform().SetPosition({20.0f + std::sin(t += 0.01f) * 10.0f, 12, -10});
        std::uint64_t before = Bench::AllocationCount();
        engine.Step(1.0f / 60.0f);
        allocs += Bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_Animation_LookAt1000)->Unit(benchmark::kMicrosecond);

}  // namespace

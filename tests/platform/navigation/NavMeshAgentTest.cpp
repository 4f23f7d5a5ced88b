// Baking the scene's colliders and walking agents along the paths.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace Platform;

class NavMeshAgentWalk : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;

    static GameObject* Block(const std::string& name, Vector3 centre, Vector3 size, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(centre);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    // A 20 × 20 floor with its top at y = 0, and a wall across the middle from x = -6 to x = 6.
    void Hall() {
        Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Block("Wall", {0, 1, 0}, {12, 2, 1});
    }
    NavMeshAgent* Agent(Vector3 at) {
        GameObject* go = GameObject::Create("Agent");
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // Frames until the agent is within 0.1 of its destination, or -1.
    int WalkUntilArrived(NavMeshAgent* a, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step(kFrame);
            if (a->remainingDistance() < 0.1f) return i + 1;
        }
        return -1;
    }
};

TEST_F(NavMeshAgentWalk, WalksAroundAnObstacleToItsDestination) {
    Hall();
    NavMeshAgent* a = Agent({0, 0, -5});
    EXPECT_TRUE(std::isinf(a->remainingDistance()));  // no path yet
    EXPECT_FALSE(a->hasPath());
    a->SetSpeed(4.0f);
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(a->path().corners().size(), 3u);  // it has to turn round an end of the wall
    float planned = a->remainingDistance();
    EXPECT_GT(planned, 10.0f + 2.0f);  // longer than the straight 10 m

    float widest = 0;
    int frames = 0;
    for (; frames < 600 && a->remainingDistance() >= 0.1f; ++frames) {
        engine.Step(kFrame);
        Vector3 p = a->transform().position();
        widest = std::max(widest, std::fabs(p.x));
        // Never inside the wall (half depth 0.5 plus the agent radius 0.5).
        if (std::fabs(p.x) < 6.0f) {
            EXPECT_GT(std::fabs(p.z), 0.9f) << "frame " << frames;
        }
        EXPECT_LE(a->velocity().magnitude(), 4.0f + 1e-3f);
    }
    EXPECT_LT(a->remainingDistance(), 0.1f);
    EXPECT_GT(widest, 6.0f);
    Vector3 end = a->transform().position();
    EXPECT_NEAR(end.x, 0.0f, 0.1f);
    EXPECT_NEAR(end.z, 5.0f, 0.1f);
    EXPECT_NEAR(end.y, 0.0f, 0.25f);  // on the floor
    // Walking time matches the planned length at 4 m/s.
    EXPECT_NEAR(frames * kFrame, planned / 4.0f, 0.1f);
    // It faces its last direction of travel (towards +Z).
    EXPECT_GT(a->transform().forward().z, 0.5f);
}

TEST_F(NavMeshAgentWalk, StoppedAgentsWaitAndResetPathForgetsTheWay) {
    Hall();
    NavMeshAgent* a = Agent({-8, 0, -8});
    ASSERT_TRUE(a->SetDestination({8, 0, -8}));
    a->SetIsStopped(true);
    engine.Step(kFrame);
    EXPECT_NEAR(a->transform().position().x, -8.0f, 1e-4f);
    a->SetIsStopped(false);
    a->SetStoppingDistance(2.0f);
    int frames = WalkUntilArrived(a, 600);
    EXPECT_EQ(frames, -1);  // it stops 2 m short
    EXPECT_NEAR(a->remainingDistance(), 2.0f, 0.05f);
    EXPECT_NEAR(a->transform().position().x, 6.0f, 0.1f);
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    EXPECT_TRUE(a->destination() == Vector3(8, 0, -8));
}

TEST_F(NavMeshAgentWalk, UnreachableDestinationsNeverReadAsReached) {
    Hall();
    // An island with no way onto it, and the top of a solid block 3 m high (too tall to climb).
    Block("Island", {40, -0.5f, 0}, {6, 1, 6});
    Block("Pillar", {5, 1.5f, 6}, {2, 3, 2});
    NavMeshAgent* a = Agent({0, 0, -5});

    struct Case {
        const char* name;
        Vector3 target;
    };
    const Case cases[] = {{"Island", {40, 0, 0}}, {"PillarTop", {5, 3, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->Warp({0, 0, -5});
        ASSERT_TRUE(a->SetDestination(c.target));
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
        EXPECT_EQ(WalkUntilArrived(a, 900), -1);
        EXPECT_GE(a->remainingDistance(), 0.1f);
        EXPECT_LT(a->velocity().magnitude(), 1e-4f);  // it went as near as it could and waits there
    }

    // Far from any mesh at all: refused, no path.
    LogCapture logs;
    GameObject* lost = GameObject::Create("Lost");
    lost->transform().SetPosition({500, 50, 500});
    auto* b = lost->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(b->SetDestination({0, 0, 0}));
    EXPECT_TRUE(std::isinf(b->remainingDistance()));
    EXPECT_FALSE(b->isOnNavMesh());
    EXPECT_TRUE(logs.Contains("NavMeshAgent: no path to the destination."));
}

TEST_F(NavMeshAgentWalk, BakeTakesOnlyStaticSolidCollidersOnWalkableLayers) {
    Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // None of these block the way along z = 0.
    Block("TriggerWall", {0, 1, 0}, {1, 2, 20}, true);
    GameObject* crate = Block("CrateWall", {3, 1, 0}, {1, 2, 20});
    crate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* hidden = Block("HiddenWall", {-3, 1, 0}, {1, 2, 20});
    hidden->SetLayer(kIgnoreRaycastLayer);
    ASSERT_TRUE(NavMesh::Bake());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners().size(), 2u);  // straight across

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({2, 3, 2}, hit, 4.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_FALSE(NavMesh::SamplePosition({50, 0, 50}, hit, 4.0f));
}

// Sends its agent off as soon as it is enabled, as a worker placed in a scene does.
class GoOnEnable : public MonoBehaviour {
  public:
    Vector3 target;
    bool planned = false;
    void OnEnable() override { planned = GetComponent<NavMeshAgent>()->SetDestination(target); }
};

TEST_F(NavMeshAgentWalk, ALoadedSceneGetsItsOwnMeshBeforeItsObjectsWake) {
    // Two scenes whose floors do not overlap; each has an agent that plans its path in OnEnable.
    auto scene = [](float x) {
        return [x] {
            Block("Floor", {x, -0.5f, 0}, {20, 1, 20});
            GameObject* go = GameObject::Create("Worker");
            go->transform().SetPosition({x - 8, 0, 0});
            go->AddComponent<NavMeshAgent>()->SetSpeed(8.0f);
            go->AddComponent<GoOnEnable>()->target = {x + 8, 0, 0};
        };
    };
    SceneManager::RegisterScene("Lobby", scene(0));
    SceneManager::RegisterScene("Hall", scene(100));
    for (const char* name : {"Lobby", "Hall", "Lobby"}) {
        SCOPED_TRACE(name);
        SceneManager::LoadScene(name);
        engine.Step(kFrame);
        GameObject* worker = GameObject::Find("Worker");
        ASSERT_NE(worker, nullptr);
        EXPECT_TRUE(worker->GetComponent<GoOnEnable>()->planned);
        NavMeshAgent* a = worker->GetComponent<NavMeshAgent>();
        EXPECT_GT(WalkUntilArrived(a, 300), 0);
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 0}, hit, 1.0f));  // the Hall's floor went with it
}

}  // namespace

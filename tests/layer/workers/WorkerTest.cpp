// Workers hired from a template walk a route on the navigation mesh, stand their times at each point
// (trading while they stand), and are paused and resumed together through their manager.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../StacksTestSupport.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/interactables/InventoryTriggerAreas.h"
#include "layer/interactables/Timer.h"
#include "layer/storage/Inventory.h"
#include "layer/workers/WorkerAssigner.h"
#include "layer/workers/WorkerManager.h"
#include "layer/workers/WorkerMover.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {

using namespace StacksTest;
using Platform::GameObject;
using Platform::Vector3;
using TE::Workers::WorkerAssigner;
using TE::Workers::WorkerManager;
using TE::Workers::WorkerMover;

constexpr float kSpeed = 4.0f;  // metres per second; 0.25 m a frame

class WorkerFixture : public StacksFixture {
  protected:
    void SetUp() override {
        BuildFloor();
        manager = Platform::Assets::Create<WorkerManager>("Workers");
        auto* prefab = Platform::Assets::Create<Platform::Prefab>("Worker");
        prefab->SetBuild([this] { return BuildWorker(); });
        manager->workerMoverTemplate = prefab;
    }

    static void BuildFloor() {
        auto* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<Platform::BoxCollider>()->SetSize({30, 1, 30});
    }

    // A worker as content builds one: agent, animation driver, a kinematic body with a box, and a stack.
    GameObject* BuildWorker() {
        auto* go = GameObject::Create("Runner");
        auto* agent = go->AddComponent<Platform::NavMeshAgent>();
        agent->SetSpeed(kSpeed);
        agent->SetAngularSpeed(720.0f);
        auto* animator = go->AddComponent<Platform::Animator>();
        animator->SetRuntimeAnimatorController(Platform::CharacterPoseDriver::MakeController("Runner"));
        auto* anim = go->AddComponent<TE::Actors::HumanoidAnimationManager>();
        anim->_animator = animator;
        anim->_moveName = "Speed";
        anim->_interactionName = "Interaction";
        anim->_interactionSpeedName = "InteractionSpeed";
        auto* mover = go->AddComponent<WorkerMover>();
        mover->_navMeshAgent = agent;
        mover->_humanoidAnimationManager = anim;
        go->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Platform::BoxCollider>();
        MakeInventory("Runner", {}, Grid(1, 1, 4), 10, go);
        return go;
    }

    WorkerMover* Hire(Vector3 at, Vector3 load, Vector3 unload, float loadTime = 2.0f,
                      float unloadTime = 2.0f) {
        return manager->AssignEmployee(load, unload, loadTime, unloadTime, at);
    }

    static float MoveParameter(const WorkerMover& w) {
        return w.GetComponent<Platform::Animator>()->GetFloat("Speed");
    }
    static float DistanceXZ(Vector3 a, Vector3 b) {
        return Platform::Vector2(a.x - b.x, a.z - b.z).magnitude();
    }

    // Steps until the worker's standing state changes; returns the frames taken, or -1.
    int FramesUntilInteractableIs(WorkerMover& w, bool standing, int maxFrames = 400) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (w.Interactable() == standing) return i;
        }
        return -1;
    }

    WorkerManager* manager = nullptr;
    Platform::LogCapture log;
};

TEST_F(WorkerFixture, WalksToTheLoadPointFirstAndStandsEachPointForItsTime) {
    const Vector3 load{-5, 0, 0}, unload{5, 0, 4};
    struct Case {
        const char* name;
        float loadTime, unloadTime;
    };
    for (Case c : {Case{"defaults", 2.0f, 2.0f}, Case{"own times", 1.0f, 0.5f}}) {
        WorkerMover* w = nullptr;
        if (std::string(c.name) == "defaults") {
            // The assigner's defaults are the route's stand times.
            auto* route = GameObject::Create("Route")->AddComponent<WorkerAssigner>();
            route->_workerManager = manager;
            route->_loadPoint = load;
            route->_unloadTarget = unload;
            w = route->Assign();
        } else {
            w = Hire({0, 0, -6}, load, unload, c.loadTime, c.unloadTime);
        }
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_FALSE(w->Interactable()) << c.name << ": a new worker walks";
        EXPECT_TRUE(w->IsCurrentDestinationLoad());
        EXPECT_NEAR(MoveParameter(*w), std::sqrt(2.0f), 1e-5f);

        for (int leg = 0; leg < 3; ++leg) {
            const bool toLoad = leg % 2 == 0;
            const Vector3 target = toLoad ? load : unload;
            ASSERT_GT(FramesUntilInteractableIs(*w, true), 0) << c.name << " leg " << leg;
            EXPECT_LT(DistanceXZ(w->transform().position(), target), 0.1f) << c.name << " leg " << leg;
            EXPECT_EQ(MoveParameter(*w), 0.0f);
            EXPECT_EQ(w->IsCurrentDestinationLoad(), !toLoad) << "the next destination is the other point";
            // It may trade until the frame its wait ends, and walks on from that frame.
            const int stood = FramesUntilInteractableIs(*w, false);
            EXPECT_NEAR(stood * kFrame, toLoad ? c.loadTime : c.unloadTime, kFrame)
                << c.name << " leg " << leg;
            EXPECT_NEAR(MoveParameter(*w), std::sqrt(2.0f), 1e-5f);
        }
        Platform::Object::Destroy(&w->gameObject());
        Step();
    }
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Warning).empty());
}

TEST_F(WorkerFixture, PauseAllStopsWalkersAndAWaitStillEndsInAWalk) {
    WorkerMover* walker = Hire({0, 0, -6}, {0, 0, 6}, {6, 0, 6});
    WorkerMover* waiter = Hire({-6, 0, 0}, {-6, 0, 0}, {-6, 0, 6}, 1.0f, 1.0f);
    Step(2);
    ASSERT_TRUE(waiter->Interactable()) << "hired on its load point, it stands at once";
    ASSERT_FALSE(walker->Interactable());

    manager->PauseAll();
    const Vector3 stoppedAt = walker->transform().position();
    Step(8);
    EXPECT_TRUE(walker->Interactable()) << "a paused worker stands";
    EXPECT_LT(DistanceXZ(walker->transform().position(), stoppedAt), 1e-4f);
    EXPECT_EQ(MoveParameter(*walker), 0.0f);
    // The waiter's arrival scheduled its walk on; pausing does not cancel it.
    Step(10);
    EXPECT_FALSE(waiter->Interactable());
    EXPECT_FALSE(waiter->IsCurrentDestinationLoad());

    // Resuming re-issues the current destination: the walker goes on to the load point.
    manager->ResumeAll();
    EXPECT_FALSE(walker->Interactable());
    EXPECT_TRUE(walker->IsCurrentDestinationLoad());
    EXPECT_TRUE(walker->GetComponent<Platform::NavMeshAgent>()->destination() == Vector3(0, 0, 6));
    ASSERT_GT(FramesUntilInteractableIs(*walker, true), 0);
    EXPECT_LT(DistanceXZ(walker->transform().position(), {0, 0, 6}), 0.1f);
}

TEST_F(WorkerFixture, PauseAllAndResumeAllReachOnlyTheLiveWorkers) {
    WorkerMover* first = Hire({0, 0, -6}, {0, 0, 6}, {6, 0, 6});
    WorkerMover* second = Hire({2, 0, -6}, {2, 0, 6}, {6, 0, 6});
    Platform::Object::Destroy(&first->gameObject());
    Step();
    ASSERT_EQ(manager->ActiveEmployees().size(), 1u);
    EXPECT_EQ(manager->ActiveEmployees()[0].get(), second);
    manager->PauseAll();
    EXPECT_TRUE(second->Interactable());
    manager->ResumeAll();
    EXPECT_FALSE(second->Interactable());
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Error).empty());
}

// A worker standing at a feeder takes the station's items; standing at a collector it delivers them.
TEST_F(WorkerFixture, CarriesItemsFromTheLoadPointToTheUnloadPointWhileStanding) {
    ItemDefinition* popcorn = MakeKind("Popcorn");
    TE::Interactables::Timer* feedTimer = nullptr;
    TE::Interactables::Timer* collectTimer = nullptr;
    GameObject* feederArea = MakeAreaObject("Feeder", {-6, 0, 0}, 0.25f, feedTimer);
    GameObject* collectorArea = MakeAreaObject("Collector", {6, 0, 0}, 0.25f, collectTimer);
    Inventory* machine = MakeInventory("Machine", {-6, 0, 3});
    Inventory* counter = MakeInventory("Counter", {6, 0, 3});
    auto* feeder = feederArea->AddComponent<TE::Interactables::InventoryFeederTriggerArea>();
    feeder->_inventory = machine;
    feeder->_timer = feedTimer;
    collectorArea->SetActive(false);  // authored fields are set before the area wakes
    auto* collector = collectorArea->AddComponent<TE::Interactables::InventoryCollectorTriggerArea>();
    collector->_itemsToCollect = {{popcorn, 0}};
    collector->_collectingIntervalTimer = collectTimer;
    collector->_outputInventory = counter;
    collectorArea->SetActive(true);
    for (int i = 0; i < 6; ++i) machine->Add(*Take(popcorn, {-6, 1, 3}));

    WorkerMover* w = Hire({0, 0, -6}, {-6, 0, 0}, {6, 0, 0});
    Inventory* carried = w->GetComponent<Inventory>();
    // Walking past the collector on its way nothing moves; standing 2 s at the feeder fills its stack of
    // four; standing at the collector empties it.
    ASSERT_GT(FramesUntilInteractableIs(*w, true), 0);
    EXPECT_EQ(carried->TotalCount(), 0);
    ASSERT_GT(FramesUntilInteractableIs(*w, false), 0);
    EXPECT_EQ(carried->TotalCount(), 4);
    EXPECT_EQ(machine->TotalCount(), 2);
    ASSERT_GT(FramesUntilInteractableIs(*w, true), 0);
    ASSERT_GT(FramesUntilInteractableIs(*w, false), 0);
    EXPECT_EQ(carried->TotalCount(), 0);
    EXPECT_EQ(counter->TotalCount(), 4);
}

// A scene change destroys a worker in the middle of its wait: the walk on it had scheduled ends with
// it instead of running on the destroyed component.
TEST_F(WorkerFixture, AScheduledWalkOnEndsWithItsWorkerWhenTheSceneChanges) {
    Platform::SceneManager::RegisterScene("WorkerYard", [this] {
        BuildFloor();
        auto* route = GameObject::Create("Route")->AddComponent<WorkerAssigner>();
        route->_workerManager = manager;
        route->_loadPoint = {0, 0, 2};
        route->_unloadTarget = {0, 0, 8};
        route->_instantiatingPoint = &route->transform();
    });
    Platform::SceneManager::RegisterScene("Elsewhere", [] { BuildFloor(); });
    Platform::SceneManager::LoadScene("WorkerYard");
    Step();
    WorkerMover* w = Platform::FindObjectOfType<WorkerAssigner>()->Assign();
    ASSERT_GT(FramesUntilInteractableIs(*w, true), 0);  // standing 2 s at the load point

    Platform::SceneManager::LoadScene("Elsewhere");
    Step(48);  // 3 s: the wait has long ended
    EXPECT_TRUE(Platform::FindObjectsOfType<WorkerMover>(true).empty());
    EXPECT_TRUE(manager->ActiveEmployees().empty());
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Error).empty());
    manager->ResumeAll();  // reaches nobody
}

}  // namespace

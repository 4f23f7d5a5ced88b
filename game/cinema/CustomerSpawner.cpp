/*
 * Fills the hall one customer at a time and, once it is full, asks for the next show. Update only
 * raises a ready pulse; the SpawnCustomers routine does the work, taking the pulse when a chair is
 * free and turning to FlowManager::CheckStartMovie when none is. A seated customer reports back
 * through CustomerReachedTheatre, which sets only lastCustomerSeated.
 */
#include "game/cinema/CustomerSpawner.h"

#include "game/cinema/Chair.h"
#include "game/cinema/CustomerBehaviour.h"
#include "game/cinema/FlowManager.h"
#include "game/meta/SingleInstance.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace Platform;

namespace {
// More than this many seated customers are needed before a show can be armed.
constexpr int kSeatedToArm = 10;
}  // namespace

void CustomerSpawner::Awake() {
    RegisterSingleInstance(_instance, this);
}

void CustomerSpawner::Start() {
    // Read in Start rather than Awake because FlowManager registers its instance in its own Awake.
    if (FlowManager* flow = FlowManager::instance.get()) chairManager = flow->chairManager;
    StartCoroutine(SpawnCustomers());
}

void CustomerSpawner::Update() {
    if (isReadyToSpawn) return;  // held until a spawn takes it (P2)
    timer += Time::deltaTime();
    if (timer >= timeToWait) {
        isReadyToSpawn = true;
        // Time does not build up while the pulse waits, so a long spell with a full hall yields
        // one spawn afterwards, not a burst.
        timer = 0.0f;
    }
}

void CustomerSpawner::CustomerReachedTheatre() {
    Debug::Log("Last Customer Seated", this);
    lastCustomerSeated = true;
}

Routine CustomerSpawner::SpawnCustomers() {
    for (;;) {
        ChairManager* chairs = chairManager.get();
        FlowManager* flow = FlowManager::instance.get();
        const bool chairFree = chairs && chairs->GetAvailableChair();
        if (chairFree && isReadyToSpawn) {
            if (flow && flow->isPlayingMovie) flow->isPlayingMovie = false;
            Debug::Log("Spawning", this);
            SpawnCustomer();
        } else if (!chairFree && flow) {
            TheaterHandler* hall = flow->theatreHandler.get();
            GameObject* trigger = hall ? hall->movieTrigger.get() : nullptr;
            if (!trigger || !trigger->activeSelf()) {
                Debug::Log("Not Spawning", this);
                // Customers on their way hold chairs but are not in this count, so a full hall can
                // still fail the test: 10 seated is too few, 11 is enough. CheckStartMovie ignores
                // repeats while one is waiting.
                if (!flow->isPlayingMovie && flow->GetCustomerList() > kSeatedToArm) {
                    Debug::Log("No Chairs available", this);
                    flow->CheckStartMovie();
                }
            }
        }
        co_await WaitForSeconds{spawnInterval};
    }
}

void CustomerSpawner::SpawnCustomer() {
    isReadyToSpawn = false;
    lastCustomerSeated = false;
    if (customerPrefabs.empty()) return;
    const int pick = Random::Range(0, static_cast<int>(customerPrefabs.size()));
    Prefab* prefab = customerPrefabs[static_cast<std::size_t>(pick)].get();
    Transform* at = spawnPoint.get();
    if (!prefab || !at) return;
    GameObject* customer = Instantiate(*prefab, at->position(), Quaternion::identity());
    if (auto* behaviour = customer ? customer->GetComponent<CustomerBehaviour>() : nullptr)
        behaviour->SetWaypoints(waypoints);
}

#pragma once
// CustomerSpawner: creates customers one at a time at the spawn point while a chair is free. Single
// instance, read through CustomerSpawner::Instance().
//
// Rules:
//  P1. When it first runs it takes the flow manager's chair manager and starts SpawnCustomers, whose
//      first check runs at once: the first customer comes at scene start.
//  P2. The ready pulse: isReadyToSpawn starts set. While it is clear, timer grows by the frame time and
//      at timeToWait or more the pulse is set and timer returns to 0. The pulse stays set until a spawn
//      takes it (a pulse that lasted one frame would meet a check every spawnInterval only by luck, and
//      the hall would stop filling after its first customer).
//  P3. SpawnCustomers, forever, every spawnInterval seconds: with a free chair and the pulse set, it
//      clears isPlayingMovie if set, logs "Spawning" and spawns, taking the pulse. Otherwise, with no
//      chair free and the movie trigger inactive, it logs "Not Spawning", and then, with no show running
//      and more than 10 seated, logs "No Chairs available" and starts CanStartMovie on the flow manager.
//  P4. A spawn picks one of the templates at random, creates it at the spawn point with no rotation,
//      hands it the route and clears lastCustomerSeated.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Prefab;
class Transform;
}  // namespace Platform

class ChairManager;
class Waypoint;

class CustomerSpawner final : public Platform::MonoBehaviour {
  public:
    [[nodiscard]] static CustomerSpawner* Instance() { return _instance.get(); }

    // Authored.
    std::vector<Platform::Ref<Platform::Prefab>> customerPrefabs;  // at least one
    Platform::Ref<Platform::Transform> spawnPoint;
    float spawnInterval = 5.0f;                      // seconds between spawn checks
    std::vector<Platform::Ref<Waypoint>> waypoints;  // the route every customer walks
    float timeToWait = 5.0f;                         // seconds between ready pulses

    // State.
    bool lastCustomerSeated = true;
    bool isReadyToSpawn = true;
    float timer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // A customer has sat down: logs "Last Customer Seated".
    void CustomerReachedTheatre();

  private:
    Platform::Routine SpawnCustomers();
    void SpawnCustomer();

    static inline Platform::Ref<CustomerSpawner> _instance;
    Platform::Ref<ChairManager> chairManager;
};

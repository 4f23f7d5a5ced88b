#pragma once
// ThiefSpawner: sends an item thief (ThiefMovement) into the cinema, at most one per show cycle.
//
// Rules:
//  P1. When it first runs it calls SpawnThief 10 seconds later and then every spawnWaitTime seconds
//      (scaled time) for the scene's lifetime.
//  P2. SpawnThief: while FlowManager::instance->hasThief is set (a thief was sent and no show has ended
//      since) nothing happens. Otherwise hasThief is set and a thief is made from the template at the
//      entrance with the identity rotation, given this spawner's path and kept in currThief. With an
//      empty path it logs the warning "No waypoints set for the thief." and that thief never moves.
// FlowManager clears hasThief at the end of every show, after telling currThief (if it still exists)
// to leave; the next attempt after that may send a new thief while an earlier one is still going out.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Prefab;
class Transform;
}  // namespace Platform

class ThiefMovement;

class ThiefSpawner final : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Prefab> thiefPrefab;                // carries ThiefMovement
    Platform::Ref<Platform::Transform> cinemaEntrance;          // where thieves are made
    std::vector<Platform::Ref<Platform::Transform>> waypoints;  // the path into the hall
    float spawnWaitTime = 120.0f;                               // seconds between attempts
    static constexpr float kFirstSpawnSeconds = 10.0f;

    // The last thief made, or none.
    Platform::Ref<ThiefMovement> currThief;

    void Start() override;

  private:
    void SpawnThief();  // P2
};

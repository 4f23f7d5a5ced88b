/*
 * A repeating timer tries to place a thief at the entrance, and a flag shared with FlowManager
 * decides whether a tick may do so.
 */
#include "game/thieves/ThiefSpawner.h"

#include "game/cinema/FlowManager.h"
#include "game/thieves/ThiefMovement.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

using namespace Platform;

void ThiefSpawner::Start() {
    InvokeRepeating(
        "SpawnThief", [this] { SpawnThief(); }, kFirstSpawnSeconds, spawnWaitTime);
}

void ThiefSpawner::SpawnThief() {
    FlowManager* flow = FlowManager::instance.get();
    if (!flow || flow->hasThief) return;
    const Prefab* template_ = thiefPrefab.get();
    const Transform* entrance = cinemaEntrance.get();
    if (!template_ || !entrance) return;
    // Set after the checks above, so a tick without a template or entrance leaves the flag clear
    // and the next one tries again.
    flow->hasThief = true;
    auto* thief = Instantiate<ThiefMovement>(*template_, entrance->position(), Quaternion::identity());
    if (!thief) return;
    thief->waypoints = waypoints;
    currThief = thief;
    if (waypoints.empty()) Debug::LogWarning("No waypoints set for the thief.", thief);
}

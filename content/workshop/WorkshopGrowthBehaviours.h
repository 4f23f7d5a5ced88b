#pragma once
// Small behaviours of the Workshop's growth, authored in the scene (not part of the layer):
//   CellarStairs  carries the player between the Workshop and the storeroom level: down while the
//                 level its door built stands, up once it has gone (the back portal leaves the player
//                 standing on the landing, and these stairs take them home).
//   StandBuyer    the pad in front of a tool stand: a player standing still on it buys the tool once
//                 per visit (the seller refuses too little money, and an owned tool).
//   PortalDressing names a storeroom portal on its arch, "EXIT" for the one that sends the player
//                 home and "BACK" for the one near the start, and closes the level's far end behind
//                 the exit, so nobody walks off the last tile.
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Collider;
class GameObject;
class Rigidbody;
class TextMesh;
}  // namespace Platform

namespace Corvane::TillrunEngine::Interactables {
class GatheringToolSeller;
}
namespace Corvane::TillrunEngine::LevelGeneration {
class LevelGenerator;
class Portal;
}  // namespace Corvane::TillrunEngine::LevelGeneration
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Content::Workshop {

// The player's body behind a collider that touched a trigger, or null for any other body.
[[nodiscard]] Platform::Rigidbody* PlayerBodyOf(Platform::Collider& other);

class CellarStairs final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Corvane::TillrunEngine::LevelGeneration::LevelGenerator> generator;
    // Down stairs: the door whose level must stand. Up stairs: null (they work once no level stands).
    Platform::Ref<Platform::GameObject> door;
    Platform::Vector3 destination;  // where the player is put, world position

    void OnTriggerStay(Platform::Collider& other) override;
};

class StandBuyer final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Corvane::TillrunEngine::Interactables::GatheringToolSeller> seller;

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

  private:
    Platform::Routine BuyWhenStill(Platform::Ref<Corvane::TillrunEngine::Storage::Inventory> buyer);
    Platform::Coroutine _visit;
};

class PortalDressing final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Corvane::TillrunEngine::LevelGeneration::Portal> portal;
    Platform::Ref<Platform::TextMesh> label;
    Platform::Ref<Platform::GameObject> endWall;  // inactive on the template; shown behind the exit

    // After the generator has set the portal up (it does so right after making it).
    void Start() override;
};

}  // namespace Content::Workshop

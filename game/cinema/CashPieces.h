#pragma once
// The cash a player picks up by touching it: a body tagged "Player" entering a piece's volume adds to
// the preference store's "Coins" (GameConstants::SetCoins(GetCoins() + amount)) and refreshes the coin
// header. The layer's own currencies are not touched.
//
//   CollectCash          5 coins, then the piece is destroyed. When it first runs it looks up the
//                        object tagged "Player" (warning "Player with tag 'Player' not found." if none)
//                        and makes its rigid body non-kinematic, so thrown pieces fall and bounce.
//   PopcornCashHandler   2 coins, then destroyed.
//   DrinksCashHandler    2 coins, then destroyed.
//   Cash (the pile)      100 coins, then TheatreContainer::ToggleCash(false) hides it with its sound.
//
// A piece pays once: contacts that arrive after it paid (another collider of the player in the same
// physics step, before the queued destruction) pay nothing.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Rigidbody;
class Transform;
}  // namespace Platform

class CollectCash final : public Platform::MonoBehaviour {
  public:
    static constexpr int kCoins = 5;

    // Authored; they size the editor's debug drawing only (the piece does not move to the player).
    float detectionRadius = 5.0f;
    float moveSpeed = 5.0f;
    float destroyDistance = 1.0f;

    Platform::Ref<Platform::Transform> playerTransform;
    Platform::Ref<Platform::Rigidbody> rb;
    bool gotPlayer = false;

    void Start() override;
    void OnTriggerEnter(Platform::Collider& other) override;

  private:
    bool paid = false;
};

class PopcornCashHandler final : public Platform::MonoBehaviour {
  public:
    static constexpr int kCoins = 2;
    void OnTriggerEnter(Platform::Collider& other) override;

  private:
    bool paid = false;
};

class DrinksCashHandler final : public Platform::MonoBehaviour {
  public:
    static constexpr int kCoins = 2;
    void OnTriggerEnter(Platform::Collider& other) override;

  private:
    bool paid = false;
};

class Cash final : public Platform::MonoBehaviour {
  public:
    static constexpr int kCoins = 100;
    void OnTriggerEnter(Platform::Collider& other) override;
};

#pragma once
// The snack counter's customers, until real ones queue: once `sellAt` goods stand on the counter's
// tray, they are sold one every `interval` seconds, top first, each hopping off towards the hall and
// back into its pool, until the tray is empty. The player can deliver meanwhile.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Content {

class CounterSeller : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Corvane::TillrunEngine::Storage::Inventory> inventory;
    int sellAt = 12;
    float interval = 0.3f;                   // seconds between two sales
    Platform::Vector3 buyerOffset{0, 0, 3};  // world offset from the tray that goods hop to

    void Update() override;

    [[nodiscard]] bool Selling() const { return _selling; }
    [[nodiscard]] int Sold() const { return _sold; }

  private:
    bool _selling = false;
    float _wait = 0.0f;
    int _sold = 0;
};

}  // namespace Content

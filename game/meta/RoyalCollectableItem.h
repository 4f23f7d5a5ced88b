#pragma once
// RoyalCollectableItem: a pick-up lying in a two-dimensional scene. When any 2D body enters its
// trigger it pops _quantity icons from where it lies (its position seen by the main camera) on the
// registered RoyalCollectingController and destroys its own object. With no controller it just goes.
#include "platform/core/MonoBehaviour.h"

class RoyalCollectableItem final : public Platform::MonoBehaviour {
  public:
    // Icons popped; default 1.
    int _quantity = 1;

    void OnTriggerEnter2D(Platform::Collider2D& other) override;

  private:
    bool _collected = false;
};

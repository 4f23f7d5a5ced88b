#pragma once
// PoolInformer: a small component that a pool places in the current scene on its first take. When
// the scene goes away (or the informer is destroyed otherwise) it raises Destroyed, and the pool
// forgets the idle copies that belonged to that scene.
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::Pools {

class PoolInformer : public Platform::MonoBehaviour {
  public:
    // Raised once, from OnDestroy.
    Platform::Event<> Destroyed;

    void OnDestroy() override;
};

}  // namespace Corvane::TillrunEngine::Pools

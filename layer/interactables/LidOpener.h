#pragma once
// LidOpener: swings a lid open while the player stands by a bin or chest. A body carrying the
// player's mover (TillrunMover) entering the volume turns the lid locally to (90, 0, 0) over
// 0.5 s; leaving turns it back to (0, 0, 0) over 0.5 s (the library's default easing). Other bodies
// (workers, customers) are ignored. A new turn does not stop one still running.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Corvane::TillrunEngine::Interactables {

class LidOpener : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::Transform> _lidTransform;  // authored

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
};

}  // namespace Corvane::TillrunEngine::Interactables

#pragma once
// AnimatedResourceEntity: the pooled coin icon that flies into the currency display and credits
// the currency when it arrives (FloatingImageResourceAnimator.h).
//
// A1. Initialize stores what to credit and where to go, parents the icon to the destination (keeping
//     no old pose), puts it at the start position (screen pixels on the overlay canvas) and shrinks
//     it to nothing; the flight follows.
// A2. OnMoveSequenceEnded (the flight's last step) credits the amount exactly once, restores full
//     scale, goes back to the pool and restarts the destination's punch.
// A3. A flight cut short (the display closes, the scene unloads, the icon is switched off) credits
//     its amount at that moment, so the sale is never lost; the icon goes back to its pool unless it
//     is being destroyed.
#include "layer/data/IntVariable.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Corvane::TillrunEngine::Pools {
class AnimatedResourceEntityPool;
}

namespace Corvane::TillrunEngine::Economy {

class ResourceTargetImage;

class AnimatedResourceEntity : public Platform::MonoBehaviour {
  public:
    void Initialize(Data::IntVariable* var, int resourceAmount, ResourceTargetImage* targetImage,
                    Pools::AnimatedResourceEntityPool* entityPool, Platform::Vector3 startingPosition);
    void OnMoveSequenceEnded();
    void OnDisable() override;

    // Between Initialize and the credit.
    [[nodiscard]] bool InFlight() const { return _inFlight; }
    [[nodiscard]] int ResourceAmount() const { return _resourceAmount; }

  private:
    void Credit();

    Platform::Ref<Data::IntVariable> _intVariable;
    Pools::AnimatedResourceEntityPool* _animatedResourceEntityPool = nullptr;  // an asset: lives for the run
    Platform::Ref<ResourceTargetImage> _resourceTargetImage;
    int _resourceAmount = 0;
    bool _inFlight = false;
};

}  // namespace Corvane::TillrunEngine::Economy

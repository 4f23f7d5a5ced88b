#pragma once
// FloatingImageResourceAnimator: starts the flight of a coin icon from where a sale happened on the
// screen into the currency display, and the currency is credited when the icon arrives.
//
// F1. Play takes an icon from the pool, puts it under the display that is on screen (its destination,
//     ResourceTargetImage) at the given screen position with scale 0, picks a burst point up to 100
//     pixels away in a random direction and runs UIUtil::MoveUI with duration d =
//     _visualizationDuration: out to the burst point growing to full size in 0.3 d, then into the
//     display's centre shrinking to half in 0.7 d (in-quart) while the scale eases over d, and the
//     credit, the display's punch and the icon's return to its pool come 1.3 d after the start.
// F2. With no destination on screen (none active, or the one set is closing) nothing can fly: the
//     amount is credited at once, so a sale is never lost. The same holds when the pool cannot give
//     an icon.
// F3. The destination is the display that last became active, cleared only by that display itself.
#include "layer/data/IntVariable.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Corvane::TillrunEngine::Pools {
class AnimatedResourceEntityPool;
}

namespace Corvane::TillrunEngine::Economy {

class ResourceTargetImage;

class FloatingImageResourceAnimator : public Platform::Asset {
  public:
    // Authored; assets live for the run.
    Pools::AnimatedResourceEntityPool* animatedResourceEntityPool = nullptr;
    Data::IntVariable* _resource = nullptr;  // the currency credited on arrival
    float _visualizationDuration = 1.0f;     // seconds; a flight lasts 1.3 × this

    // The destination on screen, or null (F2, F3).
    [[nodiscard]] Economy::ResourceTargetImage* ResourceTargetImage() const;
    void SetResourceTargetImage(Economy::ResourceTargetImage* target);
    // Clears the destination if it is `target` (a display that closes), else leaves it (F3).
    void ClearResourceTargetImage(const Economy::ResourceTargetImage* target);

    // One flight from a screen position (pixels, origin bottom left) that credits resourceAmount.
    void Play(Platform::Vector3 screenSpacePosition, int resourceAmount);
    // Adds the amount to the currency now, without a flight.
    void Credit(int resourceAmount) const;

  private:
    Platform::Ref<Economy::ResourceTargetImage> _resourceTargetImage;
};

}  // namespace Corvane::TillrunEngine::Economy

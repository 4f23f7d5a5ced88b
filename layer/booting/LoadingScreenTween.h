#pragma once
// LoadingScreenTween: keeps the boot screen's loading icon bouncing. When it first runs it builds one
// looping sequence on its own transform (the icon):
//   squash:  scale to (1.3, 0.8, 1) over 1.2 s, in-cubic;
//   jump:    local move up by 150 units over 0.6 s, out-cubic, while stretching to (0.7, 2, 1);
//   land:    local move down by 150 units over 0.6 s, in-cubic, while scaling back to (1, 1, 1).
// The sequence's own easing is in-cubic (warping the time of the whole 2.4 s cycle), and it restarts
// from the beginning forever. The icon's units are those of its parent (canvas units on the boot
// screen). The sequence is killed when the component is destroyed, so nothing drives the icon after
// the boot scene is gone.
#include "platform/core/MonoBehaviour.h"
#include "platform/tween/Tween.h"

namespace Corvane::TillrunEngine::Booting {

class LoadingScreenTween : public Platform::MonoBehaviour {
  public:
    static constexpr float kCycleSeconds = 2.4f;
    static constexpr float kJumpHeight = 150.0f;

    void Start() override;
    void OnDestroy() override;

    // The running sequence (an empty handle before Start and after destruction).
    [[nodiscard]] Platform::Sequence sequence() const { return _sequence; }

  private:
    Platform::Sequence _sequence;
};

}  // namespace Corvane::TillrunEngine::Booting

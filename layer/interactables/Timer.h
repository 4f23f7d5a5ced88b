#pragma once
// Timer: an interaction pace that its owner advances (collector and feeder areas, machines, tools).
// It has no per-frame hook of its own. The value is never clamped and may pass the duration.
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::Interactables {

class Timer : public Platform::MonoBehaviour {
  public:
    struct EventArgs {
        float Value;     // the new accumulated value, seconds
        float MaxValue;  // the duration, seconds
    };

    [[nodiscard]] bool IsCompleted() const { return _duration <= _value; }
    // Adds this frame's (scaled) time.
    void Tick();
    void Add(float amount);
    void SetZero();

    [[nodiscard]] float Value() const { return _value; }
    [[nodiscard]] float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

    // Raised after every change of the value, when it has subscribers.
    Platform::Event<EventArgs> ValueChanged;

  private:
    void Raise() {
        if (ValueChanged.HasSubscribers()) ValueChanged.Raise({_value, _duration});
    }

    float _duration = 0.25f;  // seconds until the timer counts as completed
    float _value = 0.0f;      // seconds accumulated
};

}  // namespace Corvane::TillrunEngine::Interactables

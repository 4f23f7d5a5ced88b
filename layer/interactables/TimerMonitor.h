#pragma once
// TimerMonitor: a pace bar. While active it fills its image to the timer's value ÷ duration at
// every change of the timer, so the bar empties when the timer is reset (a collector the actor
// left) and fills as the timer is advanced.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Corvane::TillrunEngine::Interactables {

class Timer;

class TimerMonitor : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Timer> _timer;
    Platform::Ref<Platform::Image> _image;  // a filled image

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Corvane::TillrunEngine::Interactables

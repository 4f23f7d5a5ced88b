#pragma once
// FrameRateUnlocker: sets the application's target frame rate (frames per second, default 60) when
// it is created, so the game is not held to a platform's lower default.
#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::Booting {

class FrameRateUnlocker : public Platform::MonoBehaviour {
  public:
    explicit FrameRateUnlocker(int targetFrameRate = 60) : _targetFrameRate(targetFrameRate) {}

    void Awake() override;

    [[nodiscard]] int targetFrameRate() const { return _targetFrameRate; }

  private:
    int _targetFrameRate = 60;
};

}  // namespace Corvane::TillrunEngine::Booting

/*
 * Hands the stored rate to the application-wide setting once, as the component wakes.
 */
#include "layer/booting/FrameRateUnlocker.h"

#include "platform/core/Application.h"

namespace Corvane::TillrunEngine::Booting {

void FrameRateUnlocker::Awake() {
    Platform::Application::SetTargetFrameRate(_targetFrameRate);
}

}  // namespace Corvane::TillrunEngine::Booting

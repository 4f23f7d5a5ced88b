#pragma once
// AutoDestroyTimer: destroys its own scene object `timeToDestroy` seconds (scaled time) after each
// time it becomes active (bursts, flying stars, short-lived effects).
#include "platform/core/MonoBehaviour.h"

class AutoDestroyTimer final : public Platform::MonoBehaviour {
  public:
    // Seconds; authored (0 destroys at the end of the frame it became active in).
    float timeToDestroy = 0.0f;

    void OnEnable() override;
};

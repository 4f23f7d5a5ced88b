#pragma once
// AdTimer: the interstitial clock. Every frame it adds the frame time to `timer`; when `timer` reaches
// `adDelay` it restarts from 0 and, if an interstitial is loaded and ready, asks the facade to show one
// 4 seconds later; if none is ready it asks the controller to request one (so one failed load does not
// leave the clock with nothing to show for the rest of the run).
#include "platform/core/MonoBehaviour.h"

class AdTimer : public Platform::MonoBehaviour {
  public:
    static constexpr float kShowDelaySeconds = 4.0f;

    void Update() override;

    float timer = 0.0f;      // seconds accumulated
    float adDelay = 180.0f;  // seconds between interstitial attempts

  private:
    Platform::Routine ShowAfterDelay();
};

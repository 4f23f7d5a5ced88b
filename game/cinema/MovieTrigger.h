#pragma once
// MovieTrigger: the volume at the hall that the player walks into to start the show. A body tagged
// "Player" entering it starts the hall's DisableInterval on the hall and MovieStarted on the flow
// manager (so neither routine ends when this object goes), and deactivates this object (S3).
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class TheaterHandler;

class MovieTrigger final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<TheaterHandler> theatre;  // authored

    void OnTriggerEnter(Platform::Collider& other) override;
};

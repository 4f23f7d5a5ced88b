#pragma once
// RemoteDataHandler: holds the cross-promotion catalogue for the promotion panels. It changes only when
// RemoteConfigManager hands it a catalogue fetched in this run; until then it holds "false" and no games.
// One holder for the run: the first registers itself in `instance`; a later copy destroys its own scene
// object and leaves the first registered.
#include <string>
#include <vector>

#include "game/ads/RemoteConfigValues.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class RemoteDataHandler : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<RemoteDataHandler> instance;

    void Awake() override;
    void SetData(const CrosspromoData& newData);

    std::string isVideoPromo = "false";
    std::vector<CrosspromoSettings> games;
};

#pragma once
// The Workshop's sounds, made by code: a pop that climbs as goods land on the player's back, a tock
// for each good a station takes, a bell when the machine finishes a batch, a coin for each credit of
// Tickets, a short tick while a zone is being paid, a fanfare when it unlocks, and a music loop (on
// its own source). One-shots play through the AudioSource on this object.
#include <vector>

#include "layer/data/IntVariable.h"
#include "layer/interactables/Unlocker.h"
#include "layer/processors/transformers/Transformer.h"
#include "layer/storage/Inventory.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Content::Workshop {

namespace TE = Corvane::TillrunEngine;

class WorkshopSounds final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<TE::Storage::Inventory> carried;                // the player's stack
    std::vector<Platform::Ref<TE::Storage::Inventory>> stations;  // trays that take goods from the player
    Platform::Ref<TE::Processors::Transformers::Transformer> machine;
    Platform::Ref<TE::Interactables::Unlocker> unlocker;
    Platform::Ref<TE::Data::IntVariable> tickets;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Play(const Platform::AudioClipPtr& clip, float volumeScale = 1.0f);

    Platform::AudioClipPtr _pops[8];
    Platform::AudioClipPtr _tock;
    Platform::AudioClipPtr _bell;
    Platform::AudioClipPtr _coin;
    Platform::AudioClipPtr _tick;
    Platform::AudioClipPtr _fanfare;
    int _lastTickets = 0;
    int _paidSinceTick = 0;
};

}  // namespace Content::Workshop

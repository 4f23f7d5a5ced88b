#pragma once
// The sounds of the Stacks scene, made by code: a rising pop for each good that lands on the
// player's back (higher as the stack grows), a lower tock for each one the counter takes, a coin for
// each sale, and a quiet music loop. Plays through the AudioSource on its own object.
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Content {

class CounterSeller;

class StackSounds final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Corvane::TillrunEngine::Storage::Inventory> carried;  // the player's stack
    Platform::Ref<Corvane::TillrunEngine::Storage::Inventory> counter;  // the counter's tray
    Platform::Ref<CounterSeller> seller;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Play(const Platform::AudioClipPtr& clip, float volumeScale = 1.0f);

    Platform::AudioClipPtr _pops[8];  // one pitch per layer of the stack
    Platform::AudioClipPtr _tock;
    Platform::AudioClipPtr _coin;
    int _soldHeard = 0;
};

}  // namespace Content

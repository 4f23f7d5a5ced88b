#pragma once
// RoyalCollectingController: pops reward icons out of a point of the interface; each bursts away and
// is drawn into a destination (the counter of that currency). The daily reward and the prize wheel
// use the registered controller (_instance) for a burst of 10 coins; a reward box uses one
// controller per currency. These effects only show a reward: the callers credit it themselves.
//
// Rules:
//  C1. A pop of n icons starts one icon every emissionRate seconds (default 0.2; scaled time), the
//      first at once: icon i of the pop is the i-th icon of the list when that one still exists and
//      is not running, otherwise a fresh copy of iconTemplate (destroyed 2.2 s after it was made,
//      arrived or not); a fresh copy takes the place of a destroyed one and goes to the end of the
//      list in place of a running one, so a second pop while the first runs makes new icons for the
//      running indices.
//  C2. CollectItemAtPosition moves popPosition to the given interface position (screen pixels) first.
//  C3. _instance is the controller made last whose object still exists. When it is destroyed the
//      one made before it that still exists takes its place (none: _instance reads null), so a
//      caller never reaches a destroyed controller.
//  C4. PlayCollectingSound plays _audioSource only while the sound setting is on ("Sound" = 1).
#include <vector>

#include "game/meta/RoyalCollectingAnimation.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class AudioSource;
class Prefab;
class Transform;
}  // namespace Platform

class RoyalCollectingController final : public Platform::MonoBehaviour {
  public:
    RoyalCollectingAnimation::PLAY_SOUND_MODE _playSoundMode =
        RoyalCollectingAnimation::PLAY_SOUND_MODE::None;
    RoyalCollectingAnimation::EXPANSION_MODE _expansionMode =
        RoyalCollectingAnimation::EXPANSION_MODE::Going_Up;
    // Seconds between two icons of a pop; default 0.2.
    float emissionRate = 0.2f;
    // Where the icons go.
    Platform::Ref<Platform::Transform> itemDisplayer;
    // Where the icons start; the icons are its children while they fly.
    Platform::Ref<Platform::Transform> popPosition;
    // A template whose root carries a RoyalCollectingAnimation (a data asset: lives for the run).
    Platform::Ref<Platform::Prefab> iconTemplate;
    // The collecting sound.
    Platform::Ref<Platform::AudioSource> _audioSource;
    // Icons made so far (C1).
    std::vector<Platform::Ref<RoyalCollectingAnimation>> _itemList;

    // The registered controller (C3); null when none exists.
    [[nodiscard]] static RoyalCollectingController* _instance();

    void Awake() override;
    void OnDestroy() override;

    void CollectItem(int quantity);
    void CollectItemByRewardedAd(int quantity);
    void CollectItemAtPosition(int quantity, Platform::Vector3 position);
    void SetDestinationPosition(Platform::Vector3 pos);
    void PlayCollectingSound();

  private:
    Platform::Routine PopItems(int quantity);
    // The icon for index i of a pop (C1), or null when there is no template.
    RoyalCollectingAnimation* IconFor(int i);
};

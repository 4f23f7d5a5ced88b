/*
 * Synthesises its clips once, then plays them in answer to two inventories and a seller. Added
 * items arrive as events, subscribed while the component is enabled; sales are noticed by
 * comparing the seller's running total each frame. All clips go out through one helper and the
 * object's own audio source.
 */
#include "content/stacks/StackSounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/stacks/CounterSeller.h"
#include "layer/items/Item.h"
#include "layer/storage/Inventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"

namespace Content {

using namespace Platform;

void StackSounds::Awake() {
    // A major scale upwards, so a filling stack climbs.
    constexpr float kSteps[8] = {0, 2, 4, 5, 7, 9, 11, 12};
    for (int i = 0; i < 8; ++i) {
        // Twelve steps double the pitch: step 0 is 440 Hz, step 7 about 659 and step 12 is 880.
        const float hz = 440.0f * std::exp2(kSteps[i] / 12.0f);
        _pops[i] = AudioSynth::Chirp("Pop" + std::to_string(i), hz, hz * 1.5f, 0.09f, 0.35f);
    }
    _tock = AudioSynth::Chirp("Tock", 420.0f, 210.0f, 0.1f, 0.35f);
    _coin = AudioSynth::Chirp("Coin", 1320.0f, 1980.0f, 0.16f, 0.3f);
}

void StackSounds::OnEnable() {
    if (auto* inv = carried.get()) {
        inv->ItemAdded.Subscribe(this, [this](Corvane::TillrunEngine::Items::Item&, int index) {
            // `index` is the count with the new good: the first one sounds the lowest note.
            Play(_pops[std::clamp(index - 1, 0, 7)]);
        });
    }
    if (auto* inv = counter.get())
        inv->ItemAdded.Subscribe(this, [this](Corvane::TillrunEngine::Items::Item&, int) { Play(_tock); });
    // Starts from the current total, so sales made while this was disabled do not sound late.
    if (auto* s = seller.get()) _soldHeard = s->Sold();
}

void StackSounds::OnDisable() {
    // The handlers capture `this`, so they must not outlive the enabled state.
    if (auto* inv = carried.get()) inv->ItemAdded.UnsubscribeOwner(this);
    if (auto* inv = counter.get()) inv->ItemAdded.UnsubscribeOwner(this);
}

void StackSounds::Update() {
    auto* s = seller.get();
    // Several sales since the last look give a single coin sound.
    if (!s || s->Sold() == _soldHeard) return;
    _soldHeard = s->Sold();
    Play(_coin);
}

void StackSounds::Play(const AudioClipPtr& clip, float volumeScale) {
    if (auto* source = GetComponent<AudioSource>(); source && source->isActiveAndEnabled())
        source->PlayOneShot(clip, volumeScale);
}

}  // namespace Content

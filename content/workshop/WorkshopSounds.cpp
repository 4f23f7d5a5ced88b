/*
 * Turns events of the Workshop's inventories, machine, unlocker and ticket count into one-shot
 * sounds. The clips are made once on waking; enabling subscribes to whichever sources are set,
 * with this object as owner, and disabling removes those handlers again. The sources must
 * therefore be assigned before it is enabled, as empty ones are skipped until the next enabling.
 */
#include "content/workshop/WorkshopSounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "layer/items/Item.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"

namespace Content::Workshop {

using namespace Platform;

void WorkshopSounds::Awake() {
    // A major scale upwards, so a filling stack climbs.
    constexpr float kSteps[8] = {0, 2, 4, 5, 7, 9, 11, 12};
    for (int i = 0; i < 8; ++i) {
        // Equal-tempered semitones: a step of 7 gives about 587 Hz and 12 gives 784 Hz, an octave
        // above the first.
        const float hz = 392.0f * std::exp2(kSteps[i] / 12.0f);
        _pops[i] = AudioSynth::Chirp("WorkshopPop" + std::to_string(i), hz, hz * 1.5f, 0.09f, 0.35f);
    }
    _tock = AudioSynth::Chirp("WorkshopTock", 380.0f, 190.0f, 0.1f, 0.35f);
    _bell = AudioSynth::Chirp("MachineBell", 1046.0f, 1318.0f, 0.3f, 0.3f);
    _coin = AudioSynth::Chirp("TicketCoin", 1320.0f, 1980.0f, 0.16f, 0.3f);
    _tick = AudioSynth::Tone("PayTick", 880.0f, 0.04f, Waveform::Triangle, 0.2f);
    _fanfare = AudioSynth::Chirp("Unlocked", 523.0f, 1568.0f, 0.6f, 0.4f);
}

void WorkshopSounds::OnEnable() {
    if (auto* inv = carried.get()) {
        // A count of 1 plays _pops[0], and from 8 on the pitch stays at _pops[7].
        inv->ItemAdded.Subscribe(
            this, [this](TE::Items::Item&, int count) { Play(_pops[std::clamp(count - 1, 0, 7)]); });
    }
    for (const auto& station : stations) {
        if (auto* inv = station.get())
            inv->ItemAdded.Subscribe(this, [this](TE::Items::Item&, int) { Play(_tock); });
    }
    if (auto* m = machine.get()) m->ItemProduced.Subscribe(this, [this] { Play(_bell); });
    if (auto* u = unlocker.get()) u->_onUnlocked.AddListener(this, [this] { Play(_fanfare); });
    if (auto* t = tickets.get()) {
        // Read afresh on enabling, so changes made meanwhile are not heard as a credit or a
        // payment.
        _lastTickets = t->RuntimeValue();
        t->ValueSet.Subscribe(this, [this](const int& value) {
            if (value > _lastTickets) {
                Play(_coin);
            } else if (value < _lastTickets) {
                // Paying: one tick for every few tickets, so a long count does not rattle.
                _paidSinceTick += _lastTickets - value;
                // Single payments tick on the third; a drop of 5 at once gives one tick, and the
                // rest is not carried over.
                if (_paidSinceTick >= 3) {
                    _paidSinceTick = 0;
                    Play(_tick);
                }
            }
            _lastTickets = value;
        });
    }
}

// Mirrors OnEnable: a handler left behind would sound twice after the next enabling.
void WorkshopSounds::OnDisable() {
    if (auto* inv = carried.get()) inv->ItemAdded.UnsubscribeOwner(this);
    for (const auto& station : stations) {
        if (auto* inv = station.get()) inv->ItemAdded.UnsubscribeOwner(this);
    }
    if (auto* m = machine.get()) m->ItemProduced.UnsubscribeOwner(this);
    if (auto* u = unlocker.get()) u->_onUnlocked.RemoveListeners(this);
    if (auto* t = tickets.get()) t->ValueSet.UnsubscribeOwner(this);
}

void WorkshopSounds::Play(const AudioClipPtr& clip, float volumeScale) {
    if (auto* source = GetComponent<AudioSource>(); source && source->isActiveAndEnabled())
        source->PlayOneShot(clip, volumeScale);
}

}  // namespace Content::Workshop

/*
 * Turns inventory events and polled state into one-shot sounds. Awake synthesizes the clips,
 * OnEnable subscribes to the inventories, and Update compares coins, hands and lid with what it
 * last saw, so a sound marks a change and not a state. Everything goes through Play, which applies
 * the sound setting.
 */
#include "content/gameplay/CinemaSounds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "game/cinema/FlowManager.h"
#include "game/cinema/TrashCan.h"
#include "game/meta/GameConstants.h"
#include "game/meta/HeaderBarListener.h"
#include "layer/items/Item.h"
#include "layer/storage/Inventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/ui/Text.h"

namespace Content::Gameplay {

using namespace Platform;
using Corvane::TillrunEngine::Items::Item;
using Corvane::TillrunEngine::Storage::Inventory;

void CinemaSounds::Awake() {
    constexpr float kSteps[8] = {0, 2, 4, 5, 7, 9, 11, 12};
    for (int i = 0; i < 8; ++i) {
        // Steps are semitones above 392 Hz, forming a major scale: step 12 doubles it to 784 Hz.
        // Each clip then sweeps up by half its own pitch.
        const float hz = 392.0f * std::exp2(kSteps[i] / 12.0f);
        _pops[i] = AudioSynth::Chirp("CinemaPop" + std::to_string(i), hz, hz * 1.5f, 0.09f, 0.35f);
    }
    _tock = AudioSynth::Chirp("StandTock", 420.0f, 210.0f, 0.1f, 0.35f);
    _ding = AudioSynth::Chirp("Served", 1046.0f, 1318.0f, 0.18f, 0.3f);
    _coin = AudioSynth::Chirp("CoinPickUp", 1320.0f, 1980.0f, 0.16f, 0.3f);
    _whoosh = AudioSynth::Chirp("LitterCaught", 600.0f, 1400.0f, 0.2f, 0.25f);
    _clunk = AudioSynth::Chirp("BinLid", 180.0f, 90.0f, 0.16f, 0.45f);
}

void CinemaSounds::OnEnable() {
    for (const Ref<Inventory>& ref : carried) {
        // A reported count of 1 plays the lowest pop; 8 and above stay on the highest.
        if (Inventory* inv = ref.get())
            inv->ItemAdded.Subscribe(this,
                                     [this](Item&, int count) { Play(_pops[std::clamp(count - 1, 0, 7)]); });
    }
    for (const Ref<Inventory>& ref : stands) {
        if (Inventory* inv = ref.get()) {
            inv->ItemAdded.Subscribe(this, [this](Item&, int) { Play(_tock); });
            inv->ItemRemoved.Subscribe(this, [this](Item&, int) { Play(_ding); });
        }
    }
    // Takes the shown amount as the baseline, so coins already there, or gained while disabled, do
    // not ring.
    _coinsHeard = ShownCoins();
}

// Undoes both kinds of subscription by owner, so enabling again does not make each sound play
// twice.
void CinemaSounds::OnDisable() {
    for (const auto* list : {&carried, &stands}) {
        for (const Ref<Inventory>& ref : *list) {
            if (Inventory* inv = ref.get()) {
                inv->ItemAdded.UnsubscribeOwner(this);
                inv->ItemRemoved.UnsubscribeOwner(this);
            }
        }
    }
}

int CinemaSounds::ShownCoins() const {
    const HeaderBarListener* header = HeaderBarListener::instance.get();
    const Text* text = header ? header->coinText.get() : nullptr;
    if (!text) return 0;
    const std::string& s = text->text();
    int value = 0;
    // Reads leading digits only: "12 x" gives 12. Text that does not start with a number, or one
    // too large for int, leaves value at 0.
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

void CinemaSounds::Update() {
    const int coins = ShownCoins();
    if (coins > _coinsHeard) Play(_coin);
    // Updated on falls as well: going from 50 to 30 is silent, but the next rise to 35 rings.
    _coinsHeard = coins;
    if (const FlowManager* flow = FlowManager::instance.get()) {
        // Counting hands lets a second catch sound while the first hand is still full, as 1
        // becomes 2.
        const int hands = (flow->playerHasGarbageInLeft ? 1 : 0) + (flow->playerHasGarbageInRight ? 1 : 0);
        if (hands > _handsHeard) Play(_whoosh);
        _handsHeard = hands;
    }
    if (const TrashCan* can = bin.get()) {
        // Sounds once per opening; the flag clears when isOpening goes false.
        if (can->isOpening && !_lidHeard) Play(_clunk);
        _lidHeard = can->isOpening;
    }
}

void CinemaSounds::Play(const AudioClipPtr& clip, float volumeScale) {
    // Checked on every call, so a changed setting applies from the next sound.
    if (GameConstants::GetSoundStatus() != 1) return;  // the settings' sound switch
    if (auto* source = GetComponent<AudioSource>(); source && source->isActiveAndEnabled())
        source->PlayOneShot(clip, volumeScale);
}

}  // namespace Content::Gameplay

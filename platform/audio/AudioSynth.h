#pragma once
// Sounds made by code, so the game has its effects and music without shipping files. Every clip is
// mono float at `sampleRate` Hz, with short fades at its ends so it starts and stops without a click.
// Volumes are peak amplitudes, 0 to 1.
#include <string>

#include "platform/audio/AudioClip.h"

namespace Platform {

enum class Waveform { Sine, Square, Triangle, Sawtooth };

class AudioSynth {
  public:
    static constexpr int kDefaultSampleRate = 44100;
    // Each end fades over this long (or a quarter of the clip, if shorter), seconds.
    static constexpr float kFadeSeconds = 0.005f;

    // A steady tone; null for a non-positive length or frequency.
    [[nodiscard]] static AudioClipPtr Tone(std::string name, float frequencyHz, float seconds,
                                           Waveform wave = Waveform::Sine, float volume = 0.5f,
                                           int sampleRate = kDefaultSampleRate);
    // A sine whose pitch slides from startHz to endHz (exponentially, as the ear hears a steady
    // glide), fading out over its second half: coins, pops, whooshes.
    [[nodiscard]] static AudioClipPtr Chirp(std::string name, float startHz, float endHz, float seconds,
                                            float volume = 0.5f, int sampleRate = kDefaultSampleRate);
    // A short tune that loops seamlessly: `bars` bars of 4/4 at `bpm` over the chords C, G, Am, F
    // (one per bar, repeating), with a bass note on each beat and an arpeggio in eighths. Every note
    // ends inside its own beat, so the loop point is silent-to-silent. Length = bars * 4 * 60 / bpm s.
    [[nodiscard]] static AudioClipPtr MusicLoop(std::string name, float bpm = 110.0f, int bars = 4,
                                                float volume = 0.35f, int sampleRate = 22050);
};

}  // namespace Platform

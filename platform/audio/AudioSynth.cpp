/*
 * Builds mono clips in memory by computing a float buffer one sample at a time. Each public method
 * turns its length into a frame count, returns null for input it cannot use, fills the buffer and
 * passes it to Make, which puts it into a clip. Tone and Chirp shape their ends with Fade, while
 * MusicLoop relies on the envelope of each note and then scales the whole mix. Calls share no
 * state.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double Wave(Waveform w, double phase) {  // phase in cycles
    // Whole cycles drop out and only the fraction counts: phase 2.75 gives f = 0.75, where the
    // triangle is 0 and the sawtooth 0.5.
    double f = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * f);
        case Waveform::Square:
            return f < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
        case Waveform::Sawtooth:
            return 2.0 * f - 1.0;
    }
    return 0.0;
}

// Linear fades at both ends of a buffer.
void Fade(std::vector<float>& s, int sampleRate) {
    std::size_t n = s.size();
    // The cap of a quarter keeps the two fades from overlapping. At 44100 Hz a long buffer fades
    // over 220 frames; below 4 samples fade is 0 and the loop, with its division, is skipped.
    std::size_t fade =
        std::min(static_cast<std::size_t>(AudioSynth::kFadeSeconds * static_cast<float>(sampleRate)), n / 4);
    for (std::size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= g;
        s[n - 1 - i] *= g;
    }
}

AudioClipPtr Make(std::string name, std::vector<float>& s, int sampleRate) {
    auto clip = AudioClip::Create(std::move(name), static_cast<int>(s.size()), 1, sampleRate);
    if (clip) clip->SetData(s, 0);
    return clip;
}

int Frames(float seconds, int sampleRate) {
    return static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate));
}

}  // namespace

AudioClipPtr AudioSynth::Tone(std::string name, float frequencyHz, float seconds, Waveform wave, float volume,
                              int sampleRate) {
    int frames = Frames(seconds, sampleRate);
    if (frames < 1 || frequencyHz <= 0.0f || sampleRate < 1) return nullptr;
    std::vector<float> s(static_cast<std::size_t>(frames));
    float v = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < frames; ++i) {
        s[static_cast<std::size_t>(i)] =
            v * static_cast<float>(Wave(wave, static_cast<double>(frequencyHz) * i / sampleRate));
    }
    Fade(s, sampleRate);
    return Make(std::move(name), s, sampleRate);
}

AudioClipPtr AudioSynth::Chirp(std::string name, float startHz, float endHz, float seconds, float volume,
                               int sampleRate) {
    int frames = Frames(seconds, sampleRate);
    if (frames < 1 || startHz <= 0.0f || endHz <= 0.0f || sampleRate < 1) return nullptr;
    std::vector<float> s(static_cast<std::size_t>(frames));
    float v = std::clamp(volume, 0.0f, 1.0f);
    // The phase is summed step by step because the pitch changes; multiplying the current pitch by
    // the elapsed time would bend the glide.
    double phase = 0.0;
    double ratio = static_cast<double>(endHz) / startHz;
    for (int i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / frames;
        // Equal times give equal ratios: from 400 to 1600 Hz, halfway is 800, not 1000.
        double hz = startHz * std::pow(ratio, t);
        double gain = t < 0.5 ? 1.0 : 1.0 - (t - 0.5) * 2.0;
        s[static_cast<std::size_t>(i)] = v * static_cast<float>(gain * std::sin(kTwoPi * phase));
        phase += hz / sampleRate;
    }
    Fade(s, sampleRate);
    return Make(std::move(name), s, sampleRate);
}

AudioClipPtr AudioSynth::MusicLoop(std::string name, float bpm, int bars, float volume, int sampleRate) {
    if (bpm <= 0.0f || bars < 1 || sampleRate < 1) return nullptr;
    const double beat = 60.0 / bpm;
    const int frames = Frames(static_cast<float>(bars * 4 * beat), sampleRate);
    if (frames < 1) return nullptr;
    std::vector<float> s(static_cast<std::size_t>(frames), 0.0f);
    // MIDI notes of the chords C, G, Am, F (root, third, fifth, octave).
    const int chords[4][4] = {{60, 64, 67, 72}, {55, 59, 62, 67}, {57, 60, 64, 69}, {53, 57, 60, 65}};
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    // A plucked note: quick attack, exponential decay, cut to silence at the end of its slot.
    auto note = [&](double start, double length, double freq, double gain, Waveform w) {
        int first = static_cast<int>(start * sampleRate);
        int count = static_cast<int>(length * sampleRate);
        for (int i = 0; i < count && first + i < frames; ++i) {
            double t = static_cast<double>(i) / sampleRate;
            double env = std::min(1.0, t / 0.005) * std::exp(-t * 6.0);
            // The decay alone leaves about 7% of the level after 0.45 s, so the last 10 ms ramp
            // down to avoid a click.
            double tail = std::min(1.0, static_cast<double>(count - i) / (0.01 * sampleRate));
            s[static_cast<std::size_t>(first + i)] +=
                static_cast<float>(gain * env * tail * Wave(w, freq * t));
        }
    };
    for (int bar = 0; bar < bars; ++bar) {
        const int* chord = chords[bar % 4];
        for (int b = 0; b < 4; ++b) {
            double at = (bar * 4 + b) * beat;
            note(at, beat * 0.9, hz(chord[0] - 24), 0.5, Waveform::Triangle);
            for (int e = 0; e < 2; ++e) {
                // Eighths walk root, third, fifth, octave twice per bar: b = 2, e = 1 gives 5 % 4
                // = 1, the third.
                int tone = chord[(b * 2 + e) % 4];
                note(at + e * beat * 0.5, beat * 0.45, hz(tone), 0.3, Waveform::Sine);
            }
        }
    }
    // Scaling by the measured peak makes volume the loudest sample whatever the notes add up to;
    // an all-zero buffer takes gain 0 instead of dividing by zero.
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    float gain = peak > 0.0f ? std::clamp(volume, 0.0f, 1.0f) / peak : 0.0f;
    for (float& x : s) x *= gain;
    return Make(std::move(name), s, sampleRate);
}

}  // namespace Platform

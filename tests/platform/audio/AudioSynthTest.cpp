#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioSynth.h"

using namespace Platform;

namespace {

std::vector<float> Samples(const AudioClip& c) {
    std::vector<float> s(static_cast<std::size_t>(c.samples()));
    EXPECT_TRUE(c.GetData(s, 0));
    return s;
}

// Upward zero crossings per second over [from, to) of the samples: the pitch of a plain tone.
float Pitch(const std::vector<float>& s, std::size_t from, std::size_t to, int rate) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    }
    return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(to - from);
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

TEST(AudioSynth, TonesHaveTheirPitchLengthAndVolume) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Sawtooth}) {
        SCOPED_TRACE(static_cast<int>(w));
        auto clip = AudioSynth::Tone("beep", 440.0f, 0.5f, w, 0.4f, 8000);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), 4000);
        EXPECT_EQ(clip->channels(), 1);
        auto s = Samples(*clip);
        EXPECT_NEAR(Pitch(s, 0, s.size(), 8000), 440.0f, 4.0f);
        EXPECT_NEAR(Peak(s), 0.4f, 0.02f);
        EXPECT_NEAR(s.front(), 0.0f, 1e-6f);  // faded ends: no click
        EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
    EXPECT_EQ(AudioSynth::Tone("none", 440.0f, 0.0f), nullptr);
    EXPECT_EQ(AudioSynth::Tone("none", -1.0f, 1.0f), nullptr);
}

TEST(AudioSynth, ChirpsGlideBetweenTheirPitches) {
    for (auto [from, to] : {std::pair{400.0f, 1600.0f}, std::pair{1200.0f, 300.0f}}) {
        auto clip = AudioSynth::Chirp("coin", from, to, 1.0f, 0.5f, 16000);
        ASSERT_TRUE(clip);
        auto s = Samples(*clip);
        // Pitch near the start and the end (a tenth of the clip each, where the glide has moved a little).
        EXPECT_NEAR(Pitch(s, 0, 1600, 16000), from * std::pow(to / from, 0.05f), from * 0.05f);
        EXPECT_NEAR(Pitch(s, 14400, 16000, 16000), from * std::pow(to / from, 0.95f), to * 0.06f);
        // Loud at first, fading out over the second half.
        float first = Peak({s.begin(), s.begin() + 8000}), last = Peak({s.end() - 800, s.end()});
        EXPECT_NEAR(first, 0.5f, 0.01f);
        EXPECT_LT(last, 0.06f);
    }
}

TEST(AudioSynth, TheMusicLoopHasItsLengthAndMeetsItselfInSilence) {
    auto clip = AudioSynth::MusicLoop("theme", 120.0f, 2, 0.35f, 22050);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2 * 22050 * 2);  // 2 bars of 4 beats at 120 bpm = 4 s
    auto s = Samples(*clip);
    EXPECT_NEAR(Peak(s), 0.35f, 1e-4f);
    EXPECT_NEAR(s.front(), 0.0f, 1e-6f);
    EXPECT_NEAR(s.back(), 0.0f, 1e-6f);
    // Every beat sounds: no beat of the loop is silent.
    for (int beat = 0; beat < 8; ++beat) {
        auto at = s.begin() + beat * 11025;
        EXPECT_GT(Peak({at, at + 11025}), 0.05f) << beat;
    }
    // Different bars play different chords.
    std::vector<float> bar1(s.begin(), s.begin() + 44100), bar2(s.begin() + 44100, s.end());
    EXPECT_NE(bar1, bar2);
}

}  // namespace

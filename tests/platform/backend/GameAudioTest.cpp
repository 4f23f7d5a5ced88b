/*
 * Drives MixerAudioBackend against a fake output device that records what it is asked to play, so
 * the tests can check which samples, volume and loop flag reach a device. Time moves only through
 * the mixer's Update, and the fake's voices do not end by themselves, so a stopped entry means the
 * mixer stopped it. The last test goes through OpenGameAudio with an engine instead, once with a
 * driver that does not exist and once with SDL's dummy driver.
 */
#include "platform/backend/GameAudio.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace {

using namespace Platform;

// A device that records what it was asked to play; voices play until stopped.
class RecordingOutput final : public AudioOutput {
  public:
    // One entry for each accepted PlayEffect. Entries stay after their voice stops, so an index
    // into played is the order in which sounds were started.
    struct Played {
        int voice;
        SoundHandle sound;
        float volume;
        bool loop;
        bool stopped = false;
    };
    std::vector<Played> played;
    // Tests set this to 0 to make the device refuse further sounds.
    int freeVoices = 8;

    [[nodiscard]] bool silent() const override { return false; }
    int PlayEffect(const SoundHandle& sound, float volume, bool loop) override {
        if (!sound || !sound->valid() || freeVoices == 0) return 0;
        --freeVoices;
        // Numbered from 1 because 0 means refused. The list does not shrink, so a number is not
        // given out twice.
        played.push_back({static_cast<int>(played.size()) + 1, sound, volume, loop});
        return played.back().voice;
    }
    void StopVoice(int voice) override {
        for (Played& p : played)
            if (p.voice == voice && !p.stopped) {
                // Marking the entry keeps a second stop of the same voice from raising freeVoices
                // again.
                p.stopped = true;
                ++freeVoices;
            }
    }
    void SetVoiceVolume(int voice, float volume) override {
        for (Played& p : played)
            if (p.voice == voice) p.volume = volume;
    }
    [[nodiscard]] bool IsPlaying(int voice) const override {
        for (const Played& p : played)
            if (p.voice == voice) return !p.stopped;
        return false;
    }
    void PlayMusic(const SoundHandle&, float, bool) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    [[nodiscard]] bool musicPlaying() const override { return false; }
    void StopAll() override {
        for (Played& p : played) p.stopped = true;
    }
    void SetPaused(bool paused) override { held = paused; }
    [[nodiscard]] bool paused() const override { return held; }
    bool held = false;
    // Counts samples, which equals frames here because the test clip is mono.
    [[nodiscard]] std::size_t frames(int i) const {
        return played[static_cast<std::size_t>(i)].sound->samples.size();
    }
};

// One second of a ramp at 1000 Hz, mono: sample i is i / 1000.
std::shared_ptr<AudioClip> Ramp() {
    // At 1000 Hz a sample is one millisecond and its value is its time in seconds, so a recorded
    // sound shows both how long it is and where in the clip it starts.
    auto clip = AudioClip::Create("ramp", 1000, 1, 1000);
    std::vector<float> s(1000);
    for (int i = 0; i < 1000; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
    EXPECT_TRUE(clip->SetData(s, 0));
    return clip;
}

struct BackendGameAudio : ::testing::Test {
    // Not owned: the mixer owns the device, and the pointer is valid as long as the mixer is.
    RecordingOutput* device = nullptr;
    std::unique_ptr<MixerAudioBackend> mixer;
    std::shared_ptr<AudioClip> clip = Ramp();
    BackendGameAudio() {
        auto out = std::make_unique<RecordingOutput>();
        // Taken before the move, which leaves out empty.
        device = out.get();
        mixer = std::make_unique<MixerAudioBackend>(std::move(out));
    }
};

TEST_F(BackendGameAudio, AOneOffVoiceEndsWithItsClipAndALoopWraps) {
    // The settings are volume, pitch and loop, in that order.
    VoiceId once = mixer->Play(clip, {0.5f, 1.0f, false});
    VoiceId loop = mixer->Play(clip, {1.0f, 1.0f, true});
    ASSERT_NE(once, 0u);
    ASSERT_NE(loop, 0u);
    ASSERT_EQ(device->played.size(), 2u);
    EXPECT_FLOAT_EQ(device->played[0].volume, 0.5f);
    EXPECT_FALSE(device->played[0].loop);
    EXPECT_TRUE(device->played[1].loop);
    EXPECT_EQ(device->frames(0), 1000u);

    mixer->Update(0.6f);
    EXPECT_TRUE(mixer->IsPlaying(once));
    EXPECT_NEAR(mixer->Position(once), 0.6f, 1e-5f);
    // The clock reaches 1.2 s in a clip of 1 s: the one-off voice is over, and the loop wraps to
    // 0.2 s.
    mixer->Update(0.6f);
    EXPECT_FALSE(mixer->IsPlaying(once));
    EXPECT_TRUE(device->played[0].stopped);
    EXPECT_TRUE(mixer->IsPlaying(loop));
    EXPECT_NEAR(mixer->Position(loop), 0.2f, 1e-4f);
    EXPECT_FALSE(device->played[1].stopped);

    // Stale and unknown ids touch nothing.
    mixer->Stop(once);
    mixer->SetVolume(12345, 0.1f);
    EXPECT_FLOAT_EQ(device->played[1].volume, 1.0f);
}

TEST_F(BackendGameAudio, PauseStopsTheDeviceAndResumePlaysTheRestThenTheLoop) {
    VoiceId v = mixer->Play(clip, {1.0f, 1.0f, true});
    mixer->Update(0.25f);
    mixer->SetPaused(v, true);
    EXPECT_TRUE(device->played[0].stopped);
    EXPECT_FALSE(mixer->IsPlaying(v));
    mixer->Update(5.0f);  // paused: the clock stands
    EXPECT_NEAR(mixer->Position(v), 0.25f, 1e-5f);

    mixer->SetPaused(v, false);
    // The device interface has no way to start in the middle of a sound, so resuming plays a new,
    // shorter one: 1000 - 250 = 750 samples.
    ASSERT_EQ(device->played.size(), 2u);
    // The rest of the pass, once, starting where it stopped.
    EXPECT_EQ(device->frames(1), 750u);
    EXPECT_NEAR(device->played[1].sound->samples[0], 0.25f, 1e-3f);
    EXPECT_FALSE(device->played[1].loop);
    // 0.25 + 0.8 = 1.05 s, so the pass ends within this update and the position carries on at 0.05
    // s.
    mixer->Update(0.8f);  // the pass ends: the whole clip loops from here
    ASSERT_EQ(device->played.size(), 3u);
    EXPECT_TRUE(device->played[1].stopped);
    EXPECT_TRUE(device->played[2].loop);
    EXPECT_EQ(device->frames(2), 1000u);
    EXPECT_NEAR(mixer->Position(v), 0.05f, 1e-4f);

    // Looping turned off: the voice ends at the end of this pass.
    mixer->SetLoop(v, false);
    // Reaches 0.55 s, still inside the pass; the next half second goes past 1 s. The device's
    // sound was started as a loop, so the mixer itself has to stop it.
    mixer->Update(0.5f);
    EXPECT_TRUE(mixer->IsPlaying(v));
    mixer->Update(0.5f);
    EXPECT_FALSE(mixer->IsPlaying(v));
    EXPECT_TRUE(device->played[2].stopped);
}

TEST_F(BackendGameAudio, PitchResamplesOnceAndBusyDevicesRefuse) {
    VoiceId fast = mixer->Play(clip, {1.0f, 2.0f, false});
    ASSERT_NE(fast, 0u);
    EXPECT_EQ(device->frames(0), 500u);  // twice as fast: half the samples
    // At double speed, sample 100 is the clip's sample 200, whose value is 0.2.
    EXPECT_NEAR(device->played[0].sound->samples[100], 0.2f, 1e-4f);
    (void)mixer->Play(clip, {1.0f, 2.0f, false});
    EXPECT_EQ(device->played[1].sound, device->played[0].sound);  // made once per clip and pitch
    mixer->Update(0.5f);  // half a second at double speed plays it all
    EXPECT_FALSE(mixer->IsPlaying(fast));

    device->freeVoices = 0;
    // The device's refusal comes back to the caller as voice id 0.
    EXPECT_EQ(mixer->Play(clip, {}), 0u);
    EXPECT_EQ(mixer->Play(nullptr, {}), 0u);
}

TEST(BackendOpenGameAudio, WithoutADeviceTheEngineKeepsItsSilentBackend) {
    Engine engine;
    LogCapture log;
    Debug::SetConsoleEnabled(false);
    AudioOptions options;
    options.driver = "no-such-audio-driver";
    EXPECT_FALSE(OpenGameAudio(engine, options));
    Debug::SetConsoleEnabled(true);
    EXPECT_NE(engine.System<AudioSystem>().silent(), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);

    options.driver = "dummy";  // SDL's device that consumes sound without a sound card
    // A second attempt on the same engine, which now has to replace the silent backend kept after
    // the first.
    if (!OpenGameAudio(engine, options)) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    EXPECT_EQ(engine.System<AudioSystem>().silent(), nullptr);
    auto* mixer = dynamic_cast<MixerAudioBackend*>(&engine.System<AudioSystem>().backend());
    ASSERT_NE(mixer, nullptr);
    VoiceId v = mixer->Play(Ramp(), {});
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(mixer->IsPlaying(v));
}

}  // namespace

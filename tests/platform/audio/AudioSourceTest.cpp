#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace Platform;

namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(0.1f);
    }
    AudioSource* MakeSource(AudioClipPtr clip = nullptr) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(std::move(clip));
        return s;
    }
    SilentAudioBackend& Speakers() { return *engine.System<AudioSystem>().silent(); }
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (const auto& v : Speakers().voices()) out.push_back(v.clipName);
        return out;
    }

    Engine engine;
    LogCapture log;
    AudioClipPtr music = AudioSynth::MusicLoop("music", 120.0f, 1, 0.3f, 8000);  // 2 s
    AudioClipPtr coin = AudioSynth::Chirp("coin", 800, 1600, 0.25f, 0.5f, 8000);
};

TEST_F(AudioSourceTest, PlayRunsThroughTheClipOnceOrLoops) {
    AudioSource* s = MakeSource(music);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Step(10);
    EXPECT_NEAR(s->time(), 1.0f, 1e-4f);
    Step(10);  // 2 s: the clip has played through
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Heard().empty());

    s->SetLoop(true);
    s->Play();
    Step(25);  // 2.5 s into a 2 s loop
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    // Turning the loop off while playing ends it at the clip's end.
    s->SetLoop(false);
    Step(15);
    EXPECT_FALSE(s->isPlaying());

    // Sound runs in real time: the time scale does not slow it.
    s->Play();
    Time::SetTimeScale(0.0f);
    Step(5);
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsEverything) {
    AudioSource* s = MakeSource(music);
    s->SetLoop(true);
    s->SetVolume(0.5f);
    s->Play();
    s->PlayOneShot(coin);
    s->PlayOneShot(coin, 0.5f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"music", "coin", "coin"}));
    EXPECT_FLOAT_EQ(Speakers().voices()[2].volume, 0.25f);
    Step(3);  // the coins (0.25 s) are over, the music is not
    EXPECT_EQ(Heard(), (std::vector<std::string>{"music"}));
    EXPECT_TRUE(s->isPlaying());

    // Play restarts rather than layering.
    s->Play();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"music"}));
    EXPECT_FLOAT_EQ(s->time(), 0.0f);

    s->PlayOneShot(coin);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Speakers().playCount(), 5);
}

TEST_F(AudioSourceTest, VolumeMuteAndPauseReachWhatIsPlaying) {
    AudioSource* s = MakeSource(music);
    s->Play();
    s->SetVolume(0.2f);
    EXPECT_FLOAT_EQ(Speakers().voices()[0].volume, 0.2f);
    s->SetVolume(4.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(Speakers().voices()[0].volume, 0.0f);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(Speakers().voices()[0].volume, 1.0f);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Step(5);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->UnPause();
    Step(5);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, DisabledSourcesRefuseToPlayAndDisablingStopsThem) {
    AudioSource* s = MakeSource(music);
    s->Play();
    s->PlayOneShot(coin);
    s->SetEnabled(false);
    EXPECT_TRUE(Heard().empty());
    s->Play();
    s->PlayOneShot(coin);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Can not play a disabled audio source",
                                        "Can not play a disabled audio source"}));

    // playOnAwake plays the clip each time the source becomes enabled.
    s->playOnAwake = true;
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    Object::Destroy(&s->gameObject());
    Step();
    EXPECT_TRUE(Heard().empty());

    log.Clear();
    AudioSource* empty = MakeSource();
    empty->Play();
    empty->Play();
    empty->PlayOneShot(nullptr);
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"AudioSource has no clip to play",
                                        "PlayOneShot was called with a null AudioClip."}));
}

TEST_F(AudioSourceTest, ANewBackendLeavesOldVoicesBehind) {
    AudioSource* a = MakeSource(music);
    AudioSource* b = MakeSource(coin);
    a->Play();
    engine.System<AudioSystem>().SetBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(a->isPlaying());
    // The new backend numbers its voices afresh; b's voice must not be mistaken for a's old one.
    b->Play();
    EXPECT_FALSE(a->isPlaying());
    a->SetVolume(0.1f);
    EXPECT_FLOAT_EQ(Speakers().voices()[0].volume, 1.0f);
    a->Stop();
    EXPECT_TRUE(b->isPlaying());
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, SilentOneShotsRunTheirLengthAndADestroyedSourceLeavesNothing) {
    AudioSource* s = MakeSource(music);
    s->PlayOneShot(coin, 0.0f);   // heard at 0, but it plays (and ends) like any other
    s->PlayOneShot(coin, -1.0f);  // a negative scale counts as 0
    ASSERT_EQ(Heard(), (std::vector<std::string>{"coin", "coin"}));
    EXPECT_FLOAT_EQ(Speakers().voices()[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(Speakers().voices()[1].volume, 0.0f);
    Step(3);
    EXPECT_TRUE(Heard().empty());

    // At source volume 0 a one-shot is silent too, and raising the volume reaches it.
    s->SetVolume(0.0f);
    s->PlayOneShot(coin, 0.5f);
    EXPECT_FLOAT_EQ(Speakers().voices()[0].volume, 0.0f);
    s->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(Speakers().voices()[0].volume, 0.5f);

    // Destroying only the component, while it plays, stops its sounds.
    s->SetLoop(true);
    s->Play();
    ASSERT_EQ(Heard().size(), 2u);
    Object::Destroy(s);
    Step();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace

#include "platform/backend/AudioOutput.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Debug.h"

namespace {

using namespace Platform;

// A quiet 440 Hz tone; long enough to still be playing when the test looks.
SoundHandle Tone(double seconds = 5.0, int rate = 22050) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * std::sin(2.0f * 3.14159265f * 440.0f * i / rate);
    return MakeSound(std::move(s), rate, 1);
}

// ALSA's own complaints while SDL looks for a card (a machine without sound prints several) do not
// reach the console: they are debug lines of the game's log. With a sound card there is nothing to
// say and the test only checks that the console stays clean.
TEST(BackendAudio, AlsaMessagesGoToTheLogNotToTheConsole) {
    std::fflush(stderr);
    const int saved = dup(2);
    char path[] = "/tmp/cinema-alsa-XXXXXX";
    const int capture = mkstemp(path);
    ASSERT_GE(capture, 0);
    dup2(capture, 2);
    Debug::SetConsoleEnabled(false);
    AudioOptions options;
    options.driver = "alsa";
    std::unique_ptr<AudioOutput> out = OpenAudioOutput(options);
    Debug::SetConsoleEnabled(true);
    out.reset();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string printed;
    char buffer[4096];
    lseek(capture, 0, SEEK_SET);
    for (ssize_t n; (n = read(capture, buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    close(capture);
    unlink(path);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST(BackendAudio, SilentFallbackWhenNoDeviceOpensWithOneWarning) {
    LogCapture log;
    Debug::SetConsoleEnabled(false);
    AudioOptions options;
    options.driver = "no-such-audio-driver";
    std::unique_ptr<AudioOutput> out = OpenAudioOutput(options);
    Debug::SetConsoleEnabled(true);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->silent());
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Audio: no sound device could be opened; playing silently"});
    // Every call is accepted; nothing claims to play.
    EXPECT_EQ(out->PlayEffect(Tone(0.1)), 0);
    out->PlayMusic(Tone(0.1));
    EXPECT_FALSE(out->musicPlaying());
    out->StopAll();
}

class BackendMixer : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioOptions options;
        options.driver = "dummy";  // SDL's device that consumes sound without a sound card
        options.voices = 2;
        out = OpenAudioOutput(options);
        if (out->silent()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    std::unique_ptr<AudioOutput> out;
};

TEST_F(BackendMixer, EffectsPlayOnVoicesThatStaleIdsCannotTouch) {
    SoundHandle tone = Tone();
    int a = out->PlayEffect(tone, 0.5f);
    int b = out->PlayEffect(tone, 0.5f, true);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(out->IsPlaying(a));
    EXPECT_TRUE(out->IsPlaying(b));
    EXPECT_EQ(out->PlayEffect(tone), 0);  // both voices busy

    out->StopVoice(a);
    EXPECT_FALSE(out->IsPlaying(a));
    int c = out->PlayEffect(tone);  // takes the freed voice
    ASSERT_GT(c, 0);
    out->StopVoice(a);  // stale: must not stop c
    EXPECT_TRUE(out->IsPlaying(c));

    EXPECT_EQ(out->PlayEffect(nullptr), 0);
    EXPECT_EQ(out->PlayEffect(MakeSound({}, 44100, 1)), 0);
    EXPECT_EQ(out->PlayEffect(MakeSound({0.0f, 0.0f, 0.0f}, 44100, 2)), 0);  // half a stereo frame
}

TEST_F(BackendMixer, MusicHasItsOwnChannelAndSurvivesDroppingTheSound) {
    {
        SoundHandle track = Tone();
        out->PlayMusic(track, 0.3f);
    }
    EXPECT_TRUE(out->musicPlaying());
    SoundHandle tone = Tone();
    EXPECT_GT(out->PlayEffect(tone), 0);
    EXPECT_GT(out->PlayEffect(tone), 0);  // both effect voices free: music does not hold one
    EXPECT_TRUE(out->musicPlaying());
    out->StopMusic();
    EXPECT_FALSE(out->musicPlaying());
    out->StopAll();
}

}  // namespace

#pragma once
// AudioOutput: the sound device. Effects play on free voices and may overlap; music is one track on
// a channel of its own. When no device opens, the silent output takes its place: every call is
// accepted, nothing is heard, and no voice reports playing.
//
// Volumes are 0 to 1 (clamped). Sounds are PCM made by code or decoded elsewhere; the output keeps
// its own converted copy while a sound plays, so dropping a SoundHandle mid-play is safe.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct SoundData {
    std::uint64_t id = 0;        // set by MakeSound; 0 means "not registered"
    int sampleRate = 44100;      // frames per second
    int channels = 1;            // 1 mono or 2 stereo (interleaved)
    std::vector<float> samples;  // -1 to 1

    [[nodiscard]] bool valid() const {
        return id != 0 && sampleRate > 0 && (channels == 1 || channels == 2) && !samples.empty() &&
               samples.size() % static_cast<std::size_t>(channels) == 0;
    }
    [[nodiscard]] double durationSeconds() const {
        return valid() ? static_cast<double>(samples.size() / channels) / sampleRate : 0.0;
    }
};
using SoundHandle = std::shared_ptr<const SoundData>;

// A sound with a fresh id, taking over the samples.
[[nodiscard]] SoundHandle MakeSound(std::vector<float> samples, int sampleRate = 44100, int channels = 1);

struct AudioOptions {
    std::string driver;  // SDL audio driver name; empty: SDL_AUDIODRIVER or SDL's default
    int frequency = 44100;
    int voices = 24;  // effects that can sound at once
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    [[nodiscard]] virtual bool silent() const = 0;
    // A voice id (> 0), or 0 when the sound is invalid or every voice is busy.
    virtual int PlayEffect(const SoundHandle& sound, float volume = 1.0f, bool loop = false) = 0;
    // Unknown or finished voices are ignored: a stale id never touches a newer sound.
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;

    // Replaces the current music.
    virtual void PlayMusic(const SoundHandle& sound, float volume = 1.0f, bool loop = true) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    [[nodiscard]] virtual bool musicPlaying() const = 0;

    // Effects and music.
    virtual void StopAll() = 0;
    // Holds every sound where it is (the game is paused, so nothing advances the voices' clocks)
    // and lets them go on from there. Effects started while held wait too.
    virtual void SetPaused(bool paused) = 0;
    [[nodiscard]] virtual bool paused() const = 0;
};

// The SDL_mixer output, or the silent one with a single warning when no device opens.
[[nodiscard]] std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioOptions& options = {});
[[nodiscard]] std::unique_ptr<AudioOutput> MakeSilentAudioOutput();

}  // namespace Platform

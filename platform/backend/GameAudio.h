#pragma once
// GameAudio: the engine's audio backend (platform/audio) over the sound device (AudioOutput).
//
// MixerAudioBackend keeps each voice's clock itself, as the silent backend does, so sources behave
// the same with and without a device: a voice's position advances with the real frame time at its
// pitch, a one-off voice ends when its clip does, a looping one wraps. Pitch is applied by resampling
// the clip once per clip and pitch (kept while the clip lives). Pausing stops the device voice and
// resuming plays the rest of the clip from where it stopped; turning looping on or off while a voice
// plays takes effect at the end of the current pass.
//
// OpenGameAudio opens the device once for the game and installs this backend in the engine's
// AudioSystem. When no device opens, the output has said so in one warning and the engine keeps
// its silent backend.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/backend/AudioOutput.h"

namespace Platform {

class Engine;

class MixerAudioBackend final : public AudioBackend {
  public:
    explicit MixerAudioBackend(std::unique_ptr<AudioOutput> output);
    ~MixerAudioBackend() override;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    [[nodiscard]] float Position(VoiceId voice) const override;
    void Update(float unscaledDeltaTime) override;

    [[nodiscard]] AudioOutput& output() { return *_output; }
    // Voices not yet finished or stopped (paused ones included).
    [[nodiscard]] std::size_t voiceCount() const { return _voices.size(); }

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        SoundHandle sound;  // the clip at the voice's pitch
        VoiceParams params;
        float position = 0.0f;  // seconds into the clip
        int deviceVoice = 0;    // 0 while paused
        bool deviceLoops = false;
        bool paused = false;
    };
    struct SoundKey {
        const AudioClip* clip;
        float pitch;
        bool operator==(const SoundKey&) const = default;
    };
    struct SoundKeyHash {
        std::size_t operator()(const SoundKey& k) const {
            return std::hash<const void*>{}(k.clip) ^ (std::hash<float>{}(k.pitch) << 1);
        }
    };
    struct CachedSound {
        std::weak_ptr<const AudioClip> clip;
        SoundHandle sound;
    };

    [[nodiscard]] SoundHandle SoundFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    [[nodiscard]] Voice* Find(VoiceId voice);
    [[nodiscard]] const Voice* Find(VoiceId voice) const;
    // Starts the device voice at the voice's position: the rest of the clip, or all of it looping.
    void StartDevice(Voice& v);

    std::unique_ptr<AudioOutput> _output;
    std::vector<Voice> _voices;
    std::unordered_map<SoundKey, CachedSound, SoundKeyHash> _sounds;
    VoiceId _next = 1;
};

// Opens the sound device and gives the engine's AudioSystem a MixerAudioBackend over it. Returns
// false, leaving the silent backend in place, when no device opens (one warning logged).
bool OpenGameAudio(Engine& engine, const AudioOptions& options = {});

}  // namespace Platform

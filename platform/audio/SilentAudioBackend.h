#pragma once
// SilentAudioBackend: plays nothing aloud but keeps every voice's state as a sound card would — its
// position advances with real frame time at its pitch, a one-off voice ends when its clip does, a
// looping one wraps. Tests read `voices()` to see what would be heard.
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace Platform {

class SilentAudioBackend final : public AudioBackend {
  public:
    struct VoiceInfo {
        VoiceId id = 0;
        std::string clipName;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        float position = 0.0f;  // seconds
    };

    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    [[nodiscard]] float Position(VoiceId voice) const override;
    void Update(float unscaledDeltaTime) override;

    // Voices not yet finished or stopped (paused ones included), oldest first.
    [[nodiscard]] const std::vector<VoiceInfo>& voices() const { return _info; }
    // Voices started since the backend was made.
    [[nodiscard]] int playCount() const { return _plays; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
    };
    [[nodiscard]] int Index(VoiceId voice) const;

    std::vector<Voice> _voices;  // parallel to _info
    std::vector<VoiceInfo> _info;
    VoiceId _next = 1;
    int _plays = 0;
};

}  // namespace Platform

#pragma once
// AudioBackend: the narrow interface between audio sources and whatever makes sound. A voice is one
// clip playing from its start; sources start, change and stop voices by id. The silent backend
// (SilentAudioBackend.h) keeps the state for headless runs and tests; a mixer backend for speakers
// implements the same calls. All calls come from the main thread.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace Platform {

using VoiceId = std::uint32_t;  // 0 = no voice

struct VoiceParams {
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback rate; > 0
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning; 0 when it cannot be played (no clip, no free channel).
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
    // Unknown or finished voices are ignored by the calls below; queries answer false / 0 for them.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Started, not finished or stopped, and not paused.
    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip.
    [[nodiscard]] virtual float Position(VoiceId voice) const = 0;
    // Once a frame with the real (unscaled) frame time: sound does not follow the time scale.
    virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace Platform

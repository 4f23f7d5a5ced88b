#pragma once
// AudioSource: plays clips on a scene object. Play starts its clip from the beginning (replacing what
// Play started before); PlayOneShot plays another clip once over whatever is playing; Stop ends both.
// `isPlaying` reports the clip started by Play (not one-shots), and turns false by itself when a
// non-looping clip has played through. Volume and loop changes reach the sound already playing.
//
// A source plays only while enabled on an active object: Play or PlayOneShot on a disabled one logs
// the warning "Can not play a disabled audio source" and plays nothing; disabling or destroying it
// stops its sounds. With playOnAwake (default on) it plays its clip each time it becomes enabled,
// if it has one by then.
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Platform {

class AudioSource final : public Behaviour {
  public:
    [[nodiscard]] const AudioClipPtr& clip() const { return _clip; }
    // Takes effect at the next Play.
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    [[nodiscard]] bool loop() const { return _loop; }
    void SetLoop(bool loop);
    // 0 to 1 (clamped); default 1.
    [[nodiscard]] float volume() const { return _volume; }
    void SetVolume(float volume);
    [[nodiscard]] bool mute() const { return _mute; }
    void SetMute(bool mute);
    // Playback rate of the next Play; values <= 0 count as 1. Default 1.
    float pitch = 1.0f;
    bool playOnAwake = true;

    void Play();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    [[nodiscard]] bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    [[nodiscard]] float time() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] AudioBackend* Backend() const;  // null when the voices belong to a replaced backend
    [[nodiscard]] bool CanPlay();
    [[nodiscard]] float Loudness(float scale) const { return _mute ? 0.0f : _volume * scale; }
    void Prune();

    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mute = false;
    bool _warnedNoClip = false;
    VoiceId _voice = 0;
    std::vector<std::pair<VoiceId, float>> _oneShots;  // voice and its volume scale
    unsigned _backendGeneration = 0;
};

}  // namespace Platform

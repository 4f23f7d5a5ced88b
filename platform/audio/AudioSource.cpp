/*
 * Plays one main voice and any number of overlapping one-shots through the audio backend, holding
 * them only as voice ids. Ids count only for the backend generation they came from: CanPlay drops
 * old ones and adopts the current generation before a start, and the other calls go through
 * Backend, which gives null on a mismatch. Volume and mute changes are pushed to running voices.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"

namespace Platform {

AudioBackend* AudioSource::Backend() const {
    if (!Engine::HasCurrent()) return nullptr;
    auto* system = Engine::Current().FindSystem<AudioSystem>();
    // Without this test an id from a replaced backend could match an unrelated voice in the new
    // one.
    if (!system || system->generation() != _backendGeneration) return nullptr;
    return &system->backend();
}

bool AudioSource::CanPlay() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return false;
    }
    auto& system = Engine::Current().System<AudioSystem>();
    if (system.generation() != _backendGeneration) {
        // Voices of a replaced backend are gone with it.
        _voice = 0;
        _oneShots.clear();
        _backendGeneration = system.generation();
    }
    return true;
}

void AudioSource::Prune() {
    AudioBackend* b = Backend();
    // With no backend every entry is dropped, since none of the ids can still be used.
    std::erase_if(_oneShots, [b](const auto& v) { return !b || !b->IsPlaying(v.first); });
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (AudioBackend* b = Backend(); b && _voice) b->SetLoop(_voice, loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Setting the same mute value again sends the new loudness to the main voice and the
    // one-shots.
    SetMute(_mute);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    AudioBackend* b = Backend();
    if (!b) return;
    if (_voice) b->SetVolume(_voice, Loudness(1.0f));
    for (const auto& [voice, scale] : _oneShots) b->SetVolume(voice, Loudness(scale));
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    // CanPlay has just matched the generations, which Backend needs to return a pointer.
    AudioBackend& b = *Backend();
    // Play restarts: the old voice is stopped first, even when there is no clip to follow it.
    if (_voice) b.Stop(_voice);
    _voice = 0;
    if (!_clip) {
        if (!_warnedNoClip) Debug::LogWarning("AudioSource has no clip to play", this);
        _warnedNoClip = true;
        return;
    }
    _voice = b.Play(_clip, {Loudness(1.0f), pitch > 0.0f ? pitch : 1.0f, _loop});
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!CanPlay()) return;
    // Finished one-shots are removed here, before each new one, so the list does not grow with
    // every shot played.
    Prune();
    float scale = std::max(0.0f, volumeScale);
    VoiceId v = Backend()->Play(clip, {std::min(1.0f, Loudness(scale)), pitch > 0.0f ? pitch : 1.0f, false});
    // A voice of 0 means nothing started, so there is nothing to track. The scale is kept so that
    // SetMute can work out this shot's loudness again.
    if (v) _oneShots.emplace_back(v, scale);
}

void AudioSource::Stop() {
    if (AudioBackend* b = Backend()) {
        if (_voice) b->Stop(_voice);
        for (const auto& shot : _oneShots) b->Stop(shot.first);
    }
    _voice = 0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    // Only the main voice is paused; one-shots play on.
    if (AudioBackend* b = Backend(); b && _voice) b->SetPaused(_voice, true);
}

void AudioSource::UnPause() {
    if (AudioBackend* b = Backend(); b && _voice) b->SetPaused(_voice, false);
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = Backend();
    return b && _voice && b->IsPlaying(_voice);
}

float AudioSource::time() const {
    AudioBackend* b = Backend();
    return b && _voice ? b->Position(_voice) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Platform

/*
 * Simulates playback as bookkeeping: Play adds an entry to each of two parallel lists, Update
 * moves positions forward and drops finished voices, and the other calls find their voice through
 * Index. One index serves both lists, so they must gain and lose entries together. An id no longer
 * listed is ignored, or reads as not playing at position 0.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace Platform {

VoiceId SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip) return 0;
    VoiceInfo info;
    // Ids count up from 1, which leaves 0 free as the answer for a missing clip.
    info.id = _next++;
    info.clipName = clip->name;
    info.volume = std::clamp(params.volume, 0.0f, 1.0f);
    info.pitch = params.pitch > 0.0f ? params.pitch : 1.0f;
    info.loop = params.loop;
    _voices.push_back({std::move(clip)});
    _info.push_back(std::move(info));
    ++_plays;
    return _info.back().id;
}

int SilentAudioBackend::Index(VoiceId voice) const {
    for (std::size_t i = 0; i < _info.size(); ++i) {
        if (_info[i].id == voice) return static_cast<int>(i);
    }
    return -1;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    int i = Index(voice);
    if (i < 0) return;
    _voices.erase(_voices.begin() + i);
    _info.erase(_info.begin() + i);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (int i = Index(voice); i >= 0)
        _info[static_cast<std::size_t>(i)].volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (int i = Index(voice); i >= 0) _info[static_cast<std::size_t>(i)].loop = loop;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (int i = Index(voice); i >= 0) _info[static_cast<std::size_t>(i)].paused = paused;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    int i = Index(voice);
    return i >= 0 && !_info[static_cast<std::size_t>(i)].paused;
}

float SilentAudioBackend::Position(VoiceId voice) const {
    int i = Index(voice);
    return i >= 0 ? _info[static_cast<std::size_t>(i)].position : 0.0f;
}

void SilentAudioBackend::Update(float unscaledDeltaTime) {
    for (std::size_t i = 0; i < _info.size();) {
        VoiceInfo& v = _info[i];
        float length = _voices[i].clip->length();
        if (!v.paused) v.position += Mathf::Max(0.0f, unscaledDeltaTime) * v.pitch;
        if (v.position >= length) {
            // A looping clip of zero length ends here too, since fmod by 0 would make the position
            // NaN.
            if (v.loop && length > 0.0f) {
                // The remainder handles several laps in one step: a 2 s clip that reaches 4.5 goes
                // on from 0.5.
                v.position = std::fmod(v.position, length);
            } else {
                // The next voice slides into index i, so i stays put; v must not be used after the
                // erase.
                _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(i));
                _info.erase(_info.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
}

}  // namespace Platform

// The engine's audio backend over the sound device. Sections: sounds; voices; opening.
#include "platform/backend/GameAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace Platform {

namespace {

// Below this many seconds left, a resumed voice is treated as finished (nothing left to hear).
constexpr float kMinRemainder = 0.005f;

// ---- sounds ----

std::vector<float> Samples(const AudioClip& clip) {
    // The buffer is interleaved and samples() counts per channel: 1000 samples in stereo need 2000
    // floats. Both factors are widened before the product so that it is not computed in int.
    std::vector<float> s(static_cast<std::size_t>(clip.samples()) *
                         static_cast<std::size_t>(clip.channels()));
    if (!s.empty()) (void)clip.GetData(s, 0);
    return s;
}

// Linear resampling: `pitch` times faster (and higher) at the same sample rate.
std::vector<float> Resample(const std::vector<float>& in, int channels, float pitch) {
    // Needs at least one frame and a pitch above zero, since frames - 1 would wrap around at zero.
    // Play ensures both before a sound is made.
    const std::size_t frames = in.size() / static_cast<std::size_t>(channels);
    // 1000 frames become 500 at pitch 2 and 2000 at pitch 0.5; a very high pitch still leaves one
    // frame.
    const auto outFrames =
        static_cast<std::size_t>(std::max(1.0, std::floor(frames / static_cast<double>(pitch))));
    std::vector<float> out(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double src = static_cast<double>(f) * pitch;
        const auto i0 = std::min(static_cast<std::size_t>(src), frames - 1);
        // Past the last frame there is nothing to blend towards, so that frame is held: 1000
        // frames at pitch 0.5 end at source position 999.5, where both indices are 999.
        const std::size_t i1 = std::min(i0 + 1, frames - 1);
        const auto t = static_cast<float>(src - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c) {
            const float a = in[i0 * channels + c], b = in[i1 * channels + c];
            out[f * channels + c] = a + (b - a) * t;
        }
    }
    return out;
}

}  // namespace

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<AudioOutput> output) : _output(std::move(output)) {}

// Silences the device while the voices and cached sounds still exist; as members they are
// destroyed before the output, which is declared first.
MixerAudioBackend::~MixerAudioBackend() {
    if (_output) _output->StopAll();
}

SoundHandle MixerAudioBackend::SoundFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    CachedSound& c = _sounds[{clip.get(), pitch}];
    // The key holds a bare address, which a new clip may reuse after the old one is freed.
    // Comparing the locked weak pointer with the clip keeps such an entry from returning the old
    // clip's sound.
    if (c.sound && c.clip.lock() == clip) return c.sound;
    std::vector<float> samples = Samples(*clip);
    if (pitch != 1.0f) samples = Resample(samples, clip->channels(), pitch);
    c.clip = clip;
    c.sound = MakeSound(std::move(samples), clip->frequency(), clip->channels());
    // Sounds of clips that are gone are dropped whenever a new one is made.
    std::erase_if(_sounds, [](const auto& kv) { return kv.second.clip.expired(); });
    // The entry just filled survives the sweep because the caller's shared_ptr keeps its clip
    // alive.
    return _sounds[{clip.get(), pitch}].sound;
}

// ---- voices ----

MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId voice) {
    // The pointer returned holds only until a voice is added to or erased from the list.
    for (Voice& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

const MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId voice) const {
    for (const Voice& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

void MixerAudioBackend::StartDevice(Voice& v) {
    const float volume = std::clamp(v.params.volume, 0.0f, 1.0f);
    if (v.position <= 0.0f) {
        v.deviceVoice = _output->PlayEffect(v.sound, volume, v.params.loop);
        v.deviceLoops = v.params.loop;
        return;
    }
    // The rest of the pass, once; Update starts the looping sound when the pass ends.
    const int channels = v.sound->channels;
    const std::size_t frames = v.sound->samples.size() / static_cast<std::size_t>(channels);
    // The position counts clip seconds, but the sound is already resampled, so it is divided by
    // the pitch: 3 s into a clip at pitch 1.5 is 2 s into the sound, frame 88200 at 44100 Hz.
    const auto from = std::min(frames, static_cast<std::size_t>(v.position / v.params.pitch *
                                                                static_cast<float>(v.sound->sampleRate)));
    // Too little is left to play. The voice lives on without a device voice, and Update ends or
    // wraps it by its clock.
    if (frames - from < 2) {
        v.deviceVoice = 0;
        v.deviceLoops = false;
        return;
    }
    std::vector<float> rest(v.sound->samples.begin() + static_cast<std::ptrdiff_t>(from * channels),
                            v.sound->samples.end());
    v.deviceVoice =
        _output->PlayEffect(MakeSound(std::move(rest), v.sound->sampleRate, channels), volume, false);
    v.deviceLoops = false;
}

VoiceId MixerAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip || clip->samples() <= 0) return 0;
    Voice v;
    v.clip = std::move(clip);
    v.params = params;
    // Written as a negation so that NaN is replaced too, along with zero and negative pitches.
    if (!(v.params.pitch > 0.0f)) v.params.pitch = 1.0f;
    v.sound = SoundFor(v.clip, v.params.pitch);
    if (!v.sound || !v.sound->valid()) return 0;
    StartDevice(v);
    if (v.deviceVoice == 0) return 0;  // every device voice is busy
    v.id = _next++;
    // 0 means "no voice" to callers and "finished" to Update, so it is never given out as an id.
    if (_next == 0) _next = 1;
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (v->deviceVoice) _output->StopVoice(v->deviceVoice);
    std::erase_if(_voices, [&](const Voice& x) { return x.id == voice; });
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    // The volume is stored as given and clamped only on its way to the device. A paused voice has
    // no device voice, so StartDevice applies the stored value on resume.
    v->params.volume = volume;
    if (v->deviceVoice) _output->SetVoiceVolume(v->deviceVoice, std::clamp(volume, 0.0f, 1.0f));
}

void MixerAudioBackend::SetLoop(VoiceId voice, bool loop) {
    // Only the flag changes here; Update reads it when the clock reaches the end of the pass.
    if (Voice* v = Find(voice)) v->params.loop = loop;
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    // Without the check for an unchanged state, a second resume would start another device voice
    // and lose track of the first.
    if (!v || v->paused == paused) return;
    v->paused = paused;
    if (paused) {
        if (v->deviceVoice) _output->StopVoice(v->deviceVoice);
        v->deviceVoice = 0;
    } else {
        StartDevice(*v);
    }
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

float MixerAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0f;
}

void MixerAudioBackend::Update(float unscaledDeltaTime) {
    const float dt = std::max(0.0f, unscaledDeltaTime);
    for (Voice& v : _voices) {
        if (v.paused) continue;
        const float length = v.clip->length();
        v.position += dt * v.params.pitch;
        // The pass ends up to 2.5 ms early, so a 2 s clip is over at about 1.9975 s and rounding
        // in the summed frame times does not cost another frame.
        if (v.position < length - kMinRemainder * 0.5f) continue;
        if (!v.params.loop) {
            if (v.deviceVoice) _output->StopVoice(v.deviceVoice);
            v.deviceVoice = 0;
            v.id = 0;  // finished: removed below
            continue;
        }
        // Carries the overshoot into the next pass: 2.01 s in a 2 s clip becomes 0.01 s. A zero
        // length is caught because fmod would give NaN.
        v.position = length > 0.0f ? std::fmod(v.position, length) : 0.0f;
        if (!v.deviceLoops) {
            // The pass just played was a one-off (the voice was resumed or set to loop later): from
            // here on the device loops the whole clip.
            if (v.deviceVoice) _output->StopVoice(v.deviceVoice);
            const float keep = v.position;
            // StartDevice loops the whole clip only from position 0, so the clock is set to 0 for
            // the call and then gets its overshoot back.
            v.position = 0.0f;
            StartDevice(v);
            v.position = keep;
        }
    }
    // Finished voices are only marked in the loop above, because erasing there would invalidate
    // its iteration.
    std::erase_if(_voices, [](const Voice& v) { return v.id == 0; });
}

// ---- opening ----

bool OpenGameAudio(Engine& engine, const AudioOptions& options) {
    std::unique_ptr<AudioOutput> output = OpenAudioOutput(options);
    // Returning here destroys the output and leaves the AudioSystem's backend untouched.
    if (!output || output->silent()) return false;
    engine.System<AudioSystem>().SetBackend(std::make_unique<MixerAudioBackend>(std::move(output)));
    return true;
}

}  // namespace Platform

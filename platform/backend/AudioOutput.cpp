// SDL_mixer output and the silent fallback. Sections: sounds; silent output; SDL_mixer output.
#include "platform/backend/AudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <thread>
#include <unordered_map>

#include "platform/core/Debug.h"

namespace Platform {

// ---- sounds ----

SoundHandle MakeSound(std::vector<float> samples, int sampleRate, int channels) {
    static std::atomic<std::uint64_t> next{1};
    auto s = std::make_shared<SoundData>();
    s->id = next.fetch_add(1, std::memory_order_relaxed);
    s->sampleRate = sampleRate;
    s->channels = channels;
    s->samples = std::move(samples);
    return s;
}

namespace {

// ---- silent output ----

class SilentAudioOutput final : public AudioOutput {
  public:
    [[nodiscard]] bool silent() const override { return true; }
    int PlayEffect(const SoundHandle&, float, bool) override { return 0; }
    void StopVoice(int) override {}
    void SetVoiceVolume(int, float) override {}
    [[nodiscard]] bool IsPlaying(int) const override { return false; }
    void PlayMusic(const SoundHandle&, float, bool) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    [[nodiscard]] bool musicPlaying() const override { return false; }
    void StopAll() override {}
    void SetPaused(bool paused) override { _paused = paused; }
    [[nodiscard]] bool paused() const override { return _paused; }

  private:
    bool _paused = false;
};

// ---- SDL_mixer output ----

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

constexpr int kMusicChannel = 0;  // reserved: effects never take it

class MixerAudioOutput final : public AudioOutput {
  public:
    MixerAudioOutput(int frequency, int channels, int voices) : _frequency(frequency), _channels(channels) {
        Mix_AllocateChannels(voices + 1);
        Mix_ReserveChannels(1);
        _channelVoice.assign(static_cast<std::size_t>(voices + 1), 0);
    }
    ~MixerAudioOutput() override {
        Mix_HaltChannel(-1);
        for (auto& [id, c] : _chunks) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] bool silent() const override { return false; }

    int PlayEffect(const SoundHandle& sound, float volume, bool loop) override {
        Mix_Chunk* chunk = Chunk(sound);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
        if (_paused) Mix_Pause(channel);  // playing a channel un-pauses it
        Mix_Volume(channel, MixVolume(volume));
        int voice = ++_nextVoice;
        _channelVoice[static_cast<std::size_t>(channel)] = voice;
        _voiceChannel[voice] = channel;
        return voice;
    }
    void StopVoice(int voice) override {
        int ch = Channel(voice);
        if (ch >= 0) Mix_HaltChannel(ch);
    }
    void SetVoiceVolume(int voice, float volume) override {
        int ch = Channel(voice);
        if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
    }
    [[nodiscard]] bool IsPlaying(int voice) const override {
        int ch = Channel(voice);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    void PlayMusic(const SoundHandle& sound, float volume, bool loop) override {
        Mix_Chunk* chunk = Chunk(sound);
        if (!chunk) {
            StopMusic();
            return;
        }
        Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
        if (_paused) Mix_Pause(kMusicChannel);
        Mix_Volume(kMusicChannel, MixVolume(volume));
    }
    void StopMusic() override { Mix_HaltChannel(kMusicChannel); }
    void SetMusicVolume(float volume) override { Mix_Volume(kMusicChannel, MixVolume(volume)); }
    [[nodiscard]] bool musicPlaying() const override { return Mix_Playing(kMusicChannel) != 0; }
    void StopAll() override { Mix_HaltChannel(-1); }
    void SetPaused(bool paused) override {
        if (paused == _paused) return;
        _paused = paused;
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
    }
    [[nodiscard]] bool paused() const override { return _paused; }

  private:
    struct Converted {
        std::weak_ptr<const SoundData> source;
        std::vector<std::int16_t> pcm;  // interleaved, the device's rate and channel count
        Mix_Chunk* chunk = nullptr;
    };

    // The channel a voice still owns, or -1 when the voice ended or its channel was reused.
    [[nodiscard]] int Channel(int voice) const {
        auto it = _voiceChannel.find(voice);
        if (it == _voiceChannel.end()) return -1;
        return _channelVoice[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
    }

    Mix_Chunk* Chunk(const SoundHandle& sound) {
        if (!sound || !sound->valid()) return nullptr;
        Sweep();
        auto it = _chunks.find(sound->id);
        if (it != _chunks.end()) return it->second.chunk;
        // Resample (linear) to the device rate; mono spreads to every device channel.
        Converted c;
        c.source = sound;
        const std::size_t frames = sound->samples.size() / static_cast<std::size_t>(sound->channels);
        const double step = static_cast<double>(sound->sampleRate) / _frequency;
        const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / step));
        c.pcm.resize(outFrames * static_cast<std::size_t>(_channels));
        const auto sample = [&](std::size_t frame, int ch) {
            frame = std::min(frame, frames - 1);
            return sound->samples[frame * sound->channels + (sound->channels == 2 ? std::min(ch, 1) : 0)];
        };
        for (std::size_t i = 0; i < outFrames; ++i) {
            double pos = static_cast<double>(i) * step;
            auto f0 = static_cast<std::size_t>(pos);
            auto t = static_cast<float>(pos - static_cast<double>(f0));
            for (int ch = 0; ch < _channels; ++ch) {
                float v = sample(f0, ch) * (1.0f - t) + sample(f0 + 1, ch) * t;
                c.pcm[i * _channels + ch] =
                    static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
            }
        }
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(std::int16_t)));
        if (!c.chunk) return nullptr;
        Mix_Chunk* chunk = c.chunk;
        _chunks.emplace(sound->id, std::move(c));
        return chunk;
    }

    // Frees converted copies whose sound is gone and that no channel is still playing.
    void Sweep() {
        for (auto it = _chunks.begin(); it != _chunks.end();) {
            bool inUse = false;
            if (it->second.source.expired()) {
                for (int ch = 0; ch < static_cast<int>(_channelVoice.size()); ++ch) {
                    if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk) inUse = true;
                }
                if (!inUse) {
                    Mix_FreeChunk(it->second.chunk);
                    it = _chunks.erase(it);
                    continue;
                }
            }
            ++it;
        }
        // Forget voices whose channel went to a newer voice.
        for (auto it = _voiceChannel.begin(); it != _voiceChannel.end();) {
            if (_channelVoice[static_cast<std::size_t>(it->second)] != it->first) {
                it = _voiceChannel.erase(it);
            } else {
                ++it;
            }
        }
    }

    int _frequency;
    int _channels;
    bool _paused = false;
    int _nextVoice = 0;
    std::vector<int> _channelVoice;              // voice id last started on each channel
    std::unordered_map<int, int> _voiceChannel;  // voice id to channel
    std::unordered_map<std::uint64_t, Converted> _chunks;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSilentAudioOutput() {
    return std::make_unique<SilentAudioOutput>();
}

// ---- ALSA's own messages ----

namespace {

std::thread::id gAlsaLogThread;

// ALSA's error handler: C variadic, as libasound calls it.
extern "C" void AlsaToDebugLog(const char* file, int line, const char* function, int err, const char* fmt,
                               ...) {
    (void)file;
    (void)line;
    (void)function;
    (void)err;
    if (std::this_thread::get_id() != gAlsaLogThread || !fmt) return;  // the log is the main thread's
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Debug::LogDebug(std::string("Audio: ALSA: ") + text);
}

// While SDL looks for a sound device, ALSA prints its own lines to stderr (six of them on a machine
// with no sound card). The game's one warning says what matters, so those lines go to the debug log.
// libasound comes with SDL; its handler hook is looked up at run time, so no ALSA header is needed.
void RouteAlsaMessagesToTheLog() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept open: the handler stays set
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (!set) return;
    gAlsaLogThread = std::this_thread::get_id();
    set(&AlsaToDebugLog);
}

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioOptions& options) {
    RouteAlsaMessagesToTheLog();
    if (!options.driver.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    }
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!reason.empty()) {
        Debug::LogWarning("Audio: no sound device could be opened; playing silently");
        Debug::LogDebug("Audio: " + reason);
        return MakeSilentAudioOutput();
    }
    // The device may run at another rate or channel count than asked for; sounds are converted to it.
    int frequency = options.frequency, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<MixerAudioOutput>(frequency, std::max(channels, 1), std::max(options.voices, 1));
}

}  // namespace Platform

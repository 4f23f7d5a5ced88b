#pragma once
// AudioClip: a sound as PCM samples in memory — mono or stereo, 16-bit integers or 32-bit floats,
// interleaved by frame, at a sample rate in Hz. Clips are shared (std::shared_ptr) by the sources that
// play them. They come from WAV files (8, 16, 24 or 32-bit integer PCM, or 32-bit float; 16-bit and
// float data are kept as they are, the other integer widths become floats) or are made by code
// (AudioSynth.h).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

enum class AudioSampleFormat { Int16, Float32 };

class AudioClip final : public Object {
  public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMaxFrequency = 384000;

    // A silent clip of `lengthSamples` frames; null (and an error logged) for sizes out of range
    // (length < 1, channels not 1 or 2, frequency not 1..384000 Hz).
    [[nodiscard]] static std::shared_ptr<AudioClip> Create(
        std::string name, int lengthSamples, int channels, int frequency,
        AudioSampleFormat format = AudioSampleFormat::Float32);
    // Decodes a WAV file held in memory. Null on anything it cannot read, with the reason in `error`.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromWav(std::span<const std::uint8_t> bytes,
                                                            std::string name, std::string* error = nullptr);
    // Reads and decodes a WAV file; on failure logs "Cannot load audio clip '<path>': <reason>" and
    // returns null. The clip is named after the file without its folder and extension.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    AudioClip(std::string name, int lengthSamples, int channels, int frequency, AudioSampleFormat format);

    [[nodiscard]] int channels() const { return _channels; }
    [[nodiscard]] int frequency() const { return _frequency; }
    // Frames (samples per channel).
    [[nodiscard]] int samples() const { return _frames; }
    // Seconds.
    [[nodiscard]] float length() const {
        return static_cast<float>(_frames) / static_cast<float>(_frequency);
    }
    [[nodiscard]] AudioSampleFormat format() const { return _format; }

    // Interleaved samples from frame `offsetSamples` on, as floats in [-1, 1]; reads that run past the
    // end stop there. False when the offset is outside the clip.
    bool GetData(std::span<float> out, int offsetSamples) const;
    // Writes interleaved samples from frame `offsetSamples` on, clamped to [-1, 1]; false when the
    // offset is outside the clip or the data would run past its end (nothing written then).
    bool SetData(std::span<const float> data, int offsetSamples);

    // The stored samples of one format (empty for the other).
    [[nodiscard]] std::span<const std::int16_t> int16Samples() const { return _pcm16; }
    [[nodiscard]] std::span<const float> floatSamples() const { return _pcmFloat; }
    // Every sample as 16-bit integers (what a mixer that takes 16-bit chunks needs).
    [[nodiscard]] std::vector<std::int16_t> ToInt16() const;

    // A WAV file of the clip: 16-bit PCM for Int16 clips, 32-bit float otherwise.
    [[nodiscard]] std::vector<std::uint8_t> EncodeToWav() const;

  private:
    int _frames;
    int _channels;
    int _frequency;
    AudioSampleFormat _format;
    std::vector<std::int16_t> _pcm16;
    std::vector<float> _pcmFloat;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Platform

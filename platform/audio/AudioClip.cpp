// Sections: construction, sample access, WAV decoding, WAV encoding.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Debug.h"

namespace Platform {

// ---- construction ----

namespace {
// Create relies on this check because the constructor does none; FromWav makes equivalent checks
// of its own.
bool SizesValid(int lengthSamples, int channels, int frequency) {
    return lengthSamples >= 1 && channels >= 1 && channels <= AudioClip::kMaxChannels && frequency >= 1 &&
           frequency <= AudioClip::kMaxFrequency;
}

// Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so the result stays
// within [-1, 1].
float ToFloat(std::int16_t s) {
    return static_cast<float>(s) / 32768.0f;
}
// The factor is 32767 because 1.0 times 32768 would not fit in 16 bits. 0.5 gives 16383.5, which
// rounds to 16384. NaN passes through the clamp, so callers must hand in finite values, as SetData
// does.
std::int16_t ToInt16(float f) {
    return static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

// Sizes must be in range already, since a negative length would turn into a huge count here. Only
// the vector that matches the format is filled, and the other stays empty, so each access has to
// look at _format first.
AudioClip::AudioClip(std::string clipName, int lengthSamples, int channels, int frequency,
                     AudioSampleFormat format)
    : Object(std::move(clipName)),
      _frames(lengthSamples),
      _channels(channels),
      _frequency(frequency),
      _format(format) {
    std::size_t n = static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels);
    if (format == AudioSampleFormat::Int16) {
        _pcm16.assign(n, 0);
    } else {
        _pcmFloat.assign(n, 0.0f);
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string clipName, int lengthSamples, int channels,
                                             int frequency, AudioSampleFormat format) {
    if (!SizesValid(lengthSamples, channels, frequency)) {
        Debug::LogError("Cannot create audio clip '" + clipName + "': " + std::to_string(lengthSamples) +
                        " samples, " + std::to_string(channels) + " channels at " +
                        std::to_string(frequency) + " Hz is out of range.");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(clipName), lengthSamples, channels, frequency, format);
}

// ---- sample access ----

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples >= _frames) return false;
    std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    std::size_t total = static_cast<std::size_t>(_frames) * static_cast<std::size_t>(_channels);
    // Counts are in single samples, not frames. For a stereo clip of 100 frames and offset 90,
    // start is 180 and total 200, so at most 20 floats are written and the rest of `out` is left
    // as it was.
    std::size_t n = std::min(out.size(), total - start);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = _format == AudioSampleFormat::Int16 ? ToFloat(_pcm16[start + i]) : _pcmFloat[start + i];
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples >= _frames) return false;
    std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    std::size_t total = static_cast<std::size_t>(_frames) * static_cast<std::size_t>(_channels);
    // The offset check above keeps start below total, so the subtraction cannot wrap. Testing the
    // whole size before the loop is what makes a write all or nothing.
    if (data.size() > total - start) return false;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // NaN and infinities become silence, because clamp would let NaN through into the stored
        // samples.
        float v = std::isfinite(data[i]) ? std::clamp(data[i], -1.0f, 1.0f) : 0.0f;
        if (_format == AudioSampleFormat::Int16) {
            // The namespace is spelled out because the member ToInt16 hides the free function of
            // the same name.
            _pcm16[start + i] = Platform::ToInt16(v);
        } else {
            _pcmFloat[start + i] = v;
        }
    }
    return true;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    if (_format == AudioSampleFormat::Int16) return _pcm16;
    std::vector<std::int16_t> out(_pcmFloat.size());
    std::transform(_pcmFloat.begin(), _pcmFloat.end(), out.begin(),
                   [](float f) { return Platform::ToInt16(f); });
    return out;
}

// ---- WAV decoding ----

namespace {

// Reads `bytes` (at most 4) little-endian bytes, whatever the byte order of the host: 0x44 0xAC
// gives 0xAC44, or 44100. There is no bounds check, so callers make sure that at + bytes lies
// inside the span.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

// Walks the chunks until the data chunk is found, checks the format, then converts sample by
// sample. Each chunk has an 8-byte header (tag and size) followed by its body. Unknown chunks are
// skipped, and nothing after the data chunk is read.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> b, std::string clipName,
                                              std::string* error) {
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return Fail(error, "not a RIFF WAVE file");
    WavFormat fmt;
    bool haveFmt = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size() && !haveData) {
        std::size_t size = Le(b, at + 4, 4);
        std::size_t body = at + 8;
        // The loop condition guarantees a full header, so this cannot wrap. The size in the file
        // is compared with it before the body is used.
        std::size_t available = b.size() - body;
        if (Tag(b, at, "fmt ")) {
            // The fields read below end at byte 16 of the body, so a shorter chunk would lead to
            // reads outside it.
            if (size < 16 || size > available) return Fail(error, "broken format chunk");
            fmt.format = static_cast<std::uint16_t>(Le(b, body, 2));
            fmt.channels = static_cast<int>(Le(b, body + 2, 2));
            // A rate above the int range turns negative here and is refused by the range check
            // further down.
            fmt.frequency = static_cast<int>(Le(b, body + 4, 4));
            fmt.bits = static_cast<int>(Le(b, body + 14, 2));
            if (fmt.format == kFormatExtensible) {
                if (size < 40) return Fail(error, "broken format chunk");
                fmt.format = static_cast<std::uint16_t>(Le(b, body + 24, 2));  // the sub-format's first field
            }
            haveFmt = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFmt) return Fail(error, "data comes before the format chunk");
            // Writers that stream often leave the size unset; what is there is taken.
            data = b.subspan(body, std::min(size, available));
            haveData = true;
        }
        if (size > available) break;
        // A body of 5 bytes at offset 20 ends at 25, and the pad byte puts the next header at 26.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFmt) return Fail(error, "no format chunk");
    if (!haveData) return Fail(error, "no data chunk");
    bool pcm =
        fmt.format == kFormatPcm && (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
    bool flt = fmt.format == kFormatFloat && fmt.bits == 32;
    if (!pcm && !flt) {
        return Fail(error, "unsupported encoding (format " + std::to_string(fmt.format) + ", " +
                               std::to_string(fmt.bits) + " bits)");
    }
    if (fmt.channels < 1 || fmt.channels > kMaxChannels) {
        return Fail(error, "unsupported channel count " + std::to_string(fmt.channels));
    }
    if (fmt.frequency < 1 || fmt.frequency > kMaxFrequency) {
        return Fail(error, "unsupported sample rate " + std::to_string(fmt.frequency));
    }
    // The checks above leave at least one byte per sample and one channel, so frameBytes is never
    // zero in the division.
    const std::size_t bytesPerSample = static_cast<std::size_t>(fmt.bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(fmt.channels);
    // With 16-bit stereo a frame takes 4 bytes, so 10 bytes of data give 2 frames.
    const std::size_t frames = data.size() / frameBytes;  // a trailing partial frame is dropped
    if (frames == 0) return Fail(error, "no samples");
    if (frames > static_cast<std::size_t>(INT32_MAX)) return Fail(error, "too long");

    // Only 16-bit data goes to _pcm16. The loop below relies on this choice when it picks the
    // vector to write to.
    auto clip = std::make_shared<AudioClip>(
        std::move(clipName), static_cast<int>(frames), fmt.channels, fmt.frequency,
        fmt.bits == 16 ? AudioSampleFormat::Int16 : AudioSampleFormat::Float32);
    const std::size_t n = frames * static_cast<std::size_t>(fmt.channels);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t p = i * bytesPerSample;
        if (fmt.bits == 16) {
            clip->_pcm16[i] = static_cast<std::int16_t>(Le(data, p, 2));
            continue;
        }
        float v = 0.0f;
        if (flt) {
            std::uint32_t raw = Le(data, p, 4);
            // Copies the bit pattern; a cast would convert the integer's value instead.
            std::memcpy(&v, &raw, 4);
            v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        } else if (fmt.bits == 8) {
            // Silence is 128 here: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
            v = (static_cast<float>(data[p]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        } else if (fmt.bits == 24) {
            // Shifting up by 8 moves the sign bit of the 24-bit value to bit 31, and shifting back
            // down spreads it: 0xFFFFFF becomes 0xFFFFFF00, then -1.
            std::int32_t s = static_cast<std::int32_t>(Le(data, p, 3) << 8) >> 8;
            v = static_cast<float>(s) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<std::int32_t>(Le(data, p, 4))) / 2147483648.0f;
        }
        clip->_pcmFloat[i] = v;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string why;
    std::shared_ptr<AudioClip> clip;
    if (!in) {
        why = "the file cannot be opened";
    } else {
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // With no separator find_last_of returns npos, and npos + 1 wraps to 0, which keeps the
        // whole path. "sounds/hit.wav" gives "hit", and a name without a dot is kept whole by the
        // next line.
        std::string base = path.substr(path.find_last_of("/\\") + 1);
        base = base.substr(0, base.find_last_of('.'));
        clip = FromWav(bytes, base, &why);
    }
    if (!clip) Debug::LogError("Cannot load audio clip '" + path + "': " + why);
    return clip;
}

// ---- WAV encoding ----

std::vector<std::uint8_t> AudioClip::EncodeToWav() const {
    const bool int16 = _format == AudioSampleFormat::Int16;
    const std::uint32_t bits = int16 ? 16 : 32;
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(_channels) * bits / 8;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(_frames) * blockAlign;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With those first 8 bytes the headers take the 44 reserved
    // above.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(int16 ? kFormatPcm : kFormatFloat, 2);
    put(static_cast<std::uint32_t>(_channels), 2);
    put(static_cast<std::uint32_t>(_frequency), 4);
    // Bytes per second, for example 44100 * 4 = 176400 for 16-bit stereo.
    put(static_cast<std::uint32_t>(_frequency) * blockAlign, 4);
    put(blockAlign, 2);
    put(bits, 2);
    tag("data");
    // Samples take 2 or 4 bytes, so the data size is even and no pad byte has to follow.
    put(dataBytes, 4);
    if (int16) {
        for (std::int16_t s : _pcm16) put(static_cast<std::uint16_t>(s), 2);
    } else {
        for (float f : _pcmFloat) {
            // The float's bits are written unchanged, so FromWav gets back the same finite values
            // within [-1, 1].
            std::uint32_t raw;
            std::memcpy(&raw, &f, 4);
            put(raw, 4);
        }
    }
    return out;
}

}  // namespace Platform

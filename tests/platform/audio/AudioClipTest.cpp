/*
 * Checks AudioClip by feeding it WAV bytes built in memory and comparing the decoded samples, or
 * the refusal reason, with a table. Wav builds a whole simple file, while Riff joins chunks made
 * with Fmt and Extension for less regular layouts. FromWav turns those bytes into a clip or null,
 * and Samples reads a clip back as floats so that differently stored clips compare alike. The
 * remaining tests write a clip to disk and load it again, and probe the limits of Create, SetData
 * and GetData.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

using namespace Platform;

namespace {

// A WAV file with one format chunk and one data chunk, built by hand.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& data, bool dataFirst = false) {
    std::vector<std::uint8_t> out;
    // Appends the low n bytes of v, lowest first, as RIFF stores numbers: put(16, 4) gives 16, 0,
    // 0, 0.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    auto fmt = [&] {
        tag("fmt ");
        put(16, 4);
        put(static_cast<std::uint32_t>(format), 2);
        put(static_cast<std::uint32_t>(channels), 2);
        put(static_cast<std::uint32_t>(rate), 4);
        // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
        // Multiplying before dividing by 8 keeps the 4-bit case at 4000 instead of 0.
        put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
        put(static_cast<std::uint32_t>(channels * bits / 8), 2);
        put(static_cast<std::uint32_t>(bits), 2);
    };
    auto body = [&] {
        tag("data");
        put(static_cast<std::uint32_t>(data.size()), 4);
        out.insert(out.end(), data.begin(), data.end());
        // Chunks start on even offsets, and the size written above leaves the padding out: five
        // data bytes are declared as 5 but take up six.
        if (data.size() & 1u) out.push_back(0);
    };
    tag("RIFF");
    put(0, 4);  // the size is not checked (streaming writers leave it unset)
    tag("WAVE");
    // An unknown chunk of odd size, to be skipped with its padding byte.
    tag("LIST");
    put(3, 4);
    out.insert(out.end(), {1, 2, 3, 0});
    if (dataFirst) {
        body();
        fmt();
    } else {
        fmt();
        body();
    }
    return out;
}

std::vector<float> Samples(const AudioClip& c) {
    // samples() counts frames, so a stereo clip of one frame needs room for two interleaved
    // values.
    std::vector<float> s(static_cast<std::size_t>(c.samples() * c.channels()));
    EXPECT_TRUE(c.GetData(s, 0));
    return s;
}

// Expected values follow from full scale being 1. 8-bit data is centred on 128, so 192 gives 64 /
// 128 = 0.5; 16-bit 0x4000 gives 16384 / 32768 = 0.5; 24-bit 0x400000 is half of 2^23. The float
// row holds the bits 0x3E800000, which is 0.25.
TEST(AudioClipWav, DecodesEveryIntegerWidthAndFloat) {
    struct Case {
        const char* what;
        int format, channels, bits;
        std::vector<std::uint8_t> data;
        // In these rows 16-bit input keeps its width, and the other encodings are widened to
        // float.
        AudioSampleFormat stored;
        std::vector<float> expected;
    } cases[] = {
        {"8-bit unsigned",
         1,
         1,
         8,
         {128, 255, 0, 192},
         AudioSampleFormat::Float32,
         {0, 127 / 128.0f, -1, 0.5f}},
        {"16-bit stereo", 1, 2, 16, {0x00, 0x40, 0x00, 0xC0}, AudioSampleFormat::Int16, {0.5f, -0.5f}},
        {"24-bit", 1, 1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, AudioSampleFormat::Float32, {0.5f, -0.5f}},
        {"32-bit", 1, 1, 32, {0, 0, 0, 0x40}, AudioSampleFormat::Float32, {0.5f}},
        {"float", 3, 1, 32, {0, 0, 0x80, 0x3E}, AudioSampleFormat::Float32, {0.25f}},
        // A trailing half frame is dropped.
        {"partial frame", 1, 2, 16, {0x00, 0x40, 0x00, 0xC0, 0x01}, AudioSampleFormat::Int16, {0.5f, -0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::FromWav(Wav(c.format, c.channels, 8000, c.bits, c.data), "x", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_EQ(clip->format(), c.stored);
        // The partial-frame row has 5 bytes at 4 bytes per frame, so one frame and two values
        // remain.
        EXPECT_EQ(clip->samples() * c.channels, static_cast<int>(c.expected.size()));
        auto got = Samples(*clip);
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << i;
    }
}

TEST(AudioClipWav, RefusesWhatItCannotReadWithAReason) {
    const std::vector<std::uint8_t> two = {0, 0, 0, 0};
    // Each row breaks one thing and leaves the rest valid, so the exact reason shows which check
    // refused it.
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF WAVE file"},
        {Wav(2, 1, 8000, 4, two), "unsupported encoding (format 2, 4 bits)"},
        {Wav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}), "unsupported channel count 3"},
        {Wav(1, 0, 8000, 16, two), "unsupported channel count 0"},
        {Wav(1, 1, 0, 16, two), "unsupported sample rate 0"},
        {Wav(1, 1, 8000, 16, {}), "no samples"},
        {Wav(1, 1, 8000, 16, two, true), "data comes before the format chunk"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromWav(c.bytes, "bad", &error), nullptr) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
    // Cut anywhere, a valid file never reads out of bounds (the sanitizers watch) and either decodes
    // fewer samples or is refused.
    auto whole = Wav(1, 2, 8000, 16, std::vector<std::uint8_t>(64, 7));
    // The whole file is 120 bytes and its 64 data bytes make 16 stereo frames. The longest cut,
    // 119 bytes, leaves 63 data bytes and so at most 15 complete frames, hence the strict bound
    // below.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        auto clip = AudioClip::FromWav(std::span(whole).first(n), "cut");
        if (clip) {
            EXPECT_LT(clip->samples(), 16);
        }
    }
}

TEST(AudioClipWav, RoundTripsThroughAFile) {
    for (auto format : {AudioSampleFormat::Int16, AudioSampleFormat::Float32}) {
        auto clip = AudioClip::Create("beep", 100, 2, 22050, format);
        ASSERT_TRUE(clip);
        std::vector<float> s(200);
        // A ramp from -1 to 0.96 in steps of 0.04, repeated every 50 values. It stays inside [-1,
        // 1], so clamping cannot change what is compared later.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i % 50) / 25.0f - 1.0f;
        ASSERT_TRUE(clip->SetData(s, 0));
        const std::string path = ::testing::TempDir() + "/roundtrip.wav";
        auto bytes = clip->EncodeToWav();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadWav opens the same path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto back = AudioClip::LoadWav(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name, "roundtrip");
        EXPECT_EQ(back->format(), format);
        EXPECT_EQ(back->channels(), 2);
        EXPECT_EQ(back->frequency(), 22050);
        // Length counts frames, not values: 100 / 22050 s, although 200 floats were stored.
        EXPECT_FLOAT_EQ(back->length(), 100.0f / 22050.0f);
        auto got = Samples(*back);
        // 1 / 16000 is about two 16-bit steps, which leaves room for rounding in the Int16 pass.
        for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(got[i], s[i], 1.0f / 16000) << i;
        std::remove(path.c_str());
    }
}

TEST(AudioClipData, BoundsAndBadSizesAreRefused) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("none", 0, 1, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("surround", 10, 6, 44100), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_EQ(log.Messages(LogLevel::Error)[1],
              "Cannot create audio clip 'surround': 10 samples, 6 channels at 44100 Hz is out of range.");

    auto clip = AudioClip::Create("c", 4, 1, 1000, AudioSampleFormat::Int16);
    std::vector<float> five(5, 0.5f), two{2.0f, -3.0f};
    EXPECT_FALSE(clip->SetData(five, 0));  // runs past the end
    EXPECT_FALSE(clip->SetData(two, 4));   // offset outside
    EXPECT_TRUE(clip->SetData(two, 2));    // clamped to [-1, 1]
    // The two leading zeros show that a new clip is silent and that the refused write of five
    // values stored nothing, not even the part that would have fitted. 2 and -3 clamp to 1 and -1
    // and are scaled by 32767, so the result is symmetric and -32768 does not appear.
    EXPECT_EQ(clip->ToInt16(), (std::vector<std::int16_t>{0, 0, 32767, -32767}));
    std::vector<float> out(8, 9.0f);
    EXPECT_TRUE(clip->GetData(out, 3));  // reads stop at the end
    EXPECT_NEAR(out[0], -1.0f, 1e-4f);
    // Only one frame lies at offset 3, and the rest of the caller's buffer keeps its old 9s
    // instead of being zeroed.
    EXPECT_FLOAT_EQ(out[1], 9.0f);

    log.Clear();
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/music.wav"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Cannot load audio clip '/nonexistent/music.wav': the file cannot be opened"}));
}

}  // namespace

namespace {

// Chunk layouts that real writers produce: a format chunk with an extension size, the extensible
// format naming its sub-format, a data size left unset by a streaming writer, chunks after the data.
struct Chunk {
    const char* tag;
    std::vector<std::uint8_t> body;
    // The marker is one below 0xFFFFFFFF, so a row can still declare 0xFFFFFFFF itself to mimic an
    // unset size.
    std::uint32_t declaredSize = 0xFFFFFFFEu;  // 0xFFFFFFFE: the body's own size
};

std::vector<std::uint8_t> Riff(const std::vector<Chunk>& chunks) {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) {
        out.insert(out.end(), c.tag, c.tag + 4);
        std::uint32_t size =
            c.declaredSize == 0xFFFFFFFEu ? static_cast<std::uint32_t>(c.body.size()) : c.declaredSize;
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
        out.insert(out.end(), c.body.begin(), c.body.end());
        // Padding follows the real body length, not the declared size, so a false size does not
        // shift the bytes that come after it.
        if (c.body.size() & 1u) out.push_back(0);
    }
    return out;
}

// The 16 bytes every format chunk starts with, then `extra`.
std::vector<std::uint8_t> Fmt(int format, int channels, int bits, std::vector<std::uint8_t> extra = {}) {
    const int rate = 8000, align = channels * bits / 8;
    std::vector<std::uint8_t> b = {static_cast<std::uint8_t>(format),
                                   static_cast<std::uint8_t>(format >> 8),
                                   static_cast<std::uint8_t>(channels),
                                   0,
                                   static_cast<std::uint8_t>(rate),
                                   static_cast<std::uint8_t>(rate >> 8),
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,  // byte rate: not read
                                   static_cast<std::uint8_t>(align),
                                   0,
                                   static_cast<std::uint8_t>(bits),
                                   0};
    b.insert(b.end(), extra.begin(), extra.end());
    return b;
}

// The 24 extension bytes of the extensible format: size 22, valid bits, channel mask, sub-format.
std::vector<std::uint8_t> Extension(int validBits, int subFormat) {
    std::vector<std::uint8_t> e = {22, 0, static_cast<std::uint8_t>(validBits), 0, 4, 0,
                                   0,  0, static_cast<std::uint8_t>(subFormat), 0};
    // The extensible rows expect to decode with this filler, so they depend on the sub-format
    // number alone: 1 for integer PCM, 3 for float.
    e.resize(24, 0x10);  // the rest of the sub-format's identifier
    return e;
}

TEST(AudioClipWav, ReadsTheChunkLayoutsWritersProduce) {
    const std::vector<std::uint8_t> half = {0x00, 0x40, 0x00, 0xC0};  // 16-bit 0.5, -0.5
    const std::vector<std::uint8_t> quarter = {0, 0, 0x80, 0x3E};     // float 0.25
    // An oversized claim is judged by what follows. A data chunk declaring 0xFFFFFFFF is read up
    // to the end of the file, so its four bytes give two samples; a junk chunk claiming 1000
    // leaves no data chunk to find, and the file is refused.
    struct Case {
        const char* what;
        std::vector<Chunk> chunks;
        std::vector<float> expected;  // empty: refused
    } cases[] = {
        {"format chunk with an empty extension",
         {{"fmt ", Fmt(1, 1, 16, {0, 0})}, {"data", half}},
         {0.5f, -0.5f}},
        {"extensible 16-bit PCM",
         {{"fmt ", Fmt(0xFFFE, 1, 16, Extension(16, 1))}, {"data", half}},
         {0.5f, -0.5f}},
        {"extensible float", {{"fmt ", Fmt(0xFFFE, 1, 32, Extension(32, 3))}, {"data", quarter}}, {0.25f}},
        {"extensible, extension cut short", {{"fmt ", Fmt(0xFFFE, 1, 16, {22, 0})}, {"data", half}}, {}},
        {"format chunk too short", {{"fmt ", {1, 0, 1, 0}}, {"data", half}}, {}},
        {"data size left unset", {{"fmt ", Fmt(1, 1, 16)}, {"data", half, 0xFFFFFFFFu}}, {0.5f, -0.5f}},
        {"chunks after the data",
         {{"fmt ", Fmt(1, 1, 16)}, {"data", half}, {"LIST", {1, 2, 3}}},
         {0.5f, -0.5f}},
        {"fact chunk between", {{"fmt ", Fmt(3, 1, 32)}, {"fact", {1, 0, 0, 0}}, {"data", quarter}}, {0.25f}},
        {"no data chunk", {{"fmt ", Fmt(1, 1, 16)}, {"LIST", {1}}}, {}},
        {"an unknown chunk claiming more than the file",
         {{"fmt ", Fmt(1, 1, 16)}, {"junk", {1, 2}, 1000}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::FromWav(Riff(c.chunks), "x", &error);
        // A refusal must come with a reason, and moving on here keeps the null clip from being
        // dereferenced below.
        if (c.expected.empty()) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(clip) << error;
        auto got = Samples(*clip);
        // The sizes must match before the loop, since it indexes both lists by the decoded length.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << i;
    }
}

}  // namespace

/*
 * Checks the WAV decoder on files built in memory, with no audio device or disk involved. Each
 * test makes its bytes with MakeWav, in some cases alters them by hand, and passes them through
 * one helper that decodes to a fixed output rate. Accepted files are judged by channel count,
 * rate, length and sample values, while refused ones must come back as a null pointer.
 */
#include "platform/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_fixtures.h"
#include "platform/audio/hss_audio.h"

using audio_fixtures::MakeWav;
using audio_fixtures::Put32;

namespace {
// Twice 11025 and half of 44100, so the cases below double, halve or keep the frame count.
constexpr uint32_t kOut = 22050;

// Callers may pass a temporary: the result is read after those bytes are gone, so it has to hold
// its own samples.
std::shared_ptr<const SoundSamples> Decode(const std::vector<uint8_t>& bytes) {
    return DecodeWav(bytes.data(), bytes.size(), kOut);
}
}  // namespace

TEST(WavDecoder, FormatsGiveLevelAndLengthAtOutputRate) {
    struct Case {
        uint32_t rate;
        uint16_t bits, channels;
        uint32_t frames;
        int16_t left, right;
        // Source frames times kOut over rate, rounded down: 3 frames at 44100 Hz make 1.5, so 1 is
        // expected.
        size_t expectedFrames;
    };
    // 8-bit levels are stored in steps of 256, so these survive the round trip exactly.
    const Case cases[] = {
        {11025, 8, 1, 1000, 16384, 0, 2000},   {11025, 16, 1, 1000, -12000, 0, 2000},
        {44100, 8, 2, 1000, 8192, -8192, 500}, {44100, 16, 2, 1000, 20000, -3000, 500},
        {22050, 16, 1, 777, 1234, 0, 777},     {11025, 16, 2, 301, 7000, 9000, 602},
        {44100, 16, 1, 3, 5000, 0, 1},         {22050, 8, 2, 40, -512, 768, 40},
        {22050, 16, 2, 41, -20000, 321, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.bits << " bit, " << c.channels << " ch");
        auto s = Decode(MakeWav(c.rate, c.bits, c.channels, c.frames, c.left, c.right));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->rate, kOut);
        ASSERT_EQ(s->Frames(), c.expectedFrames);
        for (size_t f = 0; f < s->Frames(); ++f) {
            // Samples are interleaved, so frame f starts at f * channels. The level is constant,
            // so resampling must not change it anywhere.
            ASSERT_EQ(s->samples[f * c.channels], c.left) << f;
            if (c.channels == 2) {
                ASSERT_EQ(s->samples[f * 2 + 1], c.right) << f;
            }
        }
    }
}

TEST(WavDecoder, UpsamplingInterpolatesBetweenSourceFrames) {
    // Two frames 0 and 1000 at 11025 Hz: doubled, the in-between frame lies halfway.
    std::vector<uint8_t> wav = MakeWav(11025, 16, 1, 2, 0);
    // The samples end the file, so its last two bytes are the second frame, low byte first: 1000
    // is stored as E8 03.
    wav[wav.size() - 2] = 1000 & 0xFF;
    wav[wav.size() - 1] = 1000 >> 8;
    auto s = Decode(wav);
    ASSERT_NE(s, nullptr);
    // The fourth frame falls past the last source frame and has nothing to blend with, so it
    // repeats 1000.
    EXPECT_EQ(s->samples, (std::vector<int16_t>{0, 500, 1000, 1000}));
}

TEST(WavDecoder, ToleratesExtraChunksAndPadding) {
    // A LIST chunk of odd size (padded) before the data, and bytes after the RIFF body.
    std::vector<uint8_t> base = MakeWav(22050, 16, 1, 10, 300);
    std::vector<uint8_t> wav(base.begin(), base.begin() + 36);  // RIFF header and fmt
    audio_fixtures::PutTag(wav, "LIST");
    Put32(wav, 3);
    wav.insert(wav.end(), {1, 2, 3, 0});
    wav.insert(wav.end(), base.begin() + 36, base.end());
    // Counts all but the 8 bytes of tag and size, here 76 - 8 = 68. It is taken before the three
    // stray bytes are added, which leaves them outside the RIFF body.
    uint32_t riff = static_cast<uint32_t>(wav.size() - 8);
    for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    wav.insert(wav.end(), {9, 9, 9});
    auto s = Decode(wav);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Frames(), 10u);
    EXPECT_EQ(s->samples[9], 300);
}

TEST(WavDecoder, MalformedFilesGiveNothing) {
    const std::vector<uint8_t> good = MakeWav(22050, 16, 1, 100, 1000);
    // Without this, a decoder that refused everything would pass the cases below.
    ASSERT_NE(Decode(good), nullptr);
    // Returns a copy of the good file with one field overwritten, low byte first, so each patched
    // case differs from a valid file in that field alone.
    auto patched = [&](size_t offset, uint32_t value, int bytes) {
        std::vector<uint8_t> w = good;
        for (int i = 0; i < bytes; ++i) w[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        return w;
    };
    // Offsets of the canonical 44-byte header: 4 RIFF size, 8 WAVE, 16 fmt size, 20 format tag,
    // 22 channels, 24 rate, 32 block align, 34 bits, 40 data size.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"truncated samples", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"not RIFF", patched(0, 0x46464952 + 1, 4)},
        {"not WAVE", patched(8, 0x45564157 + 1, 4)},
        {"RIFF size past the end", patched(4, static_cast<uint32_t>(good.size()), 4)},
        {"data size past the end", patched(40, 201, 4)},
        {"data size huge", patched(40, 0xFFFFFFF0u, 4)},
        {"fmt size past the end", patched(16, 0xFFFFFFFFu, 4)},
        {"fmt too short", patched(16, 8, 4)},
        {"float samples", patched(20, 3, 2)},
        {"three channels", patched(22, 3, 2)},
        {"no channels", patched(22, 0, 2)},
        {"24-bit", patched(34, 24, 2)},
        {"rate zero", patched(24, 0, 4)},
        {"block align lies", patched(32, 4, 2)},
        {"no samples", patched(40, 0, 4)},
        {"no data chunk", patched(36, 0x61746164 + 1, 4)},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), nullptr) << c.what;
}

TEST(WavDecoder, TinyRateCannotBlowUpMemory) {
    // 8 MB of 8-bit samples at 1000 Hz would be over an hour at the output rate.
    std::vector<uint8_t> wav = MakeWav(1000, 8, 1, 8u << 20, 0);
    // 8388608 frames times 22.05 is about 185 million output frames, some 370 MB as 16-bit
    // samples, so the decoder must refuse although the header is well formed.
    EXPECT_EQ(Decode(wav), nullptr);
}

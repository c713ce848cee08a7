#include "platform/audio/wav_decoder.h"

#include <bit>
#include <cstring>

namespace {
// Longest effect we keep, so a tiny sample rate cannot blow a small file up into gigabytes.
constexpr uint64_t kMaxSeconds = 300;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 384000;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

bool ParseFormat(const uint8_t* body, uint32_t size, Format* format) {
    if (size < 16) return false;
    uint16_t tag = Le16(body);
    if (tag == kFormatExtensible) {
        // The real format is the first word of the sub-format GUID.
        if (size < 40 || Le16(body + 24) != kFormatPcm) return false;
    } else if (tag != kFormatPcm) {
        return false;
    }
    format->channels = Le16(body + 2);
    format->rate = Le32(body + 4);
    uint16_t blockAlign = Le16(body + 12);
    format->bits = Le16(body + 14);
    if (format->channels < 1 || format->channels > 2) return false;
    if (format->bits != 8 && format->bits != 16) return false;
    if (format->rate < kMinRate || format->rate > kMaxRate) return false;
    return blockAlign == format->channels * format->bits / 8;
}

int16_t ReadSample(const uint8_t* p, uint16_t bits) {
    if (bits == 8) return static_cast<int16_t>((p[0] - 128) * 256);  // 8-bit PCM is unsigned
    return static_cast<int16_t>(Le16(p));
}
}  // namespace

std::shared_ptr<const SoundSamples> DecodeWav(const uint8_t* data, size_t size, uint32_t outputRate) {
    if (data == nullptr || size < 12 || outputRate == 0) return nullptr;
    if (!Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) return nullptr;
    const uint64_t end = 8 + static_cast<uint64_t>(Le32(data + 4));
    if (end > size) return nullptr;  // truncated, or the RIFF size lies

    Format format;
    bool haveFormat = false;
    const uint8_t* pcm = nullptr;
    uint32_t pcmBytes = 0;
    uint64_t pos = 12;
    while (pos + 8 <= end) {
        const uint8_t* header = data + pos;
        const uint32_t chunkSize = Le32(header + 4);
        const uint64_t body = pos + 8;
        if (chunkSize > end - body) return nullptr;  // the chunk claims more than there is
        if (Tag(header, "fmt ") && !haveFormat) {
            if (!ParseFormat(data + body, chunkSize, &format)) return nullptr;
            haveFormat = true;
        } else if (Tag(header, "data") && pcm == nullptr) {
            pcm = data + body;
            pcmBytes = chunkSize;
        }
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || pcm == nullptr) return nullptr;

    const uint32_t frameBytes = format.channels * format.bits / 8;
    const uint64_t inFrames = pcmBytes / frameBytes;  // a partial last frame is dropped
    const uint64_t outFrames = inFrames * outputRate / format.rate;
    if (outFrames == 0 || outFrames > kMaxSeconds * outputRate) return nullptr;

    auto sound = std::make_shared<SoundSamples>();
    sound->channels = format.channels;
    sound->rate = outputRate;
    sound->samples.resize(outFrames * format.channels);
    const size_t bytesPerSample = format.bits / 8;
    if (format.rate == outputRate) {
        // Every output sample is its input sample (the fraction is always 0): the start-up loads
        // all its effects at the output rate, so this is the common case. 16-bit samples are
        // already what the mixer holds on a little-endian machine.
        int16_t* out = sound->samples.data();
        const size_t count = sound->samples.size();
        if (format.bits == 16 && std::endian::native == std::endian::little) {
            std::memcpy(out, pcm, count * sizeof(int16_t));
        } else {
            for (size_t i = 0; i < count; ++i) out[i] = ReadSample(pcm + i * bytesPerSample, format.bits);
        }
        return sound;
    }
    for (uint64_t f = 0; f < outFrames; ++f) {
        // Source position f * rate / outputRate, as a whole frame and a fraction over outputRate.
        const uint64_t scaled = f * format.rate;
        const uint64_t a = scaled / outputRate;
        const int64_t frac = static_cast<int64_t>(scaled % outputRate);
        const uint64_t b = a + 1 < inFrames ? a + 1 : a;
        for (uint32_t c = 0; c < format.channels; ++c) {
            int64_t sa = ReadSample(pcm + a * frameBytes + c * bytesPerSample, format.bits);
            int64_t sb = ReadSample(pcm + b * frameBytes + c * bytesPerSample, format.bits);
            sound->samples[f * format.channels + c] =
                static_cast<int16_t>(sa + (sb - sa) * frac / static_cast<int64_t>(outputRate));
        }
    }
    return sound;
}

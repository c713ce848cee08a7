// Small effect and track files built in memory for the sound tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audio_fixtures {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A RIFF PCM wave of `frames` frames; every frame holds `left` (and `right` for stereo) as
// signed 16-bit levels, stored as 8-bit unsigned when bits is 8.
inline std::vector<uint8_t> MakeWav(uint32_t rate, uint16_t bits, uint16_t channels, uint32_t frames,
                                    int16_t left, int16_t right = 0) {
    std::vector<uint8_t> pcm;
    for (uint32_t f = 0; f < frames; ++f) {
        for (uint16_t c = 0; c < channels; ++c) {
            int16_t v = c == 0 ? left : right;
            if (bits == 8) {
                pcm.push_back(static_cast<uint8_t>(128 + v / 256));
            } else {
                Put16(pcm, static_cast<uint16_t>(v));
            }
        }
    }
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + pcm.size() + (pcm.size() & 1)));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    Put16(b, channels * bits / 8);
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    if (pcm.size() & 1) b.push_back(0);
    return b;
}

// A four-channel ProTracker module: one looping square-wave sample, one pattern whose first row
// starts the note on channel 1 and whose row `breakRow` breaks the pattern (the song ends
// there: it has a single order). At the default speed 6 and tempo 125 a row lasts 120 ms.
inline std::vector<uint8_t> MakeMod(int breakRow = 3) {
    std::vector<uint8_t> b(20, 0);
    std::memcpy(b.data(), "kovrane test", 12);
    const uint16_t sampleWords = 16;  // 32 bytes
    for (int s = 0; s < 31; ++s) {
        std::vector<uint8_t> h(30, 0);
        if (s == 0) {
            std::memcpy(h.data(), "square", 6);
            h[22] = sampleWords >> 8;
            h[23] = sampleWords & 0xFF;
            h[24] = 0;   // finetune
            h[25] = 64;  // volume
            h[26] = 0;   // loop start (words)
            h[27] = 0;
            h[28] = sampleWords >> 8;  // loop length (words)
            h[29] = sampleWords & 0xFF;
        } else {
            h[29] = 1;  // no loop
        }
        b.insert(b.end(), h.begin(), h.end());
    }
    b.push_back(1);    // song length
    b.push_back(127);  // restart byte
    std::vector<uint8_t> orders(128, 0);
    b.insert(b.end(), orders.begin(), orders.end());
    PutTag(b, "M.K.");
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const uint16_t period = 428;
    uint8_t* cell = &pattern[0];  // row 0, channel 1: sample 1 at period 428
    cell[0] = static_cast<uint8_t>((1 & 0xF0) | (period >> 8));
    cell[1] = period & 0xFF;
    cell[2] = static_cast<uint8_t>((1 & 0x0F) << 4);
    cell[3] = 0;
    uint8_t* brk = &pattern[breakRow * 16];  // pattern break (D00) on channel 1
    brk[2] = 0x0D;
    brk[3] = 0;
    b.insert(b.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < sampleWords * 2; ++i) b.push_back(i < sampleWords ? 100 : static_cast<uint8_t>(-100));
    return b;
}

}  // namespace audio_fixtures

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

// The numbers of the extended-module header a test may want to break.
struct XmHeader {
    uint16_t channels = 4;
    uint16_t speed = 6;
    uint16_t bpm = 125;
    uint16_t version = 0x0104;
};

// A four-channel extended module, laid out as the forge writes tracks: one looping 8-bit
// square-wave sample, one pattern whose first row starts the note on channel 1 and whose row
// `breakRow` breaks the pattern (the song ends there: it has a single order). At speed 6 and
// 125 BPM a row lasts 120 ms.
inline std::vector<uint8_t> MakeMod(int breakRow = 3, XmHeader h = {}) {
    std::vector<uint8_t> b;
    auto text = [&b](const char* t, size_t width, char pad) {
        const size_t n = std::strlen(t);
        for (size_t i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(i < n ? t[i] : pad));
    };
    text("Extended Module: ", 17, 0);
    text("kovrane test", 20, ' ');
    b.push_back(0x1A);
    text("kovrane-forge", 20, ' ');
    Put16(b, h.version);
    Put32(b, 276);
    Put16(b, 1);  // orders
    Put16(b, 0);  // restart
    Put16(b, h.channels);
    Put16(b, 1);  // patterns
    Put16(b, 1);  // instruments
    Put16(b, 1);  // linear frequencies
    Put16(b, h.speed);
    Put16(b, h.bpm);
    b.resize(b.size() + 256, 0);  // order 0 plays pattern 0

    const int rows = 64;
    const int channels = h.channels > 0 ? h.channels : 1;
    std::vector<uint8_t> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < channels; ++c) {
            if (r == 0 && c == 0) {
                cells.insert(cells.end(), {0x83, 49, 1});  // C-4, instrument 1
            } else if (r == breakRow && c == 0) {
                cells.insert(cells.end(), {0x88, 0x0D});  // pattern break
            } else {
                cells.push_back(0x80);
            }
        }
    }
    Put32(b, 9);
    b.push_back(0);
    Put16(b, rows);
    Put16(b, static_cast<uint32_t>(cells.size()));
    b.insert(b.end(), cells.begin(), cells.end());

    const uint32_t sampleBytes = 32;
    Put32(b, 263);
    text("square", 22, 0);
    b.push_back(0);
    Put16(b, 1);  // samples
    Put32(b, 40);
    b.resize(b.size() + 96 + 48 + 48, 0);  // keymap, volume and panning envelopes
    b.resize(b.size() + 16, 0);            // envelope counts and flags, vibrato, fadeout
    b.resize(b.size() + 22, 0);
    Put32(b, sampleBytes);
    Put32(b, 0);            // loop start
    Put32(b, sampleBytes);  // loop length
    b.push_back(64);        // volume
    b.push_back(0);         // finetune
    b.push_back(0x01);      // 8-bit, forward loop
    b.push_back(128);       // panning
    b.push_back(0);         // relative note
    b.push_back(0);
    text("square", 22, 0);
    // Delta-coded: +100 for half the period, then -100.
    for (uint32_t i = 0; i < sampleBytes; ++i) {
        b.push_back(i == 0 ? 100 : i == sampleBytes / 2 ? static_cast<uint8_t>(-200) : 0);
    }
    return b;
}

// A four-channel ProTracker module (a format the game refuses): one looping square-wave sample, one pattern
// whose first row starts the note on channel 1 and whose row `breakRow` breaks the pattern (the song ends
// there: it has a single order). At the default speed 6 and tempo 125 a row lasts 120 ms.
inline std::vector<uint8_t> MakeProTrackerMod(int breakRow = 3) {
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

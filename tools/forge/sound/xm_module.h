// Extended tracker modules (".xm" layout, stored as the game's ".mus" tracks): patterns of
// notes over a fixed number of channels, played in a list of orders by instruments made of
// 16-bit samples with volume envelopes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace forge::sound {

// Note numbers of a cell: 1 is C-0, 49 is C-4 (middle C), 96 is B-7; kKeyOff releases the note.
constexpr uint8_t kKeyOff = 97;
// The module note of a MIDI note (middle C, 60, is C-4).
constexpr int XmNote(int midi) {
    return midi - 11;
}

// Effect numbers used by the composer.
constexpr uint8_t kFxSetSpeed = 0x0F;           // param < 32: ticks per row; otherwise BPM
constexpr uint8_t kFxGlobalVolume = 0x10;       // G: 0-64
constexpr uint8_t kFxGlobalVolumeSlide = 0x11;  // H: x0 up, 0y down, by x or y a tick
constexpr uint8_t kFxExtended = 0x0E;           // E: 0xDx note delay by x ticks, 0xCx cut after x ticks
constexpr uint8_t kFxRetrigger = 0x1B;          // R: retrigger every x ticks (param low nibble)
constexpr uint8_t kFxPortaDown = 0x02;
constexpr uint8_t kFxPortaUp = 0x01;

struct XmCell {
    uint8_t note = 0;        // 0: none
    uint8_t instrument = 0;  // 1-based; 0: none
    uint8_t volume = 0;      // volume column byte: 0x10 + v sets volume v (0-64); 0: none
    uint8_t effect = 0;
    uint8_t param = 0;

    bool Empty() const { return note == 0 && instrument == 0 && volume == 0 && effect == 0 && param == 0; }
};

struct XmPattern {
    int rows = 64;
    int channels = 8;
    std::vector<XmCell> cells;  // rows x channels, row-major

    XmPattern(int rows, int channels);
    XmCell& At(int row, int channel);
    const XmCell& At(int row, int channel) const;
};

struct XmEnvelope {
    struct Point {
        uint16_t tick;
        uint8_t value;  // 0-64
    };
    std::vector<Point> points;  // at most 12, ticks rising; empty: no envelope
    int sustain = -1;           // index of the point held until key-off, or -1
    int loopStart = -1, loopEnd = -1;
};

struct XmSample {
    std::string name;
    std::vector<int16_t> data;
    uint32_t loopStart = 0, loopLength = 0;  // in samples; length 0: no loop
    uint8_t volume = 64;
    int8_t finetune = 0;  // 1/128 semitone
    uint8_t panning = 128;
    int8_t relativeNote = 0;
};

struct XmInstrument {
    std::string name;
    std::vector<XmSample> samples;     // at most 16
    std::array<uint8_t, 96> keymap{};  // sample index for each note 1-96
    XmEnvelope volume;
    uint16_t fadeout = 0;  // after key-off, volume falls by fadeout/32768 of full per tick
    uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
};

struct XmModule {
    std::string name;
    int channels = 8;
    int speed = 6;  // ticks per row
    int bpm = 125;  // a tick lasts 2.5 / bpm seconds
    std::vector<uint8_t> orders;
    int restart = 0;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// The file bytes. Sample data is written delta-coded as the format wants; the module name and
// every instrument and sample name are cut to their field widths.
std::vector<uint8_t> EncodeXm(const XmModule& module);

// Sets relativeNote and finetune so that a sample holding a tone of `toneHz` when read at
// `sampleRate` samples a second plays every note at its true pitch (A4 = 440 Hz). An unpitched
// sample (a drum) passes toneHz = NoteHz(60): then C-4 plays it at its own rate.
void TuneSample(XmSample& sample, double sampleRate, double toneHz);

// Seconds that one row lasts at a speed and BPM.
double RowSeconds(int speed, int bpm);

}  // namespace forge::sound

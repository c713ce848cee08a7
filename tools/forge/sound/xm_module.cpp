/*
 * Turns a module into the bytes of an extended module file and works out the tuning and timing
 * that go with it. EncodeXm appends to one vector in file order: the header with its order table,
 * the patterns, then each instrument with its sample headers and sample data. Each pattern is
 * packed into a buffer of its own first, because its byte count precedes it. TuneSample has to run
 * before encoding, since its results go out in the sample headers.
 */
#include "sound/xm_module.h"

#include <algorithm>

#include "core/dmath.h"
#include "sound/synth.h"

namespace forge::sound {

namespace {

constexpr uint32_t kHeaderSize = 276;  // counted from the header-size field itself
// 29 bytes up to the sample count and 234 for the rest, up to the 22 zero bytes; a field added to
// or dropped from EncodeXm's instrument header must change this sum too.
constexpr uint32_t kInstrumentHeaderSize = 263;
constexpr uint32_t kSampleHeaderSize = 40;
constexpr uint8_t kSample16Bit = 0x10;
constexpr uint8_t kLoopForward = 0x01;

void Put8(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
}
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    Put8(b, v);
    Put8(b, v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutText(std::vector<uint8_t>& b, const std::string& text, size_t width, char pad = '\0') {
    for (size_t i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(i < text.size() ? text[i] : pad));
}

// Fills all 12 slots, 48 bytes, whatever the point count, because the fields after it sit at fixed
// offsets.
void PutEnvelope(std::vector<uint8_t>& b, const XmEnvelope& e) {
    for (size_t i = 0; i < 12; ++i) {
        if (i < e.points.size()) {
            Put16(b, e.points[i].tick);
            Put16(b, std::min<uint32_t>(e.points[i].value, 64));
        } else {
            Put16(b, 0);
            Put16(b, 0);
        }
    }
}

// Bit 1 turns the envelope on, 2 the sustain and 4 the loop: points with a sustain index of 2 and
// no loop give 3.
uint8_t EnvelopeFlags(const XmEnvelope& e) {
    if (e.points.empty()) return 0;
    uint8_t flags = 1;
    if (e.sustain >= 0) flags |= 2;
    if (e.loopStart >= 0 && e.loopEnd >= e.loopStart) flags |= 4;
    return flags;
}

// Note 49 with instrument 1 and nothing else packs to 0x83, 49, 1. The top bit tells a flag byte
// from a plain note, which is at most 97.
std::vector<uint8_t> PackPattern(const XmPattern& p) {
    std::vector<uint8_t> b;
    for (const XmCell& c : p.cells) {
        // A flag byte names the fields that follow; an empty cell is the flag byte alone.
        uint8_t flags = 0x80;
        if (c.note) flags |= 0x01;
        if (c.instrument) flags |= 0x02;
        if (c.volume) flags |= 0x04;
        if (c.effect) flags |= 0x08;
        // Tested apart from the effect number, since effect 0 with a parameter is an effect too
        // (arpeggio).
        if (c.param) flags |= 0x10;
        Put8(b, flags);
        if (c.note) Put8(b, c.note);
        if (c.instrument) Put8(b, c.instrument);
        if (c.volume) Put8(b, c.volume);
        if (c.effect) Put8(b, c.effect);
        if (c.param) Put8(b, c.param);
    }
    return b;
}

}  // namespace

XmPattern::XmPattern(int rowCount, int channelCount)
    : rows(rowCount), channels(channelCount), cells(static_cast<size_t>(rowCount * channelCount)) {}

// Row 2, channel 3 of 8 is cell 19. A channel past the last would land in the next row, so the
// caller must keep both in range.
XmCell& XmPattern::At(int row, int channel) {
    return cells[static_cast<size_t>(row * channels + channel)];
}

const XmCell& XmPattern::At(int row, int channel) const {
    return cells[static_cast<size_t>(row * channels + channel)];
}

std::vector<uint8_t> EncodeXm(const XmModule& m) {
    std::vector<uint8_t> b;
    PutText(b, "Extended Module: ", 17);
    PutText(b, m.name, 20, ' ');
    Put8(b, 0x1A);
    PutText(b, "kovrane-forge", 20, ' ');
    Put16(b, 0x0104);
    Put32(b, kHeaderSize);
    Put16(b, static_cast<uint32_t>(m.orders.size()));
    Put16(b, static_cast<uint32_t>(m.restart));
    Put16(b, static_cast<uint32_t>(m.channels));
    Put16(b, static_cast<uint32_t>(m.patterns.size()));
    Put16(b, static_cast<uint32_t>(m.instruments.size()));
    Put16(b, 1);  // linear frequency table
    Put16(b, static_cast<uint32_t>(m.speed));
    Put16(b, static_cast<uint32_t>(m.bpm));
    for (size_t i = 0; i < 256; ++i) Put8(b, i < m.orders.size() ? m.orders[i] : 0);

    // The channel count is stored just once, in the header, so a pattern's own count has to equal
    // m.channels or a player would split its cells into the wrong rows.
    for (const XmPattern& p : m.patterns) {
        std::vector<uint8_t> packed = PackPattern(p);
        Put32(b, 9);
        Put8(b, 0);
        Put16(b, static_cast<uint32_t>(p.rows));
        Put16(b, static_cast<uint32_t>(packed.size()));
        b.insert(b.end(), packed.begin(), packed.end());
    }

    for (const XmInstrument& in : m.instruments) {
        // Without samples the header ends after the sample count: 4 + 22 + 1 + 2 = 29 bytes.
        Put32(b, in.samples.empty() ? 29 : kInstrumentHeaderSize);
        PutText(b, in.name, 22);
        Put8(b, 0);
        Put16(b, static_cast<uint32_t>(in.samples.size()));
        if (in.samples.empty()) continue;
        Put32(b, kSampleHeaderSize);
        for (uint8_t k : in.keymap) Put8(b, k);
        PutEnvelope(b, in.volume);
        PutEnvelope(b, XmEnvelope{});
        Put8(b, static_cast<uint32_t>(std::min<size_t>(in.volume.points.size(), 12)));
        Put8(b, 0);
        // An unset index, -1, goes out as 0; the envelope flags further down tell a player whether
        // it counts.
        Put8(b, static_cast<uint32_t>(std::max(in.volume.sustain, 0)));
        Put8(b, static_cast<uint32_t>(std::max(in.volume.loopStart, 0)));
        Put8(b, static_cast<uint32_t>(std::max(in.volume.loopEnd, 0)));
        Put8(b, 0);
        Put8(b, 0);
        Put8(b, 0);
        Put8(b, EnvelopeFlags(in.volume));
        Put8(b, 0);
        Put8(b, in.vibratoType);
        Put8(b, in.vibratoSweep);
        Put8(b, in.vibratoDepth);
        Put8(b, in.vibratoRate);
        Put16(b, in.fadeout);
        for (int i = 0; i < 22; ++i) Put8(b, 0);
        for (const XmSample& s : in.samples) {
            const uint32_t bytes = static_cast<uint32_t>(s.data.size() * 2);
            const bool loops = s.loopLength > 0;
            Put32(b, bytes);
            // The module counts loops in samples, the file in bytes: a start of 1000 becomes 2000.
            Put32(b, loops ? s.loopStart * 2 : 0);
            Put32(b, loops ? s.loopLength * 2 : 0);
            Put8(b, std::min<uint32_t>(s.volume, 64));
            Put8(b, static_cast<uint8_t>(s.finetune));
            Put8(b, kSample16Bit | (loops ? kLoopForward : 0));
            Put8(b, s.panning);
            Put8(b, static_cast<uint8_t>(s.relativeNote));
            Put8(b, 0);
            PutText(b, s.name, 22);
        }
        // A second pass, because all of an instrument's sample headers come before the data of its
        // first sample.
        for (const XmSample& s : in.samples) {
            int16_t previous = 0;
            for (int16_t v : s.data) {
                // Differences wrap at 16 bits and the player's running sum wraps back: 100, 300,
                // 250 is stored as 100, 200, 65486. The sum starts from 0 again for each sample.
                Put16(b, static_cast<uint16_t>(static_cast<uint16_t>(v) - static_cast<uint16_t>(previous)));
                previous = v;
            }
        }
    }
    return b;
}

void TuneSample(XmSample& sample, double sampleRate, double toneHz) {
    // C-4 reads a sample at 8363 samples a second; the offset in semitones that makes the
    // sample's tone land on the note's pitch.
    const double semis = 12.0 * Log(NoteHz(60) * sampleRate / (8363.0 * toneHz)) / Log(2.0);
    // The nearest semitone, so finetune carries a signed remainder: a drum at 22050 Hz needs 16.78
    // semitones, stored as 17 and -28.
    double whole = Floor(semis + 0.5);
    int fine = static_cast<int>(Floor((semis - whole) * 128.0 + 0.5));
    if (fine > 127) {
        fine -= 128;
        whole += 1;
    }
    sample.relativeNote = static_cast<int8_t>(Clamp(whole, -96.0, 95.0));
    sample.finetune = static_cast<int8_t>(Clamp(fine, -128, 127));
}

double RowSeconds(int speed, int bpm) {
    // Starting from 2.5 keeps the division out of integers: 6 ticks at 125 BPM last 0.12 seconds.
    return 2.5 / bpm * speed;
}

}  // namespace forge::sound

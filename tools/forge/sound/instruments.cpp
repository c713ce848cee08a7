/*
 * Synthesises the music's instruments as tuned 16-bit samples. For a tonal instrument the note
 * range is cut into zones, one wave is computed per zone, scaled, tuned and appended in zone
 * order, and the keymap then stores zone indices, so samples and zones must keep the same order.
 * Sustained and blooming tones sum the harmonics a Spectrum gives and end in a loop; struck tones
 * sum decaying partials and run out. The drum functions return plain signals, which DrumSample can
 * wrap as one-sample instruments. Random draws come from a seeded Rng, so adding, removing or
 * reordering draws changes the sound.
 */
#include "sound/instruments.h"

#include <algorithm>

#include "core/dmath.h"

namespace forge::sound {

namespace {

constexpr double kHarmonicCeiling = 10000.0;  // Hz: no partial above this at a zone's top note
constexpr int kZoneWidth = 12;                // semitones per sample zone
constexpr double kSamplePeak = 0.9 * 32767.0;
constexpr Glide kE = Glide::kExp;
// The highest note the player sounds, counted from C-0 with the sample's offset added; above it
// every note plays at this pitch.
constexpr double kTopRealNote = 118.0 - 2.0;  // kept two notes clear

// At the cutoff the gain is 0.707 whatever the steepness. With steepness 2, one octave above it
// the gain is 1 / sqrt(1 + 16), about 0.24.
double LowPassGain(double f, double cutoff, double steepness) {
    // |H| of a smooth low-pass: 1 / sqrt(1 + (f / cutoff)^(2 n)).
    return 1.0 / Sqrt(1.0 + Pow(f / cutoff, 2.0 * steepness));
}

// A bell that is 1 at the centre and 0.5 at one width to either side.
double Resonance(double f, double centre, double width) {
    double x = (f - centre) / width;
    return 1.0 / (1.0 + x * x);
}

// A tick lasts 2.5 / bpm seconds, so at 125 bpm 0.3 s becomes 15 ticks. The upper clamp keeps a
// single result within uint16_t; a short time may round to 0, which callers raise to 1.
int TicksOf(double seconds, int bpm) {
    double ticks = seconds / (2.5 / bpm);
    return static_cast<int>(Clamp(Floor(ticks + 0.5), 0.0, 65000.0));
}

// Each stage takes at least one tick, so no two points share a position. The default Shape at 125
// bpm gives (0, 0), (1, 64), (11, 64), (26, 0): the 0.005 s attack rounds to 0 ticks and is raised
// to 1.
XmEnvelope EnvelopeOf(const Shape& s, int bpm) {
    XmEnvelope e;
    const int a = std::max(1, TicksOf(s.attack, bpm));
    const int d = a + std::max(1, TicksOf(s.decay, bpm));
    const int r = d + std::max(1, TicksOf(s.release, bpm));
    const uint8_t sustain = static_cast<uint8_t>(Clamp(Floor(s.sustain * 64.0 + 0.5), 0.0, 64.0));
    e.points = {{0, 0},
                {static_cast<uint16_t>(a), 64},
                {static_cast<uint16_t>(d), sustain},
                {static_cast<uint16_t>(r), 0}};
    // Index of the third point: the level holds there until key-off, and the last segment is then
    // the release.
    e.sustain = 2;
    return e;
}

// Zones of kZoneWidth semitones from lo up to hi; each sample serves its zone, and the notes
// outside the range use the nearest zone.
struct Zone {
    int lo, hi, base;
};

// The last zone may be narrower. 36 to 60 gives 36-47, 48-59 and 60-60, with bases 41, 53 and 60.
// If hi is below lo there are no zones.
std::vector<Zone> ZonesOf(int lo, int hi) {
    std::vector<Zone> zones;
    for (int z = lo; z <= hi; z += kZoneWidth) {
        int top = std::min(hi, z + kZoneWidth - 1);
        zones.push_back({z, top, (z + top) / 2});
    }
    return zones;
}

// Note 1 is MIDI 12, so the 96 keys cover MIDI 12 to 107. The search needs zones in ascending
// order; it stays at the first zone for notes below the range and stops at the last for notes
// above it.
void MapZones(XmInstrument& in, const std::vector<Zone>& zones) {
    for (int n = 1; n <= 96; ++n) {
        int midi = n + 11;
        size_t z = 0;
        while (z + 1 < zones.size() && midi > zones[z].hi) ++z;
        in.keymap[static_cast<size_t>(n - 1)] = static_cast<uint8_t>(z);
    }
}

// Each sample is scaled by its own peak, so zones with fewer harmonics peak as high as the others
// and only the relative levels within a signal matter. Silence gets gain 0, which avoids dividing
// by zero.
std::vector<int16_t> ToSamples(const Signal& s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, Abs(v));
    const double gain = peak > 0 ? kSamplePeak / peak : 0.0;
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int16_t>(Floor(s[i] * gain + 0.5));
    return out;
}

// Measured at the zone's top note, where the sample is played fastest. A zone ending at MIDI 71
// (about 494 Hz) allows 20 harmonics; the fundamental is kept even where the limit would round to
// 0.
int HarmonicLimit(const Zone& z, int cap) {
    return std::max(1, std::min(cap, static_cast<int>(kHarmonicCeiling / NoteHz(z.hi))));
}

}  // namespace

// --- spectra ------------------------------------------------------------------------------------

Spectrum SawSpectrum(double cutoff, double steepness) {
    // The low-pass is evaluated at the harmonic's frequency on the zone's base note and is then
    // fixed in the sample, so within a zone it shifts along with the played note.
    return [=](int k, double f0) { return LowPassGain(k * f0, cutoff, steepness) / k; };
}

Spectrum SquareSpectrum(double cutoff, double steepness) {
    return [=](int k, double f0) { return k % 2 ? LowPassGain(k * f0, cutoff, steepness) / k : 0.0; };
}

Spectrum PulseSpectrum(double width, double cutoff, double steepness) {
    return [=](int k, double f0) {
        // The harmonic levels of a pulse that is high for `width` of its cycle: 0.5 leaves
        // practically only odd harmonics, 0.25 removes each fourth one.
        return Abs(Sin(kPi * k * width)) / k * LowPassGain(k * f0, cutoff, steepness);
    };
}

// The constant 0.15 keeps harmonics between the formants audible. A larger tilt darkens the tone:
// with tilt 1, harmonic 4 is scaled by 0.25.
Spectrum VowelSpectrum(double f1, double f2, double f3, double tilt) {
    return [=](int k, double f0) {
        double f = k * f0;
        double shape =
            0.15 + Resonance(f, f1, 110.0) + 0.6 * Resonance(f, f2, 160.0) + 0.3 * Resonance(f, f3, 220.0);
        return shape * Pow(1.0 / k, tilt);
    };
}

Spectrum SineSpectrum(double second, double third) {
    return [=](int k, double) { return k == 1 ? 1.0 : k == 2 ? second : k == 3 ? third : 0.0; };
}

// --- tonal instruments --------------------------------------------------------------------------

XmInstrument SustainedTone(const char* name, const Spectrum& spectrum, int lo, int hi, const Shape& shape,
                           int bpm, double chorus, Vibrato vibrato, uint64_t seed) {
    XmInstrument in;
    in.name = name;
    in.volume = EnvelopeOf(shape, bpm);
    in.vibratoDepth = vibrato.depth;
    in.vibratoRate = vibrato.rate;
    in.vibratoSweep = vibrato.sweep;
    const std::vector<Zone> zones = ZonesOf(lo, hi);
    // The seed varies the phases of tones that share a name; the same name and seed repeat them
    // exactly.
    Rng rng(seed ^ SeedFromName(name));
    // One cycle per zone, or with chorus a loop of 16384 samples holding 128, 129 and 127 cycles
    // of three layers (about 13 cents apart), so the beating itself repeats seamlessly.
    const bool layered = chorus > 0.0;
    const int tableSize = 4096;
    for (const Zone& z : zones) {
        // The player reaches notes only up to a fixed top, counting the sample's own offset:
        // high zones take shorter cycles, which need a smaller offset.
        int loop = layered ? 16384 : 256;
        const int cycles = layered ? 128 : 1;
        // The left side is the sample's offset in semitones, and the 12 turns the limit's count
        // from C-0 into MIDI. A 256-sample cycle has an offset of about 36, so for a zone topping
        // at 95 the limit is 33 and one halving to 128 samples (about 24) is enough. Halving stops
        // at 32.
        while (!layered && loop > 32 &&
               12.0 * Log(loop / (8363.0 / NoteHz(60))) / Log(2.0) > kTopRealNote + 12 - z.hi)
            loop /= 2;
        // The last bound leaves the highest harmonic at least three samples per cycle, clear of
        // the two where it would fold. A 64-sample cycle carries at most 21.
        const int harmonics = std::min(HarmonicLimit(z, layered ? 40 : 80), loop / cycles / 3);
        const double f0 = NoteHz(z.base);
        Signal table(tableSize, 0.0);
        for (int k = 1; k <= harmonics; ++k) {
            double a = spectrum(k, f0);
            if (a == 0.0) continue;
            // Scattered phases stop the harmonics from peaking together, which would make
            // normalisation turn the tone down. Silent harmonics are skipped before this draw, so
            // a spectrum with different zeros also shifts the later phases.
            double phase = k == 1 ? 0.0 : rng.Unit();
            for (int j = 0; j < tableSize; ++j)
                table[static_cast<size_t>(j)] +=
                    a * Sin(kTwoPi * (static_cast<double>(k) * j / tableSize + phase));
        }
        Signal data(static_cast<size_t>(loop), 0.0);
        if (!layered) {
            // Both sizes are powers of two, so the stride is whole: 16 for 256 samples, 32 for
            // 128. No interpolation is needed.
            for (int i = 0; i < loop; ++i)
                data[static_cast<size_t>(i)] = table[static_cast<size_t>(i * (tableSize / loop))];
        } else {
            const int layerCycles[3] = {cycles, cycles + 1, cycles - 1};
            const double layerGain[3] = {1.0, chorus, chorus};
            // Each layer starts at its own random point of the cycle, so the three do not begin in
            // step. `chorus` is the level of the two detuned layers against the centre one.
            for (int l = 0; l < 3; ++l) {
                const double offset = rng.Unit();
                for (int i = 0; i < loop; ++i) {
                    // i x cycles / loop is exact (loop is a power of two), so the loop closes.
                    double pos = Fract(static_cast<double>(i) * layerCycles[l] / loop + offset) * tableSize;
                    // Fract stays below 1, so j is a valid index; only its right-hand neighbour
                    // can pass the end, and it wraps to the start of the cycle.
                    int j = static_cast<int>(pos);
                    double u = pos - j;
                    double v = table[static_cast<size_t>(j)] * (1.0 - u) +
                               table[static_cast<size_t>((j + 1) % tableSize)] * u;
                    data[static_cast<size_t>(i)] += layerGain[l] * v;
                }
            }
        }
        XmSample s;
        s.name = name;
        s.data = ToSamples(data);
        s.loopStart = 0;
        s.loopLength = static_cast<uint32_t>(loop);
        // The pitch comes from the cycle length actually stored, not from z.base, which here only
        // decides how the spectrum is evaluated.
        TuneSample(s, kRate, static_cast<double>(kRate) * cycles / loop);
        in.samples.push_back(std::move(s));
    }
    MapZones(in, zones);
    return in;
}

XmInstrument StruckTone(const char* name, const std::vector<Partial>& partials, double seconds, int lo,
                        int hi, double release, int bpm, double attack) {
    XmInstrument in;
    in.name = name;
    // Full level is held at point 0 until key-off and then fades over the release. The natural
    // decay is in the sample itself, not in this envelope.
    in.volume.points = {{0, 64}, {static_cast<uint16_t>(std::max(1, TicksOf(release, bpm))), 0}};
    in.volume.sustain = 0;
    const std::vector<Zone> zones = ZonesOf(lo, hi);
    for (const Zone& z : zones) {
        const double f0 = NoteHz(z.base);
        // The ceiling is lowered by the interval from base to top note. For zone 60-71 with base
        // 65 that is six semitones, so partials from about 7071 Hz up are dropped, as they would
        // pass 10000 Hz at the top.
        const double ceiling = kHarmonicCeiling * f0 / NoteHz(z.hi);
        // Higher notes ring a little shorter, as strings and bars do.
        const double ringScale = Pow(261.63 / f0, 0.25);
        // The length shrinks only once ringScale falls below 1 / 1.2, which is for bases above
        // roughly 542 Hz; lower zones keep the full `seconds`.
        const int n = Frames(seconds * std::min(1.0, ringScale * 1.2));
        Signal out(static_cast<size_t>(n), 0.0);
        for (const Partial& p : partials) {
            const double f = f0 * p.ratio;
            if (f >= ceiling) continue;
            // A sine by the two-term recurrence, decaying by a constant ratio per sample.
            const double w = kTwoPi * f / kRate;
            const double c = 2.0 * Cos(w);
            // Exp(-6.907755) is 0.001, so a partial falls to a thousandth of its level after its
            // scaled ring time.
            const double decay = Exp(-6.907755 / (p.ring * ringScale * kRate));
            // These are the sine's values at steps 0 and -1. The loop writes y2 after shifting, so
            // the first output is sin(0) and output i is sin(i w).
            double y1 = 0.0, y2 = -Sin(w), amp = p.level;
            for (int i = 0; i < n; ++i) {
                double y = c * y1 - y2;
                y2 = y1;
                y1 = y;
                out[static_cast<size_t>(i)] += amp * y2;
                amp *= decay;
            }
        }
        const int rise = std::max(1, Frames(attack));
        // At least one frame of rise avoids a division by zero and makes the first sample 0.
        for (int i = 0; i < rise && i < n; ++i) out[static_cast<size_t>(i)] *= static_cast<double>(i) / rise;
        const int fall = std::min(n, Frames(0.01));
        // Counts back from the end, so the last sample is 0 and partials still ringing are not cut
        // off with a click.
        for (int i = 0; i < fall; ++i) out[static_cast<size_t>(n - 1 - i)] *= static_cast<double>(i) / fall;
        XmSample s;
        s.name = name;
        s.data = ToSamples(out);
        TuneSample(s, kRate, f0);
        in.samples.push_back(std::move(s));
    }
    MapZones(in, zones);
    return in;
}

XmInstrument BloomingTone(const char* name, const Spectrum& spectrum, double bloom, int lo, int hi,
                          const Shape& shape, int bpm, Vibrato vibrato) {
    XmInstrument in;
    in.name = name;
    in.volume = EnvelopeOf(shape, bpm);
    in.vibratoDepth = vibrato.depth;
    in.vibratoRate = vibrato.rate;
    in.vibratoSweep = vibrato.sweep;
    const std::vector<Zone> zones = ZonesOf(lo, hi);
    Rng rng(SeedFromName(name));
    for (const Zone& z : zones) {
        // A whole number of samples per cycle, so one cycle after the bloom loops exactly.
        const int period = std::max(8, static_cast<int>(Floor(kRate / NoteHz(z.base) + 0.5)));
        // Recomputed from the rounded period and passed to TuneSample below, so the rounding does
        // not put the note out of tune.
        const double f0 = static_cast<double>(kRate) / period;
        // Two fifths of the period means at least 2.5 samples per cycle of the highest harmonic: a
        // period of 100 allows 40.
        const int harmonics = std::min(HarmonicLimit(z, 60), period * 2 / 5);
        Signal sine(static_cast<size_t>(period));
        for (int j = 0; j < period; ++j) sine[static_cast<size_t>(j)] = Sin(kTwoPi * j / period);
        const int bloomFrames = Frames(bloom);
        // The first multiple of the period strictly after the bloom: 1000 bloom frames with a
        // period of 300 give 1200. The loop therefore holds only the settled tone.
        const int loopStart = (bloomFrames / period + 1) * period;
        Signal out(static_cast<size_t>(loopStart + period), 0.0);
        for (int k = 1; k <= harmonics; ++k) {
            const double a = spectrum(k, f0);
            if (a == 0.0) continue;
            const int offset = k == 1 ? 0 : static_cast<int>(rng.Unit() * period);
            // The low harmonics arrive first and the high ones later: the tone opens up.
            const double arrive =
                std::max(1.0, bloomFrames * (0.3 + 0.7 * static_cast<double>(k) / harmonics));
            // Of ten harmonics the first is full at 37% of the bloom and the tenth at its end. The
            // minimum of one frame for `arrive` covers a bloom of zero.
            for (int i = 0; i < loopStart + period; ++i) {
                double g = i >= arrive ? 1.0 : SmoothStep(0.0, 1.0, i / arrive);
                // Harmonic k steps k entries through the one-cycle sine. The index is whole and
                // taken modulo the period, so each harmonic repeats exactly after one period; the
                // product is widened to 64 bits before the modulo.
                out[static_cast<size_t>(i)] +=
                    a * g * sine[static_cast<size_t>((static_cast<int64_t>(k) * i + offset) % period)];
            }
        }
        XmSample s;
        s.name = name;
        s.data = ToSamples(out);
        s.loopStart = static_cast<uint32_t>(loopStart);
        s.loopLength = static_cast<uint32_t>(period);
        TuneSample(s, kRate, f0);
        in.samples.push_back(std::move(s));
    }
    MapZones(in, zones);
    return in;
}

XmInstrument DrumSample(const char* name, const Signal& signal, double peakDb) {
    XmInstrument in;
    in.name = name;
    XmSample s;
    s.name = name;
    s.data = Master(signal, peakDb, 0.3, 6.0);
    // Declares the recording to be note 60, so that note plays it at kRate and a note an octave
    // higher at twice the speed.
    TuneSample(s, kRate, NoteHz(60));
    in.samples.push_back(std::move(s));
    return in;  // keymap all zero: the one sample everywhere
}

// --- drums --------------------------------------------------------------------------------------

Signal KickDrum(Rng& rng, double punch, double body, double seconds) {
    // The pitch drops from 150 Hz times `punch` to 44 Hz within 0.11 s, so `punch` changes only
    // the start of the sweep.
    Signal out = Shaped(Osc(Wave::kSine, Curve{{0.0, 150.0 * punch, kE}, {0.11, 44.0}}, seconds),
                        Percussive(0.001, seconds));
    Signal click = Shaped(Filter(Noise(rng, 0.01), Pass::kHigh, 2500.0), Percussive(0.0003, 0.008));
    MixInto(out, click, 0.35);
    // Saturating after the mix shapes click and body together; `body` raises the drive.
    return Saturate(out, 1.2 + body);
}

Signal SnareDrum(Rng& rng, double tone, double snappy, double seconds) {
    Signal out = Shaped(Osc(Wave::kSine, Curve{{0.0, 240.0 * tone, kE}, {0.04, 175.0 * tone}}, 0.15),
                        Percussive(0.001, 0.12));
    MixInto(out, Shaped(Osc(Wave::kTriangle, 330.0 * tone, 0.1), Percussive(0.001, 0.07)), 0.4);
    // Only this noise layer follows `seconds`; the two tuned layers have fixed lengths. `snappy`
    // is its level against them.
    Signal wires = Filter(Noise(rng, seconds), Pass::kHigh, 1800.0, 0.6);
    wires = Filter(wires, Pass::kLow, 9000.0);
    MixInto(out, Shaped(wires, Percussive(0.001, seconds)), snappy);
    return Saturate(out, 1.4);
}

Signal ClapDrum(Rng& rng) {
    Signal out;
    // Three bursts start at 0, 11 and 22 ms, and the longer tail follows at 30 ms. Each burst
    // lasts 20 ms, so they overlap yet are heard as separate strikes.
    for (int i = 0; i < 3; ++i) {
        Signal burst = Filter(Noise(rng, 0.02), Pass::kBand, 1300.0, 1.2);
        MixInto(out, Shaped(burst, Percussive(0.0005, 0.015)), 1.0, 0.011 * i);
    }
    Signal tail = Filter(Noise(rng, 0.25), Pass::kBand, 1200.0, 1.0);
    MixInto(out, Shaped(tail, Percussive(0.001, 0.22)), 0.8, 0.03);
    return out;
}

Signal HiHat(Rng& rng, double seconds, double brightness) {
    // Six clashing square waves and noise, high-passed: the metallic part of a cymbal.
    Signal metal;
    for (double f : {205.3, 304.4, 369.6, 522.7, 540.0, 800.0})
        MixInto(metal, Osc(Wave::kSquare, f * 1.6, seconds), 0.18);
    MixInto(metal, Noise(rng, seconds), 0.6);
    // The squares' fundamentals, about 328 to 1280 Hz, lie far below this cutoff at brightness 1,
    // so mainly their upper harmonics remain.
    metal = Filter(metal, Pass::kHigh, 6500.0 * brightness, 0.8);
    metal = Filter(metal, Pass::kBand, 9000.0 * brightness, 0.7);
    return Shaped(metal, Percussive(0.0008, seconds));
}

Signal CrashCymbal(Rng& rng, double seconds) {
    Signal metal;
    for (double f : {263.0, 400.0, 421.0, 474.0, 587.0, 845.0})
        MixInto(metal, Osc(Wave::kSquare, f * 2.1, seconds), 0.12);
    MixInto(metal, Noise(rng, seconds), 0.8);
    metal = Filter(metal, Pass::kHigh, Curve{{0.0, 2500.0, kE}, {seconds, 5000.0}}, 0.6);
    // A quick drop to 0.6 and then a long ring. `seconds` must exceed 0.1 to keep the points in
    // order. The rise from 0 does not use the exponential glide, which needs non-zero ends.
    return Shaped(metal, Curve{{0.0, 0.0}, {0.002, 1.0, kE}, {0.1, 0.6, kE}, {seconds, 0.001}});
}

Signal Shaker(Rng& rng) {
    Signal s = Filter(Noise(rng, 0.12), Pass::kBand, 6500.0, 1.2);
    // The 12 ms rise is slow beside the drums' strikes of about 1 ms, giving a swish rather than a
    // hit.
    return Shaped(s, Curve{{0.0, 0.0}, {0.012, 1.0, kE}, {0.11, 0.002}});
}

Signal TomDrum(Rng& rng, double hz) {
    Signal out =
        Shaped(Osc(Wave::kSine, Curve{{0.0, hz * 1.6, kE}, {0.08, hz}}, 0.5), Percussive(0.001, 0.45));
    // The noise band sits at four times the drum's pitch, so the stick sound follows the tuning.
    MixInto(out, Shaped(Filter(Noise(rng, 0.05), Pass::kBand, hz * 4.0, 1.0), Percussive(0.001, 0.04)), 0.3);
    return Saturate(out, 1.3);
}

Signal Timpani(Rng& rng, double hz, double seconds) {
    Signal out;
    const double ratios[] = {1.0, 1.5, 1.99, 2.44, 2.9};
    const double levels[] = {1.0, 0.5, 0.3, 0.18, 0.1};
    for (int i = 0; i < 5; ++i) {
        Signal p = Osc(Wave::kSine, Curve{{0.0, hz * ratios[i] * 1.02, kE}, {0.15, hz * ratios[i]}}, seconds);
        // Each partial starts 2% sharp and settles in 0.15 s. Higher ones die sooner: with
        // `seconds` 2 the fifth lasts about 0.59 s.
        MixInto(out, Shaped(p, Percussive(0.003, seconds / (1.0 + i * 0.6))), levels[i]);
    }
    Signal mallet = Filter(Noise(rng, 0.06), Pass::kLow, 900.0);
    MixInto(out, Shaped(mallet, Percussive(0.001, 0.05)), 0.5);
    return out;
}

Signal Boom(Rng& rng, double seconds) {
    Signal out =
        Shaped(Osc(Wave::kSine, Curve{{0.0, 90.0, kE}, {0.4, 32.0}}, seconds), Percussive(0.002, seconds));
    // The low-pass closes over the whole length, so the noise darkens from a burst into a rumble.
    Signal rumble = Filter(Noise(rng, seconds), Pass::kLow, Curve{{0.0, 1800.0, kE}, {seconds, 120.0}}, 0.8);
    MixInto(out, Shaped(rumble, Percussive(0.003, seconds * 0.8)), 0.7);
    return Saturate(out, 1.5);
}

Signal Riser(Rng& rng, double seconds) {
    Signal s = Filter(Noise(rng, seconds), Pass::kBand, Curve{{0.0, 300.0, kE}, {seconds, 7000.0}}, 1.5);
    // The peak comes at 97% of the length, 1.94 s of 2 s, and the remaining 3% falls to silence so
    // the end does not click.
    return Shaped(s, Curve{{0.0, 0.02, kE}, {seconds * 0.97, 1.0}, {seconds, 0.0}});
}

Signal RimShot(Rng& rng) {
    Signal out = Shaped(Osc(Wave::kTriangle, 820.0, 0.05), Percussive(0.0005, 0.04));
    MixInto(out, Shaped(Filter(Noise(rng, 0.02), Pass::kHigh, 3000.0), Percussive(0.0003, 0.012)), 0.8);
    return out;
}

}  // namespace forge::sound

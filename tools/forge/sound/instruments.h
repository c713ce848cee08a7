// The music's instruments, synthesised by the forge: sustained tones (pads, strings, choir,
// basses, leads, brass) as looped samples, struck tones (plucks, bells, pianos, mallets,
// timpani) as one-shots, and drums. Each instrument covers its note range with one sample per
// zone, so high notes stay free of folded-over harmonics.
#pragma once

#include <cstdint>
#include <functional>

#include "sound/synth.h"
#include "sound/xm_module.h"

namespace forge::sound {

// The amplitude of harmonic k (1 = the fundamental) of a tone whose fundamental is f0 Hz.
using Spectrum = std::function<double(int k, double f0)>;

// Spectra: a saw (all harmonics, 1/k) and a square (odd harmonics) softened by a low-pass at
// `cutoff` Hz of the given steepness; a vowel-like spectrum with three formants.
Spectrum SawSpectrum(double cutoff, double steepness = 2.0);
Spectrum SquareSpectrum(double cutoff, double steepness = 2.0);
Spectrum PulseSpectrum(double width, double cutoff, double steepness = 2.0);
Spectrum VowelSpectrum(double f1, double f2, double f3, double tilt);
Spectrum SineSpectrum(double second = 0.0, double third = 0.0);

// How a note's loudness moves, in seconds: rise, fall to the sustain level (0-1), and the
// release after key-off. Converted to envelope ticks at the track's tempo.
struct Shape {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 1.0;
    double release = 0.3;
};

// Instrument vibrato: depth in 1/16 semitone steps (roughly), rate in cycles per tick x 256 / 64.
struct Vibrato {
    uint8_t depth = 0;
    uint8_t rate = 0;
    uint8_t sweep = 0;
};

// A sustained tone looping one cycle per zone (or, with `chorus`, three slightly detuned layers
// whose beating loops seamlessly), for notes lo..hi (MIDI).
XmInstrument SustainedTone(const char* name, const Spectrum& spectrum, int lo, int hi, const Shape& shape,
                           int bpm, double chorus = 0.0, Vibrato vibrato = {}, uint64_t seed = 0);

// A struck tone: partials at ratios of the fundamental, each with its level and ring time (s).
struct Partial {
    double ratio;
    double level;
    double ring;
};
XmInstrument StruckTone(const char* name, const std::vector<Partial>& partials, double seconds, int lo,
                        int hi, double release, int bpm, double attack = 0.002);

// A sustained tone whose brightness blooms over `bloom` seconds before it settles into its loop:
// brass and bowed attacks.
XmInstrument BloomingTone(const char* name, const Spectrum& spectrum, double bloom, int lo, int hi,
                          const Shape& shape, int bpm, Vibrato vibrato = {});

// An unpitched sound played at its own rate on C-4 (the note still shifts it, for pitched drums).
XmInstrument DrumSample(const char* name, const Signal& signal, double peakDb = -1.0);

// Drum sounds.
Signal KickDrum(Rng& rng, double punch, double body, double seconds);
Signal SnareDrum(Rng& rng, double tone, double snappy, double seconds);
Signal ClapDrum(Rng& rng);
Signal HiHat(Rng& rng, double seconds, double brightness);
Signal CrashCymbal(Rng& rng, double seconds);
Signal Shaker(Rng& rng);
Signal TomDrum(Rng& rng, double hz);
Signal Timpani(Rng& rng, double hz, double seconds);
Signal Boom(Rng& rng, double seconds);   // a deep cinematic hit
Signal Riser(Rng& rng, double seconds);  // a swelling noise that leads into a downbeat
Signal RimShot(Rng& rng);

}  // namespace forge::sound

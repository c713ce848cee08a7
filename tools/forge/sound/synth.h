// The forge's synthesiser: signals of 22050 samples a second built from oscillators, noise,
// envelopes, filters and pitch sweeps, then mastered to 16-bit samples. Everything is computed
// with the forge's own deterministic maths (core/dmath.h) and seeded generators, so the same
// recipe gives the same bytes on every machine.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/rng.h"

namespace forge::sound {

constexpr int kRate = 22050;

// A mono signal, nominally within -1..1 (mastering scales it to its peak anyway).
using Signal = std::vector<double>;

// Whole samples in a duration, rounded to the nearest.
int Frames(double seconds);

// How a curve moves from one knot to the next: in a straight line, or by a constant ratio (the
// natural glide of pitches and of decaying loudness; both ends must then be above 0).
enum class Glide { kLinear, kExp };

struct Knot {
    double t;  // seconds
    double v;
    Glide glide = Glide::kLinear;  // toward the next knot
};

// A value over time through knots; before the first knot it holds the first value, after the
// last one the last value.
class Curve {
  public:
    Curve(double constant);  // NOLINT: a number is a flat curve
    Curve(std::initializer_list<Knot> knots);
    explicit Curve(std::vector<Knot> knots);

    double At(double t) const;
    // The curve sampled at every sample of `frames`.
    Signal Render(int frames) const;
    double End() const { return m_knots.back().t; }

  private:
    std::vector<Knot> m_knots;
};

// Common loudness shapes: a linear rise over `attack` seconds, then a fall by a constant ratio
// that reaches -60 dB after `decay` more seconds.
Curve Percussive(double attack, double decay);
// Rise over `attack`, hold 1 until `seconds - release`, fall linearly to 0 at `seconds`.
Curve Gate(double attack, double release, double seconds);

enum class Wave { kSine, kTriangle, kSaw, kSquare, kPulse25, kPulse12 };

// An oscillator following a frequency (Hz) per sample; band-limited steps for saw and pulses.
Signal Osc(Wave wave, const Signal& frequency, double phase = 0.0);
Signal Osc(Wave wave, const Curve& frequency, double seconds, double phase = 0.0);
// A sine whose phase is pushed by a modulator sine: frequency ratio and modulation depth (in
// radians of phase, over time).
Signal Fm(const Curve& frequency, double ratio, const Curve& depth, double seconds);

// Uniform white noise in -1..1.
Signal Noise(Rng& rng, double seconds);
// Noise held for 1/rate seconds at a time: gritty, with its energy below `rate`.
Signal SteppedNoise(Rng& rng, const Curve& rate, double seconds);
// Sparse random clicks, about `perSecond` of them, each a one-sample spike of random sign and
// size; filter it for crackle and debris.
Signal Dust(Rng& rng, const Curve& perSecond, double seconds);

enum class Pass { kLow, kHigh, kBand, kNotch };

// A resonant state-variable filter (trapezoidal, stable under fast sweeps). `q` 0.5 is gentle,
// 0.707 flat, above 2 ringing. Band pass keeps unity gain at its centre.
Signal Filter(const Signal& in, Pass pass, const Curve& cutoff, double q = 0.707);
Signal Filter(const Signal& in, Pass pass, const Signal& cutoff, double q = 0.707);
// Gentle first-order slopes.
Signal OnePoleLow(const Signal& in, double cutoff);
Signal OnePoleHigh(const Signal& in, double cutoff);

// Sample-by-sample product (the shorter one is taken as 0 beyond its end).
Signal Mul(const Signal& a, const Signal& b);
// The signal times a loudness curve.
Signal Shaped(const Signal& in, const Curve& loudness);
Signal& Scale(Signal& s, double gain);
// Adds `src` x gain into `dst` from `at` seconds on, growing dst as needed.
void MixInto(Signal& dst, const Signal& src, double gain = 1.0, double at = 0.0);
// Soft saturation: drive 1 is mild, 4 heavy; the output stays within -1..1.
Signal Saturate(const Signal& in, double drive);
// Repeats fading by `feedback` every `delay` seconds, `repeats` times.
Signal Echo(const Signal& in, double delay, double feedback, int repeats);
// Holds every sample for 1/rate seconds (a coarse, crunchy resampling).
Signal Decimate(const Signal& in, double rate);
// A short decaying resonator bank (metallic ring): frequencies, each ringing `decay` seconds.
Signal Ring(const Signal& in, std::initializer_list<double> frequencies, double decay);

// Mastering: removes any DC, scales the peak to `peakDb` (dBFS, below 0), fades in over
// `fadeInMs` and out over `fadeOutMs` so the first and last samples are 0, and rounds to 16 bits.
std::vector<int16_t> Master(const Signal& in, double peakDb = -1.0, double fadeInMs = 3.0,
                            double fadeOutMs = 8.0);

// Figures of 16-bit audio (interleaved channels are treated alike).
double PeakDb(const std::vector<int16_t>& s);
double RmsDb(const std::vector<int16_t>& s, size_t begin = 0, size_t end = SIZE_MAX);
// Sign changes per second of a mono signal: a rough brightness measure.
double ZeroCrossingsPerSecond(const std::vector<int16_t>& s, int rate = kRate);

// 2^(x/12): the frequency ratio of x semitones.
double Semitones(double x);
// The frequency of MIDI note m (A4 = 69 = 440 Hz).
double NoteHz(double m);

}  // namespace forge::sound

/*
 * Builds sounds as whole buffers of doubles: sources create them, filters and combiners turn them
 * into new ones or mix them in place, and Master makes the final 16-bit samples. Curves supply the
 * values that change over time and are rendered to one value per sample before use. Oscillator
 * phases and filter memories are local to a call, so a sound cannot be processed in chunks without
 * a break at the joins. The noise sources are the exception to this independence, since they
 * advance the caller's generator. The last functions measure finished 16-bit audio.
 */
#include "sound/synth.h"

#include <algorithm>
#include <cmath>

#include "core/dmath.h"

namespace forge::sound {

namespace {

constexpr double kNyquistGuard = 0.45 * kRate;  // highest cutoff a filter is asked for

// Cos reaches 0 at a quarter turn; the filter's cutoff limit keeps x at or below 0.45 pi.
double Tan(double x) {
    return Sin(x) / Cos(x);
}

// The band-limited step correction for an oscillator at phase t (0..1) moving dt per sample.
double PolyBlep(double t, double dt) {
    // Smooths one sample on each side of a jump. Just after it the correction runs from -1 at t =
    // 0 to 0 at t = dt; just before it, from 0 up to 1. With dt = 0 neither branch is taken, so
    // nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double PulseWidth(Wave wave) {
    switch (wave) {
        case Wave::kPulse25:
            return 0.25;
        case Wave::kPulse12:
            return 0.125;
        default:
            return 0.5;
    }
}

}  // namespace

int Frames(double seconds) {
    // Zero and negative durations give 0, so callers can convert the result to size_t.
    return seconds <= 0 ? 0 : static_cast<int>(Floor(seconds * kRate + 0.5));
}

double Semitones(double x) {
    // The constant is ln 2, so 12 semitones give exp(ln 2) = 2, an octave.
    return Exp(x * (0.6931471805599453 / 12.0));
}

double NoteHz(double m) {
    return 440.0 * Semitones(m - 69.0);
}

// --- curves -------------------------------------------------------------------------------------

Curve::Curve(double constant) : m_knots{{0.0, constant}} {}

Curve::Curve(std::initializer_list<Knot> knots) : Curve(std::vector<Knot>(knots)) {}

Curve::Curve(std::vector<Knot> knots) : m_knots(std::move(knots)) {
    // Keeps at least one knot in the list, which At, Render and End rely on when they read its
    // front or back.
    if (m_knots.empty()) m_knots.push_back({0.0, 0.0});
}

double Curve::At(double t) const {
    if (t <= m_knots.front().t) return m_knots.front().v;
    for (size_t i = 0; i + 1 < m_knots.size(); ++i) {
        const Knot& a = m_knots[i];
        const Knot& b = m_knots[i + 1];
        // Knots are expected in time order. Two knots at the same time make a jump: the
        // zero-length segment is skipped here and the later value applies.
        if (t >= b.t) continue;
        double u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0;
        // Halfway from 400 to 100 this gives 200, where a straight line gives 250. If either end
        // is 0 or below, the logarithm is unusable and the straight line is taken.
        if (a.glide == Glide::kExp && a.v > 0 && b.v > 0) return a.v * Exp(u * Log(b.v / a.v));
        return a.v + (b.v - a.v) * u;
    }
    return m_knots.back().v;
}

Signal Curve::Render(int frames) const {
    Signal out(static_cast<size_t>(std::max(frames, 0)));
    // Walk the segments once; exponential segments step by a constant ratio per sample.
    size_t seg = 0;
    double ratio = 1.0, value = 0.0;
    // The segment that ratio and value belong to; -1 forces them to be worked out on the first
    // exponential sample.
    int ratioSeg = -1;
    for (int i = 0; i < frames; ++i) {
        // The time comes from the index rather than a running sum, so rounding errors do not build
        // up. The loop below then moves past each knot already reached, including zero-length
        // segments, so b.t - a.t is above 0 when it is divided by.
        double t = static_cast<double>(i) / kRate;
        while (seg + 1 < m_knots.size() && t >= m_knots[seg + 1].t) ++seg;
        if (t <= m_knots.front().t || seg + 1 >= m_knots.size()) {
            out[static_cast<size_t>(i)] = t <= m_knots.front().t ? m_knots.front().v : m_knots.back().v;
            continue;
        }
        const Knot& a = m_knots[seg];
        const Knot& b = m_knots[seg + 1];
        if (a.glide == Glide::kExp && a.v > 0 && b.v > 0) {
            if (ratioSeg != static_cast<int>(seg)) {
                ratioSeg = static_cast<int>(seg);
                // The logarithm of the change per sample: falling from 1 to 0.001 over 0.1 s, or
                // 2205 samples, gives about -0.00313 and a ratio near 0.9969.
                double perSample = Log(b.v / a.v) / ((b.t - a.t) * kRate);
                ratio = Exp(perSample);
                // A knot seldom falls exactly on a sample, so the start value is taken at this
                // sample's time and not at the knot.
                value = a.v * Exp((t - a.t) * kRate * perSample);
            } else {
                value *= ratio;
            }
            out[static_cast<size_t>(i)] = value;
        } else {
            double u = (t - a.t) / (b.t - a.t);
            out[static_cast<size_t>(i)] = a.v + (b.v - a.v) * u;
        }
    }
    return out;
}

Curve Percussive(double attack, double decay) {
    // The attack has to be linear because it starts from 0. After the decay the curve holds 0.001,
    // not silence.
    return Curve{{0.0, 0.0}, {attack, 1.0, Glide::kExp}, {attack + decay, 0.001}};
}

Curve Gate(double attack, double release, double seconds) {
    // When attack and release overlap, the hold shrinks to nothing and the knots stay in order:
    // attack 0.1, release 0.3 and 0.2 s in total put the third knot at 0.1, not at -0.1.
    return Curve{{0.0, 0.0}, {attack, 1.0}, {std::max(attack, seconds - release), 1.0}, {seconds, 0.0}};
}

// --- sources ------------------------------------------------------------------------------------

Signal Osc(Wave wave, const Signal& frequency, double phase) {
    Signal out(frequency.size());
    double p = Fract(phase);
    const double width = PulseWidth(wave);
    for (size_t i = 0; i < frequency.size(); ++i) {
        // Below half a cycle per sample, the two correction zones of PolyBlep cannot overlap and
        // one subtraction is enough to wrap the phase.
        double dt = Clamp(frequency[i] / kRate, 0.0, 0.49);
        double v = 0.0;
        switch (wave) {
            case Wave::kSine:
                v = Sin(kTwoPi * p);
                break;
            case Wave::kTriangle:
                // Runs from -1 at phase 0 to 1 at 0.5 and back. It has corners but no jumps, so it
                // gets no step correction.
                v = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
                break;
            case Wave::kSaw:
                v = 2.0 * p - 1.0 - PolyBlep(p, dt);
                break;
            default: {
                v = p < width ? 1.0 : -1.0;
                // The rising edge at phase 0 is corrected here, and the falling edge at `width`
                // below with the opposite sign.
                v += PolyBlep(p, dt);
                // The phase since the falling edge; p - width stays exact where p + 1 - width
                // could round up to a whole cycle.
                double q = p - width;
                if (q < 0.0) q += 1.0;
                v -= PolyBlep(q, dt);
                // A 25% pulse averages 0.25 - 0.75 = -0.5, so its levels become 1.5 and -0.5:
                // centred on 0, but peaking above 1.
                v -= 2.0 * width - 1.0;  // no DC from uneven pulses
                break;
            }
        }
        out[i] = v;
        p += dt;
        if (p >= 1.0) p -= 1.0;
    }
    return out;
}

Signal Osc(Wave wave, const Curve& frequency, double seconds, double phase) {
    return Osc(wave, frequency.Render(Frames(seconds)), phase);
}

Signal Fm(const Curve& frequency, double ratio, const Curve& depth, double seconds) {
    const int n = Frames(seconds);
    Signal f = frequency.Render(n), d = depth.Render(n);
    Signal out(static_cast<size_t>(n));
    double pc = 0.0, pm = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = Sin(kTwoPi * pc + d[i] * Sin(kTwoPi * pm));
        // Both phases are wrapped every sample, which keeps the sine arguments small and their
        // precision even in long sounds. At depth 0 the result is a plain sine.
        pc = Fract(pc + f[i] / kRate);
        pm = Fract(pm + f[i] * ratio / kRate);
    }
    return out;
}

Signal Noise(Rng& rng, double seconds) {
    Signal out(static_cast<size_t>(Frames(seconds)));
    for (double& v : out) v = rng.Unit() * 2.0 - 1.0;
    return out;
}

Signal SteppedNoise(Rng& rng, const Curve& rate, double seconds) {
    const int n = Frames(seconds);
    Signal r = rate.Render(n);
    Signal out(static_cast<size_t>(n));
    // The first value is drawn before the loop, so one draw is used even for an empty signal.
    double held = rng.Unit() * 2.0 - 1.0, phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        phase += r[i] / kRate;
        if (phase >= 1.0) {
            // Keeps the fraction left over, so the average rate holds. A rate above kRate still
            // gives just one new value per sample.
            phase -= Floor(phase);
            held = rng.Unit() * 2.0 - 1.0;
        }
        out[i] = held;
    }
    return out;
}

Signal Dust(Rng& rng, const Curve& perSecond, double seconds) {
    const int n = Frames(seconds);
    Signal density = perSecond.Render(n);
    Signal out(static_cast<size_t>(n));
    for (size_t i = 0; i < out.size(); ++i) {
        // The chance of a click in this sample: 50 per second is about 0.0023. A click uses
        // further draws, so changing the density also changes what the generator gives afterwards.
        if (rng.Unit() < density[i] / kRate)
            out[i] = (rng.Unit() < 0.5 ? -1.0 : 1.0) * (0.3 + 0.7 * rng.Unit());
    }
    return out;
}

// --- filters ------------------------------------------------------------------------------------

Signal Filter(const Signal& in, Pass pass, const Signal& cutoff, double q) {
    Signal out(in.size());
    // The damping: a higher q gives a smaller k and a sharper resonance. The floor on q limits k
    // to 20.
    const double k = 1.0 / std::max(q, 0.05);
    double ic1 = 0.0, ic2 = 0.0;
    double lastCut = -1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    for (size_t i = 0; i < in.size(); ++i) {
        // A cutoff signal shorter than the input holds its last value.
        double fc = Clamp(i < cutoff.size() ? cutoff[i] : cutoff.back(), 10.0, kNyquistGuard);
        // The tangent is costly, so the coefficients are renewed only when the cutoff moves. The
        // initial -1 lies outside the clamped range, which makes the first sample compute them.
        if (fc != lastCut) {
            lastCut = fc;
            double g = Tan(kPi * fc / kRate);
            a1 = 1.0 / (1.0 + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }
        double v0 = in[i];
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        // The trapezoidal update of the two integrators. They carry over to the next sample
        // unchanged by a new cutoff, so sweeps do not reset the filter.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (pass) {
            case Pass::kLow:
                out[i] = v2;
                break;
            case Pass::kBand:
                out[i] = k * v1;
                break;
            case Pass::kHigh:
                // Low, band and high add up to the input, so the high pass is what the other two
                // leave, and the notch is the input without the band.
                out[i] = v0 - k * v1 - v2;
                break;
            case Pass::kNotch:
                out[i] = v0 - k * v1;
                break;
        }
    }
    return out;
}

Signal Filter(const Signal& in, Pass pass, const Curve& cutoff, double q) {
    return Filter(in, pass, cutoff.Render(static_cast<int>(in.size())), q);
}

Signal OnePoleLow(const Signal& in, double cutoff) {
    Signal out(in.size());
    const double a = 1.0 - Exp(-kTwoPi * cutoff / kRate);
    double y = 0.0;
    // Each output moves by the share a of its distance to the input, starting from 0, so a
    // constant input is approached gradually.
    for (size_t i = 0; i < in.size(); ++i) out[i] = y += a * (in[i] - y);
    return out;
}

Signal OnePoleHigh(const Signal& in, double cutoff) {
    Signal low = OnePoleLow(in, cutoff);
    // The complement of the low pass: the two outputs add up to the input again.
    for (size_t i = 0; i < low.size(); ++i) low[i] = in[i] - low[i];
    return low;
}

// --- combining ----------------------------------------------------------------------------------

Signal Mul(const Signal& a, const Signal& b) {
    // As long as the longer input, so multiplying by a short envelope silences the rest without
    // cutting it off.
    Signal out(std::max(a.size(), b.size()), 0.0);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) out[i] = a[i] * b[i];
    return out;
}

Signal Shaped(const Signal& in, const Curve& loudness) {
    return Mul(in, loudness.Render(static_cast<int>(in.size())));
}

Signal& Scale(Signal& s, double gain) {
    for (double& v : s) v *= gain;
    return s;
}

void MixInto(Signal& dst, const Signal& src, double gain, double at) {
    // A negative start time becomes 0, so nothing is written before the beginning of dst.
    const size_t offset = static_cast<size_t>(Frames(at));
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

Signal Saturate(const Signal& in, double drive) {
    Signal out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // A rational tanh, exact at the clamp points, so the curve stays smooth and bounded.
        double x = Clamp(in[i] * drive, -3.0, 3.0);
        double x2 = x * x;
        // At x = 3 this is 3 * 36 / 108 = 1, so the clamped ends meet the limit exactly.
        out[i] = x * (27.0 + x2) / (27.0 + 9.0 * x2);
    }
    return out;
}

Signal Echo(const Signal& in, double delay, double feedback, int repeats) {
    // Repeats are mixed from the untouched input into this copy, so they do not echo one another.
    // Feedback 0.5 with 3 repeats gives gains of 0.5, 0.25 and 0.125, and the result grows by
    // three delays.
    Signal out = in;
    double gain = 1.0;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        MixInto(out, in, gain, delay * r);
    }
    return out;
}

Signal Decimate(const Signal& in, double rate) {
    Signal out(in.size());
    // Starting at a full cycle makes the first step take in[0] instead of holding the initial 0.
    double phase = 1.0, held = 0.0;
    for (size_t i = 0; i < in.size(); ++i) {
        phase += rate / kRate;
        if (phase >= 1.0) {
            phase -= Floor(phase);
            held = in[i];
        }
        out[i] = held;
    }
    return out;
}

Signal Ring(const Signal& in, std::initializer_list<double> frequencies, double decay) {
    Signal out(in.size(), 0.0);
    for (double f : frequencies) {
        // A two-pole resonator: r sets the ring time to -60 dB, the gain keeps its peak near 1.
        const double r = Exp(-6.907755 / (decay * kRate));
        const double c = 2.0 * r * Cos(kTwoPi * f / kRate);
        const double g = 1.0 - r;
        double y1 = 0.0, y2 = 0.0;
        for (size_t i = 0; i < in.size(); ++i) {
            double y = g * in[i] + c * y1 - r * r * y2;
            y2 = y1;
            y1 = y;
            out[i] += y;
        }
    }
    return out;
}

// --- mastering and figures ----------------------------------------------------------------------

std::vector<int16_t> Master(const Signal& in, double peakDb, double fadeInMs, double fadeOutMs) {
    // DC goes first, then the fades, and the peak is measured last: an offset or a loud first
    // sample that the fade removes would otherwise hold the level down.
    Signal s = OnePoleHigh(in, 12.0);
    const size_t n = s.size();
    // The extra sample makes the fade at least 1 long, which avoids dividing by 0 and sets the end
    // sample to 0 even for a fade of 0 ms.
    const size_t fadeIn = std::min(n, static_cast<size_t>(Frames(fadeInMs / 1000.0)) + 1);
    const size_t fadeOut = std::min(n, static_cast<size_t>(Frames(fadeOutMs / 1000.0)) + 1);
    for (size_t i = 0; i < fadeIn; ++i) s[i] *= SmoothStep(0.0, 1.0, static_cast<double>(i) / fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        s[n - 1 - i] *= SmoothStep(0.0, 1.0, static_cast<double>(i) / fadeOut);
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, Abs(v));
    const double target = 32767.0 * Pow(10.0, peakDb / 20.0);
    // Silence has no peak to scale, so it gets gain 0 and stays silent. At -1 dB the target is
    // about 29204.
    const double gain = peak > 0 ? target / peak : 0.0;
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<int16_t>(Clamp(Floor(s[i] * gain + 0.5), -32767.0, 32767.0));
    return out;
}

double PeakDb(const std::vector<int16_t>& s) {
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // -200 stands for silence, whose logarithm would be minus infinity.
    return peak == 0 ? -200.0 : 20.0 * std::log10(peak / 32768.0);
}

double RmsDb(const std::vector<int16_t>& s, size_t begin, size_t end) {
    // Lets the default end of SIZE_MAX mean the whole signal.
    end = std::min(end, s.size());
    if (begin >= end) return -200.0;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    double rms = std::sqrt(sum / static_cast<double>(end - begin)) / 32768.0;
    return rms <= 0 ? -200.0 : 20.0 * std::log10(rms);
}

double ZeroCrossingsPerSecond(const std::vector<int16_t>& s, int rate) {
    if (s.size() < 2) return 0.0;
    // Zero counts as positive: -1 to 0 is a crossing, 0 to 1 is not. A pure 440 Hz tone gives
    // about 880 per second.
    size_t crossings = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return static_cast<double>(crossings) * rate / static_cast<double>(s.size());
}

}  // namespace forge::sound

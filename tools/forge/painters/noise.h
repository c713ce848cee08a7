// Value noise and fractal sums from integer hashes: smooth, seeded, the same everywhere.
#pragma once

#include <cstdint>

#include "core/dmath.h"
#include "core/rng.h"

namespace forge {

// Smooth noise in [0, 1] with features about one unit apart.
inline double ValueNoise(uint64_t seed, double x, double y) {
    double fx = Floor(x), fy = Floor(y);
    int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = HashUnit(seed, ix, iy), b = HashUnit(seed, ix + 1, iy);
    double c = HashUnit(seed, ix, iy + 1), d = HashUnit(seed, ix + 1, iy + 1);
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

// Value noise that repeats every `period` units in x (for seamless strips and spheres).
inline double ValueNoiseWrapX(uint64_t seed, double x, double y, int period) {
    double fx = Floor(x), fy = Floor(y);
    int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto w = [period](int64_t v) { return ((v % period) + period) % period; };
    double a = HashUnit(seed, w(ix), iy), b = HashUnit(seed, w(ix + 1), iy);
    double c = HashUnit(seed, w(ix), iy + 1), d = HashUnit(seed, w(ix + 1), iy + 1);
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

// Fractal sum of octaves, normalised to [0, 1].
inline double Fbm(uint64_t seed, double x, double y, int octaves = 4, double gain = 0.5) {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(seed + uint64_t(i) * 101, x, y) * amp;
        norm += amp;
        amp *= gain;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

}  // namespace forge

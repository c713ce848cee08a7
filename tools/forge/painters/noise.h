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

// Value noise that repeats every `px` units in x and `py` in y (for seamless tiles).
inline double ValueNoiseTiled(uint64_t seed, double x, double y, int px, int py) {
    double fx = Floor(x), fy = Floor(y);
    int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto wx = [px](int64_t v) { return ((v % px) + px) % px; };
    auto wy = [py](int64_t v) { return ((v % py) + py) % py; };
    double a = HashUnit(seed, wx(ix), wy(iy)), b = HashUnit(seed, wx(ix + 1), wy(iy));
    double c = HashUnit(seed, wx(ix), wy(iy + 1)), d = HashUnit(seed, wx(ix + 1), wy(iy + 1));
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

// Fractal sum of tiled octaves: `period` lattice cells across the tile at the first octave.
inline double FbmTiled(uint64_t seed, double u, double v, int period, int octaves = 4, double gain = 0.5) {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        int p = period << i;
        sum += ValueNoiseTiled(seed + uint64_t(i) * 101, u * p, v * p, p, p) * amp;
        norm += amp;
        amp *= gain;
    }
    return sum / norm;
}

// Smooth noise in three dimensions, for solid shapes that turn (asteroids, wrecks).
inline double ValueNoise3(uint64_t seed, double x, double y, double z) {
    double fz = Floor(z);
    int64_t iz = static_cast<int64_t>(fz);
    double tz = z - fz;
    tz = tz * tz * (3 - 2 * tz);
    double a = ValueNoise(seed ^ (static_cast<uint64_t>(iz) * 0x9E3779B97F4A7C15ull), x, y);
    double b = ValueNoise(seed ^ (static_cast<uint64_t>(iz + 1) * 0x9E3779B97F4A7C15ull), x, y);
    return Lerp(a, b, tz);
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

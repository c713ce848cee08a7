#include "painters/planet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "painters/noise.h"

namespace forge {

PlanetLook PlanetFrom(const Params& p) {
    PlanetLook l;
    l.kind = p.Str("kind", l.kind);
    if (l.kind == "rock") {
        l.deep = Hex(0x403428), l.shallow = Hex(0x6a5640), l.land = Hex(0x8a7458), l.high = Hex(0xb8a488);
        l.atmosphere = Hex(0xc0a080), l.seaLevel = 0.0, l.clouds = 0.0;
    } else if (l.kind == "gas") {
        l.deep = Hex(0x804820), l.shallow = Hex(0xc08850), l.land = Hex(0xe8c890), l.high = Hex(0xa05a30);
        l.atmosphere = Hex(0xffd0a0), l.clouds = 0.0;
    } else if (l.kind == "ice") {
        l.deep = Hex(0x5080a8), l.shallow = Hex(0x90c0e0), l.land = Hex(0xd8ecf8), l.high = Hex(0xffffff);
        l.atmosphere = Hex(0xb0e8ff), l.seaLevel = 0.35, l.clouds = 0.15;
    } else if (l.kind == "lava") {
        l.deep = Hex(0xff6010), l.shallow = Hex(0xc02808), l.land = Hex(0x2a1c18), l.high = Hex(0x4a3830);
        l.atmosphere = Hex(0xff8040), l.seaLevel = 0.42, l.clouds = 0.0, l.night = 0.25;
    } else if (l.kind == "toxic") {
        l.deep = Hex(0x305010), l.shallow = Hex(0x6a9a10), l.land = Hex(0xa8d020), l.high = Hex(0xe0f060);
        l.atmosphere = Hex(0xc0ff40), l.seaLevel = 0.45, l.clouds = 0.3;
    }
    l.deep = p.Color("deep", l.deep);
    l.shallow = p.Color("shallow", l.shallow);
    l.land = p.Color("land", l.land);
    l.high = p.Color("high", l.high);
    l.atmosphere = p.Color("atmosphere", l.atmosphere);
    l.seaLevel = p.Num("sea", l.seaLevel);
    l.clouds = p.Num("clouds", l.clouds);
    l.spin = p.Num("spin", l.spin);
    l.craters = p.Int("craters", l.kind == "rock" ? 14 : 0);
    return l;
}

void DrawPlanet(Canvas& c, double cx, double cy, double r, const PlanetLook& look, uint64_t seed) {
    const double lx = -0.55, ly = -0.5, lz = 0.67;
    // Crater centres on the unit sphere (in the turned frame of the surface), with their sizes.
    struct Crater {
        double x, y, z, size;
    };
    std::vector<Crater> craters;
    Rng rng(seed ^ 0xc4a7e5);
    for (int i = 0; i < look.craters; ++i) {
        double z = rng.Range(-1, 1), a = rng.Range(0, kTwoPi), s = Sqrt(1 - z * z);
        craters.push_back({s * Cos(a), z, s * Sin(a), rng.Range(0.06, 0.2) * (i < 3 ? 1.6 : 1.0)});
    }
    c.FillShape([=](double x, double y) { return SdCircle(x, y, cx, cy, r); },
                [&](double x, double y) {
                    double nx = (x - cx) / r, ny = (y - cy) / r;
                    double nz2 = 1 - nx * nx - ny * ny;
                    double nz = Sqrt(std::max(0.0, nz2));
                    // Surface coordinates: longitude wraps around, latitude from the pole.
                    double lon = Atan2(nx, nz) / kTwoPi + 0.5 + look.spin;
                    double lat = Atan2(ny, Sqrt(nx * nx + nz * nz)) / kPi + 0.5;
                    const int period = 16;
                    double u = lon * period, v = lat * 8;
                    // Terrain: a fractal sum, its coordinates bent by a second sum for natural coasts.
                    auto fbm = [&](uint64_t sd, double uu, double vv, int octaves) {
                        double sum = 0, amp = 1, norm = 0;
                        for (int o = 0; o < octaves; ++o) {
                            int per = period << o;
                            sum += ValueNoiseWrapX(sd + o * 31, uu * (1 << o), vv * (1 << o), per) * amp;
                            norm += amp;
                            amp *= 0.5;
                        }
                        return sum / norm;
                    };
                    double warp = fbm(seed + 500, u + 3.3, v + 1.7, 3) - 0.5;
                    double h = fbm(seed, u + warp * 2.5, v + warp * 1.5, 6);
                    Rgb col;
                    if (look.kind == "gas") {
                        double band = Sin(lat * 22 + (h - 0.5) * 5) * 0.5 + 0.5;
                        col = Mix(Mix(look.deep, look.shallow, band), look.land, Clamp01((h - 0.45) * 3));
                    } else if (look.seaLevel <= 0) {
                        // No seas: the heights run through the four colours.
                        double t = Clamp01((h - 0.28) / 0.44) * 3;
                        col = t < 1   ? Mix(look.deep, look.shallow, t)
                              : t < 2 ? Mix(look.shallow, look.land, t - 1)
                                      : Mix(look.land, look.high, t - 2);
                    } else if (h < look.seaLevel) {
                        col = Mix(look.deep, look.shallow, Clamp01(h / std::max(0.01, look.seaLevel)));
                    } else {
                        double t = Clamp01((h - look.seaLevel) / std::max(0.01, 1 - look.seaLevel) * 2.2);
                        col = Mix(look.land, look.high, t);
                    }
                    // Polar caps.
                    double polar = Abs(lat - 0.5) * 2;
                    if (look.kind == "earth" || look.kind == "ice")
                        col = Mix(col, look.ice, SmoothStep(0.78, 0.86, polar + (h - 0.5) * 0.3));
                    if (!craters.empty()) {
                        // The surface point in the surface's own turning frame.
                        double a = (lon - 0.5) * kTwoPi, la = (lat - 0.5) * kPi;
                        double px = Cos(la) * Sin(a), py = Sin(la), pz = Cos(la) * Cos(a);
                        for (const Crater& k : craters) {
                            double d = Sqrt((px - k.x) * (px - k.x) + (py - k.y) * (py - k.y) +
                                            (pz - k.z) * (pz - k.z)) /
                                       k.size;
                            if (d >= 1.25) continue;
                            if (d < 1.0)
                                col = col * (0.72 + 0.2 * d * d);
                            else
                                col = Mix(col, look.high, 0.35 * (1.25 - d) * 4);
                        }
                    }
                    if (look.clouds > 0) {
                        // Streaky clouds: stretched along the longitude, broken by detail.
                        double cl = fbm(seed + 999, u * 2 + warp * 3, v * 3.5, 5);
                        cl = SmoothStep(0.56, 0.72, cl) * look.clouds * 2.2;
                        col = Mix(col, Hex(0xf4f8ff), Clamp01(cl));
                    }
                    double lit = nx * lx + ny * ly + nz * lz;
                    double day = SmoothStep(-0.15, 0.35, lit);
                    col = col * (look.night + (1.0 - look.night) * day * (0.55 + 0.55 * std::max(0.0, lit)));
                    // Atmosphere toward the limb on the lit side.
                    double limb = Pow(1 - nz, 3.0);
                    col = col + look.atmosphere * (limb * 0.8 * day);
                    return Paint{Clamp01(col), 1.0};
                },
                Blend::kOver, cx - r, cy - r, cx + r, cy + r);
}

namespace {

// Smooth three-dimensional noise summed over octaves, in [0, 1]: on the unit sphere it has no
// seam and no pinched poles.
double Fbm3(uint64_t seed, double x, double y, double z, int octaves) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise3(seed + uint64_t(o) * 131, x, y, z) * amp;
        norm += amp;
        amp *= 0.5;
        // Each octave turned against the last, so the lattice of the noise never lines up.
        const double nx = x * 1.6 + z * 1.2, nz = -x * 1.2 + z * 1.6;
        x = nx + 17.3;
        y = y * 2.0 + 9.1;
        z = nz + 5.7;
    }
    return sum / norm;
}

constexpr uint64_t kEarthSeed = 0xea27a5;

}  // namespace

void DrawEarth(Canvas& c, double cx, double cy, double r, double spin, double smog, double pitch) {
    const double lx = -0.55, ly = -0.5, lz = 0.67;
    // Finer detail on a larger globe, so a globe that fills the screen is not a few soft blobs.
    const int detail = std::clamp(int(std::log2(std::max(8.0, r))) + 1, 5, 9);
    const double tilt = 0.41, ct = Cos(tilt), st = Sin(tilt), cp = Cos(pitch), sp = Sin(pitch);
    const double turn = spin * kTwoPi;
    const Rgb deep = Hex(0x08245e), ocean = Hex(0x11509a), shelf = Hex(0x2a8cc0);
    const Rgb forest = Hex(0x26622a), grass = Hex(0x4e8a34), dry = Hex(0x9a9a52), desert = Hex(0xc8a868);
    const Rgb rock = Hex(0x7a6a52), tundra = Hex(0x7e8470), ice = Hex(0xf2f6fa);
    const Rgb cloudWhite = Hex(0xf6f9ff), haze = Hex(0x8a6a40);
    c.FillShape(
        [=](double x, double y) { return SdCircle(x, y, cx, cy, r); },
        [&](double x, double y) {
            const double nx = (x - cx) / r, ny = (y - cy) / r;
            const double nz = Sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            // The point on the globe: the globe leaned toward the eye by `pitch`, its axis
            // tilted, turned about the axis.
            const double vy = ny * cp + nz * sp, vz = nz * cp - ny * sp;
            const double ax = nx * ct + vy * st, ay = -nx * st + vy * ct;
            const double px = ax * Cos(turn) + vz * Sin(turn), pz = -ax * Sin(turn) + vz * Cos(turn);
            const double py = ay;
            const double lat = Abs(py);
            // Continents: a warped fractal height; the coasts fray at every scale.
            const double wx = Fbm3(kEarthSeed + 1, px * 1.7, py * 1.7, pz * 1.7, 3) - 0.5;
            const double wy = Fbm3(kEarthSeed + 2, px * 1.7, py * 1.7, pz * 1.7, 3) - 0.5;
            const double qx = px * 1.9 + wx * 1.6, qy = py * 1.9 + wy * 1.6, qz = pz * 1.9 - wx * 1.2;
            const double h = Fbm3(kEarthSeed, qx, qy, qz, detail);
            const double sea = 0.5;
            Rgb col;
            // The coast blends over a narrow band of heights, so it does not step from pixel to pixel.
            const double landK = SmoothStep(sea - 0.005, sea + 0.005, h);
            Rgb seaCol, landCol;
            if (landK < 1) {
                const double d = std::max(0.0, sea - h) / sea;
                seaCol = d < 0.06 ? Mix(shelf, ocean, d / 0.06) : Mix(ocean, deep, Clamp01((d - 0.06) * 4));
            }
            if (landK > 0) {
                // Land by climate: wet forests and grass, dry belts and deserts near the
                // tropics, tundra toward the poles, bare rock on the heights.
                const double e = Clamp01(std::max(0.0, h - sea) / (1 - sea) * 1.7);
                const double wet = Fbm3(kEarthSeed + 7, px * 3.1, py * 3.1, pz * 3.1, 4) +
                                   0.25 * (0.5 - Abs(lat - 0.3) * 2.2) - e * 0.15;
                landCol = wet > 0.5 ? Mix(grass, forest, Clamp01((wet - 0.5) * 6))
                                    : Mix(desert, Mix(dry, grass, Clamp01((wet - 0.38) * 7)),
                                          Clamp01((wet - 0.3) * 6));
                landCol = Mix(landCol, tundra, SmoothStep(0.62, 0.8, lat));
                landCol = Mix(landCol, rock, SmoothStep(0.5, 0.9, e));
                landCol = Mix(landCol, ice, SmoothStep(0.9, 1.0, e + lat * 0.2));
                // Fine texture of valleys and ridges.
                landCol = landCol * (0.88 + 0.24 * Fbm3(kEarthSeed + 9, qx * 9, qy * 9, qz * 9, 3));
            }
            col = Mix(seaCol, landCol, landK);
            // The polar ice.
            col = Mix(col, ice, SmoothStep(0.9, 0.95, lat + (h - 0.5) * 0.3));
            // Weather: swirled cloud fields, thicker in the storm belts, with their
            // shadows on the surface below.
            const double sw = Fbm3(kEarthSeed + 20, px * 2.2, py * 2.2, pz * 2.2, 3) - 0.5;
            const double belt = 0.75 + 0.35 * Cos(lat * 9.0);
            auto cloudAt = [&](double ox, double oy, int octaves) {
                const double k = Fbm3(kEarthSeed + 21, (px + ox) * 4.5 + sw * 2.4, (py + oy) * 5.5 + sw * 1.6,
                                      pz * 4.5 - sw * 2.4, octaves);
                return Clamp01(SmoothStep(0.55, 0.7, k * belt + 0.04));
            };
            const double cloud = cloudAt(0, 0, detail - 1);
            const double shadow = cloudAt(0.012, 0.012, 4);  // soft: its coarse octaves are enough
            col = col * (1.0 - 0.35 * shadow * (1 - cloud));
            col = Mix(col, cloudWhite * (0.82 + 0.18 * cloud), cloud * 0.95);
            if (smog > 0)
                col = Mix(col, Mix(haze, col * 0.6, 0.3 + 0.4 * cloud), smog * (0.55 + 0.3 * (1 - cloud)));
            // Light: day and night, a glint of the sun on the seas, blue air at the limb.
            const double lit = nx * lx + ny * ly + nz * lz;
            const double day = SmoothStep(-0.15, 0.35, lit);
            col = col * (0.06 + 0.94 * day * (0.55 + 0.55 * std::max(0.0, lit)));
            if (landK < 1) {
                // The half-way vector between the light and the eye (along +z).
                const double hn = Sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
                const double spec = std::max(0.0, (nx * lx + ny * ly + nz * (lz + 1)) / hn);
                col = col + Rgb{1.0, 0.95, 0.85} * (Pow(spec, 40) * 0.3 * (1 - cloud) * (1 - landK));
            }
            const double limb = Pow(1 - nz, 2.5);
            const Rgb air = smog > 0 ? Mix(Hex(0x70b0ff), Hex(0xc08a60), smog) : Hex(0x70b0ff);
            col = col + air * (limb * 0.75 * day);
            return Paint{Clamp01(col), 1.0};
        },
        Blend::kOver, cx - r, cy - r, cx + r, cy + r);
}

}  // namespace forge

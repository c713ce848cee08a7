#include "painters/planet.h"

#include <algorithm>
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

}  // namespace forge

// The battle landscapes, three layers the battle frame stacks: the sky backdrop (the whole
// screen, not keyed), a mountain silhouette strip over the horizon that scrolls at a third of
// the camera, and the ground strip under everything, drawn twice side by side so it must repeat
// seamlessly over its width. Each landscape number has its own palette, set in the manifest.
#include <algorithm>

#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/planet.h"

namespace forge {

namespace {

// The parameters that start with `prefix`, without it ("planet_kind" -> "kind").
Params Sub(const Params& p, const std::string& prefix) {
    Params out;
    out.m_where = p.m_where;
    for (const auto& [k, v] : p.All())
        if (k.compare(0, prefix.size(), prefix) == 0) out.Set(k.substr(prefix.size()), v);
    return out;
}

// "x,y,r" triples; false when the parameter is absent.
bool Circle(const Params& p, const std::string& key, double* x, double* y, double* r) {
    if (!p.Has(key)) return false;
    std::vector<double> v = p.List(key);
    if (v.size() != 3) throw ForgeError(p.m_where + ": " + key + " must be x,y,r");
    *x = v[0], *y = v[1], *r = v[2];
    return true;
}

// Fractal noise along x that repeats every `period` pixels: `cells` features across the period.
double WrapFbm(uint64_t seed, double x, double y, int cells, int period, int octaves = 4) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        int n = cells << o;
        sum += ValueNoiseWrapX(seed + uint64_t(o) * 131, x * n / period, y * (1 << o), n) * amp;
        norm += amp;
        amp *= 0.5;
    }
    return sum / norm;
}

// The sky: a gradient from "top" over "mid" down to "horizon" at "horizon_y", with optional
// stars, aurora, a planet, a sun, moons, clouds and smoke plumes, then a far hazy ridge.
Canvas BattleSky(const PaintContext& c) {
    const Params& p = c.P();
    Canvas out(c.width, c.height);
    double w = c.width;
    Rgb top = p.Color("top", Hex(0x2a64c8)), mid = p.Color("mid", Hex(0x5a9ae0));
    Rgb horizon = p.Color("horizon", Hex(0xbcdcf0)), haze = p.Color("haze", horizon);
    Rgb far = p.Color("far", Mix(horizon, Hex(0x404850), 0.5));
    double hy = p.Num("horizon_y", 236);
    double midY = hy * 0.55;
    out.Fill([&](double, double y) {
        Rgb col;
        if (y < midY)
            col = Mix(top, mid, SmoothStep(0.0, 1.0, y / midY));
        else if (y < hy)
            col = Mix(mid, horizon, Pow((y - midY) / (hy - midY), 1.4));
        else
            col = Mix(horizon, haze, Clamp01((y - hy) / 30));
        return Paint{col, 1.0};
    });
    Rng rng(c.seed);
    // Stars fade out toward the bright horizon.
    double stars = p.Num("stars", 0.0);
    for (int i = 0, n = int(w * hy * stars); i < n; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, hy * 0.8);
        double b = Pow(rng.Unit(), 2.5) * (1.0 - y / (hy * 0.8));
        Rgb col = Mix(Hex(0xa8c0ff), Hex(0xfff4e0), rng.Unit()) * (0.3 + 0.7 * b);
        out.Put(int(x), int(y), {col, 1.0}, 1.0, Blend::kAdd);
        if (b > 0.75) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                out.Put(int(x) + dx, int(y) + dy, {col * 0.3, 1.0}, 1.0, Blend::kAdd);
        }
    }
    if (p.Has("aurora")) {
        Rgb col = p.Color("aurora", Hex(0x40ffb0));
        out.Fill(
            [&](double x, double y) {
                double centre = 70 + 28 * Sin(x * 0.021 + 1.3) + 12 * Sin(x * 0.05);
                double band = Exp(-Pow(Abs(y - centre) / 16, 2.0));
                double curtain = SmoothStep(0.35, 0.75, Fbm(c.seed + 3, x / 7.0, y / 60.0, 3));
                return Paint{col * (0.45 * band * curtain), 1.0};
            },
            Blend::kAdd);
    }
    double x, y, r;
    if (Circle(p, "sun", &x, &y, &r)) {
        Rgb col = p.Color("sun_color", Hex(0xfff4d0));
        out.Fill(
            [&](double px, double py) {
                double d = Sqrt((px - x) * (px - x) + (py - y) * (py - y));
                double disc = Clamp01(r - d + 0.5);
                double halo = Exp(-Pow(Abs(d - r) / (r * 2.2), 1.0) * 2.0) * 0.55 * (d > r ? 1 : 0);
                return Paint{col * disc + Mix(col, horizon, 0.4) * halo, 1.0};
            },
            Blend::kAdd);
    }
    if (Circle(p, "planet", &x, &y, &r)) {
        Params sub = Sub(p, "planet_");
        PlanetLook look = PlanetFrom(sub);
        look.night = 0.12;
        Canvas globe(c.width, c.height);
        DrawPlanet(globe, x, y, r, look, c.seed + 7);
        out.Draw(globe, 0, 0, Blend::kOver, p.Num("planet_opacity", 0.85));
        if (p.Has("planet_ring")) {
            Rgb ring = p.Color("planet_ring", Hex(0xd8c8a0));
            Canvas band(c.width, c.height);
            band.FillShape(
                [&](double px, double py) { return Abs(SdEllipse(px, py, x, y, r * 1.8, r * 0.42)) - 1.6; },
                [&](double px, double py) {
                    // The ring passes behind the globe above its centre line.
                    bool behind = py < y && (px - x) * (px - x) + (py - y) * (py - y) < r * r;
                    return Paint{ring, behind ? 0.0 : 0.8};
                });
            out.Draw(band, 0, 0);
        }
    }
    for (int k = 1; k <= 2; ++k) {
        if (!Circle(p, "moon" + std::to_string(k), &x, &y, &r)) continue;
        Rgb col = p.Color("moon_color", Hex(0xe0e4f0));
        out.FillShape([&](double px, double py) { return SdCircle(px, py, x, y, r); },
                      [&](double px, double py) {
                          double nx = (px - x) / r, ny = (py - y) / r;
                          double lit = Clamp01(0.8 - 0.6 * nx - 0.3 * ny);
                          double crater = Fbm(c.seed + k, px * 0.3, py * 0.3, 3);
                          return Paint{Mix(horizon * 0.5, col * (0.7 + 0.4 * crater), lit), 0.95};
                      });
    }
    // Plumes of smoke rising from beyond the horizon.
    double smoke = p.Num("smoke", 0.0);
    if (smoke > 0) {
        Rgb col = p.Color("smoke_color", Hex(0x2a2020));
        int plumes = 2 + rng.Int(2);
        for (int k = 0; k < plumes; ++k) {
            double px0 = rng.Range(20, w - 20), lean = rng.Range(-0.35, 0.35);
            out.Fill([&](double px, double py) {
                if (py > hy) return Paint{{}, 0.0};
                double rise = (hy - py) / hy;
                double axis = px0 + lean * (hy - py);
                double width = 8 + 45 * rise;
                double n = Fbm(c.seed + 40 + k, px / 22.0, py / 22.0, 4);
                double d = Abs(px - axis) / width + (n - 0.5) * 0.9;
                double a = Clamp01((1.0 - d) * 1.6) * smoke * (1.0 - rise * 0.6);
                return Paint{Mix(col, col * 1.8, n), a};
            });
        }
    }
    double clouds = p.Num("clouds", 0.0);
    if (clouds > 0) {
        Rgb lit = p.Color("cloud", Hex(0xffffff)), shade = p.Color("cloud_shade", Mix(lit, mid, 0.55));
        double y0 = p.Num("cloud_top", 55), y1 = p.Num("cloud_bottom", hy - 20);
        out.Fill([&](double px, double py) {
            if (py < y0 - 20 || py > y1 + 20) return Paint{{}, 0.0};
            double fade = SmoothStep(y0 - 20, y0 + 10, py) * (1.0 - SmoothStep(y1 - 10, y1 + 20, py));
            double stretch = 0.5 + 0.5 * (py - y0) / std::max(1.0, y1 - y0);  // flatter toward the horizon
            double n = Fbm(c.seed + 11, px / (70.0 * (0.7 + stretch)), py / 16.0, 5);
            double d = n - (0.72 - clouds * 0.35);
            double a = SmoothStep(0.0, 0.12, d) * fade;
            if (a <= 0) return Paint{{}, 0.0};
            double above = Fbm(c.seed + 11, px / (70.0 * (0.7 + stretch)), (py - 3) / 16.0, 5);
            double light = Clamp01(0.5 + (n - above) * 12.0);
            return Paint{Mix(shade, lit, light), a * 0.92};
        });
    }
    // The far ridge at the horizon, hazy, behind the mountain strip.
    Rgb ridge = Mix(far, haze, 0.3);
    out.Fill([&](double px, double py) {
        double yr = hy - 6 - 16 * Fbm(c.seed + 21, px / 45.0, 0.5, 4);
        if (py < yr - 1) return Paint{{}, 0.0};
        double a = Clamp01(py - yr + 0.5);
        double depth = Clamp01((py - yr) / 40);
        return Paint{Mix(ridge, Mix(far, haze, 0.5), depth), a};
    });
    // A glow of haze along the horizon over everything.
    out.Fill(
        [&](double, double py) {
            double k = Exp(-Abs(py - hy) / 14.0) * p.Num("glow", 0.35);
            return Paint{haze * k, 1.0};
        },
        Blend::kAdd);
    return out;
}

// The mountain strip: a far and a near ridge, opaque from the ridge down to the bottom.
// "shape": peaks, mesa, buttes, dunes, hills, spires or volcano. The near ridge is lit from the left;
// "snow" caps the highest parts, "crest" raises knolls on hills, "glow" adds lava streaks (volcano) or light
// veins (spires).
double RidgeProfile(const std::string& shape, uint64_t seed, double x, double w, double layer, double crest) {
    double n = Fbm(seed, x / (shape == "dunes" ? 70.0 : 38.0), layer * 3.1, 5);
    if (shape == "peaks") {
        double ridge = 1.0 - Abs(2.0 * Fbm(seed + 5, x / 55.0, layer, 5) - 1.0);
        return Clamp01(ridge * ridge * 1.15 + (n - 0.5) * 0.25);
    }
    if (shape == "mesa") {
        double t = Fbm(seed + 5, x / 60.0, layer, 3);
        double flat = SmoothStep(0.42, 0.5, t) * 0.5 + SmoothStep(0.58, 0.64, t) * 0.45;
        return Clamp01(flat + (n - 0.5) * 0.08);
    }
    if (shape == "buttes") {
        // Eroded sandstone ridges: a ridged crest line, stepped a little where harder strata
        // stand out, never flat for long.
        double broad = SmoothStep(0.3, 0.7, Fbm(seed + 5, x / 45.0, layer, 4));
        double crest = 1.0 - Abs(2.0 * Fbm(seed + 7, x / 24.0, layer, 3) - 1.0);
        double t = Clamp01(0.1 + broad * 0.7 + crest * crest * 0.25 + (n - 0.5) * 0.15) * 3.0;
        double step = Floor(t) + SmoothStep(0.2, 0.8, t - Floor(t));
        return Clamp01(0.4 * step / 3.0 + 0.6 * t / 3.0);
    }
    if (shape == "dunes") return Clamp01(0.35 + 0.35 * Sin(x / 37.0 + layer * 2) * 0.5 + (n - 0.5) * 0.7);
    if (shape == "hills") {
        double broad = Fbm(seed + 5, x / 85.0, layer * 3.1, 3);
        double knolls = SmoothStep(0.3, 0.7, Fbm(seed + 7, x / 26.0, layer, 3));
        return Clamp01(0.05 + SmoothStep(0.3, 0.7, broad) * (0.75 - crest) + knolls * crest +
                       (n - 0.5) * 0.12);
    }
    if (shape == "spires") {
        double best = 0;
        Rng rng(seed + uint64_t(layer * 100));
        for (int k = 0; k < 26; ++k) {
            double sx = rng.Range(-10, w + 10), half = rng.Range(3, 9), height = rng.Range(0.3, 1.0);
            double d = Abs(x - sx) / half;
            if (d < 1) best = std::max(best, height * (1 - d));
        }
        return Clamp01(std::max(best, 0.18 + (n - 0.5) * 0.3));
    }
    if (shape == "volcano") {
        double cone = 0;
        for (double cx : {w * 0.32, w * 0.78}) {
            double d = Abs(x - cx) / (cx < w * 0.5 ? 70.0 : 48.0);
            double crater = d < 0.12 ? (0.12 - d) * 1.6 : 0;
            cone = std::max(cone, (cx < w * 0.5 ? 1.0 : 0.7) * Clamp01(1 - d) - crater);
        }
        return Clamp01(cone * 0.95 + (n - 0.5) * 0.18 + 0.08);
    }
    throw ForgeError("mountain shape must be peaks, mesa, buttes, dunes, hills, spires or volcano");
}

Canvas MountainStrip(const PaintContext& c) {
    const Params& p = c.P();
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height;
    std::string shape = p.Str("shape", "peaks");
    // "crest" (hills): how much of the height rounded knolls along the crest line take.
    const double crest = p.Num("crest", 0.0);
    Rgb nearCol = p.Color("near", Hex(0x4a5a64)), farCol = p.Color("far", Hex(0x8a98a8));
    Rgb light = p.Color("light", Mix(nearCol, Hex(0xffffff), 0.35));
    double snow = p.Num("snow", 0.0);
    Rgb snowCol = p.Color("snow_color", Hex(0xeef4ff));
    bool glow = p.Has("glow");
    Rgb glowCol = p.Color("glow", Hex(0xff6020));
    struct Layer {
        double top, depth, amount;  // highest row, height range, layer id
        Rgb col;
    };
    const Layer layers[2] = {{2, 36, 0.0, farCol}, {16, 34, 1.0, nearCol}};
    for (const Layer& L : layers) {
        bool nearLayer = L.amount > 0;
        std::vector<double> ridge(size_t(w) + 2);
        std::vector<double> profile(ridge.size());
        for (int x = 0; x < int(w) + 2; ++x)
            profile[size_t(x)] =
                RidgeProfile(shape, c.seed + (nearLayer ? 77 : 0), x - 1.0, w, L.amount, crest);
        // Every ridge rises and falls across the strip: a profile that stays nearly level (a
        // slab) is stretched about its mean, and centred, until its summits stand clear of its saddles.
        double mean = 0, spread = 0;
        for (double v : profile) mean += v / double(profile.size());
        for (double v : profile) spread += (v - mean) * (v - mean) / double(profile.size());
        spread = Sqrt(spread);
        const double least = 0.21;
        if (spread < least) {
            const double gain = least / std::max(spread, 0.02);
            for (double& v : profile) v = Clamp01(0.55 + (v - mean) * gain);
        }
        for (size_t x = 0; x < ridge.size(); ++x) ridge[x] = L.top + L.depth * (1.0 - profile[x]);
        out.FillShape(
            [&](double px, double py) {
                int i = std::clamp(int(px) + 1, 0, int(w) + 1);
                return ridge[size_t(i)] - py;
            },
            [&](double px, double py) {
                int i = std::clamp(int(px) + 1, 1, int(w));
                double top = ridge[size_t(i)];
                double below = py - top;
                // > 0: the ground falls to the right. Near the ridge the light follows its small
                // bumps; deeper down it follows ever broader slopes, so faces spread downward
                // from the summits like the flanks of real mountains.
                // Sandstone buttes keep to the small bumps: broad slopes would light them in
                // triangular facets; their gullies and strata give them their relief instead.
                const bool buttes = shape == "buttes";
                int k = buttes ? 2 + std::min(3, int(below * 0.2)) : 2 + int(below * 0.9);
                int l = std::max(0, i - k), r = std::min(int(w) + 1, i + k);
                double slope = r > l ? (ridge[size_t(r)] - ridge[size_t(l)]) / (r - l) * 2 : 0.0;
                Rgb col = L.col;
                if (nearLayer) {
                    // Left-facing slopes catch the light; texture of rock strata.
                    double lit = Clamp01(0.5 - slope * 0.35);
                    double strata = Fbm(c.seed + 9, px / 9.0, py / 2.5, 3);
                    col = Mix(col * 0.7, Mix(col, light, 0.55), lit) * (0.85 + 0.3 * strata);
                    if (buttes) {
                        double gully = Fbm(c.seed + 13, px / 3.0, py / 12.0, 3);
                        double band = Fbm(c.seed + 17, px / 60.0, py / 1.8, 2);
                        col = col * (0.9 + 0.2 * gully) * (0.9 + 0.2 * band);
                    }
                    if (below < 1.5) col = Mix(col, light, 0.35 * lit);
                } else {
                    col = col * (0.95 + 0.1 * Fbm(c.seed + 3, px / 12.0, py / 4.0, 2));
                }
                double height = 1.0 - (top - L.top) / L.depth;  // 1 at the highest ridges
                if (snow > 0 && below < 3 + 8 * snow * height && height > 1.0 - snow * 0.85)
                    col = Mix(col, snowCol * (nearLayer ? (0.8 + 0.2 * Clamp01(0.5 - slope * 0.4)) : 0.9),
                              0.85);
                if (glow && nearLayer) {
                    if (shape == "volcano") {
                        // Lava running down from the summits in a few streams.
                        double vein = Abs(Fbm(c.seed + 31, px / 4.0, py / 30.0, 3) - 0.5);
                        double high = Clamp01(1.0 - (top - L.top) / (L.depth * 0.5));
                        col = Mix(col, glowCol,
                                  SmoothStep(0.035, 0.0, vein) * high * Clamp01(1.0 - below / 26));
                    } else if (HashUnit(c.seed + 33, int64_t(px), int64_t(py)) > 0.985 && below > 2) {
                        col = Mix(glowCol, Hex(0xffffff), 0.3);  // glints and glowing spores
                    }
                }
                // Deeper down the strip fades into the haze of the valley floor.
                col = Mix(col, farCol, Clamp01((py - top) / (h * 1.6)) * (nearLayer ? 0.4 : 0.2));
                return Paint{Clamp01(col), 1.0};
            });
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The ground strip: the surface at about row "surface" (the battle's ground line is row 30),
// features above it and soil below, all of it repeating every picture width.
//   kind: grass, sand, rocks, lava, shrubs, stone, crystals, snow, ash, ice, moss, sandstone,
//         shards, meadow
Canvas GroundStrip(const PaintContext& c) {
    const Params& p = c.P();
    Canvas out(c.width, c.height);
    const int W = c.width;
    const double w = c.width;
    std::string kind = p.Str("kind", "grass");
    Rgb top = p.Color("top", Hex(0x4a8a2a)), soil = p.Color("soil", Hex(0x5a4028));
    Rgb deep = p.Color("deep", Hex(0x2a1e14)), accent = p.Color("accent", Hex(0x8ac040));
    double surface = p.Num("surface", 27);
    uint64_t s = c.seed;
    std::vector<double> ys(static_cast<size_t>(W));
    for (int x = 0; x < W; ++x) ys[size_t(x)] = surface + 4.0 * (WrapFbm(s, x, 0.5, 6, W, 3) - 0.5);
    auto surfaceAt = [&](double x) {
        int i = ((int(Floor(x)) % W) + W) % W;
        return ys[size_t(i)];
    };
    // The ground body.
    out.Fill([&](double x, double y) {
        double yt = surfaceAt(x);
        if (y < yt - 0.5) return Paint{{}, 0.0};
        double a = Clamp01(y - yt + 0.5);
        double below = y - yt;
        double n = WrapFbm(s + 1, x, y / 6.0, 40, W, 4);
        double strata = WrapFbm(s + 2, x, y / 2.2, 12, W, 3);
        Rgb col;
        if (below < 5)
            col = Mix(Mix(top, Hex(0xffffff), 0.18), top, below / 5);  // the lit top of the ground
        else
            col = Mix(soil, deep, Clamp01((below - 5) / 30));
        col = col * (0.82 + 0.3 * n) * (0.92 + 0.16 * strata);
        return Paint{Clamp01(col), a};
    });
    Rng rng(s + 5);
    // Every feature is drawn at its place and one strip width to either side, so it wraps.
    auto wrap = [&](double x, auto draw) {
        for (double dx : {-w, 0.0, w})
            if (x + dx > -30 && x + dx < w + 30) draw(x + dx);
    };
    auto stones = [&](int count, double rmin, double rmax, Rgb col, double sink) {
        for (int k = 0; k < count; ++k) {
            double x = rng.Range(0, w), r = rng.Range(rmin, rmax), squash = rng.Range(0.55, 0.85);
            double y = surfaceAt(x) + r * sink;
            Rgb base = col * rng.Range(0.8, 1.15);
            wrap(x, [&](double xx) {
                out.FillShape([&](double px, double py) { return SdEllipse(px, py, xx, y, r, r * squash); },
                              [&](double px, double py) {
                                  double lit = Clamp01(0.65 - ((px - xx) * 0.5 + (py - y) * 0.8) / r);
                                  return Paint{Clamp01(base * (0.5 + 0.7 * lit)), 1.0};
                              },
                              Blend::kOver, xx - r - 1, y - r - 1, xx + r + 1, y + r + 1);
            });
        }
    };
    auto blades = [&](int count, double hmin, double hmax, Rgb col, double lean) {
        for (int k = 0; k < count; ++k) {
            double x = rng.Range(0, w), len = rng.Range(hmin, hmax), tilt = rng.Range(-lean, lean);
            Rgb bc = Mix(col, top, rng.Range(0.0, 0.6)) * rng.Range(0.8, 1.2);
            double y = surfaceAt(x) + 1.5, width = rng.Chance(0.5) ? 1.0 : 1.4;
            wrap(x, [&](double xx) {
                out.StrokeLine({xx, y}, {xx + tilt * len, y - len}, width, {Clamp01(bc), 1.0});
            });
        }
    };
    auto spikes = [&](int count, double hmin, double hmax, Rgb col, Rgb glint) {
        for (int k = 0; k < count; ++k) {
            double x = rng.Range(0, w), len = rng.Range(hmin, hmax), half = rng.Range(1.5, 3.5);
            double tilt = rng.Range(-0.4, 0.4);
            double y = surfaceAt(x) + 2;
            Rgb base = col * rng.Range(0.85, 1.15);
            wrap(x, [&](double xx) {
                Vec2 tip{xx + tilt * len, y - len};
                out.FillPolygon({{xx - half, y}, tip, {xx + half, y}}, [&](double px, double) {
                    return Paint{Clamp01(px < tip.x ? Mix(base, glint, 0.45) : base * 0.7), 1.0};
                });
                out.StrokeLine({xx - half * 0.3, y - 1}, {tip.x - 0.3, tip.y + 1.5}, 0.8, {glint, 0.9});
            });
        }
    };
    auto mounds = [&](int count, double rmin, double rmax, Rgb col) {
        for (int k = 0; k < count; ++k) {
            double x = rng.Range(0, w), r = rng.Range(rmin, rmax);
            double y = surfaceAt(x) + r * 0.45;
            wrap(x, [&](double xx) {
                out.FillShape(
                    [&](double px, double py) { return SdEllipse(px, py, xx, y, r * 1.8, r * 0.7); },
                    [&](double px, double py) {
                        double lit = Clamp01(0.7 - ((px - xx) * 0.3 + (py - y)) / r);
                        return Paint{Clamp01(col * (0.75 + 0.35 * lit)), 1.0};
                    },
                    Blend::kOver, xx - r * 1.8 - 1, y - r - 1, xx + r * 1.8 + 1, y + r + 1);
            });
        }
    };
    auto glowPools = [&](int count, Rgb col) {
        for (int k = 0; k < count; ++k) {
            double x = rng.Range(0, w), r = rng.Range(3, 8);
            double y = surfaceAt(x) + 2.5;
            wrap(x, [&](double xx) {
                out.FillShape([&](double px, double py) { return SdEllipse(px, py, xx, y, r, 1.4); },
                              [&](double px, double) {
                                  double k2 = 1.0 - Abs(px - xx) / r;
                                  return Paint{Mix(col, Hex(0xffffff), 0.5 * k2), 1.0};
                              },
                              Blend::kOver, xx - r - 1, y - 3, xx + r + 1, y + 3);
            });
        }
    };
    auto cracks = [&](int count, Rgb col) {
        for (int k = 0; k < count; ++k) {
            double x = rng.Range(0, w);
            Vec2 a{x, surfaceAt(x) + 1};
            for (int seg = 0; seg < 4; ++seg) {
                Vec2 b{a.x + rng.Range(-4, 4), a.y + rng.Range(2, 5)};
                wrap(x, [&](double xx) {
                    double dx = xx - x;
                    out.StrokeLine({a.x + dx, a.y}, {b.x + dx, b.y}, 1.0, {col, 1.0});
                });
                a = b;
            }
        }
    };
    if (kind == "grass" || kind == "meadow") {
        blades(900, 2, 6, accent, 0.5);
        stones(10, 1.5, 3.5, Hex(0x80807a), 0.3);
        if (kind == "meadow")
            for (int k = 0; k < 40; ++k) {
                double x = rng.Range(0, w);
                double y = surfaceAt(x) - rng.Range(2, 5);
                Rgb f = rng.Chance(0.5) ? Hex(0xfff080) : Hex(0xffa0e0);
                wrap(x, [&](double xx) { out.FillCircle(xx, y, 1.1, {f, 1.0}); });
            }
    } else if (kind == "shrubs") {
        blades(500, 2, 5, accent, 0.7);
        mounds(14, 2.5, 4.5, Mix(top, Hex(0x405018), 0.5));
        stones(12, 1.5, 3, Hex(0x9a8a70), 0.35);
    } else if (kind == "sand" || kind == "sandstone") {
        mounds(kind == "sand" ? 10 : 4, 3, 6, Mix(top, accent, 0.35));
        stones(kind == "sand" ? 14 : 26, 1.2, kind == "sand" ? 2.5 : 5.5, Mix(soil, accent, 0.3), 0.4);
        for (int k = 0; k < 160; ++k) {  // ripples in the lit top
            double x = rng.Range(0, w);
            double y = surfaceAt(x) + rng.Range(1, 4);
            wrap(x, [&](double xx) { out.StrokeLine({xx, y}, {xx + 4, y}, 0.7, {soil * 0.9, 0.7}); });
        }
    } else if (kind == "rocks" || kind == "stone") {
        stones(45, 1.5, 6.5, Mix(top, accent, 0.4), 0.35);
        blades(60, 1.5, 3, Mix(accent, Hex(0x708050), 0.5), 0.4);
    } else if (kind == "lava" || kind == "ash") {
        cracks(kind == "lava" ? 40 : 14, accent);
        stones(30, 1.5, 5, Mix(top, Hex(0x101010), 0.3), 0.3);
        if (kind == "lava") glowPools(8, accent);
        for (int k = 0; k < 60; ++k) {  // embers on the surface
            double x = rng.Range(0, w);
            double y = surfaceAt(x) + rng.Range(0.5, 3);
            wrap(x, [&](double xx) { out.Put(int(xx), int(y), {Mix(accent, Hex(0xffe080), 0.5), 1.0}); });
        }
    } else if (kind == "crystals" || kind == "shards") {
        spikes(kind == "crystals" ? 36 : 28, 4, 14, accent * 0.8, Mix(accent, Hex(0xffffff), 0.6));
        stones(20, 1.5, 4, Mix(top, accent, 0.3), 0.35);
    } else if (kind == "snow" || kind == "ice") {
        mounds(kind == "snow" ? 26 : 10, 2.5, 6, Mix(top, Hex(0xffffff), 0.4));
        if (kind == "ice") spikes(18, 3, 9, accent * 0.85, Hex(0xf0ffff));
        stones(10, 1.5, 3, Mix(soil, Hex(0x404858), 0.4), 0.4);
    } else if (kind == "moss") {
        mounds(40, 2, 5, Mix(top, accent, 0.3));
        glowPools(10, accent);
        for (int k = 0; k < 50; ++k) {  // spore stalks with glowing heads
            double x = rng.Range(0, w), len = rng.Range(3, 9);
            double y = surfaceAt(x) + 1, bend = rng.Range(-1, 1);
            wrap(x, [&](double xx) {
                out.StrokeLine({xx, y}, {xx + bend, y - len}, 1.0, {Mix(top, soil, 0.4), 1.0});
                out.FillCircle(xx + bend, y - len, 1.3, {accent, 1.0});
            });
        }
    } else {
        throw ForgeError("unknown ground kind '" + kind + "'");
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

}  // namespace

void RegisterLandscapePainters(PainterMap& map) {
    map["battle_sky"] = BattleSky;
    map["mountain_strip"] = MountainStrip;
    map["ground_strip"] = GroundStrip;
}

}  // namespace forge

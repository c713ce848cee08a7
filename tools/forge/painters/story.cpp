// The story films: the preamble's pages, the briefing's globe, mission screens and cosmodrome,
// the ending's picture, and the pictures of the landing film. Painted scenes are built from
// gradients, silhouettes, soft clouds and stars, then given a faint painterly grain. Pictures
// of a pair (the films flicker between them every 0.15 s) differ only in what should live:
// lights, flames, lightning.
#include <algorithm>

#include "painters/bots.h"
#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/planet.h"
#include "painters/solids.h"
#include "painters/steel.h"
#include "painters/symbols.h"

namespace forge {

Canvas RenderPlayerShip(int width, int height, double cx, double cy, double scale, double heading,
                        double roll);

namespace {

// ---------------------------------------------------------------------------------------------
// Scene helpers.

struct Stop {
    double t;
    Rgb c;
};

Rgb Ramp(const std::vector<Stop>& stops, double t) {
    if (t <= stops.front().t) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].t)
            return Mix(stops[i - 1].c, stops[i].c, (t - stops[i - 1].t) / (stops[i].t - stops[i - 1].t));
    return stops.back().c;
}

void Sky(Canvas& c, const std::vector<Stop>& stops, double y0 = 0, double y1 = -1) {
    if (y1 < 0) y1 = c.Height();
    c.Fill([&](double, double y) { return Paint{Ramp(stops, (y - y0) / (y1 - y0)), 1.0}; });
}

// Stars added over what is there, fewer where `mask` is low (0 nowhere, 1 fully).
void Stars(Canvas& c, uint64_t seed, double density,
           const std::function<double(double, double)>& mask = nullptr) {
    Rng rng(seed);
    int n = static_cast<int>(c.Width() * c.Height() * density);
    for (int i = 0; i < n; ++i) {
        double x = rng.Range(0, c.Width()), y = rng.Range(0, c.Height());
        double b = Pow(rng.Unit(), 2.5);
        double m = mask ? mask(x, y) : 1.0;
        if (m <= 0) continue;
        Rgb col = Mix(Hex(0x9fb8ff), Hex(0xfff4e0), rng.Unit()) * ((0.25 + 0.75 * b) * m);
        c.Put(int(x), int(y), {col, 1.0}, 1.0, Blend::kAdd);
        if (b > 0.75) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                c.Put(int(x) + dx, int(y) + dy, {col * 0.3, 1.0}, 1.0, Blend::kAdd);
        }
    }
}

// A soft nebula of two colours.
void Nebula(Canvas& c, uint64_t seed, Rgb a, Rgb b, double amount, double scale = 80) {
    c.Fill(
        [&](double x, double y) {
            double n = Fbm(seed, x / scale, y / scale, 5);
            double m = Fbm(seed + 3, x / (scale * 0.4) + 9, y / (scale * 0.4), 3);
            double k = SmoothStep(0.45, 0.8, n) * amount;
            return Paint{Mix(a, b, m) * (k * (0.6 + 0.6 * m)), 1.0};
        },
        Blend::kAdd);
}

// A glow of light (additive), round or stretched.
void GlowAt(Canvas& c, double cx, double cy, double rx, double ry, Rgb col, double strength) {
    c.FillShape([=](double x, double y) { return SdEllipse(x, y, cx, cy, rx, ry); },
                [=](double x, double y) {
                    double u = (x - cx) / rx, v = (y - cy) / ry;
                    double d = Sqrt(u * u + v * v);
                    return Paint{col * (Pow(Clamp01(1 - d), 2.0) * strength), 1.0};
                },
                Blend::kAdd, cx - rx, cy - ry, cx + rx, cy + ry);
}

// A ridge line silhouette filled below a fractal horizon.
void Ridge(Canvas& c, uint64_t seed, double base, double height, double scale,
           const std::function<Rgb(double, double)>& colour, double rough = 0.5) {
    c.Fill([&](double x, double y) {
        double h = base - height * (Fbm(seed, x / scale, 0.5, 5, rough) - 0.35);
        if (y < h) return Paint{{}, 0.0};
        return Paint{colour(x, y - h), 1.0};
    });
}

// Soft clouds (straight colour with their own opacity).
void Clouds(Canvas& c, uint64_t seed, double y0, double y1, Rgb lit, Rgb shade, double cover, double sx = 70,
            double sy = 24) {
    c.Fill([&](double x, double y) {
        if (y < y0 || y > y1) return Paint{{}, 0.0};
        double edge = SmoothStep(y0, y0 + (y1 - y0) * 0.2, y) * SmoothStep(y1, y1 - (y1 - y0) * 0.2, y);
        double n = Fbm(seed, x / sx, y / sy, 5);
        double a = SmoothStep(1 - cover, 1 - cover + 0.25, n) * edge;
        double top = Fbm(seed, x / sx, (y - 3) / sy, 5);
        return Paint{Mix(shade, lit, Clamp01((top - n) * 6 + 0.5)), a};
    });
}

// The painterly finish: a fine brush grain along a slant and a darkened border.
void Finish(Canvas& c, uint64_t seed, double grain = 0.06, double vignette = 0.35) {
    double w = c.Width(), h = c.Height();
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            Px& p = c.At(x, y);
            double n = ValueNoise(seed, x * 0.9 + y * 0.35, y * 0.12) - 0.5;
            double u = (x + 0.5) / w - 0.5, v = (y + 0.5) / h - 0.5;
            double vig = 1.0 - vignette * Clamp01((u * u + v * v) * 2.2 - 0.12);
            double k = (1.0 + grain * n) * vig;
            p.r = Clamp01(p.r * k), p.g = Clamp01(p.g * k), p.b = Clamp01(p.b * k);
        }
}

// Lit windows of a block of buildings; `phase` picks which windows are lit.
void Windows(Canvas& c, double x0, double x1, double top, double bottom, uint64_t seed, int phase,
             double density, Rgb warm) {
    for (int y = int(top) + 2; y < int(bottom) - 1; y += 3)
        for (int x = int(x0) + 1; x < int(x1) - 1; x += 2) {
            double r = HashUnit(seed, x, y);
            double flick = HashUnit(seed + 77 + phase, x, y);
            if (r > density || flick < 0.08) continue;
            Rgb col = Mix(warm, Hex(0xbfe4ff), HashUnit(seed + 5, x / 6, y / 9) > 0.75 ? 1.0 : 0.0);
            c.Put(x, y, {col * (0.5 + 0.5 * r / density), 1.0});
        }
}

// ---------------------------------------------------------------------------------------------
// Preamble page 0: Earth's overpopulated megacity at night, the view scrolling down from the sky.
Canvas Megacity(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height;
    Sky(out, {{0, Hex(0x02030c)},
              {0.45, Hex(0x0a0c26)},
              {0.62, Hex(0x3a1e38)},
              {0.72, Hex(0x8a4030)},
              {1, Hex(0x2a1410)}});
    Stars(out, c.familySeed, 0.004, [&](double, double y) { return Clamp01(1 - y / (h * 0.5)); });
    // A pale moon behind the smog.
    GlowAt(out, 170, 70, 40, 40, Hex(0x605850), 0.8);
    out.FillCircle(170, 70, 13, {Hex(0xd8d0c0), 1.0});
    out.FillCircle(175, 66, 12, {Hex(0x3a2c34), 0.55});
    // Three layers of towers, far ones pale with smog, near ones dark and dense with windows.
    for (int layer = 0; layer < 3; ++layer) {
        Rng rng(c.familySeed + 100 + layer);
        double base = h * (0.66 + 0.11 * layer);
        Rgb col = Mix(Hex(0x4a2a30), Hex(0x06060a), layer / 2.0);
        double x = -rng.Range(0, 10);
        while (x < w) {
            double bw = rng.Range(9, 22) + layer * 4,
                   bh = rng.Range(30, 110) * (1.0 - 0.25 * layer) + layer * 20;
            double top = base - bh;
            out.FillRect(x, top, x + bw, h, {col, 1.0});
            if (rng.Chance(0.35))
                out.FillRect(x + bw * 0.4, top - rng.Range(6, 20), x + bw * 0.5, top, {col, 1.0});
            if (rng.Chance(0.3))
                out.FillPolygon({{x, top}, {x + bw / 2, top - bw * 0.6}, {x + bw, top}}, {col, 1.0});
            Windows(out, x, x + bw, top, h, c.familySeed + layer * 31 + uint64_t(x), c.frame,
                    0.35 + 0.15 * layer, Mix(Hex(0xffc070), Hex(0xff9040), layer / 2.0));
            // Aircraft warning lights blink on the tallest roofs.
            if (bh > 70 && ((int(x) + c.frame) % 2 == 0))
                GlowAt(out, x + bw / 2, top - 1, 3, 3, Hex(0xff3020), 1.2);
            x += bw + rng.Range(0, 3);
        }
        // Smog between the layers.
        out.Fill(
            [&](double, double y) {
                double k = Exp(-((y - base + 10) / 22) * ((y - base + 10) / 22)) * 0.35;
                return Paint{Hex(0xb0604a) * k, 1.0};
            },
            Blend::kAdd);
    }
    // Streams of flying traffic across the sky lanes.
    Rng traffic(c.familySeed + 900);
    for (int lane = 0; lane < 5; ++lane) {
        double y = h * (0.45 + 0.06 * lane), slope = traffic.Range(-0.05, 0.05);
        for (int k = 0; k < 14; ++k) {
            double x = Fract(traffic.Unit() + c.frame * 0.013 * (lane % 2 ? 1 : -1)) * w;
            Rgb col = lane % 2 ? Hex(0xfff0c0) : Hex(0xff5040);
            out.StrokeLine({x, y + slope * x}, {x + 4, y + slope * (x + 4)}, 1.0, {col, 0.9}, Blend::kAdd);
        }
    }
    Finish(out, c.seed, 0.07, 0.3);
    return out;
}

// Preamble page 1: a sick Earth from orbit under a brown haze, and the great ship that
// the scientists built waiting in orbit.
Canvas SickEarth(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width;
    Sky(out, {{0, Hex(0x010208)}, {1, Hex(0x04061a)}});
    Stars(out, c.familySeed, 0.006);
    Nebula(out, c.familySeed, Hex(0x302060), Hex(0x102050), 0.5);
    DrawEarth(out, w * 0.4, 330, 190, 0.1, 0.25, 0.7);
    Canvas rim(c.width, c.height);
    rim.FillShape([&](double x, double y) { return Abs(SdCircle(x, y, w * 0.4, 330, 191)) - 2; },
                  [](double, double) {
                      return Paint{Hex(0xd09060), 0.8};
                  });
    rim.Blur(3, 2);
    out.Draw(rim, 0, 0, Blend::kAdd);
    // Lightning in the storm belt: a different flash in each picture of the pair.
    Rng bolt(c.familySeed + 7 + c.frame);
    for (int k = 0; k < 3; ++k) {
        double x = bolt.Range(30, 200), y = 330 -
                                            Sqrt(std::max(0.0, 190.0 * 190 - (x - w * 0.4) * (x - w * 0.4))) +
                                            bolt.Range(12, 60);
        GlowAt(out, x, y, 10, 6, Hex(0xd0e0ff), 0.9);
    }
    // The great ship: the player's ship, large, with work lights along it.
    Canvas ship = RenderPlayerShip(c.width, c.height, 150, 92, 2.6, 0.35, -0.25);
    Canvas glow(c.width, c.height);
    glow.FillCircle(150 - Cos(0.35) * 40, 92 + Sin(0.35) * 40, 6, {Hex(0x60a0ff), 0.6});
    glow.Blur(4, 2);
    out.Draw(glow, 0, 0, Blend::kAdd);
    out.Draw(ship, 0, 0);
    // A scaffold ring around it, and its blinking lights.
    out.FillShape([](double x, double y) { return Abs(SdEllipse(x, y, 150, 92, 70, 22)) - 1.0; },
                  [](double, double y) {
                      return Paint{Hex(0x8090a0), y < 92 ? 0.45 : 0.9};
                  });
    for (int k = 0; k < 10; ++k) {
        double a = kTwoPi * k / 10;
        bool on = (k + c.frame) % 2 == 0;
        GlowAt(out, 150 + Cos(a) * 70, 92 + Sin(a) * 22, 3, 3, on ? Hex(0xfff0a0) : Hex(0x603020),
               on ? 1.4 : 0.6);
    }
    Finish(out, c.seed, 0.06, 0.4);
    return out;
}

// Preamble page 2: the galaxy, turning slowly behind the text.
Canvas Galaxy(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0;
    out.Clear(Hex(0x010206));
    out.Fill(
        [&](double x, double y) {
            double dx = x - cx, dy = y - cy;
            double r = Sqrt(dx * dx + dy * dy) / (c.width * 0.5);
            double a = Atan2(dy, dx);
            double arms = 0.5 + 0.5 * Cos(2 * (a - r * 5.0));
            double n = Fbm(c.familySeed, x / 40, y / 40, 5);
            double k = Pow(arms, 2.0) * Exp(-r * 2.6) * (0.5 + n) * 0.9 + Exp(-r * 12) * 0.9;
            Rgb col = Mix(Hex(0x6a80ff), Hex(0xffd8b0), Exp(-r * 5));
            return Paint{col * k, 1.0};
        },
        Blend::kAdd);
    Nebula(out, c.familySeed + 5, Hex(0x602080), Hex(0x103070), 0.35, 60);
    Stars(out, c.familySeed, 0.01);
    Finish(out, c.seed, 0.04, 0.0);
    return out;
}

// An alien ship as a glowing silhouette of the enemy painter, for the scenes.
void AlienShip(Canvas& out, const PaintContext& c, double cx, double cy, int size, const std::string& race,
               double heading, int frame, const std::string& name) {
    Canvas ship = PaintWith(
        c, "enemy_ship", size, size,
        "race=" + race + " radius=" + std::to_string(size * 0.4) + " engine=" + std::to_string(size * 0.32),
        name);
    // Turn it to its heading (nearest sample, counter-clockwise on the screen).
    double ca = Cos(heading), sa = Sin(heading);
    int R = size;
    for (int y = -R; y <= R; ++y)
        for (int x = -R; x <= R; ++x) {
            double sx = x * ca - y * sa + size / 2.0, sy = x * sa + y * ca + size / 2.0;
            int ix = int(Floor(sx)), iy = int(Floor(sy));
            if (!ship.Inside(ix, iy)) continue;
            const Px& p = ship.At(ix, iy);
            if (p.a <= 0) continue;
            int tx = int(cx) + x, ty = int(cy) + y;
            if (!out.Inside(tx, ty)) continue;
            Px& d = out.At(tx, ty);
            d.r = p.r + d.r * (1 - p.a), d.g = p.g + d.g * (1 - p.a), d.b = p.b + d.b * (1 - p.a);
        }
    double e = size * 0.32;
    Rgb flame = race == "kelavr" ? Hex(0xff8030) : race == "hialimus" ? Hex(0xd080ff) : Hex(0xa0ff40);
    GlowAt(out, cx - e * ca, cy + e * sa, size * 0.18 + frame, size * 0.18 + frame, flame, 1.1);
}

// Preamble page 3: the living worlds of the galaxy are taken: an alien fleet over a green planet.
Canvas AlienFleet(const PaintContext& c) {
    Canvas out(c.width, c.height);
    Sky(out, {{0, Hex(0x010207)}, {1, Hex(0x060414)}});
    Stars(out, c.familySeed, 0.006);
    Nebula(out, c.familySeed, Hex(0x503010), Hex(0x402050), 0.45);
    DrawEarth(out, 60, 250, 150, 0.55, 0.0, 0.3);
    Canvas rim(c.width, c.height);
    rim.FillShape([](double x, double y) { return Abs(SdCircle(x, y, 60, 250, 151)) - 2; },
                  [](double, double) {
                      return Paint{Hex(0x80d0ff), 0.8};
                  });
    rim.Blur(3, 2);
    out.Draw(rim, 0, 0, Blend::kAdd);
    struct S {
        double x, y;
        int size;
        const char* race;
        double heading;
    };
    const S fleet[] = {{170, 70, 64, "kelavr", -2.6},    {120, 130, 40, "xognara", -2.5},
                       {205, 150, 36, "hialimus", -2.7}, {150, 200, 30, "kelavr", -2.4},
                       {80, 60, 26, "crionorg", -2.6},   {210, 250, 24, "zordak", -2.5},
                       {40, 120, 20, "xognara", -2.6}};
    int i = 0;
    for (const S& s : fleet)
        AlienShip(out, c, s.x, s.y, s.size, s.race, s.heading, c.frame, "fleet" + std::to_string(i++));
    Finish(out, c.seed, 0.06, 0.4);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The briefing: a command room's holographic globe, and the mission screens over it.

Canvas BriefingGlobe(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height, cx = w / 2, cy = h * 0.56, R = 100;
    Sky(out, {{0, Hex(0x01060a)}, {0.6, Hex(0x041a24)}, {1, Hex(0x020a10)}});
    // The projector's floor ring and its beam.
    GlowAt(out, cx, h - 20, 110, 18, Hex(0x1080a0), 0.9);
    out.Fill(
        [&](double x, double y) {
            double spread = 30 + (h - y) * 0.25;
            double k = Clamp01(1 - Abs(x - cx) / spread) * Clamp01((y - cy) / (h - cy)) * 0.25;
            return Paint{Hex(0x20a0c0) * k, 1.0};
        },
        Blend::kAdd);
    // The globe: a wire sphere with continents in light, turned a little between the pair.
    double spin = c.frame * 0.04;
    out.Fill(
        [&](double x, double y) {
            double u = (x - cx) / R, v = (y - cy) / R;
            double d2 = u * u + v * v;
            if (d2 >= 1) return Paint{{}, 0.0};
            double z = Sqrt(1 - d2);
            double lon = Atan2(u, z) + spin, lat = Atan2(v, Sqrt(u * u + z * z));
            double gl = Abs(Fract(lon / (kPi / 9) + 0.5) - 0.5) * (kPi / 9) * R * z;
            double gt = Abs(Fract(lat / (kPi / 9) + 0.5) - 0.5) * (kPi / 9) * R;
            double grid = Exp(-gl * gl * 1.5) * 0.45 + Exp(-gt * gt * 1.5) * 0.45;
            double land = ValueNoiseWrapX(c.familySeed, (lon / kTwoPi + 0.5) * 12, (lat / kPi + 0.5) * 6, 12);
            land = SmoothStep(0.5, 0.56, land);
            double rimk = Pow(1 - z, 3.0);
            double k = 0.08 + grid + land * 0.55 + rimk * 0.9;
            Rgb col = Mix(Hex(0x1aa0d0), Hex(0x70ffd0), land);
            return Paint{col * k, 1.0};
        },
        Blend::kAdd);
    // Scan lines over the hologram, and blinking target marks on the globe.
    for (int y = int(cy - R); y < int(cy + R); y += 2)
        for (int x = int(cx - R); x < int(cx + R); ++x) {
            Px& p = out.At(x, y);
            p.r *= 0.75, p.g *= 0.75, p.b *= 0.75;
        }
    Rng marks(c.familySeed + 3);
    for (int k = 0; k < 7; ++k) {
        double a = marks.Range(0, kTwoPi), r = marks.Range(0.1, 0.85) * R;
        bool on = (k + c.frame) % 2 == 0;
        double mx = cx + Cos(a) * r, my = cy + Sin(a) * r * 0.8;
        out.StrokeRoundRect(mx - 4, my - 4, mx + 4, my + 4, 1, 1.0, {on ? Hex(0xff6040) : Hex(0x803020), 1.0},
                            Blend::kAdd);
    }
    // Consoles along the bottom edge.
    SteelLook look;
    for (int k = 0; k < 4; ++k) {
        double x0 = k * 60 + 2;
        SteelRect(out, x0, h - 24, x0 + 56, h + 4, 3, look, c.seed + k, 1.5);
        Recess(out, x0 + 5, h - 19, x0 + 51, h - 6, 2, look);
        for (int j = 0; j < 5; ++j) {
            bool on = HashUnit(c.familySeed + uint64_t(c.frame), k, j) > 0.4;
            out.FillRect(x0 + 8 + j * 9, h - 15, x0 + 13 + j * 9, h - 10,
                         {on ? Hex(0x40e0ff) : Hex(0x104050), 1.0});
        }
    }
    Finish(out, c.seed, 0.04, 0.45);
    return out;
}

// A mission screen at (39, 85): a projected panel over the globe, its corners keyed.
Canvas BriefingScreen(const PaintContext& c) {
    Canvas art(c.width, c.height);
    double w = c.width, h = c.height, cx = w / 2, cy = h / 2;
    std::string show = c.P().Str("show", "ship");
    Rgb tint = c.P().Color("color", Hex(0x50e0ff));
    art.FillRoundRect(0, 0, w, h, 8, {Hex(0x041820), 1.0});
    if (show == "ship") {
        art.Draw(RenderPlayerShip(c.width, c.height, cx, cy + 6, 3.1, kPi / 2, 0.0), 0, 0);
        GlowAt(art, cx, cy + 64, 10, 18, Hex(0xffa040), 1.3);
    } else if (show == "aliens") {
        AlienShip(art, c, cx - 34, cy - 10, 56, "kelavr", 0.2, 0, c.spec.name + "a");
        AlienShip(art, c, cx + 30, cy + 26, 48, "xognara", 0.5, 0, c.spec.name + "b");
        AlienShip(art, c, cx + 32, cy - 40, 36, "hialimus", 0.1, 0, c.spec.name + "c");
        AlienShip(art, c, cx - 52, cy + 36, 32, "zordak", 0.4, 0, c.spec.name + "e");
        AlienShip(art, c, cx - 8, cy - 48, 30, "crionorg", -0.2, 0, c.spec.name + "f");
    } else if (show == "planets") {
        PlanetLook p;
        p.deep = Hex(0x0a3a5a), p.shallow = Hex(0x1a6a88), p.land = Hex(0x3a8a30), p.high = Hex(0x80a050);
        DrawPlanet(art, cx - 20, cy + 8, 46, p, c.familySeed);
        Params pp;
        pp.Set("kind", "toxic");
        DrawPlanet(art, cx + 48, cy - 34, 20, PlanetFrom(pp), c.familySeed + 1);
        art.StrokeRoundRect(cx - 70, cy - 42, cx + 30, cy + 58, 50, 1.0, {Hex(0xff5040), 1.0});
    } else if (show == "bot") {
        DrawLandingBot(art, 1, cx + 4, cy + 34, 1.9, 1.0, c.familySeed);
        for (int k = 0; k < 3; ++k) art.FillRect(12, 18 + k * 8, 12 + 30 - k * 8, 21 + k * 8, {tint, 0.7});
    } else if (show == "battle") {
        // A planet's horizon with a bot firing at an alien chopper.
        art.FillRect(0, cy + 30, w, h, {Hex(0x304818), 1.0});
        DrawLandingBot(art, 0, cx - 30, cy + 34, 1.6, 1.0, c.familySeed);
        art.StrokeLine({cx - 8, cy - 2}, {cx + 40, cy - 40}, 2.0, {Hex(0xffe080), 1.0});
        AlienShip(art, c, cx + 46, cy - 46, 34, "zordak", 2.6, 0, c.spec.name + "d");
        GlowAt(art, cx + 44, cy - 44, 12, 12, Hex(0xff8030), 1.4);
    } else if (show == "shop") {
        art.Draw(PaintWith(c, "station", 96, 96, "", c.spec.name + "s"), int(cx - 48), int(cy - 52));
        DrawSymbol(art, "money", cx + 34, cy + 24, cx + 62, cy + 52, Hex(0xffd040));
    } else if (show == "galaxy") {
        Rng rng(c.familySeed);
        for (int i = 0; i < 500; ++i) {
            double t = rng.Unit(), a = t * 9 + (i % 2) * kPi + rng.Range(-0.3, 0.3);
            double r = t * 60 + rng.Range(-3, 3);
            art.Put(int(cx + Cos(a) * r), int(cy + Sin(a) * r * 0.7),
                    {Mix(Hex(0xfff0d0), Hex(0x80b0ff), t), 1.0}, 1.0, Blend::kAdd);
        }
        GlowAt(art, cx, cy, 14, 10, Hex(0xfff0c0), 1.0);
        for (int k = 0; k < 6; ++k) {
            double a = k * 1.1 + 0.4, r = 20 + k * 7;
            art.FillCircle(cx + Cos(a) * r, cy + Sin(a) * r * 0.7, 2.2,
                           {k < 2 ? Hex(0x40ff60) : Hex(0xff5040), 1.0});
        }
    } else {
        throw ForgeError("unknown briefing screen '" + show + "'");
    }
    // Tint toward the hologram's colour, a frame, and the title bar.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            Px& p = art.At(x, y);
            if (p.a <= 0) continue;
            Rgb col = art.ColorAt(x, y);
            Rgb holo = Mix(col, tint * (Luma(col) * 1.6 + 0.1), 0.35);
            p.r = holo.r * p.a, p.g = holo.g * p.a, p.b = holo.b * p.a;
        }
    art.StrokeRoundRect(1, 1, w - 1, h - 1, 8, 1.6, {tint, 1.0});
    art.StrokeRoundRect(4, 4, w - 4, h - 4, 6, 0.6, {tint, 0.5});
    std::string title = c.P().Str("title");
    if (!title.empty()) SmallLabel(art, title, cx, h - 8, 8, Hex(0xffffff), tint);
    // Scan lines: the two variants darken opposite lines and differ a little in brightness,
    // which makes the flicker of a projection.
    double bright = c.frame == 0 ? 1.0 : 0.86;
    Canvas out(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        double line = (y % 2) == (c.frame % 2) ? 0.72 : 1.0;
        for (int x = 0; x < c.width; ++x) {
            const Px& p = art.At(x, y);
            if (p.a < 0.5) continue;
            Rgb col = art.ColorAt(x, y) * (bright * line);
            out.At(x, y) = {col.r, col.g, col.b, 1.0};
        }
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The rain over the cosmodrome, blitted at alpha 80 on the key: pale streaks on white key.
Canvas Rain(const PaintContext& c) {
    Canvas out(c.width, c.height);
    Rng rng(c.seed);
    int n = c.P().Int("drops", 420);
    for (int i = 0; i < n; ++i) {
        double x = rng.Range(-20, c.width), y = rng.Range(-20, c.height);
        double len = rng.Range(8, 22);
        double b = rng.Range(0.55, 0.95);
        out.StrokeLine({x, y}, {x + len * 0.25, y + len}, rng.Chance(0.3) ? 1.2 : 0.8,
                       {Hex(0xa8c0d8) * b, 1.0});
    }
    HardenAlpha(out, 0.4);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The cosmodrome at night in the rain: storm clouds, the gantry, floodlights and the wet pad.
// The ship stands centred at (124, 280) pointing up, the grabbers hold it at y 300.
Canvas Cosmodrome(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height;
    Sky(out, {{0, Hex(0x05070c)}, {0.5, Hex(0x141c28)}, {0.78, Hex(0x2a3440)}, {1, Hex(0x0c1014)}});
    Canvas clouds(c.width, c.height);
    Clouds(clouds, c.familySeed, 0, 200, Hex(0x4a5666), Hex(0x141a24), 0.7, 60, 26);
    out.Draw(clouds, 0, 0);
    // A lightning flash lighting the cloud base far away.
    GlowAt(out, 50, 120, 60, 30, Hex(0x6070a0), 0.5);
    Ridge(out, c.familySeed + 1, 236, 40, 60, [](double, double) { return Hex(0x10161e); });
    // The gantry tower with its lattice and red lights.
    Canvas gantry(c.width, c.height);
    Paint steel{Hex(0x2a3038), 1.0};
    gantry.FillRect(40, 90, 46, 320, steel);
    gantry.FillRect(64, 90, 70, 320, steel);
    for (double y = 96; y < 310; y += 16) {
        gantry.StrokeLine({44, y}, {66, y + 16}, 1.4, steel);
        gantry.StrokeLine({66, y}, {44, y + 16}, 1.4, steel);
        gantry.FillRect(40, y, 70, y + 2, steel);
    }
    gantry.FillRect(34, 84, 78, 90, steel);
    gantry.FillRect(70, 252, 104, 256, steel);
    gantry.FillRect(70, 212, 100, 215, steel);
    out.Draw(gantry, 0, 0);
    for (double y : {86.0, 150.0, 214.0}) GlowAt(out, 56, y, 4, 4, Hex(0xff2010), 1.5);
    // Floodlights with beams through the rain.
    for (int s = 0; s < 2; ++s) {
        double lx = s ? 214 : 20, ly = s ? 196 : 240;
        out.FillPolygon({{lx, ly}, {124.0 + (s ? -20 : 20), 150}, {124.0 + (s ? 30 : -30), 330}},
                        {Hex(0x8090a0), 0.07}, Blend::kAdd);
        GlowAt(out, lx, ly, 9, 7, Hex(0xfff0d0), 1.4);
        out.FillRect(lx - 2, ly, lx + 2, 320, {Hex(0x1a1e24), 1.0});
    }
    // The pad: a concrete slab with hazard stripes and puddles reflecting the lights.
    out.FillRect(0, 296, w, h, {Hex(0x1c2026), 1.0});
    out.FillPolygon({{70, 296}, {178, 296}, {200, 320}, {48, 320}}, {Hex(0x2a3038), 1.0});
    for (int k = 0; k < 8; ++k) {
        double x = 72 + k * 14;
        out.FillPolygon({{x, 296}, {x + 7, 296}, {x + 5, 300}, {x - 2, 300}}, {Hex(0xc8a020), 0.8});
    }
    GlowAt(out, 124, 306, 60, 8, Hex(0xffb060), 0.35);
    out.Fill(
        [&](double x, double y) {
            if (y < 302) return Paint{{}, 0.0};
            double n = Fbm(c.familySeed + 9, x / 20, y / 3, 3);
            return Paint{Hex(0x405060) * (SmoothStep(0.6, 0.7, n) * 0.5), 1.0};
        },
        Blend::kAdd);
    Finish(out, c.seed, 0.07, 0.35);
    return out;
}

// A launch-pad grabber arm, turned about its centre by the film. "side" is the side of the
// ship it stands on: its claw reaches toward the ship.
Canvas Grabber(const PaintContext& c) {
    Canvas out(c.width, c.height);
    bool left = c.P().Str("side", "left") == "left";
    double w = c.width, h = c.height, cy = h / 2;
    auto X = [&](double x) { return left ? x : w - x; };
    std::vector<Vec2> beam = {{X(0.5), cy - 4}, {X(w - 10), cy - 3}, {X(w - 10), cy + 3}, {X(0.5), cy + 4}};
    std::vector<Vec2> claw = {{X(w - 11), cy - 6}, {X(w - 1), cy - 7}, {X(w - 3), cy - 3},
                              {X(w - 6), cy - 2},  {X(w - 6), cy + 2}, {X(w - 3), cy + 3},
                              {X(w - 1), cy + 7},  {X(w - 11), cy + 6}};
    SteelLook look;
    look.plateTop = Hex(0xc0a040);
    look.plateBottom = Hex(0x6a5418);
    for (const auto* poly : {&beam, &claw}) {
        std::vector<Vec2> o;
        for (const Vec2& p : *poly)
            o.push_back({p.x + (p.x < w / 2 ? -0.8 : 0.8), p.y + (p.y < cy ? -0.8 : 0.8)});
        out.FillPolygon(o, {Hex(0x101010), 1.0});
    }
    SteelPlate(out, beam, look, c.seed, 1.4);
    SteelLook dark = look;
    dark.plateTop = Hex(0x707880), dark.plateBottom = Hex(0x30343a);
    SteelPlate(out, claw, dark, c.seed + 1, 1.2);
    for (int k = 0; k < 4; ++k) {
        double x = X(6 + k * (w - 20) / 4.0);
        out.FillPolygon({{x - 3, cy - 3}, {x, cy - 3}, {x + 3, cy + 3}, {x, cy + 3}}, {Hex(0x202020), 0.9});
    }
    out.FillCircle(X(4), cy, 2.5, {Hex(0x404448), 1.0});
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The ending: Earth at sunrise from orbit, the ship coming home, the alien fleet leaving.
Canvas Homecoming(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width;
    Sky(out, {{0, Hex(0x02040e)}, {0.55, Hex(0x0c1030)}, {1, Hex(0x1a1020)}});
    Stars(out, c.familySeed, 0.006);
    DrawEarth(out, 120, 420, 230, 0.8, 0.0, 0.8);
    // The sun rising over the limb.
    Canvas sun(c.width, c.height);
    sun.FillShape([](double x, double y) { return Abs(SdCircle(x, y, 120, 420, 231)) - 2.5; },
                  [](double x, double) {
                      return Paint{Mix(Hex(0xffc060), Hex(0x80c0ff), Abs(x - 170) / 120), 1.0};
                  });
    sun.Blur(3, 2);
    out.Draw(sun, 0, 0, Blend::kAdd);
    GlowAt(out, 170, 192, 130, 60, Hex(0xff9040), 0.8);
    GlowAt(out, 170, 192, 40, 22, Hex(0xfff4d0), 1.6);
    out.StrokeLine({170 - 90, 192}, {170 + 90, 192}, 1.2, {Hex(0xffe0b0), 0.5}, Blend::kAdd);
    // Alien ships leaving for the dark, small and far.
    const char* races[5] = {"xognara", "kelavr", "hialimus", "zordak", "crionorg"};
    for (int k = 0; k < 5; ++k)
        AlienShip(out, c, 30 + k * 20, 40 + k * 12, 14, races[k], 2.4, 0, "leave" + std::to_string(k));
    // The ship, coming home.
    Canvas ship = RenderPlayerShip(c.width, c.height, 150, 120, 2.2, -0.5, 0.3);
    GlowAt(out, 150 - Cos(-0.5) * 38, 120 + Sin(-0.5) * 38, 9, 9, Hex(0xffa040), 1.3);
    out.Draw(ship, 0, 0);
    (void)w;
    Finish(out, c.seed, 0.06, 0.35);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The landing film.

// The big ship climbing: the player's ship pointing up, its flame below (two flame frames).
Canvas BigShip(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, cx = w / 2;
    double scale = c.P().Num("scale", 2.7), shipY = c.P().Num("ship_y", 52);
    double flameTop = shipY + 16 * scale;
    double len = c.height - flameTop - 2;
    double flick = c.frame == 0 ? 1.0 : 0.82;
    for (int s = -1; s <= 1; s += 2) {
        double fx = cx + s * 5.5 * scale;
        out.FillShape(
            [=](double x, double y) {
                return SdEllipse(x, y, fx, flameTop + len * 0.45 * flick, 3.2 * scale * 0.5 + 2,
                                 len * 0.5 * flick);
            },
            [=](double x, double y) {
                double t = Clamp01((y - flameTop) / (len * flick));
                double u = Abs(x - fx) / (3.2 * scale * 0.5 + 2);
                Rgb col = Ramp(
                    {{0, Hex(0xfffbe8)}, {0.25, Hex(0xffd070)}, {0.6, Hex(0xff7020)}, {1, Hex(0xa02008)}},
                    Clamp01(t + u * 0.5));
                return Paint{col, 1.0};
            });
    }
    out.Draw(RenderPlayerShip(c.width, c.height, cx, shipY, scale, kPi / 2, 0.0), 0, 0);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The capsule's shell encloses the dropping bot (66 x 70, centred): in the bot's frame it spans
// x -36..36 and y -37..37, and its plates part along x 0 and y 10.
constexpr double kShellHalfW = 36, kShellTop = -37, kShellBottom = 37, kSeamY = 10;
constexpr double kSeam = (kSeamY - kShellTop) / (kShellBottom - kShellTop);

// The landing capsule: a blunt cone with a heat shield at the bottom, its beacon blinking.
// The horizontal seam lies at `seam` of the height, where the upper and lower plates part.
void DrawCapsule(Canvas& out, double cx, double top, double bottom, double halfWidth, int frame, bool heat,
                 double seam) {
    double h = bottom - top;
    SteelLook look;
    look.plateTop = Hex(0xc8d0d8);
    look.plateBottom = Hex(0x606a74);
    std::vector<Vec2> shell = {{cx - halfWidth * 0.45, top},     {cx + halfWidth * 0.45, top},
                               {cx + halfWidth, top + h * 0.78}, {cx + halfWidth * 0.9, bottom},
                               {cx - halfWidth * 0.9, bottom},   {cx - halfWidth, top + h * 0.78}};
    std::vector<Vec2> edge;
    for (const Vec2& p : shell)
        edge.push_back(
            {cx + (p.x - cx) * 1.06 + (p.x < cx ? -0.6 : 0.6), p.y + (p.y < top + h / 2 ? -0.8 : 0.8)});
    out.FillPolygon(edge, {Hex(0x0a0c0e), 1.0});
    SteelPlate(out, shell, look, 17, 1.8);
    // Seams where the four plates part, and the blue stripe of Earth's forces.
    out.FillRect(cx - 0.6, top + 1, cx + 0.6, bottom - 1, {Hex(0x202428), 1.0});
    out.FillRect(cx - halfWidth * 0.95, top + h * seam - 0.6, cx + halfWidth * 0.95, top + h * seam + 0.6,
                 {Hex(0x202428), 1.0});
    out.FillRect(cx - halfWidth * 0.6, top + h * 0.22, cx + halfWidth * 0.6, top + h * 0.28,
                 {Hex(0x2f6ee0), 1.0});
    // The heat shield.
    out.FillRoundRect(cx - halfWidth * 0.95, bottom - h * 0.12, cx + halfWidth * 0.95, bottom, 2,
                      {heat ? Hex(0xc05020) : Hex(0x403028), 1.0});
    bool on = frame % 2 == 0;
    out.FillCircle(cx, top + 2.5, 1.8, {on ? Hex(0xff4030) : Hex(0x501810), 1.0});
}

Canvas Capsule(const PaintContext& c) {
    Canvas out(c.width, c.height);
    DrawCapsule(out, c.width / 2.0, 2, c.height - 2, c.width / 2.0 - 2, c.frame, c.frame == 1, kSeam);
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// One of the capsule's four side plates, as it sits around the bot before it flies off: the
// same shell cut along its seams ("part" up_l, up_r, low_l, low_r).
Canvas SidePlate(const PaintContext& c) {
    std::string part = c.P().Str("part", "up_l");
    bool left = part.back() == 'l', upper = part.rfind("up", 0) == 0;
    // The whole shell in the bot's frame, its centre at (ox, oy) of a canvas of its own.
    const double ox = kShellHalfW + 2, oy = -kShellTop + 2;
    Canvas shell{int(2 * ox), int(oy + kShellBottom + 2)};
    DrawCapsule(shell, ox, oy + kShellTop, oy + kShellBottom, kShellHalfW, 0, false, kSeam);
    Canvas out(c.width, c.height);
    double px = left ? -12 : 12, py = upper ? 0 : 20;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            double sx = x + 0.5 - c.width / 2.0 + px + ox, sy = y + 0.5 - c.height / 2.0 + py + oy;
            bool mine = (left ? sx < ox : sx >= ox) && (upper ? sy < oy + kSeamY : sy >= oy + kSeamY);
            int ix = int(Floor(sx)), iy = int(Floor(sy));
            if (!mine || !shell.Inside(ix, iy)) continue;
            out.At(x, y) = shell.At(ix, iy);
        }
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// Braking fire, added at the bot's centre: "large" is the glowing bow of air the falling capsule
// pushes below its shield (at y +40), "small" the jets of the bot's two boosters (x +-20 from
// y -15 down).
Canvas BrakeFire(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height, cx = w / 2, cy = h / 2;
    bool large = c.P().Str("kind", "large") == "large";
    double flick = c.frame == 0 ? 1.0 : 0.85;
    uint64_t s = c.familySeed + uint64_t(c.frame) * 13;
    if (large) {
        out.Fill(
            [&](double x, double y) {
                double u = (x - cx) / (w * 0.45), v = (y - (cy + 40)) / (h * 0.2);
                double bow = Exp(-(v + u * u * 1.4) * (v + u * u * 1.4) * 3.0) * Clamp01(1 - Abs(u));
                double tail = Clamp01(1 - Abs(Abs(u) - 0.75) * 4) * Clamp01((y - cy * 0.4) / h) * 0.6;
                double n = Fbm(s, x / 7, y / 5, 3);
                double k = (bow * 1.4 + tail) * (0.6 + 0.8 * n) * flick;
                Rgb col = Ramp(
                    {{0, Hex(0x801000)}, {0.4, Hex(0xff6010)}, {0.8, Hex(0xffc060)}, {1.2, Hex(0xfff8e0)}},
                    k);
                return Paint{col * Clamp01(k), 1.0};
            },
            Blend::kAdd);
    } else {
        for (int j = -1; j <= 1; j += 2) {
            double fx = cx + j * 20, fy = cy - 15;
            out.Fill(
                [&](double x, double y) {
                    if (y < fy) return Paint{{}, 0.0};
                    double t = (y - fy) / ((h - fy) * flick);
                    double u = Abs(x - fx) / (3.0 + 3 * t);
                    double n = ValueNoise(s + uint64_t(j + 1), x / 3, y / 4);
                    double k = Clamp01(1 - u) * Clamp01(1 - t) * (0.7 + 0.6 * n) * 1.5;
                    return Paint{
                        Ramp({{0, Hex(0x602000)}, {0.5, Hex(0xff8020)}, {1, Hex(0xfff0c0)}}, k) * Clamp01(k),
                        1.0};
                },
                Blend::kAdd);
        }
    }
    return out;
}

// The big planet the ship passes, drawn from (-40, 0): a world filling most of the view.
Canvas BigPlanet(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.P().Num("cx", c.width / 2.0), cy = c.P().Num("cy", c.height / 2.0), r = c.P().Num("r", 140);
    DrawPlanet(out, cx, cy, r, PlanetFrom(c.P()), c.familySeed);
    Canvas halo(c.width, c.height);
    halo.FillShape([&](double x, double y) { return Abs(SdCircle(x, y, cx, cy, r + 1)) - 2.0; },
                   [&](double, double) {
                       return Paint{PlanetFrom(c.P()).atmosphere, 0.9};
                   });
    out.Draw(halo, 0, 0, Blend::kAdd);
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The planet close up as the capsule enters: the limb against space at the top, the haze of
// the atmosphere, and cloud fields over the land below.
Canvas PlanetZoom(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height;
    out.Fill([&](double x, double y) {
        double limb = 40 + 18 * Sin(x / w * kPi);  // a gentle curve of the horizon
        if (y < limb) return Paint{Mix(Hex(0x020410), Hex(0x10245a), Clamp01((y - limb + 40) / 40)), 1.0};
        double t = (y - limb) / (h - limb);
        double n = Fbm(c.familySeed, x / 50, y / 30, 5);
        Rgb land = Mix(Hex(0x2a5a30), Hex(0x6a7a40), n);
        land = Mix(land, Hex(0x1a4a70), SmoothStep(0.55, 0.6, Fbm(c.familySeed + 4, x / 90, y / 60, 4)));
        Rgb haze = Mix(Hex(0x9ad0ff), Hex(0x4a80c0), Clamp01(t * 3));
        return Paint{Mix(haze, land, Clamp01(t * 1.6 - 0.05)), 1.0};
    });
    Canvas clouds(c.width, c.height);
    Clouds(clouds, c.familySeed + 1, 70, h, Hex(0xf4f8ff), Hex(0x8090a8), 0.55, 40, 16);
    out.Draw(clouds, 0, 0);
    GlowAt(out, w * 0.7, 44, w * 0.8, 18, Hex(0x80c0ff), 0.7);
    Stars(out, c.familySeed, 0.004,
          [&](double x, double y) { return y < 30 + 18 * Sin(x / w * kPi) ? 1.0 : 0.0; });
    Finish(out, c.seed, 0.05, 0.2);
    return out;
}

// The fog tile, drawn over the scene at alpha: seamless soft cloud.
Canvas FogTile(const PaintContext& c) {
    Canvas out(c.width, c.height);
    out.Fill([&](double x, double y) {
        double n = FbmTiled(c.familySeed, x / c.width, y / c.height, 3, 5);
        Rgb col = Mix(Hex(0x707c88), Hex(0xe8eef4), SmoothStep(0.3, 0.75, n));
        return Paint{col, 1.0};
    });
    return out;
}

// The ground seen through the fog: hills fading into mist, the landing field below.
Canvas GroundInFog(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height;
    Sky(out, {{0, Hex(0x8a96a4)}, {0.55, Hex(0xa8b4c0)}, {1, Hex(0x6a7a70)}});
    for (int layer = 0; layer < 4; ++layer) {
        double base = h * (0.52 + 0.12 * layer);
        Rgb col = Mix(Hex(0x6a7a80), Hex(0x101a10), layer / 3.0);
        Ridge(out, c.familySeed + uint64_t(layer), base, 50 - layer * 6, 40 + layer * 20,
              [&](double, double d) { return Mix(col, col * 0.8, Clamp01(d / 60)); });
    }
    // Landing lights of a field.
    for (int k = 0; k < 6; ++k) GlowAt(out, 60 + k * 24, h - 24 + (k % 2), 6, 4, Hex(0xffe080), 2.0);
    Canvas mist(c.width, c.height);
    Clouds(mist, c.familySeed + 9, 0, h, Hex(0xdce4ea), Hex(0xa0acb8), 0.45, 60, 20);
    out.Draw(mist, 0, 0, Blend::kOver, 0.45);
    (void)w;
    Finish(out, c.seed, 0.04, 0.3);
    return out;
}

Canvas Story(const PaintContext& c) {
    std::string scene = c.P().Str("scene");
    if (scene == "megacity") return Megacity(c);
    if (scene == "sick_earth") return SickEarth(c);
    if (scene == "galaxy") return Galaxy(c);
    if (scene == "alien_fleet") return AlienFleet(c);
    if (scene == "globe") return BriefingGlobe(c);
    if (scene == "cosmodrome") return Cosmodrome(c);
    if (scene == "homecoming") return Homecoming(c);
    if (scene == "planet_zoom") return PlanetZoom(c);
    if (scene == "fog") return FogTile(c);
    if (scene == "ground_fog") return GroundInFog(c);
    throw ForgeError("unknown story scene '" + scene + "'");
}

}  // namespace

void RegisterStoryPainters(PainterMap& map) {
    map["story"] = Story;
    map["briefing_screen"] = BriefingScreen;
    map["rain"] = Rain;
    map["grabber"] = Grabber;
    map["big_ship"] = BigShip;
    map["capsule_pod"] = Capsule;
    map["side_plate"] = SidePlate;
    map["brake_fire"] = BrakeFire;
    map["big_planet"] = BigPlanet;
}

}  // namespace forge

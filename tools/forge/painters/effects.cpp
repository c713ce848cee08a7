// Effects: light drawn on black (flashes, fire, plasma, rings, rays, the shield), and the few
// keyed sprites among them (the plain explosion, the plasma storm). Frames of a family animate
// with their place in it.
#include <algorithm>

#include "painters/noise.h"
#include "painters/paint_util.h"

namespace forge {

namespace {

// Radial light: a hot core fading through "color" to black at "radius" (in picture halves).
void Glow(Canvas& c, double cx, double cy, double radius, Rgb core, Rgb color, double intensity,
          double falloff = 2.2) {
    c.Fill(
        [=](double x, double y) {
            double d = Sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / std::max(0.5, radius);
            if (d >= 1.0) return Paint{{}, 0.0};
            double k = Pow(1.0 - d, falloff) * intensity;
            Rgb col = Mix(color, core, Clamp01(k * 1.2 - 0.2));
            return Paint{col * k, 1.0};
        },
        Blend::kAdd);
}

// A flash: a round glow that shrinks and dims over the frames, with a few soft rays.
Canvas Flash(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double t = c.Progress();
    double R = std::min(c.width, c.height) / 2.0;
    Rgb core = c.P().Color("core", Hex(0xffffe8)), color = c.P().Color("color", Hex(0xffa020));
    double radius = R * (1.0 - c.P().Num("shrink", 0.55) * t);
    double bright = c.P().Num("bright", 1.3) * (1.0 - 0.6 * t);
    Glow(out, c.width / 2.0, c.height / 2.0, radius, core, color, bright);
    int rays = c.P().Int("rays", 0);
    Rng rng(c.familySeed + c.frame);
    for (int k = 0; k < rays; ++k) {
        double a = kTwoPi * k / rays + rng.Range(-0.2, 0.2) + t;
        Vec2 from{c.width / 2.0, c.height / 2.0};
        Vec2 to{from.x + Cos(a) * radius, from.y + Sin(a) * radius};
        Canvas ray(c.width, c.height);
        ray.StrokeLine(from, to, 1.2, {color * (0.6 * bright), 1.0});
        ray.Blur(0.8, 1);
        out.Draw(ray, 0, 0, Blend::kAdd);
    }
    return out;
}

// Fire: flickering tongues of flame, bright at the base; fire rows fade to ember at the end.
Canvas Fire(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double t = c.Progress();
    double w = c.width, h = c.height;
    Rgb hot = c.P().Color("core", Hex(0xfff0a0)), color = c.P().Color("color", Hex(0xff6010));
    double life = 1.0 - c.P().Num("fade", 0.7) * t;
    out.Fill(
        [&](double x, double y) {
            double u = (x - w / 2) / (w / 2), v = (y - h / 2) / (h / 2);
            double n = Fbm(c.familySeed, x * 0.35, y * 0.35 + c.frame * 1.7, 3);
            double d = Sqrt(u * u + v * v) + (n - 0.5) * 0.9;
            double k = Clamp01(1.0 - d) * life;
            if (k <= 0) return Paint{{}, 0.0};
            Rgb col = Mix(color * 0.8, hot, Clamp01(k * 1.6 - 0.3));
            return Paint{col * Pow(k, 0.9) * 1.4, 1.0};
        },
        Blend::kAdd);
    return out;
}

// Smoke drawn as light: faint grey puffs that spread and thin out.
Canvas Smoke(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double t = c.Progress();
    double w = c.width, h = c.height;
    Rgb color = c.P().Color("color", Hex(0x8890a0));
    double spread = 0.45 + 0.55 * t;
    double bright = c.P().Num("bright", 0.7) * (1.0 - 0.75 * t);
    out.Fill(
        [&](double x, double y) {
            double u = (x - w / 2) / (w / 2) / spread, v = (y - h / 2) / (h / 2) / spread;
            double n = Fbm(c.familySeed, x * 0.22 + t * 2, y * 0.22, 3);
            double d = Sqrt(u * u + v * v) + (n - 0.5) * 0.8;
            double k = Clamp01(1.0 - d);
            return Paint{color * (Pow(k, 1.4) * bright), k > 0 ? 1.0 : 0.0};
        },
        Blend::kAdd);
    return out;
}

// The plain explosion row: a fireball that swells and turns to smoke. It is drawn keyed, not
// added, so its edge is cut clean and its darkest smoke stays off the key.
Canvas Fireball(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double t = c.Progress();
    double w = c.width, h = c.height, R = std::min(w, h) / 2.0 - 1;
    // A cluster of billows that swell and drift apart; the same cluster through every frame.
    struct Billow {
        double dx, dy, r;
    };
    std::vector<Billow> billows;
    Rng rng(c.familySeed);
    for (int k = 0; k < 6; ++k) {
        double a = rng.Range(0, kTwoPi), d = k == 0 ? 0 : rng.Range(0.25, 0.55);
        billows.push_back({Cos(a) * d, Sin(a) * d, k == 0 ? 0.55 : rng.Range(0.3, 0.45)});
    }
    double grow = 0.35 + 0.65 * Pow(t, 0.6);
    out.Fill([&](double x, double y) {
        double u = (x - w / 2) / R, v = (y - h / 2) / R;
        double n = Fbm(c.familySeed + 7, x * 0.22, y * 0.22 + t * 2.5, 4);
        double d = 1e9;
        for (const Billow& b : billows) {
            double bx = b.dx * grow * 1.2, by = b.dy * grow * 1.2 - t * 0.15;  // smoke rises a little
            double r = b.r * grow;
            d = std::min(d, Sqrt((u - bx) * (u - bx) + (v - by) * (v - by)) / r);
        }
        d += (n - 0.5) * 0.8;
        if (d > 1.0) return Paint{{}, 0.0};
        // Late frames break up into drifting wisps.
        if (t > 0.6 && n < (t - 0.6) * 0.9 + 0.2 * d) return Paint{{}, 0.0};
        double heat = Clamp01((1.0 - d) * (1.7 - 1.6 * t) + (n - 0.5) * 0.7);
        Rgb fire = heat > 0.66   ? Mix(Hex(0xffb030), Hex(0xfff8d0), (heat - 0.66) / 0.34)
                   : heat > 0.33 ? Mix(Hex(0xd03808), Hex(0xffb030), (heat - 0.33) / 0.33)
                                 : Mix(Hex(0x3a3230), Hex(0xd03808), heat / 0.33);
        Rgb smoke = Mix(Hex(0x262426), Hex(0x5a5250), n);
        // The rim is smoke from the start: dark billow edges read as an explosion, not a ball.
        double smokeAmount = Clamp01((t - 0.35) * 1.6) * (1 - heat) + SmoothStep(0.75, 1.0, d) * 0.6;
        return Paint{Mix(fire, smoke, Clamp01(smokeAmount)), 1.0};
    });
    // Sparks thrown out in the first frames.
    if (t < 0.5) {
        Rng sparks(c.familySeed + 99);
        for (int k = 0; k < 10; ++k) {
            double a = sparks.Range(0, kTwoPi), sp = sparks.Range(0.5, 1.0);
            double r = R * (0.3 + 1.1 * t) * sp;
            out.FillCircle(w / 2 + Cos(a) * r, h / 2 + Sin(a) * r, 0.9, {Hex(0xffe080), 1.0});
        }
    }
    NudgeFromKey(out, c.spec.key.value_or(0));
    return out;
}

// An expanding ring of light (the pulson burst, the rocket explosion).
Canvas Ring(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double t = c.Progress();
    double R = std::min(c.width, c.height) / 2.0 - 0.5;
    double radius = R * (0.2 + 0.8 * t);
    double width = c.P().Num("width", 3.0) * (1.0 - 0.5 * t) + 1.0;
    Rgb core = c.P().Color("core", Hex(0xffffff)), color = c.P().Color("color", Hex(0x60a0ff));
    double bright = 1.3 * (1.0 - 0.8 * t);
    double cx = c.width / 2.0, cy = c.height / 2.0;
    out.Fill(
        [&](double x, double y) {
            double d = Sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            double k = Clamp01(1.0 - Abs(d - radius) / width);
            double n = ValueNoise(c.familySeed, Atan2(y - cy, x - cx) * 3 + 10, t * 4);
            k = k * k * (0.7 + 0.6 * n) * bright;
            return Paint{Mix(color, core, Clamp01(k - 0.3)) * k, 1.0};
        },
        Blend::kAdd);
    if (c.P().Bool("filled", false)) Glow(out, cx, cy, radius, core, color, 0.9 * (1 - t));
    return out;
}

// A plasma ball: a bright core in its colour with a wobbling corona.
Canvas Plasma(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0, R = std::min(c.width, c.height) / 2.0;
    Rgb core = c.P().Color("core", Hex(0xffffff)), color = c.P().Color("color", Hex(0x40a0ff));
    double phase = c.Phase() * kTwoPi;
    double stretch = c.P().Num("stretch", 1.0);
    out.Fill(
        [&](double x, double y) {
            double u = (x - cx) / (R * stretch), v = (y - cy) / R;
            double a = Atan2(v, u);
            double wob = 0.05 * Sin(a * 3 + phase) + 0.04 * Sin(a * 2 - phase * 2);
            double d = Sqrt(u * u + v * v) / (0.95 + wob);
            if (d >= 1.0) return Paint{{}, 0.0};
            double k = Pow(1.0 - d, 1.6) * 1.6;
            return Paint{Mix(color, core, Clamp01(k - 0.5)) * k, 1.0};
        },
        Blend::kAdd);
    return out;
}

// A shard of light pointing up (-y), for the shots the game turns by their flight angle - pi/2.
Canvas Shard(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height;
    Rgb core = c.P().Color("core", Hex(0xffffff)), color = c.P().Color("color", Hex(0x60c0ff));
    double bright = 1.4 - 0.4 * c.frame;
    out.Fill(
        [&](double x, double y) {
            double v = (y + 0.5) / h;  // 0 at the tip
            double half = (w / 2) * (0.25 + 0.75 * Sin(v * kPi * 0.85));
            double u = Abs(x - w / 2) / std::max(0.5, half);
            if (u >= 1.0) return Paint{{}, 0.0};
            double k = (1.0 - u) * (1.0 - 0.6 * v) * bright;
            return Paint{Mix(color, core, Clamp01(k - 0.4)) * k, 1.0};
        },
        Blend::kAdd);
    return out;
}

// The plasma storm: a crackling ball drawn keyed (not added), so it keeps a dark edge.
Canvas Storm(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0, R = std::min(c.width, c.height) / 2.0 - 1;
    Rgb color = c.P().Color("color", Hex(0xb050ff));
    double phase = c.Phase() * kTwoPi;
    out.Fill([&](double x, double y) {
        double u = (x - cx) / R, v = (y - cy) / R;
        double d = Sqrt(u * u + v * v);
        double n = Fbm(c.familySeed, x * 0.3 + Cos(phase) * 2, y * 0.3 + Sin(phase) * 2, 3);
        double edge = 0.8 + (n - 0.5) * 0.5;
        if (d > edge) return Paint{{}, 0.0};
        double vein = Abs(Sin((n * 6 + d * 4 + phase) * 2));
        double k = Clamp01(1.0 - d / edge);
        Rgb col = Mix(color * 0.4, Mix(color, Hex(0xffffff), 0.6), Clamp01(k + (vein > 0.9 ? 0.6 : 0)));
        return Paint{col, 1.0};
    });
    NudgeFromKey(out, c.spec.key.value_or(0));
    return out;
}

// Rays along the picture's height (gauss, charge release, beam): a core line with a glow,
// fading over the frames; "jagged" bends it into a lightning bolt.
Canvas Ray(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height, t = c.Progress();
    Rgb core = c.P().Color("core", Hex(0xffffff)), color = c.P().Color("color", Hex(0x40a0ff));
    double curve = c.P().Num("curve", 0.0);  // brightness over the frames: 0 fades, 1 swells then fades
    double bright = curve > 0 ? Sin(kPi * Clamp01(0.15 + 0.85 * t)) * 1.3 : 1.3 * (1.0 - 0.85 * t);
    double width = c.P().Num("width", w * 0.25) * (curve > 0 ? 0.6 + 0.6 * bright : 1.0 - 0.5 * t);
    bool jagged = c.P().Bool("jagged", false);
    Rng rng(c.seed);
    // The path: x offset per row, a random walk for bolts.
    std::vector<double> path(size_t(h) + 1, w / 2);
    if (jagged) {
        double x = w / 2, vx = 0;
        for (int y = 0; y <= h; ++y) {
            if (y % 6 == 0) vx = rng.Range(-1.2, 1.2);
            x = Clamp(x + vx, w * 0.25, w * 0.75);
            path[size_t(y)] = x;
        }
    }
    out.Fill(
        [&](double x, double y) {
            double px = path[std::min(size_t(y), path.size() - 1)];
            double d = Abs(x - px) / std::max(0.5, width);
            double along = 1.0 - 0.35 * Abs(y / h - 0.5) * 2;  // dimmer toward the ends
            double wave = 0.85 + 0.15 * Sin(y * 0.35 + c.frame * 1.3);
            double k = Exp(-d * d * 2.0) * bright * along * wave;
            double glow = Exp(-d * 0.8) * 0.35 * bright * along;
            return Paint{Mix(color, core, Clamp01(k - 0.35)) * (k + glow), 1.0};
        },
        Blend::kAdd);
    return out;
}

// The lightning barrier at the world's edge: electric arcs along the tile's length that meet
// themselves at both ends, so the tiles repeat seamlessly ("axis" y or x).
Canvas ZoneLightning(const PaintContext& c) {
    bool vertical = c.P().Str("axis", "y") == "y";
    int len = vertical ? c.height : c.width, thick = vertical ? c.width : c.height;
    Canvas strip(thick, len);  // drawn vertically, turned at the end
    Rgb core = c.P().Color("core", Hex(0xe8f0ff)), color = c.P().Color("color", Hex(0x6070ff));
    Rng rng(c.seed);
    for (int arc = 0; arc < 3; ++arc) {
        // A closed random walk: offsets that start and end at the centre line.
        std::vector<double> off(size_t(len) + 1, 0.0);
        double x = 0, vx = 0;
        for (int y = 0; y <= len; ++y) {
            if (y % 5 == 0) vx = rng.Range(-2.2, 2.2);
            x += vx;
            off[size_t(y)] = x;
        }
        double drift = off[size_t(len)];
        double amp = thick * (arc == 0 ? 0.30 : 0.22);
        for (int y = 0; y <= len; ++y) {
            double v = off[size_t(y)] - drift * y / len;
            off[size_t(y)] = Clamp(v, -amp, amp);
        }
        double width = arc == 0 ? 1.6 : 0.9, bright = arc == 0 ? 1.2 : 0.7;
        for (int y = 0; y < len; ++y) {
            double px = thick / 2.0 + off[size_t(y)];
            for (int xx = 0; xx < thick; ++xx) {
                double d = Abs(xx + 0.5 - px) / width;
                double k = (Exp(-d * d) + Exp(-d * 0.5) * 0.25) * bright;
                strip.Put(xx, y, {Mix(color, core, Clamp01(k - 0.5)) * k, 1.0}, 1.0, Blend::kAdd);
            }
        }
    }
    // A faint field across the whole tile.
    strip.Fill(
        [&](double x, double) {
            double d = Abs(x - thick / 2.0) / (thick / 2.0);
            return Paint{color * (0.12 * (1 - d)), 1.0};
        },
        Blend::kAdd);
    if (vertical) return strip;
    Canvas out(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) out.At(x, y) = strip.At(y, x);
    return out;
}

// The bot's shield: a dome of light, brightest at its rim, with a faint honeycomb.
Canvas Shield(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height;
    double cx = w / 2, cy = h * 0.62, rx = w / 2 - 1, ry = h * 0.6;
    Rgb color = c.P().Color("color", Hex(0x40c0ff)), core = Hex(0xe0ffff);
    double shift = c.frame * 0.5;
    out.Fill(
        [&](double x, double y) {
            double u = (x - cx) / rx, v = (y - cy) / ry;
            double d = Sqrt(u * u + v * v);
            if (d >= 1.0) return Paint{{}, 0.0};
            double rim = Pow(d, 6.0);
            double hx = x * 0.5 + shift, hy = y * 0.577;
            double cell = Abs(Sin(hx) * Sin(hy + hx * 0.5));
            double k = rim * 1.2 + (cell > 0.92 ? 0.18 : 0.04) + (1 - d) * 0.05;
            if (y > cy + ry * 0.55) k *= Clamp01((cy + ry - y) / (ry * 0.45));
            return Paint{Mix(color, core, Clamp01(rim - 0.2)) * k, 1.0};
        },
        Blend::kAdd);
    return out;
}

}  // namespace

void RegisterEffectPainters(PainterMap& map) {
    map["flash"] = Flash;
    map["fire"] = Fire;
    map["smoke"] = Smoke;
    map["fireball"] = Fireball;
    map["ring"] = Ring;
    map["plasma"] = Plasma;
    map["shard"] = Shard;
    map["storm"] = Storm;
    map["ray"] = Ray;
    map["zone_lightning"] = ZoneLightning;
    map["shield"] = Shield;
}

}  // namespace forge

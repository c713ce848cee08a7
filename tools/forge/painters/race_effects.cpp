// The races' effect rows: the death of a soldier (added as light, centred on the unit's foot
// point, so the burst rises from the picture's centre into its upper half) and the explosion of
// a craft (centred). XOGNARA, KELAVR and CRIONORG explosions are blended through their own
// green channel, which the game reads as opacity: their pixels carry the opacity in green and
// the colour in red and blue, so a hot core is opaque and bright and the edges thin out. The
// HIALIMUS and ZORDAK explosions are added as light.
#include <algorithm>

#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/races.h"

namespace forge {

namespace {

struct Particle {
    double x, y, vx, vy, size, tone;
};

std::vector<Particle> Scatter(uint64_t seed, int n, double speed, double upward) {
    Rng rng(seed);
    std::vector<Particle> out;
    for (int i = 0; i < n; ++i) {
        double a = -kPi / 2 + rng.Range(-1.0, 1.0) * (kPi * (1 - upward * 0.6));
        double s = speed * rng.Range(0.35, 1.0);
        out.push_back({rng.Range(-1.5, 1.5), rng.Range(-2.5, 2.5), Cos(a) * s, Sin(a) * s,
                       rng.Range(0.6, 1.4), rng.Unit()});
    }
    return out;
}

// Adds a soft dot of light.
void Dot(Canvas& c, double x, double y, double r, Rgb col) {
    c.FillShape([=](double px, double py) { return SdCircle(px, py, x, y, r + 0.5); },
                [=](double px, double py) {
                    double d = Sqrt((px - x) * (px - x) + (py - y) * (py - y)) / (r + 0.5);
                    double k = Clamp01(1 - d);
                    return Paint{col * (k * k * 1.6), 1.0};
                },
                Blend::kAdd, x - r - 1, y - r - 1, x + r + 1, y + r + 1);
}

void Streak(Canvas& c, Vec2 a, Vec2 b, double w, Rgb col) {
    Canvas s(c.Width(), c.Height());
    s.StrokeLine(a, b, w, {col, 1.0});
    c.Draw(s, 0, 0, Blend::kAdd);
}

// A soldier's death: "race" 0-4; "step" of "steps" places the file in the game's row (one race
// shows a file twice and lacks the next).
Canvas TroopDeath(const PaintContext& c) {
    int race = RaceParam(c.P());
    const RaceColours& rc = Race(race);
    Canvas out(c.width, c.height);
    int steps = c.P().Int("steps", c.count);
    double t = steps > 1 ? Clamp01((c.P().Int("step", c.frame + 1) - 1) / double(steps - 1)) : 0.0;
    double cx = c.width / 2.0, foot = c.height / 2.0, body = foot - 7;
    double fade = Pow(1.0 - t, 1.3);
    // The body's flash: a column of light where the soldier stood, gone in a few frames.
    double flash = Clamp01(1.0 - t * 3.5);
    if (flash > 0)
        out.Fill(
            [&](double x, double y) {
                double dx = (x - cx) / 3.0, dy = (y - body) / 7.0;
                double k = Clamp01(1 - Sqrt(dx * dx + dy * dy)) * flash;
                return Paint{Mix(race == 2 ? rc.light : rc.glow, Hex(0xffffff), 0.25) * (k * 1.1), 1.0};
            },
            Blend::kAdd);
    auto parts =
        Scatter(c.familySeed, race == 3 ? 14 : 20, race == 2 ? 9.0 : 15.0, race == 1 || race == 2 ? 1 : 0.3);
    double gravity = race == 0 ? 26 : race == 1 ? -8 : race == 2 ? -14 : race == 3 ? 20 : 6;
    double time = t * 1.0;
    for (const Particle& p : parts) {
        double x = cx + p.x + p.vx * time, y = body + p.y + p.vy * time + 0.5 * gravity * time * time;
        if (race == 0 && y > foot) y = foot;  // acid pools on the ground
        Rgb col = Mix(rc.base, rc.glow, p.tone);
        switch (race) {
            case 0:  // acid droplets
                Dot(out, x, y, p.size * (y >= foot ? 1.4 : 1.0), col * (0.9 * fade + 0.1));
                break;
            case 1:  // flames and embers that rise
                Dot(out, x, y, p.size * (1.3 + t), Mix(rc.glow, rc.base, t) * fade);
                break;
            case 2: {  // bubbles: rings that wobble up from the body and swell as they rise
                double bx = cx + p.x * 2.5 + Sin(t * 9 + p.tone * 6) * 1.5;
                double by = body + 5 + p.y - (8 + 14 * p.tone) * t;
                double r = p.size * (0.8 + t * 1.6);
                out.FillShape([&](double px, double py) { return Abs(SdCircle(px, py, bx, by, r)) - 0.4; },
                              [&](double, double) {
                                  return Paint{Mix(rc.light, rc.base, p.tone) * fade, 1.0};
                              },
                              Blend::kAdd);
                break;
            }
            case 3:  // sparks that streak
                Streak(out, {x, y}, {x - p.vx * 0.12, y - p.vy * 0.12}, 0.7,
                       Mix(rc.glow, Hex(0xffffe0), p.tone) * fade);
                break;
            default:  // ice shards
                Streak(out, {x, y}, {x - p.vx * 0.08, y - p.vy * 0.08}, 0.9,
                       Mix(rc.glow, Hex(0xffffff), p.tone) * fade);
                break;
        }
    }
    return out;
}

// A craft's explosion: "race" 0-4; "masked" pictures carry their opacity in green.
Canvas CraftExplosion(const PaintContext& c) {
    int race = RaceParam(c.P());
    const RaceColours& rc = Race(race);
    bool masked = c.P().Bool("masked", false);
    Canvas out(c.width, c.height);
    double t = c.Progress();
    double w = c.width, h = c.height, R = std::min(w, h) / 2.0 - 1.5;
    double radius = R * (0.22 + 0.78 * Pow(t, 0.45));
    double heatScale = 1.0 - Pow(t, 1.5);
    double ring = R * (0.3 + 0.7 * Pow(t, 0.6)), ringW = 1.5 + 2.5 * (1 - t);
    auto parts = Scatter(c.familySeed, 16, R * 1.05, 0.0);
    out.Fill([&](double x, double y) {
        double u = (x - w / 2) / radius, v = (y - h / 2) / radius;
        double n = Fbm(c.familySeed, x * 0.11, y * 0.11 + t * 2.5, 4);
        double d = Sqrt(u * u + v * v) + (n - 0.5) * (0.6 + 0.6 * t);
        double heat = Clamp01((1.0 - d) * 2.2 * heatScale);
        // Hollow out the centre as the fire burns off.
        heat *= 1.0 - SmoothStep(0.5, 1.0, t) * Clamp01(1.0 - d * 1.8);
        double rd = Abs(Sqrt((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2)) - ring) / ringW;
        double shock = Clamp01(1 - rd) * (1 - t) * 0.8;
        // Late on, the cloud tears into wisps.
        heat *= Clamp01(1.0 - SmoothStep(0.4, 1.0, t) + (n - 0.5) * 2.4 * t);
        double k = Clamp01(std::max(heat, shock));
        if (k <= 0.02) return Paint{{}, 0.0};
        if (masked) {
            // Opacity in green, colour in red and blue.
            double a = Pow(k, 0.8);
            Rgb col;
            if (race == 0)
                col = {0.2 + 0.7 * Pow(k, 1.5), a, 0.05 + 0.25 * Pow(k, 3)};
            else if (race == 1)
                col = {Clamp01(0.75 + 0.4 * k), a, 0.55 * Pow(k, 3)};
            else
                col = {0.65 * Pow(k, 2), a, Clamp01(0.7 + 0.4 * k)};
            return Paint{col, 1.0};
        }
        Rgb col =
            k > 0.6 ? Mix(rc.glow, Hex(0xfff8f0), (k - 0.6) / 0.4) : Mix(rc.dark * 0.6, rc.glow, k / 0.6);
        if (race == 2)
            col = k > 0.6 ? Mix(Hex(0xc060ff), Hex(0xfff0ff), (k - 0.6) / 0.4)
                          : Mix(rc.dark, Hex(0xb050f0), k / 0.6);
        return Paint{col * (k * 1.2), 1.0};
    });
    // Flying debris and sparks.
    for (const Particle& p : parts) {
        double x = w / 2 + p.vx * t, y = h / 2 + p.vy * t + 12 * t * t;
        double k = (1 - t) * (0.6 + 0.4 * p.tone);
        if (k <= 0.05) continue;
        if (masked) {
            Rgb col = race == 0 ? Rgb{0.6, k, 0.1} : race == 1 ? Rgb{1.0, k, 0.2} : Rgb{0.5, k, 1.0};
            out.FillCircle(x, y, p.size * 0.9, {col, 1.0});
        } else {
            Dot(out, x, y, p.size, Mix(rc.glow, Hex(0xffffff), p.tone * 0.5) * k);
        }
    }
    return out;
}

}  // namespace

void RegisterRaceEffectPainters(PainterMap& map) {
    map["troop_death"] = TroopDeath;
    map["craft_explosion"] = CraftExplosion;
}

}  // namespace forge

/*
 * Paints a side view of one of three landing bots from flat and shaded 2D shapes. DrawLandingBot
 * composes the bot on a scratch canvas the size of the target, from back to front, so each later
 * part hides the roots and edges of the earlier ones, then dims the result and lays it over the
 * target. Its local helpers capture the same centre, ground line and scale, and BotAccent supplies
 * the colour for the stripe and lamps.
 */
#include "painters/bots.h"

#include <algorithm>

#include "painters/steel.h"

namespace forge {

// Types other than 0 and 1 fall through to red.
Rgb BotAccent(int type) {
    switch (type) {
        case 0:
            return Hex(0x40e0ff);
        case 1:
            return Hex(0xffc040);
        default:
            return Hex(0xff5040);
    }
}

void DrawLandingBot(Canvas& c, int type, double cx, double groundY, double s, double bright, uint64_t seed) {
    Canvas bot(c.Width(), c.Height());
    SteelLook look;
    look.plateTop = type == 1 ? Hex(0x808a94) : Hex(0xa4b0bc);
    look.plateBottom = type == 1 ? Hex(0x3a4048) : Hex(0x4a5460);
    look.edgeLight = Hex(0xe4eef6);
    look.edgeDark = Hex(0x141a20);
    Rgb accent = BotAccent(type);
    // Bot units to pixels, with the origin on the ground line and height negative: at s = 2, cx =
    // 100 and groundY = 80, (-19, -3.6) lands on (62, 72.8).
    auto P = [&](double x, double y) { return Vec2{cx + x * s, groundY + y * s}; };
    auto poly = [&](std::initializer_list<Vec2> pts) {
        std::vector<Vec2> v;
        for (const Vec2& p : pts) v.push_back(P(p.x, p.y));
        return v;
    };
    // Fills a dark copy whose corners are pushed `grow` pixels (not scaled by s) away from their
    // mean, so it must be drawn before the shape itself. On wide shapes the rim is mostly at the
    // ends: at s = 1 the belt corner (24, -8) moves about 0.99 sideways but only 0.16 up.
    auto outline = [&](const std::vector<Vec2>& v, double grow) {
        Vec2 m{};
        for (const Vec2& p : v) m = m + p * (1.0 / v.size());
        std::vector<Vec2> o;
        for (const Vec2& p : v) {
            Vec2 d = p - m;
            double l = std::max(0.01, Length(d));
            o.push_back(p + d * (grow / l));
        }
        bot.FillPolygon(o, {Hex(0x06080a), 1.0});
    };
    // A barrel from `from` at `angle` (counter-clockwise from +x), shaded across its width.
    auto barrel = [&](Vec2 from, double angle, double len, double w, bool forked) {
        // Canvas y grows downward, hence the minus; n is perpendicular to d and points to the
        // barrel's underside.
        Vec2 d{Cos(angle), -Sin(angle)}, n{Sin(angle), Cos(angle)};
        Vec2 a = P(from.x, from.y), b = a + d * (len * s);
        double hw = w * s / 2;
        bot.FillPolygon({a + n * (hw + 1), b + n * (hw + 1) + d, b - n * (hw + 1) + d, a - n * (hw + 1)},
                        {Hex(0x06080a), 1.0});
        bot.FillPolygon({a + n * hw, b + n * hw, b - n * hw, a - n * hw}, [&](double x, double y) {
            // Runs from 0 on the upper edge (light) to 1 on the underside (dark).
            double t = Clamp01(Dot(Vec2{x, y} - a, n) / (2 * hw) + 0.5);
            return Paint{Mix(Hex(0xd8e0e8), Hex(0x303840), t), 1.0};
        });
        if (forked) {
            for (int k = -1; k <= 1; k += 2) {
                Vec2 f = b + n * (k * hw * 0.9);
                bot.StrokeLine(f, f + d * (3.5 * s) + n * (k * 1.2 * s), 1.4 * s, {Hex(0xc8b8ff), 1.0});
            }
        } else {
            Vec2 tip = b - d * (2.5 * s);
            double m = hw + 0.7 * s;
            bot.FillPolygon({tip + n * m, b + n * m, b - n * m, tip - n * m}, {Hex(0x4a525a), 1.0});
        }
    };
    // Running gear: six wheels (scout), tracks (titan) or three hover jets (striker).
    const double bw = type == 1 ? 25 : 23;  // half width of the hull
    if (type == 0) {
        for (int k = 0; k < 6; ++k) {
            Vec2 w = P(-19 + k * 7.6, -3.6);
            bot.FillCircle(w.x, w.y, 3.9 * s, {Hex(0x06080a), 1.0});
            bot.FillCircle(w.x, w.y, 3.2 * s, {Hex(0x4a5058), 1.0});
            bot.FillCircle(w.x - 0.4 * s, w.y - 0.4 * s, 1.4 * s, {Hex(0xa8b0b8), 1.0});
        }
    } else if (type == 1) {
        std::vector<Vec2> belt = poly({{-24, -8}, {24, -8}, {27, -4}, {24, 0}, {-24, 0}, {-27, -4}});
        outline(belt, 1.0);
        bot.FillPolygon(belt, {Hex(0x24282c), 1.0});
        for (int k = 0; k < 6; ++k) {
            Vec2 w = P(-20 + k * 8, -4);
            bot.FillCircle(w.x, w.y, 2.8 * s, {Hex(0x5a6068), 1.0});
            bot.FillCircle(w.x - 0.3 * s, w.y - 0.3 * s, 1.1 * s, {Hex(0x9aa0a8), 1.0});
        }
    } else {
        for (int k = -1; k <= 1; ++k) {
            Vec2 j = P(k * 15, -2.5);
            // The glow gets its own canvas so that the blur leaves the bot sharp; the nozzle then
            // covers its middle.
            Canvas glow(c.Width(), c.Height());
            glow.FillCircle(j.x, j.y + 1.5 * s, 4.5 * s, {Hex(0x60f0ff), 0.8});
            glow.Blur(std::max(1.0, 1.5 * s), 2);
            bot.Draw(glow, 0, 0, Blend::kAdd);
            bot.FillRoundRect(j.x - 4.5 * s, j.y - 2.5 * s, j.x + 4.5 * s, j.y + 0.5 * s, 1.2 * s,
                              {Hex(0x30343a), 1.0});
            bot.FillRect(j.x - 3 * s, j.y + 0.5 * s, j.x + 3 * s, j.y + 1.6 * s, {Hex(0xb0ffff), 1.0});
        }
    }
    // The gun and its turret dome, then the hull over the dome's lower half.
    double top = type == 2 ? -13 : -16, base = type == 2 ? -5 : -7;
    const double angle = 1.0;
    // Drawn first, so the thicker main barrel overlaps it.
    if (type == 1) barrel({2.5, top - 2}, angle, 15, 3.0, false);
    barrel({0, top - 3}, angle, type == 1 ? 17 : 16, type == 1 ? 4.0 : 3.4, type == 2);
    Vec2 dome = P(0, top);
    double dr = (type == 1 ? 8 : 7) * s;
    bot.FillCircle(dome.x, dome.y, dr + 1, {Hex(0x06080a), 1.0});
    bot.FillShape([&](double x, double y) { return SdCircle(x, y, dome.x, dome.y, dr); },
                  [&](double x, double y) {
                      double u = (x - dome.x) / dr, v = (y - dome.y) / dr;
                      // Treats the disc as a sphere lit from the upper left: the centre gets 0.65.
                      // The max keeps the root valid for points outside the disc.
                      double nz = Sqrt(std::max(0.0, 1 - u * u - v * v));
                      double lit = Clamp01(-0.5 * u - 0.6 * v + 0.65 * nz);
                      return Paint{Mix(Hex(0x3a424c), Hex(0xeef4fa), lit), 1.0};
                  });
    std::vector<Vec2> hull;
    if (type == 2)
        hull = poly({{-bw - 4, base - 2},
                     {-bw + 2, top},
                     {bw - 2, top},
                     {bw + 4, base - 2},
                     {bw - 2, base},
                     {-bw + 2, base}});
    else
        hull = poly({{-bw, base}, {bw, base}, {bw, top + 4}, {bw - 6, top}, {-bw + 6, top}, {-bw, top + 4}});
    outline(hull, 1.0);
    SteelPlate(bot, hull, look, seed, 1.6 * std::max(1.0, s));
    // For the scout, top -16 and base -7 put the band from -10.5 to -8.9.
    Vec2 st0 = P(-bw + 3, (top + base) / 2 + (type == 2 ? -0.5 : 1)),
         st1 = P(bw - 3, (top + base) / 2 + (type == 2 ? 0.8 : 2.6));
    bot.FillRect(st0.x, st0.y, st1.x, st1.y, {accent, 1.0});
    if (type == 1) {
        // Hazard stripes at both ends of the armour.
        for (int e = -1; e <= 1; e += 2)
            for (int k = 0; k < 3; ++k) {
                // Centres at 21, 17.8 and 14.6 units on each side; the stripes cross the accent
                // band, so they come after it.
                double x = e * (bw - 4 - k * 3.2);
                bot.FillPolygon(
                    poly({{x - 1, base - 1}, {x + 0.6, base - 1}, {x + 2.2, top + 5}, {x + 0.6, top + 5}}),
                    {Hex(0xf0c020), 1.0});
            }
    }
    for (int k = -1; k <= 1; k += 2) {
        Vec2 l = P(k * (bw - 6), top + 3);
        bot.FillCircle(l.x, l.y, 1.1 * s, {Mix(accent, Hex(0xffffff), 0.4), 1.0});
    }
    // Dimming here leaves the picture already in c untouched.
    if (bright < 1.0) bot.Scale(bright, 1.0);
    c.Draw(bot, 0, 0);
}

}  // namespace forge

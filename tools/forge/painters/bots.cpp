#include "painters/bots.h"

#include <algorithm>

#include "painters/steel.h"

namespace forge {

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
    look.plateTop = Hex(0x9aaabb);
    look.plateBottom = Hex(0x46525e);
    look.edgeLight = Hex(0xe4eef6);
    look.edgeDark = Hex(0x141a20);
    Rgb accent = BotAccent(type);
    auto P = [&](double x, double y) { return Vec2{cx + x * s, groundY + y * s}; };
    auto poly = [&](std::initializer_list<Vec2> pts) {
        std::vector<Vec2> v;
        for (const Vec2& p : pts) v.push_back(P(p.x, p.y));
        return v;
    };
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
    auto barrel = [&](Vec2 from, double angle, double len, double w) {
        Vec2 d{Cos(angle), -Sin(angle)}, n{Sin(angle), Cos(angle)};
        Vec2 a = P(from.x, from.y), b = a + d * (len * s);
        double hw = w * s / 2;
        bot.FillPolygon({a + n * (hw + 1), b + n * (hw + 1) + d, b - n * (hw + 1) + d, a - n * (hw + 1)},
                        {Hex(0x06080a), 1.0});
        bot.FillPolygon({a + n * hw, b + n * hw, b - n * hw, a - n * hw}, [&](double x, double y) {
            double t = Clamp01(Dot(Vec2{x, y} - a, n) / (2 * hw) + 0.5);
            return Paint{Mix(Hex(0xd0d8e0), Hex(0x303840), t), 1.0};
        });
        Vec2 tip = b - d * (2.0 * s);
        bot.FillPolygon({tip + n * (hw + 0.8 * s), b + n * (hw + 0.8 * s), b - n * (hw + 0.8 * s),
                         tip - n * (hw + 0.8 * s)},
                        {Hex(0x505860), 1.0});
    };
    // Treads: a dark belt with road wheels.
    double tw = type == 1 ? 25 : (type == 0 ? 19 : 22), th = type == 1 ? 9 : 8;
    std::vector<Vec2> belt =
        poly({{-tw, -th}, {tw, -th}, {tw + 3, -th / 2}, {tw, 0}, {-tw, 0}, {-tw - 3, -th / 2}});
    outline(belt, 1.0);
    bot.FillPolygon(belt, {Hex(0x262a2e), 1.0});
    int wheels = type == 1 ? 5 : 4;
    for (int k = 0; k < wheels; ++k) {
        double x = -tw + 3 + (2 * tw - 6) * k / (wheels - 1);
        Vec2 w = P(x, -th / 2);
        bot.FillCircle(w.x, w.y, th * 0.38 * s, {Hex(0x5a6068), 1.0});
        bot.FillCircle(w.x - 0.3 * s, w.y - 0.3 * s, th * 0.16 * s, {Hex(0x9aa0a8), 1.0});
    }
    // Hull, turret and guns by type.
    std::vector<Vec2> hull, turret;
    if (type == 0) {
        hull = poly({{-17, -th}, {18, -th}, {21, -th - 5}, {12, -th - 11}, {-14, -th - 11}, {-19, -th - 5}});
        turret = poly({{-9, -th - 11}, {7, -th - 11}, {5, -th - 19}, {-6, -th - 20}});
        barrel({4, -th - 16}, 0.5, 26, 3.2);
    } else if (type == 1) {
        hull = poly({{-24, -th}, {24, -th}, {26, -th - 7}, {17, -th - 14}, {-18, -th - 14}, {-26, -th - 7}});
        turret = poly({{-12, -th - 14}, {11, -th - 14}, {9, -th - 24}, {-10, -th - 25}});
        barrel({6, -th - 21}, 0.45, 24, 3.4);
        barrel({6, -th - 17}, 0.45, 24, 3.4);
    } else {
        hull = poly({{-20, -th}, {21, -th}, {23, -th - 6}, {14, -th - 12}, {-16, -th - 12}, {-22, -th - 6}});
        turret = poly({{-11, -th - 12}, {9, -th - 12}, {7, -th - 19}, {-9, -th - 20}});
        barrel({5, -th - 16}, 0.55, 20, 3.0);
    }
    outline(hull, 1.0);
    outline(turret, 1.0);
    SteelPlate(bot, hull, look, seed, 1.6 * std::max(1.0, s));
    SteelPlate(bot, turret, look, seed + 1, 1.4 * std::max(1.0, s));
    // The type's colour stripe and lights.
    Vec2 a = P(-15, -th - 6), b = P(15, -th - 4.5);
    bot.FillRect(a.x, a.y, b.x, b.y, {accent, 1.0});
    Vec2 eye = P(type == 1 ? -6 : -4, -th - (type == 1 ? 19 : 15));
    bot.FillCircle(eye.x, eye.y, 1.6 * s, {Mix(accent, Hex(0xffffff), 0.5), 1.0});
    if (type == 2) {
        // A rack of four rockets behind the turret.
        Vec2 r0 = P(-19, -th - 12);
        bot.FillRect(r0.x - 1, r0.y - 10 * s - 1, r0.x + 10 * s + 1, r0.y + 1, {Hex(0x06080a), 1.0});
        SteelRect(bot, r0.x, r0.y - 10 * s, r0.x + 10 * s, r0.y, 1, look, seed + 2, 1.0);
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 2; ++j)
                bot.FillCircle(r0.x + (2.6 + 4.8 * k) * s, r0.y - (2.6 + 4.8 * j) * s, 1.6 * s,
                               {Hex(0xff6040), 1.0});
    } else if (type == 1) {
        // Armour skirts over the treads.
        Vec2 s0 = P(-25, -th - 1), s1 = P(25, -th + 3);
        bot.FillRect(s0.x, s0.y, s1.x, s1.y, {Hex(0x6a747e), 1.0});
        bot.FillRect(s0.x, s0.y, s1.x, s0.y + 1, {Hex(0xb0bcc8), 1.0});
    } else {
        // An antenna.
        Vec2 an = P(-7, -th - 19);
        bot.StrokeLine(an, {an.x - 3 * s, an.y - 9 * s}, 1.0, {Hex(0xb0c0d0), 1.0});
        bot.FillCircle(an.x - 3 * s, an.y - 9 * s, 1.1 * s, {accent, 1.0});
    }
    if (bright < 1.0) bot.Scale(bright, 1.0);
    c.Draw(bot, 0, 0);
}

}  // namespace forge

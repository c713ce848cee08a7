// The landing bot in the battle: the gun bodies of the three bot kinds and of the added gun,
// their ruins, the bot as it drops in, and the alien effects that play over it.
//
// Every body is seen from the side. The game stands a body on the ground line with its picture
// 5 pixels lower than the body's height (so the tracks sink into the ground strip) and turns
// the barrel about a point 5 pixels under the body's top edge at its centre (3 for the hover
// bot, 1 for the added gun): each body carries its turret collar there.
#include <algorithm>

#include "painters/arms.h"
#include "painters/machine.h"
#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/steel.h"

namespace forge {

namespace {

SteelLook HullLook(uint32_t top, uint32_t bottom, uint32_t light = 0xd8e8f4) {
    SteelLook l;
    l.plateTop = Hex(top);
    l.plateBottom = Hex(bottom);
    l.edgeLight = Hex(light);
    l.edgeDark = Hex(0x10141a);
    return l;
}

void Wheel(Canvas& c, double x, double y, double r, Rgb rim) {
    c.FillCircle(x, y, r, {Hex(0x14171c), 1.0});
    c.FillShape([=](double px, double py) { return SdCircle(px, py, x, y, r - 0.9); },
                [=](double px, double py) {
                    double lit = Clamp01(0.6 - ((px - x) * 0.4 + (py - y) * 0.6) / r);
                    return Paint{rim * (0.45 + 0.75 * lit), 1.0};
                });
    c.FillCircle(x, y, std::max(0.8, r * 0.35), {Hex(0x2a3038), 1.0});
    c.FillCircle(x - r * 0.12, y - r * 0.12, std::max(0.5, r * 0.15), {rim * 1.2, 1.0});
}

// A track: the belt around its wheels, with links.
void Track(Canvas& c, double x0, double x1, double y0, double y1, const std::vector<double>& wheels, double r,
           Rgb rim) {
    double h = y1 - y0;
    c.FillRoundRect(x0, y0, x1, y1, h / 2, {Hex(0x16191e), 1.0});
    c.FillRoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, h / 2 - 1, {Hex(0x2c3138), 1.0});
    for (double x = x0 + 2; x < x1 - 2; x += 2.5) {
        c.FillRect(x, y0 + 0.3, x + 1, y0 + 1.3, {Hex(0x4a5058), 1.0});
        c.FillRect(x + 1, y1 - 1.3, x + 2, y1 - 0.3, {Hex(0x3a4048), 1.0});
    }
    for (double x : wheels) Wheel(c, x, (y0 + y1) / 2, r, rim);
}

void Light(Canvas& c, double x, double y, Rgb color) {
    c.FillCircle(x, y, 1.6, {Hex(0x0a0c10), 1.0});
    c.FillCircle(x, y, 1.0, {Mix(color, Hex(0xffffff), 0.45), 1.0});
}

// The turret collar the barrel's dome sits in.
void Collar(Canvas& c, double cx, double top, double halfWidth, double height, const SteelLook& look,
            uint64_t seed) {
    SteelPlate(c,
               {{cx - halfWidth, top + height},
                {cx - halfWidth + 2.5, top},
                {cx + halfWidth - 2.5, top},
                {cx + halfWidth, top + height}},
               look, seed, 1.4);
    c.FillRect(cx - halfWidth + 3, top + height - 1.6, cx + halfWidth - 3, top + height - 0.8,
               {Hex(0x10141a), 0.8});
}

// Bot kind 0: a light tracked bot in the silver-blue of Earth's ship.
void LightBot(Canvas& c, double ox, double oy, uint64_t seed) {
    SteelLook hull = HullLook(0xc4d4e4, 0x62748a);
    Track(c, ox + 3, ox + 63, oy + 15, oy + 25.5, {ox + 8, ox + 17.5, ox + 27, ox + 39, ox + 48.5, ox + 58},
          3.9, Hex(0x8a9aac));
    SteelPlate(c, {{ox + 5, oy + 16}, {ox + 10, oy + 8}, {ox + 56, oy + 8}, {ox + 61, oy + 16}}, hull, seed,
               1.6);
    c.FillRect(ox + 7, oy + 12.5, ox + 59, oy + 14.2, {Hex(0x2f6ee0), 1.0});
    c.FillRect(ox + 7, oy + 14.2, ox + 59, oy + 15.2, {Hex(0x1a2a48), 1.0});
    Collar(c, ox + 33, oy + 3.5, 12, 5.5, HullLook(0x8898aa, 0x3a4656), seed + 1);
    Light(c, ox + 14, oy + 10.5, Hex(0x40e0ff));
    Light(c, ox + 52, oy + 10.5, Hex(0x40e0ff));
    for (double x : {ox + 20.0, ox + 46.0}) Rivet(c, x, oy + 10.5, hull);
}

// Bot kind 1: the heavy bot, dark gunmetal with amber warning bands over big road wheels.
void HeavyBot(Canvas& c, double ox, double oy, uint64_t seed) {
    SteelLook hull = HullLook(0x7a8490, 0x2e343c, 0xc0c8d0);
    Track(c, ox + 2, ox + 64, oy + 16, oy + 26, {ox + 8, ox + 21, ox + 33, ox + 45, ox + 58}, 4.6,
          Hex(0x707a86));
    SteelPlate(c, {{ox + 3, oy + 20}, {ox + 6, oy + 11}, {ox + 60, oy + 11}, {ox + 63, oy + 20}}, hull, seed,
               1.8);
    SteelPlate(c, {{ox + 9, oy + 12}, {ox + 14, oy + 6}, {ox + 52, oy + 6}, {ox + 57, oy + 12}}, hull,
               seed + 2, 1.5);
    // Warning bands at both ends of the skirt.
    for (double x0 : {ox + 6.0, ox + 50.0})
        for (int k = 0; k < 4; ++k) {
            double x = x0 + k * 2.6;
            c.FillPolygon({{x, oy + 19}, {x + 1.3, oy + 13}, {x + 2.6, oy + 13}, {x + 1.3, oy + 19}},
                          {Hex(0xffb020), 1.0});
        }
    Collar(c, ox + 33, oy + 2.5, 13, 5.5, HullLook(0x6a747e, 0x262a30), seed + 3);
    for (double x : {ox + 20.0, ox + 27.0, ox + 39.0, ox + 46.0}) Rivet(c, x, oy + 16, hull);
    Light(c, ox + 16, oy + 9, Hex(0xffb020));
    Light(c, ox + 50, oy + 9, Hex(0xffb020));
}

// Bot kind 2: the hover bot, a flat lens on three glowing pads.
void HoverBot(Canvas& c, double ox, double oy, uint64_t seed) {
    SteelLook hull = HullLook(0x8c90b8, 0x343852, 0xd8dcff);
    for (double x : {ox + 14.0, ox + 33.0, ox + 52.0}) {
        c.FillRoundRect(x - 6, oy + 13, x + 6, oy + 20.5, 2, {Hex(0x101218), 1.0});
        c.FillRoundRect(x - 5, oy + 13.5, x + 5, oy + 19.5, 1.5, {Hex(0x3a3e52), 1.0});
        c.FillShape([=](double px, double py) { return SdEllipse(px, py, x, oy + 20.2, 5.2, 1.8); },
                    [=](double px, double) {
                        double k = 1.0 - Abs(px - x) / 5.2;
                        return Paint{Mix(Hex(0x40c0ff), Hex(0xe8ffff), k), 1.0};
                    });
    }
    SteelPlate(c,
               {{ox + 2, oy + 11},
                {ox + 8, oy + 6.5},
                {ox + 58, oy + 6.5},
                {ox + 64, oy + 11},
                {ox + 58, oy + 15.5},
                {ox + 8, oy + 15.5}},
               hull, seed, 1.6);
    c.FillRect(ox + 10, oy + 10, ox + 56, oy + 11.4, {Hex(0xff5040), 1.0});
    c.FillRect(ox + 10, oy + 11.4, ox + 56, oy + 12.2, {Hex(0x201838), 1.0});
    Collar(c, ox + 33, oy + 1, 11, 6, HullLook(0x6c7096, 0x2a2c40), seed + 1);
    Light(c, ox + 6.5, oy + 11, Hex(0x60f0ff));
    Light(c, ox + 59.5, oy + 11, Hex(0x60f0ff));
}

// The added gun: an armoured pillbox that rises out of the ground, hazard-striped at its foot.
void AddedGun(Canvas& c, double ox, double oy, uint64_t seed) {
    SteelLook hull = HullLook(0xa0a89c, 0x4a5048, 0xe0e8d8);
    SteelPlate(c, {{ox + 1, oy + 18}, {ox + 3.5, oy + 5}, {ox + 23.5, oy + 5}, {ox + 26, oy + 18}}, hull,
               seed, 1.4);
    for (int k = 0; k < 5; ++k) {
        double x = ox + 2.5 + k * 5;
        c.FillPolygon({{x, oy + 17.5}, {x + 2.5, oy + 13.5}, {x + 5, oy + 13.5}, {x + 2.5, oy + 17.5}},
                      {Hex(0xffc020), 1.0});
    }
    c.FillRect(ox + 2, oy + 12.5, ox + 25, oy + 13.5, {Hex(0x14161a), 1.0});
    Collar(c, ox + 13.5, oy + 0.5, 7.5, 5, HullLook(0x7a8278, 0x30342e), seed + 1);
    Light(c, ox + 6, oy + 8.5, Hex(0xff5030));
}

void DrawBody(Canvas& c, int kind, double ox, double oy, uint64_t seed) {
    switch (kind) {
        case 0:
            LightBot(c, ox, oy, seed);
            break;
        case 1:
            HeavyBot(c, ox, oy, seed);
            break;
        case 2:
            HoverBot(c, ox, oy, seed);
            break;
        case 3:
            AddedGun(c, ox, oy, seed);
            break;
        default:
            throw ForgeError("kind must be 0-2 (bot kinds) or 3 (added gun)");
    }
}

// Burns a body down to its wreck: soot, a torn top edge, embers, and the broken barrel.
void Ruin(Canvas& c, uint64_t seed) {
    double w = c.Width(), h = c.Height();
    Rng rng(seed);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            Px& p = c.At(x, y);
            if (p.a <= 0) continue;
            Rgb col = c.ColorAt(x, y);
            double soot = Fbm(seed, x * 0.15, y * 0.25, 3);
            Rgb burnt = Mix(Hex(0x2a2420), Hex(0x5a4a3c), soot);
            col = Mix(col * 0.7, burnt, 0.35 + 0.3 * soot);
            p.r = col.r * p.a;
            p.g = col.g * p.a;
            p.b = col.b * p.a;
        }
    // Torn plates: notches bitten out of the upper half.
    int notches = 4 + rng.Int(3);
    for (int k = 0; k < notches; ++k) {
        double x = rng.Range(w * 0.1, w * 0.9), y = rng.Range(0, h * 0.4);
        double r = rng.Range(1.5, std::max(2.0, h * 0.16));
        c.FillPolygon(
            {{x - r, y - r}, {x + r * 0.4, y - r * 1.2}, {x + r, y + r * 0.3}, {x - r * 0.2, y + r}},
            {{}, 1.0}, Blend::kErase);
    }
    // The barrel lies snapped across the hull.
    ArmFrame f;
    f.pivot = {w * 0.5 + rng.Range(-4, 4), h * 0.3};
    f.dir = Rotate({1, 0}, rng.Range(-0.35, 0.25));
    Tube(c, f, -w * 0.18, w * 0.12, 0, std::max(1.2, h * 0.07), Metal{Hex(0x3a3634), 0.2});
    // Glowing embers and scorch holes.
    for (int k = 0; k < 9; ++k) {
        double x = rng.Range(w * 0.12, w * 0.88), y = rng.Range(h * 0.3, h * 0.8);
        int ix = int(x), iy = int(y);
        if (!c.Inside(ix, iy) || c.At(ix, iy).a < 0.9) continue;
        bool hot = k % 3 != 0;
        c.FillCircle(x, y, hot ? 0.9 : 1.4, {hot ? Hex(0xff7020) : Hex(0x100c0a), 1.0}, Blend::kInside);
        if (hot) c.Put(ix, iy, {Hex(0xffd080), 1.0}, 1.0, Blend::kInside);
    }
}

// A gun body ("kind" 0-2 for the bot kinds, 3 for the added gun); "ruin=1" for its wreck.
Canvas GunBase(const PaintContext& c) {
    Canvas out(c.width, c.height);
    DrawBody(out, c.P().Int("kind", 0), 0, 0, c.familySeed);
    if (c.P().Bool("ruin", false)) Ruin(out, c.seed);
    OutlineDark(out);
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The bot as it drops onto the battlefield: its body at the bottom of the picture, where the
// body will stand once it has landed, its own barrel up, and two braking boosters strapped to
// its shoulders, whose nozzles are where the game puffs the boosters' fire (20 px above the
// picture's centre).
Canvas DropBot(const PaintContext& c) {
    int kind = c.P().Int("kind", 0);
    int weapon = c.P().Int("weapon", 0);
    double w = c.width, h = c.height;
    double bodyH = kind == 2 ? 23 : 26;
    double oy = h - bodyH, ox = (w - 66) / 2;
    double pivotY = oy + (kind == 2 ? 3 : 5);
    double nozzleY = h / 2 - 20;
    Canvas out(c.width, c.height);
    for (double s : {-1.0, 1.0}) {
        double x = w / 2 + s * 20;
        // The strut from the hull's shoulder up to the booster.
        out.StrokeLine({w / 2 + s * 21, oy + 9}, {x, nozzleY + 2}, 2.6, {Hex(0x14181e), 1.0});
        out.StrokeLine({w / 2 + s * 21, oy + 9}, {x, nozzleY + 2}, 1.2, {Hex(0x8a96a4), 1.0});
        SteelRect(out, x - 4, nozzleY - 14, x + 4, nozzleY - 2, 2, HullLook(0xd0d8e0, 0x58626e), c.seed + 5,
                  1.2);
        out.FillPolygon(
            {{x - 2, nozzleY - 19}, {x + 2, nozzleY - 19}, {x + 4, nozzleY - 14}, {x - 4, nozzleY - 14}},
            {Hex(0xe03020), 1.0});
        out.FillRect(x - 4, nozzleY - 9, x + 4, nozzleY - 7.8, {Hex(0x2f6ee0), 1.0});
        out.FillPolygon(
            {{x - 3, nozzleY - 2}, {x + 3, nozzleY - 2}, {x + 4.2, nozzleY + 2}, {x - 4.2, nozzleY + 2}},
            {Hex(0x30343a), 1.0});
        out.FillShape([=](double px, double py) { return SdEllipse(px, py, x, nozzleY + 2, 3.6, 1.3); },
                      [](double, double) {
                          return Paint{Hex(0xffd070), 1.0};
                      });
    }
    DrawBody(out, kind, ox, oy, c.familySeed);
    ArmFrame f;
    f.pivot = {w / 2, pivotY};
    ArmPose pose;
    pose.mount = true;
    DrawArm(out, f, weapon, pose, c.familySeed);
    OutlineDark(out);
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The alien special weapons playing over the bot: light added at (bot x - 38, bot y - 40), so
// the bot's foot is at (38, 40) of the picture and its turret near (38, 24).
//   effect=mirror      XOGNARA: twin chevrons swapping sides around the turret (aim mirrored)
//   effect=static      KELAVR: jagged interference bars across the bot
//   effect=glyphs      HIALIMUS: scrambled glyph sparks rising from the bot (HUD garbled)
//   effect=clamp       ZORDAK: a sticky ring of amber tar locking the turret (barrel slowed)
Canvas BotCurse(const PaintContext& c) {
    Canvas out(c.width, c.height);
    std::string effect = c.P().Str("effect", "mirror");
    Rgb color = c.P().Color("color", Hex(0x9aff20));
    Rgb core = Mix(color, Hex(0xffffff), 0.6);
    double w = c.width, h = c.height, cx = w / 2, ty = 24;
    double t = c.Phase();
    Rng rng(c.seed);
    auto bright = [&](Canvas& layer, double blur, double gain) {
        Canvas soft = layer;
        soft.Blur(blur, 2);
        out.Draw(soft, 0, 0, Blend::kAdd, gain);
        out.Draw(layer, 0, 0, Blend::kAdd);
    };
    Canvas layer(c.width, c.height);
    if (effect == "mirror") {
        double swing = Cos(t * kTwoPi);
        for (double s : {-1.0, 1.0}) {
            double x = cx + s * swing * 22;
            double dir = s * (swing >= 0 ? 1 : -1);
            for (int k = 0; k < 2; ++k) {
                double px = x + dir * k * 5;
                layer.StrokeLine({px - dir * 4, ty - 6}, {px + dir * 2, ty}, 1.6, {color, 1.0});
                layer.StrokeLine({px + dir * 2, ty}, {px - dir * 4, ty + 6}, 1.6, {color, 1.0});
            }
        }
        for (int k = 0; k < 18; ++k) {
            double a = k / 18.0 * kTwoPi + t * kTwoPi;
            layer.Put(int(cx + Cos(a) * 30), int(ty + Sin(a) * 12), {core, 1.0}, 0.8, Blend::kAdd);
        }
    } else if (effect == "static") {
        for (int k = 0; k < 7; ++k) {
            double y = rng.Range(4, h - 6);
            double x = rng.Range(0, w * 0.3), end = rng.Range(w * 0.6, w);
            Vec2 p{x, y};
            while (p.x < end) {
                Vec2 q{p.x + rng.Range(3, 7), Clamp(y + rng.Range(-2.5, 2.5), 1.0, h - 2)};
                layer.StrokeLine(p, q, rng.Chance(0.3) ? 1.4 : 0.8, {k % 2 ? color : core, 1.0});
                p = q;
            }
        }
    } else if (effect == "glyphs") {
        for (int k = 0; k < 9; ++k) {
            double x = rng.Range(6, w - 10);
            double y = Fract(rng.Unit() - t) * (h - 10) + 3;
            double s = rng.Range(2.5, 4.0);
            int shape = rng.Int(3);
            Paint p{k % 3 ? color : core, 1.0};
            if (shape == 0) {
                layer.StrokeLine({x, y}, {x + s, y}, 1.0, p);
                layer.StrokeLine({x + s, y}, {x, y + s}, 1.0, p);
                layer.StrokeLine({x, y + s}, {x + s, y + s}, 1.0, p);
            } else if (shape == 1) {
                layer.StrokeRoundRect(x, y, x + s, y + s, s / 2, 0.9, p);
            } else {
                layer.StrokeLine({x + s / 2, y}, {x + s / 2, y + s}, 1.0, p);
                layer.StrokeLine({x, y + s / 2}, {x + s, y + s / 2}, 1.0, p);
            }
        }
        layer.StrokeRoundRect(cx - 26, ty - 12 - 3 * t, cx + 26, ty + 12 + 3 * t, 10, 1.0,
                              {color * 0.7, 1.0});
    } else if (effect == "clamp") {
        double pulse = 0.5 + 0.5 * Sin(t * kTwoPi);
        double rx = 13 + 2 * pulse, ry = 6 + pulse;
        layer.FillShape([=](double x, double y) { return Abs(SdEllipse(x, y, cx, ty + 2, rx, ry)) - 1.5; },
                        [&](double x, double) {
                            double n = ValueNoise(c.familySeed, x * 0.4 + t * 4, 1.0);
                            return Paint{Mix(color, core, n * 0.6), 1.0};
                        });
        // Drips of tar hanging from the ring.
        for (int k = 0; k < 5; ++k) {
            double x = cx - rx + (k + 0.5) * (2 * rx / 5);
            double len = 3 + 4 * Fract(k * 0.37 + t);
            layer.StrokeLine({x, ty + 3}, {x, ty + 3 + len}, 1.2, {color * 0.8, 1.0});
        }
        for (int k = 0; k < 3; ++k) {
            double a = t * kTwoPi / 3 + k * kTwoPi / 3;
            layer.FillCircle(cx + Cos(a) * rx, ty + 2 + Sin(a) * ry, 1.6, {core, 1.0});
        }
    } else {
        throw ForgeError("effect must be mirror, static, glyphs or clamp");
    }
    bright(layer, 2.0, 0.6);
    return out;
}

}  // namespace

void RegisterGunPainters(PainterMap& map) {
    map["gun_base"] = GunBase;
    map["drop_bot"] = DropBot;
    map["bot_curse"] = BotCurse;
}

}  // namespace forge

// The alien ground units of the planet battle: the five races' foot soldiers (a six-frame walk
// facing right, the game mirrors it for walking left), paratroopers (two falling frames, then an
// open parachute swaying: centre, left, right) and the bombs the choppers drop. The game draws
// every unit with its bottom centre on its position, so the feet stand on the bottom row.
#include <algorithm>

#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/races.h"
#include "painters/side_view.h"

namespace forge {

namespace {

// A soldier's pose in picture pixels (facing right).
struct Pose {
    Vec2 hip, neck, head;
    Vec2 footNear, footFar, kneeNear, kneeFar;
    Vec2 handNear, handFar, elbowNear, elbowFar, shoulder;
    double gunAngle = 0.0;  // radians, 0 = level pointing right, positive up
    bool holdsGun = true;
    double phase = 0.0;  // walk phase, for tentacles
};

Pose Legs(Pose p, double thigh, double shin) {
    p.kneeNear = BendJoint(p.hip, p.footNear, thigh, shin, 1.0);
    p.kneeFar = BendJoint(p.hip, p.footFar, thigh, shin, 1.0);
    p.elbowNear = BendJoint(p.shoulder, p.handNear, 2.3, 2.3, -1.0);
    p.elbowFar = BendJoint(p.shoulder, p.handFar, 2.3, 2.3, -1.0);
    return p;
}

// The walk cycle of a foot soldier standing on y = 16 (frame of 6).
Pose WalkPose(int frame, int frames) {
    double p = kTwoPi * frame / frames;
    double bob = -0.45 * Abs(Sin(p));
    Pose s;
    s.phase = p;
    s.hip = {7.6, 10.4 + bob};
    s.neck = {8.3, 6.3 + bob};
    s.head = {8.9, 4.2 + bob};
    s.shoulder = {8.2, 7.0 + bob};
    auto foot = [&](double q) {
        double x = 7.8 + 3.2 * Sin(q);
        double lift = std::max(0.0, Cos(q)) * 1.5;
        return Vec2{x, 15.3 - lift};
    };
    s.footNear = foot(p);
    s.footFar = foot(p + kPi);
    s.handNear = {11.4, 8.9 + bob};
    s.handFar = {10.4, 8.4 + bob};
    s.gunAngle = 0.05;
    return Legs(s, 2.9, 2.9);
}

// A paratrooper under an open parachute hanging from both hands; or falling, limbs spread.
Pose ChutePose(bool open, int variant, double sway) {
    Pose s;
    double cx = 10 + sway * 0.6;
    s.phase = variant;
    s.hip = {cx, 15.0};
    s.neck = {cx + 0.2, 11.2};
    s.head = {cx + 0.4, 9.4};
    s.shoulder = {cx, 11.6};
    if (open) {
        // Hanging a little lower in the harness, knees drawn up, so the rigging lines above the
        // hands have room to show.
        for (Vec2* joint : {&s.hip, &s.neck, &s.head, &s.shoulder}) joint->y += 1.4;
        s.footNear = {cx + 1.2, 19.4};
        s.footFar = {cx - 0.9, 19.6};
        s.handNear = {cx + 2.4, 10.0};
        s.handFar = {cx - 2.2, 10.0};
        s.holdsGun = false;
    } else {
        double f = variant ? 1.0 : -1.0;
        s.footNear = {cx + 3.5, 18.5 + f * 0.8};
        s.footFar = {cx - 3.2, 18.6 - f * 0.8};
        s.handNear = {cx + 4.0, 9.0 - f};
        s.handFar = {cx - 4.0, 9.2 + f};
        s.holdsGun = false;
    }
    s.kneeNear = BendJoint(s.hip, s.footNear, 2.5, 2.5, 1.0);
    s.kneeFar = BendJoint(s.hip, s.footFar, 2.5, 2.5, 1.0);
    s.elbowNear = BendJoint(s.shoulder, s.handNear, 2.2, 2.2, -1.0);
    s.elbowFar = BendJoint(s.shoulder, s.handFar, 2.2, 2.2, -1.0);
    return s;
}

Paint Solid(Rgb c) {
    return {c, 1.0};
}

// A lit blob: an ellipse shaded from the upper left (from straight above with side 0).
void Lit(Canvas& c, double cx, double cy, double rx, double ry, Rgb col, double side = 0.45) {
    c.FillShape([=](double x, double y) { return SdEllipse(x, y, cx, cy, rx, ry); },
                [=](double x, double y) {
                    double u = (x - cx) / rx, v = (y - cy) / ry;
                    double lit = Clamp01(0.65 - side * u - 0.55 * v);
                    return Paint{col * (0.55 + 0.7 * lit), 1.0};
                },
                Blend::kOver, cx - rx, cy - ry, cx + rx, cy + ry);
}

void Limb(Canvas& c, Vec2 a, Vec2 b, Vec2 d, double w, Rgb col) {
    c.StrokeLine(a, b, w, Solid(col));
    c.StrokeLine(b, d, w * 0.9, Solid(col));
}

// The race's soldier drawn in a pose.
void DrawSoldier(Canvas& c, int race, const Pose& s) {
    const RaceColours& rc = Race(race);
    // Far limbs in shadow, near limbs lit, so that the stride reads at this size.
    Rgb farTone = race == 4 ? rc.dark * 1.6 : rc.dark * 0.85;
    double limbW = race == 0 ? 1.3 : race == 3 ? 2.0 : race == 1 ? 1.8 : 1.6;
    Rgb limb = race == 0 ? rc.base * 0.8 : race == 4 ? rc.base : race == 3 ? rc.base * 0.85 : rc.base * 0.75;
    // Far limbs first, darker.
    if (race == 2) {
        // Tentacles instead of legs: three curling strands.
        for (int k = 0; k < 3; ++k) {
            double off = (k - 1) * 1.6;
            Vec2 a{s.hip.x + off * 0.5, s.hip.y};
            std::vector<Vec2> pts;
            for (int i = 0; i <= 6; ++i) {
                double t = i / 6.0;
                double wave = Sin(s.phase + k * 2.1 + t * 3.0) * 1.2 * t;
                pts.push_back({a.x + off * t * 1.6 + wave, a.y + t * 5.2});
            }
            Rgb col = k == 1 ? farTone : rc.base * 0.9;
            for (size_t i = 0; i + 1 < pts.size(); ++i)
                c.StrokeLine(pts[i], pts[i + 1], 1.6 - 0.8 * i / 6.0, Solid(col));
        }
    } else {
        Limb(c, s.hip, s.kneeFar, s.footFar, limbW, farTone);
    }
    Limb(c, s.shoulder, s.elbowFar, s.handFar, limbW * 0.85, farTone);
    // The gun, held across the body.
    if (s.holdsGun) {
        Vec2 g0 = s.handFar - Vec2{2.6, -0.4},
             g1 = s.handNear + Vec2{Cos(s.gunAngle) * 3.2, -Sin(s.gunAngle) * 3.2};
        Rgb gunCol = race == 4 ? rc.light * 0.8 : race == 2 ? rc.accent * 0.8 : Hex(0x8a92a0);
        c.StrokeLine(g0, g1, race == 3 ? 1.8 : 1.5, Solid(gunCol));
        c.FillCircle(g1.x, g1.y, 0.75, Solid(rc.glow));
    }
    // Torso.
    Vec2 mid = (s.hip + s.neck) * 0.5;
    double torsoW = race == 3 ? 2.6 : race == 1 ? 2.4 : race == 0 ? 1.6 : 2.0;
    if (race == 4) {
        c.FillPolygon({{s.neck.x - 1.8, s.neck.y},
                       {s.neck.x + 1.9, s.neck.y},
                       {s.hip.x + 0.9, s.hip.y},
                       {s.hip.x - 0.9, s.hip.y}},
                      [&](double x, double) {
                          return Paint{Mix(rc.base, rc.light, Clamp01((s.neck.x - x) / 3 + 0.5)), 1.0};
                      });
        c.FillCircle(mid.x + 0.2, mid.y, 0.8, Solid(rc.accent));
    } else {
        Lit(c, mid.x, mid.y, torsoW, Length(s.neck - s.hip) / 2 + 0.6, race == 0 ? rc.base * 0.9 : rc.base);
        if (race == 3)
            c.FillRect(s.hip.x - 2.3, s.hip.y - 1.2, s.hip.x + 2.3, s.hip.y - 0.3, Solid(rc.accent));
        if (race == 1) c.FillRect(mid.x - 1.5, mid.y - 0.4, mid.x + 1.5, mid.y + 0.4, Solid(rc.accent));
    }
    // Head.
    Vec2 h = s.head;
    switch (race) {
        case 0:  // insect head, a big compound eye, antennae swept back
            c.StrokeLine({h.x - 0.5, h.y - 1.2}, {h.x - 2.6, h.y - 3.6}, 0.6, Solid(rc.dark));
            c.StrokeLine({h.x + 0.3, h.y - 1.3}, {h.x - 1.2, h.y - 3.9}, 0.6, Solid(rc.dark));
            Lit(c, h.x + 0.4, h.y, 2.4, 1.7, rc.base);
            c.FillCircle(h.x + 1.3, h.y - 0.1, 1.0, Solid(Hex(0x101a08)));
            c.Put(int(h.x + 1.3), int(h.y - 0.6), Solid(rc.light), 0.8);
            break;
        case 1:  // horned head with an orange eye slit
            c.FillPolygon({{h.x - 1.2, h.y - 1.0}, {h.x - 3.0, h.y - 3.6}, {h.x - 0.2, h.y - 1.6}},
                          Solid(Hex(0xe8d8c0)));
            c.FillPolygon({{h.x + 0.4, h.y - 1.4}, {h.x + 0.2, h.y - 4.0}, {h.x + 1.4, h.y - 1.2}},
                          Solid(Hex(0xe8d8c0)));
            Lit(c, h.x, h.y, 2.0, 1.9, rc.base);
            c.FillRect(h.x + 0.2, h.y - 0.4, h.x + 2.0, h.y + 0.5, Solid(rc.glow));
            break;
        case 2:  // a big head with one yellow eye inside a glass bubble
            c.FillCircle(h.x, h.y - 0.2, 2.9, Solid(Mix(rc.accent, Hex(0x203050), 0.5)));
            Lit(c, h.x, h.y, 2.3, 2.2, rc.base);
            c.FillCircle(h.x + 0.9, h.y - 0.2, 1.0, Solid(rc.glow));
            c.Put(int(h.x - 1.5), int(h.y - 2.2), Solid(Hex(0xe0f8ff)), 0.9);
            break;
        case 3:  // a square helmet, a hot visor slit
            c.FillRoundRect(h.x - 2.1, h.y - 2.3, h.x + 2.1, h.y + 1.9, 0.7, Solid(rc.base));
            c.FillRect(h.x - 2.1, h.y - 2.3, h.x - 0.8, h.y + 1.9, Solid(rc.base * 0.7));
            c.FillRect(h.x - 0.2, h.y - 0.5, h.x + 2.1, h.y + 0.4, Solid(rc.glow));
            break;
        default:  // a crystal head with a white core
            c.FillPolygon({{h.x, h.y - 2.8}, {h.x + 2.0, h.y}, {h.x, h.y + 2.2}, {h.x - 1.9, h.y}},
                          [&](double x, double) {
                              return Paint{Mix(rc.light, rc.base * 0.8, Clamp01((x - h.x) / 4 + 0.5)), 1.0};
                          });
            c.FillCircle(h.x + 0.5, h.y, 0.7, Solid(Hex(0xffffff)));
            break;
    }
    // Near limbs last.
    if (race != 2) Limb(c, s.hip, s.kneeNear, s.footNear, limbW, limb);
    Limb(c, s.shoulder, s.elbowNear, s.handNear, limbW * 0.85, limb);
}

// The foot soldier's walk: "race", frame of the family.
Canvas Soldier(const PaintContext& c) {
    int race = RaceParam(c.P());
    Canvas out(c.width, c.height);
    Pose p = WalkPose(c.frame, std::max(1, c.count));
    DrawSoldier(out, race, p);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The parachute canopy over a hanging soldier, swaying by `sway` (-1 .. 1): a flat dome of
// panels high in the picture and the rigging lines fanning down from its rim to the hands,
// with the sky between them, so it reads as a parachute and not as a mushroom.
void DrawChute(Canvas& c, int race, double sway, Vec2 hands0, Vec2 hands1) {
    const RaceColours& rc = Race(race);
    double cx = c.Width() / 2.0 - 0.5 + sway * 1.4;
    double half = 8.6, left = cx - half, right = cx + half, top = 0.2, rim = 4.2;
    double tilt = sway * 0.9;
    auto rimY = [&](double x) { return rim + (x - cx) / half * tilt; };
    std::vector<Vec2> dome;
    for (int k = 0; k <= 16; ++k) {
        double t = kPi * k / 16;
        double x = cx - Cos(t) * half, y = rim - Sin(t) * (rim - top);
        dome.push_back({x, y + (x - cx) / half * tilt});
    }
    // Scalloped lower edge: the cloth bellies up between the lines.
    for (int k = 8; k >= 0; --k) {
        double x = left + (right - left) * k / 8;
        dome.push_back({x, rimY(x) + (k % 2 ? 0.1 : 1.1)});
    }
    c.FillPolygon(dome, [&](double x, double y) {
        int panel = int(Floor((x - left) / (right - left) * 6));
        Rgb col = panel % 2 ? rc.light : rc.base;
        double lit = Clamp01(1.0 - (y - top) / (rim - top) * 0.5 - (x - cx) / 30);
        return Paint{col * (0.6 + 0.5 * lit), 1.0};
    });
    // The rigging: from the rim's ends and two points between to the hands.
    const Paint cord{Hex(0xe4e8ee), 1.0};
    const double xs[4] = {left + 0.7, cx - 3.6, cx + 3.6, right - 0.7};
    for (int k = 0; k < 4; ++k) {
        Vec2 from{xs[k], rimY(xs[k]) + 1.0};
        c.StrokeLine(from, k < 2 ? hands1 : hands0, 0.85, cord);
    }
}

// Paratrooper frames: 0-1 falling with the parachute packed, 2-4 hanging under it (centre,
// swayed left, swayed right).
Canvas Paratrooper(const PaintContext& c) {
    int race = RaceParam(c.P());
    Canvas out(c.width, c.height);
    int f = c.frame;
    if (f < 2) {
        Pose p = ChutePose(false, f, 0);
        DrawSoldier(out, race, p);
        // The packed parachute on the back, its tag fluttering.
        out.FillRoundRect(p.neck.x - 3.4, p.neck.y - 0.4, p.neck.x - 1.2, p.neck.y + 3.2, 0.6,
                          Solid(Race(race).light * 0.8));
        out.StrokeLine({p.neck.x - 2.4, p.neck.y - 0.4}, {p.neck.x - 3.6 + f, p.neck.y - 3.2}, 0.6,
                       Solid(Race(race).base));
    } else {
        double sway = f == 3 ? -1.0 : f == 4 ? 1.0 : 0.0;
        Pose p = ChutePose(true, 0, sway);
        DrawChute(out, race, sway, p.handNear, p.handFar);
        DrawSoldier(out, race, p);
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The bombs the choppers drop, by race; "cycle" frames make one turn of the animation (the
// files after it repeat it). HIALIMUS frame 0 is symmetric: the game shows its mirror as the
// seventh step.
Canvas UnitBomb(const PaintContext& c) {
    int race = RaceParam(c.P());
    const RaceColours& rc = Race(race);
    int cycle = std::max(1, c.P().Int("cycle", c.count));
    double t = double(c.frame % cycle) / cycle;
    double a = kTwoPi * t;
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0;
    switch (race) {
        case 0: {  // an acid spore pod: a pulsing sac inside a ring of turning thorns
            for (int k = 0; k < 6; ++k) {
                double b = a / 3 + kTwoPi * k / 6;
                Vec2 d{Cos(b), Sin(b)};
                out.FillPolygon({{cx + d.x * 4.5 - d.y * 1.3, cy + d.y * 4.5 + d.x * 1.3},
                                 {cx + d.x * 8.0, cy + d.y * 8.0},
                                 {cx + d.x * 4.5 + d.y * 1.3, cy + d.y * 4.5 - d.x * 1.3}},
                                Solid(rc.dark * 1.2));
            }
            double pulse = 0.5 + 0.5 * Cos(a);
            Lit(out, cx, cy, 5.2, 5.2, Mix(rc.base, rc.glow, 0.3 * pulse));
            Lit(out, cx + 0.5, cy + 0.5, 2.6 + pulse, 2.6 + pulse, Mix(rc.glow, Hex(0xffffc0), 0.5 * pulse));
            break;
        }
        case 1: {  // a spiked cluster mine that spins, its eye blinking
            for (int k = 0; k < 8; ++k) {
                double b = a / 4 + kTwoPi * k / 8;
                Vec2 d{Cos(b), Sin(b)};
                out.FillPolygon({{cx + d.x * 4 - d.y * 1.2, cy + d.y * 4 + d.x * 1.2},
                                 {cx + d.x * 8.1, cy + d.y * 8.1},
                                 {cx + d.x * 4 + d.y * 1.2, cy + d.y * 4 - d.x * 1.2}},
                                Solid(Hex(0xe8d8c0) * 0.9));
            }
            Lit(out, cx, cy, 5.0, 5.0, rc.base);
            out.FillRect(cx - 3, cy - 0.5, cx + 3, cy + 0.6, Solid(rc.accent));
            bool on = c.frame % 2 == 0;
            out.FillCircle(cx, cy, on ? 1.8 : 1.1, Solid(on ? rc.glow : rc.dark * 1.5));
            break;
        }
        case 2: {  // a water orb whose ripples run out from a glowing heart; every frame is
                   // symmetric, so the mirrored copy the game shows as the last step matches
            Lit(out, cx, cy, 7.2, 7.2, Mix(rc.accent, rc.base, 0.6), 0.0);
            out.FillCircle(cx, cy, 5.9, Solid(rc.dark * 1.2));
            for (int k = 0; k < 2; ++k) {
                double r = 5.6 * Fract(t + k * 0.5);
                out.FillShape([&](double x, double y) { return Abs(SdCircle(x, y, cx, cy, r)) - 0.45; },
                              [&](double, double) {
                                  return Paint{Mix(rc.light, rc.base, r / 6.0), 1.0};
                              });
            }
            out.FillCircle(cx, cy, 1.4 + 0.5 * Cos(a), Solid(rc.glow));
            out.FillRect(cx - 1.5, cy - 6.6, cx + 1.5, cy - 5.7, Solid(Hex(0xe8f8ff)));
            break;
        }
        case 3: {  // a heavy shell falling nose first, its fins turning
            double fin = Cos(a);
            out.FillPolygon(
                {{cx - 4.6 * fin, cy - 7.8}, {cx + 4.6 * fin, cy - 7.8}, {cx + 1, cy - 3}, {cx - 1, cy - 3}},
                Solid(rc.accent * 1.1));
            out.FillPolygon({{cx - 2.2, cy - 7.8}, {cx + 2.2, cy - 7.8}, {cx + 1, cy - 3}, {cx - 1, cy - 3}},
                            Solid(rc.accent * 0.7));
            out.FillShape([&](double x, double y) { return SdBox(x, y, cx, cy + 1.5, 3.4, 5.8, 3.2); },
                          [&](double x, double y) {
                              double lit = Clamp01(0.6 - (x - cx) / 4.0);
                              Rgb col = y > cy + 3.5 ? rc.glow * 0.9 : rc.base;
                              return Paint{col * (0.5 + 0.7 * lit), 1.0};
                          });
            out.FillRect(cx - 3.4, cy - 0.6, cx + 3.4, cy + 0.4, Solid(rc.dark));
            break;
        }
        default: {  // a turning ice octahedron with a blue heart
            double w = 5.5 * Abs(Cos(a)) + 1.5, k = Sin(a);
            out.FillPolygon(
                {{cx, cy - 7.8}, {cx + w, cy}, {cx, cy + 7.8}, {cx - w, cy}}, [&](double x, double) {
                    double side = (x - cx) / std::max(0.5, w);
                    return Paint{Mix(rc.light, rc.base * 0.8, Clamp01(0.5 + 0.5 * side * (k >= 0 ? 1 : -1))),
                                 1.0};
                });
            out.StrokeLine({cx, cy - 7.5}, {cx, cy + 7.5}, 0.5, Solid(rc.light));
            out.FillCircle(cx, cy, 1.8, Solid(rc.accent));
            out.FillCircle(cx, cy, 0.9, Solid(Hex(0xe8ffff)));
            break;
        }
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

}  // namespace

void RegisterGroundUnitPainters(PainterMap& map) {
    map["soldier"] = Soldier;
    map["paratrooper"] = Paratrooper;
    map["unit_bomb"] = UnitBomb;
}

}  // namespace forge

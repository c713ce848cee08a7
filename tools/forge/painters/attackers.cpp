// The five races' attack vehicles of the planet battle, built as shaded side-view models and
// drawn with their bottom centre on the unit's position. Their strips follow what the game
// plays: XOGNARA's kamikaze beetle (drive) and KELAVR's strider (drive, deploy: rising out of
// the ground into its first walking pose) face left in their plain frames; HIALIMUS's skimmer
// (drive, fire, turn), ZORDAK's artillery tank (drive, fire with the shot on frame 5, turn) and
// CRIONORG's crystal sled (drive, fire) face right. Turn frames swing from facing left to facing
// right; the game mirrors every strip for the other direction.
#include <algorithm>

#include "painters/paint_util.h"
#include "painters/races.h"
#include "painters/side_view.h"

namespace forge {

namespace {

// A light painted over the rendered model: a bright round glow (muzzle flashes, plasma,
// sparks), opaque because the sprite is keyed.
struct Light {
    Vec3 at;
    double radius;
    Rgb core, color;
};

// A dab of colour over the model (spray, smoke, hover shimmer).
struct Dab {
    Vec3 at;
    double radius;
    Rgb color;
};

struct Machine {
    Mesh mesh;
    std::vector<Light> lights;
    std::vector<Dab> dabs;
};

Mesh::Section Sec(double x, double ry, double rz, double cy, int n = 10) {
    return {x, Mesh::Ring(n, ry, rz, cy, 0)};
}

// A box section with cut corners.
Mesh::Section BoxSec(double x, double ry, double rz, double cy, double k = 0.35) {
    return {x,
            {{cy + ry, -rz * (1 - k)},
             {cy + ry * (1 - k), -rz},
             {cy - ry * (1 - k), -rz},
             {cy - ry, -rz * (1 - k)},
             {cy - ry, rz * (1 - k)},
             {cy - ry * (1 - k), rz},
             {cy + ry * (1 - k), rz},
             {cy + ry, rz * (1 - k)}}};
}

void Crystal(Mesh& m, Vec3 a, Vec3 b, double r, double t, int sides, const Material& mat) {
    Vec3 w = a + (b - a) * t;
    Tube(m, w, a, r, 0.02, sides, mat);
    Tube(m, w, b, r, 0.02, sides, mat);
}

enum class Action { kDrive, kFire, kTurn, kDeploy };

// ---- XOGNARA: a beetle carrying a sac of acid, scuttling on six legs ----

Machine XognaraBeetle(int frame, int frames) {
    const RaceColours& rc = Race(0);
    Material shell = Mat(rc.base * 0.85, 0.9), dark = Mat(rc.dark, 0.5), black = Mat(rc.accent, 0.4);
    double p = kTwoPi * frame / std::max(1, frames);
    double pulse = 0.5 + 0.5 * Cos(p);
    Material sac = Mat(Mix(rc.base * 0.8, rc.glow, 0.25 + 0.35 * pulse), 0.9, 0.1 + 0.2 * pulse);
    Machine mc;
    Mesh& m = mc.mesh;
    double bob = -0.6 * Abs(Sin(p));
    // The carapace in bands, dark seams between acid-green plates.
    for (int k = 0; k < 6; ++k) {
        auto at = [&](double x) {
            double u = std::max(0.0, 1 - (x / 15.5) * (x / 15.5));
            return Sec(x, 8.5 * Sqrt(u) + 0.3, 9 * Sqrt(u) + 0.3, -15 + bob, 14);
        };
        double x0 = -15.5 + k * 31.0 / 6, x1 = x0 + 31.0 / 6;
        m.Loft({at(x0), at((x0 + x1) / 2), at(x1)}, k % 2 ? dark : shell);
    }
    Ball(m, {16, -12 + bob, 0}, {6, 5, 5}, shell, 12);
    Ball(m, {20, -14 + bob, 3}, {2.2, 2.2, 1.6}, Mat(Hex(0x101a08), 1.0), 8);
    Ball(m, {20, -14 + bob, -3}, {2.2, 2.2, 1.6}, Mat(Hex(0x101a08), 1.0), 8);
    for (double z : {2.0, -2.0}) {
        double open = 0.5 + 0.5 * Sin(p * 2);
        Tube(m, {20, -9 + bob, z}, {26, -7 + bob, z * (1.4 + open)}, 1.0, 0.7, 5, black);
        Tube(m, {26, -7 + bob, z * (1.4 + open)}, {25, -4 + bob, z * 0.6}, 0.7, 0.2, 5, black);
    }
    Tube(m, {-6, -20 + bob, 0}, {-10, -26 + bob, 0}, 4, 5, 8, dark);
    Ball(m, {-12, -32 + bob, 0}, {9, 10, 7}, sac, 14);
    for (int k = 0; k < 3; ++k)
        Ball(m, {-15.0 + k * 4, -36.0 + k * 3 + bob, 6.2 - k}, {1.4, 1.4, 1.0}, Mat(Hex(0xf4ffc0), 0, 0.8),
             6);
    for (int i = 0; i < 3; ++i)
        for (double side : {-1.0, 1.0}) {
            double hx = 8 - i * 8;
            double ph = p + ((i + (side > 0 ? 1 : 0)) % 2) * kPi;
            double fx = hx + 2 + 4 * Sin(ph), lift = std::max(0.0, Cos(ph)) * 3;
            Vec3 hip{hx, -12 + bob, side * 7}, knee{hx + (fx - hx) * 0.5, -19 - lift * 0.5 + bob, side * 12};
            Vec3 foot{fx, -lift, side * 13};
            Tube(m, hip, knee, 1.4, 1.1, 5, black);
            Tube(m, knee, foot, 1.1, 0.4, 5, black);
        }
    return mc;
}

// ---- KELAVR: a strider, a gun pod on two long reverse-jointed legs ----

// hipHeight: how high the pod stands (112 walking); lift/stride from the walk, both scaled.
Machine KelavrStrider(double walkPhase, double raise) {
    const RaceColours& rc = Race(1);
    Material armour = Mat(rc.base * 0.9, 0.7), soot = Mat(rc.accent, 0.5), plate = Mat(rc.dark, 0.6);
    Material fire = Mat(rc.glow, 0.0, 1.0), horn = Mat(Hex(0xe8d8c0), 0.8);
    Machine mc;
    Mesh& m = mc.mesh;
    double p = walkPhase;
    double hipH = Lerp(24, 112, raise) - raise * 1.5 * (1 - Cos(2 * p)) * 0.5;
    double seg = hipH * 0.515;
    double y0 = -hipH;  // the hips
    m.Loft({Sec(22, 1.5, 1.5, y0 - 9, 6), Sec(17, 6, 5, y0 - 9, 6), Sec(6, 9, 7, y0 - 9, 6),
            Sec(-10, 9, 7, y0 - 10, 6), Sec(-18, 5, 4, y0 - 12, 6), Sec(-21, 1, 1, y0 - 13, 6)},
           armour);
    m.Loft({Sec(-10.5, 9.2, 7.2, y0 - 10, 6), Sec(-13, 7.6, 6.0, y0 - 10.8, 6)}, plate);
    Block(m, {-4, y0 - 3, -5}, {4, y0 + 1, 5}, plate);
    for (double z : {4.5, -4.5}) Block(m, {10, y0 - 11, z - 0.4}, {16, y0 - 9.5, z + 0.4}, fire);
    for (int k = 0; k < 3; ++k)
        Tube(m, {-8.0 + k * 6, y0 - 17, 0}, {-14.0 + k * 6, y0 - 24, 0}, 1.4, 0.05, 5, horn);
    Tube(m, {12, y0 - 1, 0}, {25, y0 + 2, 0}, 2.2, 1.7, 6, soot);
    Block(m, {22, y0, -2.4}, {25.5, y0 + 3.6, 2.4}, soot);
    for (double side : {1.0, -1.0}) {
        double ph = p + (side > 0 ? 0 : kPi);
        double fx = 11 * Sin(ph) * raise, lift = std::max(0.0, Cos(ph)) * 7 * raise;
        Vec2 hip{0, y0}, foot{fx, -lift - 2};
        Vec2 knee = BendJoint(hip, foot, seg, seg, -1.0);
        double z = side * 3.5;
        Material leg = side > 0 ? soot : Mat(rc.accent * 0.7, 0.4);
        Ball(m, {0, y0, z}, {3.2, 3.2, 3.2}, plate, 8);
        Tube(m, {hip.x, hip.y, z}, {knee.x, knee.y, z}, 2.6, 2.0, 6, leg);
        Ball(m, {knee.x, knee.y, z}, {2.4, 2.4, 2.4}, plate, 8);
        Tube(m, {knee.x, knee.y, z}, {foot.x, foot.y, z}, 2.0, 1.4, 6, leg);
        Tube(m, {foot.x, foot.y, z}, {foot.x + 5, foot.y + 1.2, z}, 1.4, 0.6, 5, horn);
        Tube(m, {foot.x, foot.y, z}, {foot.x - 4, foot.y + 1.2, z}, 1.2, 0.6, 5, horn);
        Block(m, {foot.x - 2.5, foot.y, z - 1.6}, {foot.x + 3, foot.y + 2, z + 1.6}, plate);
    }
    return mc;
}

// ---- HIALIMUS: a hover skimmer with a plasma mortar ----

Machine HialimusSkimmer(Action action, int frame, int frames) {
    const RaceColours& rc = Race(2);
    Material skin = Mat(rc.base * 0.9, 0.9), belly = Mat(rc.light * 0.9, 0.7), dark = Mat(rc.dark, 0.6);
    Material glass = Mat(Mix(rc.accent, Hex(0x102040), 0.35), 1.0, 0.25), eye = Mat(rc.glow, 0.0, 1.0);
    Machine mc;
    Mesh& m = mc.mesh;
    double p = kTwoPi * frame / std::max(1, frames);
    double bob = action == Action::kDrive ? 0.6 * Sin(p * 2) : 0.0;
    m.Loft({Sec(28, 1, 1.5, -16 + bob, 12), Sec(22, 5, 6, -16 + bob, 12), Sec(10, 8, 9, -17 + bob, 12),
            Sec(-10, 8, 9, -17 + bob, 12), Sec(-22, 5, 6, -17 + bob, 12), Sec(-28, 1.5, 2, -17 + bob, 12)},
           skin);
    m.Loft({Sec(24, 2.5, 6, -11 + bob, 12), Sec(12, 3.5, 9.4, -11 + bob, 12),
            Sec(-12, 3.5, 9.4, -11 + bob, 12), Sec(-24, 2.5, 6, -11 + bob, 12)},
           belly);
    m.Loft({Sec(23, 1.5, 6.5, -7 + bob, 12), Sec(-25, 1.5, 6.5, -7 + bob, 12)}, dark);
    m.Slab({{-22, -20 + bob}, {-29, -28 + bob}, {-26, -19 + bob}}, 0, 0.9, dark);
    Ball(m, {0, -24 + bob, 0}, {8, 5, 6}, glass, 12);
    Ball(m, {5, -24.5 + bob, 3.4}, {1.6, 1.6, 1.2}, eye, 8);
    // The mortar, pointing up and forward; it kicks back along its barrel when it fires.
    double recoil = 0;
    if (action == Action::kFire) {
        const double kick[] = {3.0, 2.0, 1.2, 0.5, 0.0};
        recoil = kick[std::min(frame, 4)];
    }
    Vec3 base{8, -27 + bob, 0}, tip{19, -40 + bob, 0};
    Vec3 axis = Normalize(tip - base);
    Ball(m, base, {3.5, 3, 3.5}, dark, 8);
    Tube(m, base - axis * recoil, tip - axis * recoil, 2.0, 1.6, 8, skin);
    Tube(m, tip - axis * (recoil + 1.5), tip - axis * recoil, 2.4, 2.4, 8, dark);
    if (action == Action::kFire && frame < 2) {
        double r = frame == 0 ? 6.5 : 4.0;
        mc.lights.push_back({tip + axis * (r * 0.4), r, Hex(0xfff0ff), Hex(0xd060ff)});
    }
    // Spray from the hover skirt.
    for (int k = 0; k < 7; ++k) {
        double t = Fract(k / 7.0 + frame / double(std::max(1, frames)));
        double x = -22 + 44 * k / 6.0 + Sin(k * 3.7) * 3;
        mc.dabs.push_back({{x + (action == Action::kTurn ? 0 : -t * 5), -2.5 - t * 2.5, 8},
                           1.5 - t * 0.7,
                           Mix(Hex(0xe8f8ff), rc.accent, t)});
    }
    return mc;
}

// ---- ZORDAK: an artillery tank on tracks with a long howitzer ----

Machine ZordakTank(Action action, int frame, int cycle) {
    const RaceColours& rc = Race(3);
    Material armour = Mat(rc.base * 0.85, 0.8), steel = Mat(rc.accent, 0.6), dark = Mat(rc.dark, 0.5);
    Material track = Mat(Hex(0x2a2c30), 0.3), slit = Mat(rc.glow, 0.0, 1.0);
    Machine mc;
    Mesh& m = mc.mesh;
    // Tracks: road wheels and a belt of links that runs with the drive frames.
    const double left = -30, right = 24, wy = -6.5, wr = 6.0;
    for (double z : {9.0, -9.0}) {
        for (int k = 0; k < 5; ++k) {
            double x = left + (right - left) * k / 4;
            Tube(m, {x, wy, z - 2.5}, {x, wy, z + 2.5}, k == 0 || k == 4 ? wr - 0.5 : wr - 1.2,
                 k == 0 || k == 4 ? wr - 0.5 : wr - 1.2, 10, k % 2 ? dark : steel);
        }
        double straight = right - left, perim = 2 * straight + kTwoPi * wr;
        int links = 26;
        double shift =
            action == Action::kDrive ? perim / links * (frame % std::max(1, cycle)) / std::max(1, cycle) : 0;
        for (int k = 0; k < links; ++k) {
            double s = Fract((k * perim / links + shift) / perim) * perim;
            Vec2 at, dir;
            if (s < straight) {
                at = {right - s, wy + wr}, dir = {-1, 0};
            } else if (s < straight + kPi * wr) {
                double a = (s - straight) / wr;
                at = {left - Sin(a) * wr, wy + Cos(a) * wr}, dir = {-Cos(a), -Sin(a)};
            } else if (s < 2 * straight + kPi * wr) {
                at = {left + (s - straight - kPi * wr), wy - wr}, dir = {1, 0};
            } else {
                double a = (s - 2 * straight - kPi * wr) / wr;
                at = {right + Sin(a) * wr, wy - Cos(a) * wr}, dir = {Cos(a), Sin(a)};
            }
            Vec2 n{-dir.y, dir.x};
            Vec3 a0{at.x - dir.x * 1.1 - n.x * 0.8, at.y - dir.y * 1.1 - n.y * 0.8, z - 3};
            Vec3 a1{at.x + dir.x * 1.1 + n.x * 0.8, at.y + dir.y * 1.1 + n.y * 0.8, z + 3};
            Block(m, {std::min(a0.x, a1.x), std::min(a0.y, a1.y), a0.z},
                  {std::max(a0.x, a1.x), std::max(a0.y, a1.y), a1.z}, k % 2 ? track : dark);
        }
    }
    m.Loft({BoxSec(33, 4, 9, -16), BoxSec(27, 7, 11, -17), BoxSec(-30, 7, 11, -17), BoxSec(-35, 5, 9.5, -16)},
           armour);
    Block(m, {-36, -13.5, -12.5}, {31, -11.5, 12.5}, steel);
    for (double x : {-24.0, -14.0, 14.0, 24.0}) Ball(m, {x, -20, 11.1}, {0.7, 0.7, 0.5}, dark, 6);
    Block(m, {18, -21, 10.6}, {26, -19.5, 11.3}, slit);
    m.Loft({BoxSec(6, 4.5, 8, -28), BoxSec(-16, 4.5, 8, -28)}, armour);
    Block(m, {-14, -33, -5}, {-6, -32, 5}, steel);
    // The howitzer: it kicks back on the shot (fire frame 5) and runs out again.
    double recoil = 0, glow = 0;
    if (action == Action::kFire) {
        const double kick[] = {0, 0, 0, 0, 0, 6, 5, 3.5, 2, 1, 0.4, 0};
        recoil = kick[std::min(frame, 11)];
        glow = frame < 5 ? (frame + 1) / 5.0 : 0;
    }
    Vec3 pivot{2, -29, 0}, dir = Normalize({Cos(0.38), -Sin(0.38), 0});
    Vec3 from = pivot - dir * recoil, tip = pivot + dir * (33 - recoil);
    Tube(m, from - dir * 5, tip, 2.4, 1.9, 8, steel);
    Block(m, {tip.x - 2, tip.y - 1.8, -2.6}, {tip.x + 1.5, tip.y + 1.8, 2.6}, dark);
    if (glow > 0)
        Ball(m, pivot - dir * 3, {1.6, 1.6, 8.2}, Mat(Mix(rc.glow, Hex(0xfff0c0), glow), 0, glow), 8);
    if (action == Action::kFire && frame >= 5 && frame <= 9) {
        int k = frame - 5;
        Vec3 muzzle = pivot + dir * 33;
        if (k <= 1) mc.lights.push_back({muzzle + dir * 4, k == 0 ? 9.0 : 5.0, Hex(0xfffae0), Hex(0xff9020)});
        for (int s = 0; s < 3; ++s)
            mc.dabs.push_back({muzzle + dir * (2 + k * 2.0) + Vec3{-s * 3.0 - k, -s * 2.0 - k * 1.5, 0},
                               2.2 + k * 0.5 - s * 0.3, Mix(Hex(0x8a8478), Hex(0x4a4640), k / 4.0)});
    }
    return mc;
}

// ---- CRIONORG: a sled of crystal floating on a cold field ----

Machine CrionorgSled(Action action, int frame, int frames) {
    const RaceColours& rc = Race(4);
    Material ice = Mat(rc.base * 0.78, 0.7), frost = Mat(Mix(rc.base, rc.light, 0.45) * 0.9, 0.8);
    Material deep = Mat(rc.dark, 0.8);
    double p = kTwoPi * frame / std::max(1, frames);
    double pulse = 0.5 + 0.5 * Cos(p);
    Material core = Mat(Mix(rc.accent, rc.glow, 0.3 + 0.6 * pulse), 0.0, 1.0);
    Machine mc;
    Mesh& m = mc.mesh;
    double recoil = action == Action::kFire ? (frame == 0 ? 2.0 : frame == 1 ? 1.0 : 0.3) : 0;
    auto X = [&](double x) { return x - recoil; };
    Crystal(m, {X(-27), -16, 0}, {X(29), -20, 0}, 8, 0.42, 6, ice);
    Crystal(m, {X(-20), -25, 0}, {X(12), -29, 0}, 5, 0.5, 6, frost);
    Ball(m, {X(-4), -19, 0}, {7, 4, 8.5}, core, 10);
    for (double z : {7.0, -7.0}) {
        Crystal(m, {X(-12), -16, z}, {X(-28), -33, z * 1.2}, 2.5, 0.3, 4, frost);
        Crystal(m, {X(4), -12, z}, {X(-6), -5, z * 1.3}, 2.0, 0.4, 4, deep);
        Crystal(m, {X(14), -12, z}, {X(20), -5, z * 1.3}, 2.0, 0.4, 4, deep);
    }
    // The field it floats on: cold sparks in two bands that flicker with the frames.
    for (int k = 0; k < 9; ++k) {
        double x = -24 + 48 * k / 8.0;
        double on = Fract(k * 0.37 + frame / double(std::max(1, frames)));
        mc.dabs.push_back({{X(x), -2.0 - on * 2.5, 9}, 1.1, Mix(rc.glow, rc.accent, on)});
    }
    if (action == Action::kFire && frame < 3) {
        double r = frame == 0 ? 7.0 : frame == 1 ? 4.5 : 2.5;
        mc.lights.push_back({{X(29) + r * 0.5, -20, 0}, r, Hex(0xffffff), rc.glow});
    }
    return mc;
}

Machine Build(int race, Action action, int frame, int frames, int cycle) {
    switch (race) {
        case 0:
            return XognaraBeetle(frame, frames);
        case 1: {
            if (action == Action::kDeploy) {
                double t = SmoothStep(0, 1, frame / double(std::max(1, frames - 1)));
                return KelavrStrider(0, t);
            }
            return KelavrStrider(kTwoPi * frame / std::max(1, frames), 1.0);
        }
        case 2:
            return HialimusSkimmer(action, frame, frames);
        case 3:
            return ZordakTank(action, frame, cycle);
        default:
            return CrionorgSled(action, frame, frames);
    }
}

// "race" 0-4, "action" drive, fire, turn or deploy; the frame's place in its strip; "cycle"
// for a drive strip that the game restarts early (ZORDAK plays five of its six).
Canvas Attacker(const PaintContext& c) {
    int race = RaceParam(c.P());
    std::string name = c.P().Str("action", "drive");
    Action action = name == "fire"     ? Action::kFire
                    : name == "turn"   ? Action::kTurn
                    : name == "deploy" ? Action::kDeploy
                                       : Action::kDrive;
    if (action == Action::kDrive && name != "drive")
        throw ForgeError("action must be drive, fire, turn or deploy");
    int cycle = c.P().Int("cycle", c.count);
    // XOGNARA and KELAVR face left in their plain frames, the others right.
    double baseYaw = race <= 1 ? kPi : 0.0;
    double yaw = baseYaw;
    if (action == Action::kTurn) yaw = kPi * (1.0 - (c.frame + 0.5) / std::max(1, c.count));
    const double tilt = 0.16;
    // Every strip of a race shares the anchor and scale of its first drive frame.
    Machine ref = Build(race, Action::kDrive, 0, 8, cycle);
    View view = FitBottomCentre(Posed(ref.mesh, 0, baseYaw), SideView(tilt), c.width, c.height);
    Machine mc = Build(race, action, c.frame, c.count, cycle);
    if (action == Action::kTurn) view = StandOnBottom(Posed(ref.mesh, 0, yaw), view, c.height);
    Canvas out = RenderMesh(c.width, c.height, Posed(mc.mesh, 0, yaw), view);
    auto where = [&](Vec3 p) {
        Vec3 q = ProjectPoint(view, PosedPoint(p, 0, yaw));
        return Vec2{q.x, q.y};
    };
    for (const Dab& d : mc.dabs) {
        Vec2 p = where(d.at);
        out.FillCircle(p.x, p.y, d.radius * view.scale, {d.color, 1.0});
    }
    for (const Light& l : mc.lights) {
        Vec2 p = where(l.at);
        double r = l.radius * view.scale;
        out.FillShape([=](double x, double y) { return SdCircle(x, y, p.x, p.y, r); },
                      [=](double x, double y) {
                          double d = Sqrt((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y)) / r;
                          return Paint{Mix(l.core, l.color, SmoothStep(0.15, 0.9, d)), 1.0};
                      });
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

}  // namespace

void RegisterAttackerPainters(PainterMap& map) {
    map["attacker"] = Attacker;
}

}  // namespace forge

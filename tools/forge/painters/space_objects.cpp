// The things of space flight: the background tiles, alien ships (facing +x at angle 0, the way
// the game turns them by their heading), worms (head facing +y, body and tail fronts facing -y:
// the game turns the head by heading + pi/2 and the segments by the direction to the older trail
// point + pi/2), asteroids and wreckage turning in their frame loops, mines, teleporters with
// their glow, the shop station and the four kinds of alien base.
#include <algorithm>

#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/solids.h"

namespace forge {

namespace {

// The races' colours, shared with their emblems: XOGNARA acid green, KELAVR red and orange,
// HIALIMUS violet, ZORDAK amber, CRIONORG ice cyan.
struct RaceColours {
    // In the ships, hull covers the main surfaces, dark the collars, fins and veins, and glow the
    // engine light and lamps.
    Rgb hull, dark, glow;
};

// Names must match exactly, in lower case. "steel" is a neutral set beside the five races, and any
// other name throws.
RaceColours RaceLook(const std::string& race) {
    if (race == "xognara") return {Hex(0x5e9a22), Hex(0x243a12), Hex(0xb0ff30)};
    if (race == "kelavr") return {Hex(0xb83a1c), Hex(0x44160c), Hex(0xffa030)};
    if (race == "hialimus") return {Hex(0x7a48b0), Hex(0x2c1a44), Hex(0xe090ff)};
    if (race == "zordak") return {Hex(0xb8862a), Hex(0x4a3412), Hex(0xffd040)};
    if (race == "crionorg") return {Hex(0x5aa8c8), Hex(0x1c3a4c), Hex(0x90ffff)};
    if (race == "steel") return {Hex(0x7a8290), Hex(0x30343c), Hex(0xff4030)};
    throw ForgeError("unknown race '" + race + "'");
}

// Starts from the race's set and lets "hull", "dark" and "glow" replace single colours. The race
// is looked up first, so an unknown name throws even when all three colours are given.
RaceColours RaceFrom(const Params& p, const std::string& fallback = "xognara") {
    RaceColours r = RaceLook(p.Str("race", fallback));
    r.hull = p.Color("hull", r.hull);
    r.dark = p.Color("dark", r.dark);
    r.glow = p.Color("glow", r.glow);
    return r;
}

// Last step of the painters that may carry a key. The key is optional: without one the canvas is
// returned as painted. SpaceTile, Halo and TeleportGlow return their canvas without passing
// through here.
Canvas Finish(const PaintContext& c, Canvas out) {
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// A negative cx or cy stands for the middle of the picture, so model point (0, 0) lands at the
// centre by default. Scale 1 keeps one model unit equal to one pixel, which the ships and bases
// rely on for their sizes.
Canvas Render(const PaintContext& c, const Mesh& mesh, double scale = 1.0, double cx = -1, double cy = -1) {
    View v;
    v.cx = cx >= 0 ? cx : c.width / 2.0;
    v.cy = cy >= 0 ? cy : c.height / 2.0;
    v.scale = scale;
    return RenderMesh(c.width, c.height, mesh, v);
}

// ---------------------------------------------------------------------------------------------
// Background tiles: deep blue-black with a faint nebula and dust, seamless on all four sides.

Canvas SpaceTile(const PaintContext& c) {
    Canvas out(c.width, c.height);
    Rgb base = c.P().Color("base", Hex(0x02040e));
    Rgb nebula = c.P().Color("nebula", Hex(0x203878));
    Rgb nebula2 = c.P().Color("nebula2", Hex(0x401850));
    double amount = c.P().Num("amount", 1.0);
    const double W = c.width, H = c.height;
    out.Fill([&](double x, double y) {
        // Dividing by the full width and height makes the noise period equal to the tile, so the
        // left edge continues the right one and the top continues the bottom. Sampling in plain
        // pixels would show seams.
        double u = x / W, v = y / H;
        double n = FbmTiled(c.seed, u, v, 3, 5);
        // The seed offsets 7 and 13 give three separate noise fields, so the second nebula and the
        // dust do not follow the shapes of the first.
        double m = FbmTiled(c.seed + 7, u, v, 5, 4);
        double d = FbmTiled(c.seed + 13, u, v, 8, 3);
        Rgb col = base;
        // Noise below 0.45 adds nothing, which leaves gaps of plain base colour between the
        // clouds. At 0.8 and above the nebula reaches its full 0.32 share, times the amount.
        col = col + nebula * (SmoothStep(0.45, 0.8, n) * 0.32 * amount);
        col = col + nebula2 * (SmoothStep(0.5, 0.85, m) * 0.25 * amount * (0.5 + n));
        // With d between 0 and 1 this scales the colour by 0.85 to 1.15, a slight mottling over
        // nebula and base alike.
        col = col * (0.85 + 0.3 * d);
        return Paint{Clamp01(col), 1.0};
    });
    // Faint distant dust; the bright stars are the star sprites drawn over it.
    Rng rng(c.seed);
    // The count follows the area, so density stays the same at any tile size: 256 by 256 pixels at
    // 0.004 gives 262 grains.
    int n = static_cast<int>(W * H * c.P().Num("dust", 0.004));
    for (int i = 0; i < n; ++i) {
        int x = rng.Int(c.width), y = rng.Int(c.height);
        // Squaring the random number makes dim grains more common than bright ones: a draw of 0.5
        // gives 0.12 + 0.35 * 0.25, about 0.21, while the upper limit is 0.47.
        double b = 0.12 + 0.35 * Pow(rng.Unit(), 2.0);
        Rgb col = Mix(Hex(0x8098ff), Hex(0xfff0e0), rng.Unit()) * b;
        // A grain is a single pixel inside the tile, so nothing has to wrap around an edge to keep
        // the tile seamless.
        out.Put(x, y, {col, 1.0}, 1.0, Blend::kAdd);
    }
    return out;
}

// The atmosphere added over every planet: a soft ring of light on the planet's limb, brighter on
// the lit upper left, fading inward over the disc and outward into space.
Canvas Halo(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0;
    double R = c.P().Num("radius", 46);
    Rgb color = c.P().Color("color", Hex(0x70b8ff));
    // Width of the outer glow, from the limb to the nearest picture edge. The falloff below
    // divides by it, so the radius has to stay under half the shorter side.
    double outer = std::min(cx, cy) - R;
    out.Fill(
        [&](double x, double y) {
            double dx = x - cx, dy = y - cy;
            double d = Sqrt(dx * dx + dy * dy);
            // The strength k is 1 on the limb itself. Inward it reaches 0 after 7 pixels, outward
            // at the picture edge. With radius 46, a pixel at distance 42.5 gets (1 - 3.5 / 7)
            // cubed, or 0.125.
            double k = d < R ? Pow(Clamp01(1 - (R - d) / 7.0), 3.0) : Pow(Clamp01(1 - (d - R) / outer), 2.2);
            // Cosine of the angle to the upper left diagonal: 1 toward the upper left, -1 toward
            // the lower right. The test on d avoids dividing by zero at the exact centre. The next
            // line turns these ends into a brightness of 1.0 and 0.45.
            double side = d > 0 ? (-dx - dy) / (d * 1.41421356) : 0;
            double lit = 0.45 + 0.55 * Clamp01(0.5 + 0.7 * side);
            // The strength is multiplied into the colour and alpha stays 1, because the picture is
            // meant to be added: black adds nothing.
            return Paint{Mix(color, Hex(0xffffff), 0.25 * k) * (k * lit * 0.9), 1.0};
        },
        Blend::kAdd);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Alien ships. Model units are pixels: the nose lies near +radius, the engine at -engine.

struct ShipPlan {
    double R;  // collision radius
    double E;  // engine distance behind the centre
    RaceColours col;
    // Borrowed from EnemyShip, where the generator is a local variable, so a plan must not outlive
    // that call. The draws share one sequence: adding or moving one inside a ship function changes
    // what the later ones give for the same seed.
    Rng* rng;
};

// A shade above 1 brightens the hull colour and one below 1 darkens it. Parts of one ship differ
// by shade, so they stay in the same race colour.
Material Hull(const ShipPlan& s, double shade = 1.0, double shine = 0.5) {
    return Mat(s.col.hull * shade, shine);
}
Material Dark(const ShipPlan& s, double shine = 0.3) {
    return Mat(s.col.dark, shine);
}
Material Glow(const ShipPlan& s, double e = 1.0) {
    return Mat(s.col.glow, 0.0, e);
}

// Builds a dark collar and a glowing plug whose rear end lies exactly at -E, whatever the hull's
// own length. The collar starts 4 pixels ahead of that point, so it reaches into a hull that stops
// 2 pixels short of the engine.
void Nozzle(Mesh& m, const ShipPlan& s, double y, double r) {
    double x = -s.E;
    m.Loft({{x + 4, Mesh::Ring(8, r * 1.2, r * 1.2, y, 0)}, {x + 0.5, Mesh::Ring(8, r * 1.3, r * 1.3, y, 0)}},
           Dark(s));
    m.Loft({{x + 0.6, Mesh::Ring(8, r * 0.9, r * 0.9, y, 0.1)}, {x, Mesh::Ring(8, r * 0.6, r * 0.6, y, 0.1)}},
           Glow(s));
}

// XOGNARA: an insect with a segmented abdomen, a head with mandibles and veined wings.
void XognaraShip(Mesh& m, const ShipPlan& s) {
    double R = s.R;
    Rng& rng = *s.rng;
    // The floor of 0.7 R keeps the abdomen long when the engine sits near the centre. With radius
    // 15 and engine 11 the choice is between 8 and 10.5, so the tail lies at -10.5.
    double tail = -std::max(s.E - 3, R * 0.7);
    int segs = 3 + rng.Int(2);
    for (int i = 0; i < segs; ++i) {
        double t = (i + 0.5) / segs;
        double x = Lerp(-R * 0.1, tail, t);
        double r = R * (0.36 - 0.14 * t) * rng.Range(0.9, 1.1);
        // The tail is negative, hence the negative factor to get a positive half length. At 0.62
        // of the spacing, more than half, neighbouring segments overlap: a tail of -10.5 with
        // radius 15 and 3 segments gives spacing 3 and half length 1.86.
        AddEllipsoid(m, {x, 0, 0}, (tail - (-R * 0.1)) / segs * -0.62, r, r * 0.8,
                     Hull(s, i % 2 ? 0.75 : 1.0));
    }
    AddEllipsoid(m, {R * 0.18, 0, 0.5}, R * 0.3, R * 0.3, R * 0.28, Hull(s, 1.1, 0.7));
    AddEllipsoid(m, {R * 0.58, 0, 0.3}, R * 0.22, R * 0.24, R * 0.2, Hull(s, 0.9, 0.6));
    AddEllipsoid(m, {R * 0.66, -R * 0.14, R * 0.12}, R * 0.07, R * 0.08, R * 0.08, Mat(0xff3020, 0.9, 0.7));
    AddEllipsoid(m, {R * 0.66, R * 0.14, R * 0.12}, R * 0.07, R * 0.08, R * 0.08, Mat(0xff3020, 0.9, 0.7));
    // Paired parts are written for the +y side and mirrored in a mesh of their own. Calling
    // MirrorY on m instead would also mirror the body that is already there. The other ships do
    // the same.
    Mesh half;
    // Shared by the membrane and the vein below, so that the vein keeps to the leading edge
    // whatever the wing's span.
    double spread = rng.Range(0.8, 1.0);
    half.Slab({{R * 0.72, R * 0.1}, {R * 1.0, R * 0.22}, {R * 0.98, R * 0.06}, {R * 0.82, R * 0.02}}, 0, 1.0,
              Dark(s, 0.6));
    // Veined wing: a light membrane and a dark leading vein.
    half.Slab({{R * 0.25, R * 0.2},
               {-R * 0.05, R * 0.95 * spread},
               {-R * 0.55, R * 1.0 * spread},
               {-R * 0.45, R * 0.6},
               {-R * 0.05, R * 0.22}},
              0.8, 0.6, Mat(Mix(s.col.hull, s.col.glow, 0.35), 0.9));
    // Lies at height 1.2 against the membrane's 0.8, so the vein shows on top of it.
    half.Slab({{R * 0.25, R * 0.18},
               {-R * 0.05, R * 0.93 * spread},
               {-R * 0.15, R * 0.92 * spread},
               {R * 0.12, R * 0.2}},
              1.2, 0.6, Dark(s));
    half.MirrorY();
    for (const Tri& t : half.Tris()) m.Tris().push_back(t);
    Nozzle(m, s, 0, std::max(1.5, R * 0.12));
}

// KELAVR: a red arrowhead with forward prongs and glowing orange seams.
void KelavrShip(Mesh& m, const ShipPlan& s) {
    double R = s.R;
    Rng& rng = *s.rng;
    double tail = -std::max(s.E - 2, R * 0.75);
    double w = R * rng.Range(0.3, 0.4);
    // Lofts four diamond sections from nose to tail, with the same number of points in each. The
    // upper corner is farther from the axis than the lower one, which gives the hull a raised
    // ridge. The ship is widest at -0.2 R, where the half width is w.
    m.Loft({{R * 1.05, Mesh::Ring(4, 0.3, 0.2)},
            {R * 0.4, {{0, -R * 0.22}, {w * 0.5, 0}, {0, R * 0.3}, {-w * 0.5, 0}}},
            {-R * 0.2, {{0, -R * 0.28}, {w, 0}, {0, R * 0.36}, {-w, 0}}},
            {tail, {{0, -R * 0.2}, {w * 0.8, 0}, {0, R * 0.26}, {-w * 0.8, 0}}}},
           Hull(s, 1.0, 0.7));
    Mesh half;
    // Distance of the prong from the axis. The prong's corners are all derived from it, so a
    // random value moves the whole prong without breaking its shape.
    double py = R * rng.Range(0.42, 0.55);
    half.Slab({{R * 0.95, py * 0.9}, {R * 0.1, py + R * 0.12}, {-R * 0.3, py * 0.9}, {R * 0.1, py * 0.6}}, 0,
              1.6, Hull(s, 0.8, 0.6));
    // The wing root follows the hull width w and the sweep follows the tail, so the wing stays
    // joined to the body when either changes.
    half.Slab({{-R * 0.1, w * 0.6},
               {tail - R * 0.1, R * rng.Range(0.85, 1.0)},
               {tail + R * 0.05, R * 0.55},
               {tail + R * 0.1, w * 0.5}},
              0, 1.0, Dark(s, 0.5));
    half.Slab({{R * 0.5, w * 0.2}, {-R * 0.2, w * 0.75}, {-R * 0.25, w * 0.6}, {R * 0.45, w * 0.1}}, R * 0.22,
              0.3, Glow(s, 0.8));
    half.MirrorY();
    for (const Tri& t : half.Tris()) m.Tris().push_back(t);
    AddEllipsoid(m, {R * 0.2, 0, R * 0.22}, R * 0.22, R * 0.1, R * 0.1, Mat(0xffd060, 1.0, 0.5));
    // Twin engines at 0.35 w to either side. Tying them to the hull width keeps them within the
    // stern, whose half width is 0.8 w.
    Nozzle(m, s, -w * 0.35, std::max(1.3, R * 0.09));
    Nozzle(m, s, w * 0.35, std::max(1.3, R * 0.09));
}

// HIALIMUS: an organic dome with a glowing eye and trailing fins; engine 0 makes it a saucer.
void HialimusShip(Mesh& m, const ShipPlan& s) {
    double R = s.R;
    Rng& rng = *s.rng;
    // EnemyShip replaces a negative engine distance but lets 0 through, so 0 is how a spec asks
    // for a saucer. This branch returns before any random draw and before the nozzle: a saucer
    // looks the same for every seed and shows no engine.
    bool saucer = s.E <= 1;
    if (saucer) {
        AddEllipsoid(m, {0, 0, 0}, R * 0.95, R * 0.95, R * 0.22, Hull(s, 0.85, 0.6), 18, 8);
        AddEllipsoid(m, {0, 0, R * 0.12}, R * 0.5, R * 0.5, R * 0.3, Hull(s, 1.1, 0.8), 14, 6);
        for (int k = 0; k < 8; ++k) {
            double a = kTwoPi * k / 8;
            AddEllipsoid(m, {Cos(a) * R * 0.75, Sin(a) * R * 0.75, R * 0.14}, R * 0.07, R * 0.07, R * 0.06,
                         Glow(s));
        }
        AddEllipsoid(m, {0, 0, R * 0.38}, R * 0.18, R * 0.18, R * 0.1, Glow(s));
        return;
    }
    double tail = -std::max(s.E - 2, R * 0.6);
    AddEllipsoid(m, {R * 0.15, 0, 0}, R * 0.72, R * 0.62, R * 0.36, Hull(s, 1.0, 0.7), 14, 8);
    AddEllipsoid(m, {R * 0.45, 0, R * 0.2}, R * 0.2, R * 0.2, R * 0.16, Glow(s));
    int fins = 3 + rng.Int(2);
    for (int k = 0; k < fins; ++k) {
        // Centres the fins on the axis: 3 fins lie at -0.36 R, 0 and 0.36 R, while 4 lie at 0.18 R
        // and 0.54 R to either side.
        double y = (k - (fins - 1) / 2.0) * R * 0.36;
        double len = rng.Range(0.85, 1.1);
        // Both values are negative, so max picks the one nearer the centre and stops a long fin
        // one pixel beyond the larger of E and R. With radius 15, engine 11 and len 1.1 the fin
        // wants -13.65, inside the limit of -16, and keeps it.
        Vec3 tip{std::max(tail * len - R * 0.25, -std::max(s.E, R) - 1), y * 1.7, 0};
        m.Loft({{-R * 0.35, Mesh::Ring(6, R * 0.12, R * 0.09, y, 0)},
                {Lerp(-R * 0.35, tip.x, 0.5), Mesh::Ring(6, R * 0.09, R * 0.07, y * 1.35, 0)},
                {tip.x, Mesh::Ring(6, R * 0.04, R * 0.03, tip.y, 0)}},
               Hull(s, 0.8, 0.6));
        AddEllipsoid(m, tip, R * 0.07, R * 0.07, R * 0.06, Glow(s));
    }
    Mesh half;
    half.Slab({{R * 0.1, R * 0.5}, {-R * 0.2, R * 0.95}, {-R * 0.5, R * 0.85}, {-R * 0.2, R * 0.45}}, 0, 0.8,
              Dark(s, 0.6));
    half.MirrorY();
    for (const Tri& t : half.Tris()) m.Tris().push_back(t);
    Nozzle(m, s, 0, std::max(1.5, R * 0.12));
}

// ZORDAK: a heavy angular hull of armour blocks with twin cannons.
void ZordakShip(Mesh& m, const ShipPlan& s) {
    double R = s.R;
    Rng& rng = *s.rng;
    double tail = -std::max(s.E - 2, R * 0.7);
    // AddBox takes a centre and half sizes, so the two ends 0.55 R and tail become their mean and
    // half their difference. With radius 15 and engine 11 the ends 8.25 and -10.5 give centre
    // -1.125 and half length 9.375.
    AddBox(m, {(R * 0.55 + tail) / 2, 0, 0}, (R * 0.55 - tail) / 2, R * 0.3, R * 0.22, Hull(s, 1.0, 0.6),
           0.6);
    AddBox(m, {R * 0.05, 0, R * 0.2}, R * 0.25, R * 0.18, R * 0.1, Hull(s, 1.15, 0.7), 0.7);
    AddBox(m, {R * 0.12, 0, R * 0.3}, R * 0.08, R * 0.12, R * 0.04, Glow(s, 0.8));
    Mesh half;
    // Places the side block, the cannon at 0.55 of this distance and the fin behind it, so the
    // three move together when the width varies.
    double side = R * rng.Range(0.55, 0.7);
    AddBox(half, {-R * 0.15, side, 0}, R * 0.45, R * 0.18, R * 0.16, Hull(s, 0.8, 0.5), 0.8);
    half.Loft({{R * 1.0, Mesh::Ring(6, R * 0.06, R * 0.06, side * 0.55, R * 0.05)},
               {R * 0.2, Mesh::Ring(6, R * 0.07, R * 0.07, side * 0.55, R * 0.05)}},
              Dark(s, 0.6));
    half.Slab({{R * 0.1, side + R * 0.1},
               {-R * 0.5, side + R * 0.35},
               {-R * 0.7, side + R * 0.3},
               {-R * 0.5, side}},
              0, 0.8, Dark(s));
    half.MirrorY();
    for (const Tri& t : half.Tris()) m.Tris().push_back(t);
    Nozzle(m, s, -R * 0.15, std::max(1.5, R * 0.1));
    Nozzle(m, s, R * 0.15, std::max(1.5, R * 0.1));
}

// CRIONORG: a crystal hull, long facets and shards of ice.
void CrionorgShip(Mesh& m, const ShipPlan& s) {
    double R = s.R;
    Rng& rng = *s.rng;
    double tail = -std::max(s.E - 2, R * 0.7);
    double w = R * rng.Range(0.3, 0.4);
    m.Loft({{R * 1.0, Mesh::Ring(6, 0.2, 0.2)},
            {R * 0.1, Mesh::Ring(6, w, w * 0.9)},
            {tail, Mesh::Ring(6, w * 0.4, w * 0.4)}},
           Mat(Mix(s.col.hull, Hex(0xffffff), 0.2), 1.2));
    int shards = 2 + rng.Int(2);
    Mesh half;
    for (int k = 0; k < shards; ++k) {
        // Spreads the roots evenly from 0.3 R back to 0.6 of the tail: 3 shards use the fractions
        // 0, 0.5 and 1. The max keeps the division valid should the count ever drop to one.
        double x = Lerp(R * 0.3, tail * 0.6, double(k) / std::max(1, shards - 1));
        double len = R * rng.Range(0.55, 0.95);
        double back = rng.Range(0.25, 0.6) * R;
        // The root corners lie at half the hull width, inside the crystal, so a shard shows no gap
        // where it leaves the body. The tip is swept back by a random distance.
        half.Slab({{x + R * 0.1, w * 0.5},
                   {x - back, len},
                   {x - back - R * 0.15, len * 0.9},
                   {x - R * 0.1, w * 0.5}},
                  0, 1.2, Mat(k % 2 ? s.col.hull : Mix(s.col.hull, s.col.glow, 0.4), 1.1));
    }
    half.MirrorY();
    for (const Tri& t : half.Tris()) m.Tris().push_back(t);
    AddEllipsoid(m, {R * 0.15, 0, w * 0.6}, R * 0.25, w * 0.35, w * 0.3, Glow(s, 0.9));
    Nozzle(m, s, 0, std::max(1.4, R * 0.1));
}

// The spider drone: a round body on eight jointed legs with a cluster of red eyes.
void SpiderShip(Mesh& m, const ShipPlan& s) {
    double R = s.R;
    AddEllipsoid(m, {-R * 0.1, 0, 0}, R * 0.45, R * 0.38, R * 0.3, Hull(s, 1.0, 0.7), 12, 7);
    AddEllipsoid(m, {R * 0.42, 0, 0.2}, R * 0.22, R * 0.22, R * 0.2, Hull(s, 0.8, 0.7));
    for (int k = -1; k <= 1; k += 2) {
        AddEllipsoid(m, {R * 0.58, k * R * 0.09, R * 0.14}, R * 0.06, R * 0.06, R * 0.06,
                     Mat(0xff2010, 1.0, 0.9));
        AddEllipsoid(m, {R * 0.5, k * R * 0.16, R * 0.16}, R * 0.05, R * 0.05, R * 0.05,
                     Mat(0xff4020, 1.0, 0.9));
    }
    Mesh half;
    for (int k = 0; k < 4; ++k) {
        double spread = k - 1.5;
        Vec2 hip{R * (0.15 - 0.17 * k), R * 0.28};
        Vec2 knee{hip.x + spread * R * 0.22, R * 0.72};
        Vec2 foot{hip.x + spread * R * 0.5, R * 0.97};
        // Adds one flat leg section between two points to the half mesh. The offset n is at right
        // angles to the section and 0.9 long, making it 1.8 pixels wide. The two points must
        // differ, since n is divided by their distance.
        auto leg = [&](Vec2 p, Vec2 q) {
            Vec2 d = q - p;
            double l = Length(d);
            Vec2 n{-d.y / l * 0.9, d.x / l * 0.9};
            half.Slab({p + n, q + n, q - n, p - n}, 0.5, 1.2, Mat(0x8a9098, 0.6));
        };
        leg(hip, knee);
        leg(knee, foot);
    }
    half.MirrorY();
    for (const Tri& t : half.Tris()) m.Tris().push_back(t);
    AddEllipsoid(m, {-R * 0.55, 0, 0}, R * 0.12, R * 0.12, R * 0.1, Glow(s));
}

// A kamikaze: a small dart with a warhead in front and fins behind.
void KamikazeShip(Mesh& m, const ShipPlan& s) {
    double R = s.R;
    // The warhead mixes the glow colour with red in equal parts, so it stands out from the body
    // while still showing the race.
    m.Loft({{R * 1.05, Mesh::Ring(8, 0.3, 0.3)},
            {R * 0.55, Mesh::Ring(8, R * 0.32, R * 0.32)},
            {R * 0.2, Mesh::Ring(8, R * 0.34, R * 0.34)}},
           Mat(Mix(s.col.glow, Hex(0xff2010), 0.5), 0.8, 0.3));
    m.Loft({{R * 0.2, Mesh::Ring(8, R * 0.3, R * 0.3)}, {-R * 0.75, Mesh::Ring(8, R * 0.22, R * 0.22)}},
           Hull(s, 1.0, 0.6));
    Mesh half;
    half.Slab({{-R * 0.2, R * 0.2}, {-R * 0.8, R * 0.85}, {-R * 1.0, R * 0.8}, {-R * 0.75, R * 0.2}}, 0, 0.7,
              Dark(s, 0.5));
    half.MirrorY();
    for (const Tri& t : half.Tris()) m.Tris().push_back(t);
    m.Loft({{-R * 0.75, Mesh::Ring(8, R * 0.18, R * 0.18)}, {-R * 0.9, Mesh::Ring(8, R * 0.12, R * 0.12)}},
           Glow(s));
}

Canvas EnemyShip(const PaintContext& c) {
    Rng rng(c.seed);
    ShipPlan s{c.P().Num("radius", 15), c.P().Num("engine", -1), RaceFrom(c.P()), &rng};
    // A negative distance, the default, means the spec gave none: the engine then sits 4 pixels
    // inside the radius, so radius 15 gives 11.
    if (s.E < 0) s.E = s.R - 4;
    // The style falls back to the race, so a plain race name picks both shape and colours.
    // "spider" and "kamikaze" are styles without colours of their own, and "steel" is a colour set
    // without a shape, so it needs a style named beside it.
    std::string style = c.P().Str("style", c.P().Str("race", "xognara"));
    Mesh m;
    if (style == "xognara")
        XognaraShip(m, s);
    else if (style == "kelavr")
        KelavrShip(m, s);
    else if (style == "hialimus")
        HialimusShip(m, s);
    else if (style == "zordak")
        ZordakShip(m, s);
    else if (style == "crionorg")
        CrionorgShip(m, s);
    else if (style == "spider")
        SpiderShip(m, s);
    else if (style == "kamikaze")
        KamikazeShip(m, s);
    else
        throw ForgeError("unknown ship style '" + style + "'");
    return Finish(c, Render(c, m));
}

// ---------------------------------------------------------------------------------------------
// Worms: glossy segmented bodies. Head: jaws toward +y; body and tail: front toward -y.

void LitBall(Canvas& out, double cx, double cy, double rx, double ry, Rgb col, double shine,
             const std::function<Rgb(double u, double v, Rgb base)>& pattern = nullptr) {
    // The outline is a slightly larger dark ellipse painted first. The lit one then covers all but
    // its outer 0.6 pixels.
    out.FillShape([=](double x, double y) { return SdEllipse(x, y, cx, cy, rx + 0.6, ry + 0.6); },
                  [](double, double) {
                      return Paint{Hex(0x0a0c08), 1.0};
                  });
    out.FillShape([=](double x, double y) { return SdEllipse(x, y, cx, cy, rx, ry); },
                  [=](double x, double y) {
                      double u = (x - cx) / rx, v = (y - cy) / ry;
                      // Height of a unit sphere above the point (u, v), used as the third part of
                      // the surface normal. The max keeps the root valid for rim pixels that fall
                      // just outside the ellipse.
                      double nz = Sqrt(std::max(0.0, 1 - u * u - v * v));
                      // Light comes from the upper left and from the front. At the centre only the
                      // front part counts and lit is 0.7, while the lower right falls to 0.
                      double lit = Clamp01(-0.5 * u - 0.55 * v + 0.7 * nz);
                      // The pattern changes the colour before the lighting, so bands and seams are
                      // shaded along with the ball. An empty function leaves the plain colour.
                      Rgb base = pattern ? pattern(u, v, col) : col;
                      // The shadow side keeps 0.3 of the colour. The high power holds the white
                      // highlight to a small spot: a lit of 0.7 adds less than 0.01.
                      Rgb o = base * (0.3 + 0.85 * lit) + Rgb{1, 1, 1} * (Pow(lit, 14) * shine);
                      return Paint{Clamp01(o), 1.0};
                  });
}

Canvas Worm(const PaintContext& c) {
    Canvas out(c.width, c.height);
    RaceColours col = RaceFrom(c.P());
    std::string part = c.P().Str("part", "body");
    double w = c.width, h = c.height, cx = w / 2, cy = h / 2;
    auto plates = [&](double u, double v, Rgb base) {
        // Bands across the segment and a pale belly stripe.
        double band = 0.5 + 0.5 * Cos((v + 1) * kPi * 1.5);
        // The cosine runs through one and a half turns from v = -1 to 1. The bands are darkest at
        // v = -1 and 1/3, and the plain colour returns at -1/3 and 1. Even the darkest takes just
        // 35 percent of the dark colour.
        Rgb b = Mix(base, col.dark, 0.35 * band);
        if (Abs(u) < 0.18) b = Mix(b, col.glow, 0.35);
        return b;
    };
    if (part == "head") {
        // Jaws reach down (+y), toward where the worm is heading.
        for (int s = -1; s <= 1; s += 2) {
            std::vector<Vec2> jaw = {{cx + s * w * 0.12, cy + h * 0.1},
                                     {cx + s * w * 0.36, cy + h * 0.26},
                                     {cx + s * w * 0.16, cy + h * 0.48},
                                     {cx + s * w * 0.2, cy + h * 0.3},
                                     {cx + s * w * 0.04, cy + h * 0.2}};
            std::vector<Vec2> edge;
            // The outline is the jaw enlarged about the picture centre, not about its own middle,
            // so the dark rim shows on the outer side and below the tip.
            for (const Vec2& p : jaw) edge.push_back({cx + (p.x - cx) * 1.12, cy + (p.y - cy) * 1.08});
            out.FillPolygon(edge, {Hex(0x0a0c08), 1.0});
            out.FillPolygon(jaw, [&](double x, double) {
                return Paint{Mix(Hex(0xf0e8c0), col.dark, Clamp01(Abs(x - cx) / (w * 0.4))), 1.0};
            });
        }
        // Painted after the jaws so that the head covers their roots, and before the eyes and maw,
        // which have to lie on top of it.
        LitBall(out, cx, cy - h * 0.06, w * 0.36, h * 0.36, col.hull, 0.6, plates);
        // Eyes near the jaws and a glowing maw between them.
        for (int s = -1; s <= 1; s += 2) {
            out.FillCircle(cx + s * w * 0.17, cy + h * 0.1, w * 0.07 + 0.4, {Hex(0x100000), 1.0});
            out.FillCircle(cx + s * w * 0.17, cy + h * 0.1, w * 0.07, {col.glow, 1.0});
        }
        out.FillShape(
            [=](double x, double y) { return SdEllipse(x, y, cx, cy + h * 0.24, w * 0.09, h * 0.06); },
            [&](double, double) {
                return Paint{Mix(col.glow, Hex(0xffffff), 0.4), 1.0};
            });
    } else if (part == "body") {
        LitBall(out, cx, cy + h * 0.02, w * 0.42, h * 0.4, col.hull, 0.5, plates);
        // The front rim (toward -y) overlaps the segment before it: a bright ridge.
        out.FillShape(
            [=](double x, double y) {
                // Taking the absolute distance and subtracting 0.6 turns the filled ellipse into a
                // band 1.2 pixels wide along its outline.
                return Abs(SdEllipse(x, y, cx, cy - h * 0.06, w * 0.36, h * 0.26)) - 0.6;
            },
            [&](double, double y) {
                // Zero alpha below the middle drops the rear half of the band, leaving an arch on
                // the side facing -y.
                return Paint{Mix(col.glow, col.hull, 0.4), y < cy ? 0.8 : 0.0};
            });
        // Small side spines.
        for (int s = -1; s <= 1; s += 2) {
            out.StrokeLine({cx + s * w * 0.38, cy}, {cx + s * w * 0.48, cy + h * 0.12}, 1.2, {col.dark, 1.0});
        }
    } else if (part == "tail") {
        // Tapering to a sting at +y.
        std::vector<Vec2> sting = {{cx - w * 0.2, cy}, {cx + w * 0.2, cy}, {cx, h - 1.0}};
        out.FillPolygon({{cx - w * 0.25, cy - 1}, {cx + w * 0.25, cy - 1}, {cx, h - 0.2}},
                        {Hex(0x0a0c08), 1.0});
        // The colour runs from hull at the middle to 70 percent glow at the tip. A lighter left
        // half and a darker right half make the flat triangle look like a ridge lit from the left.
        out.FillPolygon(sting, [&](double x, double y) {
            double t = Clamp01((y - cy) / (h / 2));
            Rgb b = Mix(col.hull, col.glow, t * 0.7);
            return Paint{b * (x < cx ? 1.1 : 0.7), 1.0};
        });
        // Comes after the sting so that the ball hides its flat upper edge.
        LitBall(out, cx, cy - h * 0.12, w * 0.36, h * 0.3, col.hull, 0.5, plates);
    } else {
        throw ForgeError("part must be head, body or tail");
    }
    HardenAlpha(out, 0.5);
    return Finish(c, out);
}

// ---------------------------------------------------------------------------------------------
// Asteroids and wreckage: solids turning once over their frame loop.

double LoopAngle(const PaintContext& c) {
    // Frames per full turn, by default the whole animation. Frame 4 of 16 gives a quarter turn,
    // and the frame after the last would match frame 0, which closes the loop. The max guards the
    // division against a loop of zero.
    int loop = c.P().Int("loop", c.count);
    return kTwoPi * c.frame / std::max(1, loop);
}

Vec3 SpinAxis(uint64_t seed) {
    // The changed seed starts a sequence of its own, so the axis does not repeat the numbers that
    // shape the object. The same seed yields the same axis, as the frames of one loop need.
    Rng r(seed ^ 0x5151);
    return Normalize({r.Range(-0.4, 0.4), r.Range(-0.5, 0.5), 1.0});
}

Canvas Asteroid(const PaintContext& c) {
    Rgb rock = c.P().Color("color", Hex(0x6a6058));
    Rgb dark = c.P().Color("dark", Hex(0x2a2420));
    double lumps = c.P().Num("lumps", 0.28);
    double r = std::min(c.width, c.height) / 2.0 - 1.5;
    // The shape comes from familySeed, not seed: the frames of a loop have to show the same rock,
    // or it would change form instead of turning.
    uint64_t s = c.familySeed;
    Mesh m;
    auto bump = [&](Vec3 d) {
        double n = ValueNoise3(s, d.x * 1.6 + 5, d.y * 1.6 + 5, d.z * 1.6 + 5);
        double n2 = ValueNoise3(s + 3, d.x * 4 + 9, d.y * 4 + 9, d.z * 4 + 9);
        // Scales the radius in one direction. Subtracting half of lumps balances the coarse noise
        // around 1, so noise of 0.5 in both fields gives 1.04 and stronger lumps do not swell the
        // rock as a whole.
        return 1.0 - lumps * 0.5 + lumps * n + 0.08 * n2;
    };
    auto shade = [&](Vec3 d) {
        double n = ValueNoise3(s + 9, d.x * 3 + 2, d.y * 3 + 2, d.z * 3 + 2);
        double crater =
            SmoothStep(0.7, 0.85, ValueNoise3(s + 17, d.x * 2.5 + 1, d.y * 2.5 + 1, d.z * 2.5 + 1));
        Rgb col = Mix(dark, rock, 0.45 + 0.55 * n);
        // Craters are dark patches in the colour and make no dent in the surface.
        col = Mix(col, dark * 0.8, crater * 0.7);
        return Mat(col, 0.15);
    };
    AddLumpySphere(m, {0, 0, 0}, r, bump, shade, 2);
    // Turns the whole mesh, from triangle 0, after the noise has been sampled on the unturned
    // sphere. The lumps and craters therefore travel with the rock.
    TurnAxis(m, 0, SpinAxis(s), LoopAngle(c));
    return Finish(c, Render(c, m));
}

// A tumbling piece of wreckage: a torn hull section with spars and a flickering spark.
Canvas Wreck(const PaintContext& c) {
    double r = std::min(c.width, c.height) / 2.0 - 1.5;
    // Seeded alike for all frames of a loop. The number and order of draws must not depend on the
    // frame, or the wreck would change shape while it tumbles.
    Rng rng(c.familySeed);
    Rgb hull = c.P().Color("color", Hex(0x9aa2ae));
    Mesh m;
    double len = r * rng.Range(1.2, 1.6), rad = r * rng.Range(0.35, 0.5);
    // A hull tube whose far end is ragged.
    std::vector<Vec2> ring = Mesh::Ring(8, rad, rad * 0.8);
    std::vector<Vec2> torn;
    // Pulls the points of the end ring in by different amounts, down to half the radius. The point
    // count stays that of the ring it is lofted to.
    for (size_t i = 0; i < ring.size(); ++i) torn.push_back(ring[i] * rng.Range(0.5, 1.0));
    m.Loft({{len / 2, ring}, {-len / 2 + r * 0.3, ring}, {-len / 2, torn}}, Mat(hull, 0.6));
    // A painted band around the tube, 8 to 10 percent larger than the hull so that it is not
    // hidden inside it.
    m.Loft({{len / 2 - r * 0.35, Mesh::Ring(8, rad * 1.08, rad * 0.88)},
            {len / 2 - r * 0.5, Mesh::Ring(8, rad * 1.08, rad * 0.88)}},
           Mat(Hex(0xc84020), 0.4));
    // Scorched plates and broken spars.
    int spars = 2 + rng.Int(3);
    for (int k = 0; k < spars; ++k) {
        double a = rng.Range(0, kTwoPi), x = rng.Range(-len / 3, len / 3);
        Vec3 p{x, Cos(a) * rad, Sin(a) * rad * 0.8};
        double l = r * rng.Range(0.4, 0.8);
        // Starts on the hull surface and runs outward. The cosine shortens the spar as its
        // direction turns toward the viewer: at 60 degrees it shows half its length.
        m.Slab({{x - 0.8, Cos(a) * rad},
                {x + 0.8, Cos(a) * rad},
                {x + 0.8 + rng.Range(-2, 2), Cos(a) * (rad + l)},
                {x - 0.8, Cos(a) * (rad + l)}},
               p.z, 1.0, Mat(0x505860, 0.4));
    }
    m.Slab({{len / 4, -rad}, {-len / 5, -rad * 1.1}, {-len / 4, -rad * 0.3}, {len / 5, -rad * 0.2}},
           rad * 0.75, 0.6, Mat(0x3a3434, 0.2));
    int loop = std::max(1, c.P().Int("loop", c.count));
    // Flashes in one frame out of four, since 3 times the frame takes all four remainders in turn.
    // The seed's low bits shift the start so that pieces do not flash together: 0 gives frames 0,
    // 4 and 8, while 1 gives 1, 5 and 9.
    bool spark = (((c.frame % loop) * 3 + int(c.familySeed & 7)) % 4) == 0;
    AddEllipsoid(m, {-len / 2 + 0.5, 0, 0}, rad * 0.3, rad * 0.4, rad * 0.4,
                 Mat(spark ? Hex(0xfff0c0) : Hex(0xff7020), 0.0, 1.0));
    Vec3 axis = SpinAxis(c.familySeed);
    // Tilting the axis away from the viewer, more than for an asteroid, makes the piece tumble end
    // over end instead of just spinning flat.
    TurnAxis(m, 0, Normalize({axis.x + 0.6, axis.y, axis.z * 0.6}), LoopAngle(c));
    // A fixed turn in the picture plane, applied after the tumble, so that different pieces lie at
    // different angles. It is the same in all frames of a loop because the draws before it are the
    // same.
    TurnZ(m, 0, rng.Range(0, kTwoPi));
    return Finish(c, Render(c, m));
}

// ---------------------------------------------------------------------------------------------
// Mines: a dark sphere with spikes turning through the loop and a warning light that blinks.

Canvas MinePicture(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height, cx = w / 2, cy = h / 2;
    // The margin leaves room for the dark outline, which goes 0.6 pixels beyond the spike tips.
    double R = std::min(w, h) / 2 - 0.8;
    double body = R * c.P().Num("body", 0.62);
    int spikes = c.P().Int("spikes", 8);
    // Over the loop the ring moves on by one spike spacing, 45 degrees for 8 spikes. It then looks
    // as it did at the start, so a short loop seems to turn without end.
    double turn = kTwoPi / spikes * c.Phase();
    Rgb metal = c.P().Color("color", Hex(0x6c7078));
    Rgb light = c.P().Color("light", Hex(0xff3020));
    for (int k = 0; k < spikes; ++k) {
        double a = turn + kTwoPi * k / spikes;
        Vec2 d{Cos(a), Sin(a)}, n{-Sin(a), Cos(a)};
        // The base lies at 0.8 of the body radius, under the ball painted later, so no gap opens
        // between spike and body.
        Vec2 base{cx + d.x * body * 0.8, cy + d.y * body * 0.8};
        Vec2 tip{cx + d.x * R, cy + d.y * R};
        double bw = body * 0.28;
        std::vector<Vec2> spike = {base + n * bw, tip, base - n * bw};
        std::vector<Vec2> edge = {base + n * (bw + 0.8), tip + d * 0.6, base - n * (bw + 0.8)};
        out.FillPolygon(edge, {Hex(0x08090c), 1.0});
        // One flat brightness per spike from its current direction: full toward the upper left, 0
        // toward the lower right. It is worked out anew in each frame, so the light stays in place
        // while the spikes turn.
        double lit = Clamp01(0.55 - 0.5 * d.x - 0.5 * d.y);
        out.FillPolygon(spike, {Mix(metal * 0.45, Mix(metal, Hex(0xffffff), 0.4), lit), 1.0});
        out.FillCircle(tip.x, tip.y, 0.9, {Mix(light, Hex(0xffd0a0), 0.3), 1.0});
    }
    LitBall(out, cx, cy, body, body, metal * 0.8, 0.7, [&](double u, double v, Rgb b) {
        double seam = Abs(v + u * 0.3);
        return seam < 0.08 ? b * 0.45 : b;
    });
    // The warning light: bright in the first half of the loop, dim in the second.
    bool on = c.Phase() < 0.5;
    double lr = body * 0.32;
    out.FillCircle(cx, cy, lr + 0.7, {Hex(0x100404), 1.0});
    out.FillCircle(cx, cy, lr, {on ? light : light * 0.35, 1.0});
    if (on) out.FillCircle(cx - lr * 0.3, cy - lr * 0.3, lr * 0.4, {Hex(0xffe0c0), 1.0});
    HardenAlpha(out, 0.5);
    return Finish(c, out);
}

// ---------------------------------------------------------------------------------------------
// Teleporters: a ring of eight segments around an empty centre where the glow is added, with
// a chase of lights through the four frames.

Canvas Teleporter(const PaintContext& c) {
    double R = std::min(c.width, c.height) / 2.0 - 2;
    Mesh m;
    Material steel = Mat(0x8a94a4, 0.8), dark = Mat(0x3a404c, 0.4);
    for (int k = 0; k < 8; ++k) {
        // Remembers where this segment's triangles begin. Parts are modelled on the +x axis, and
        // TurnZ then turns the mesh from that index on, leaving the earlier segments where they
        // are. The station and bases place their parts the same way.
        size_t first = m.Tris().size();
        AddBox(m, {R * 0.78, 0, 0}, R * 0.16, R * 0.3, R * 0.12, k % 2 ? steel : Mat(0x6a7484, 0.7));
        AddBox(m, {R * 0.93, 0, 0}, R * 0.06, R * 0.18, R * 0.08, dark);
        // Lights two opposite lamps at a time: frame 1 lights segments 1 and 5. The pair steps 45
        // degrees per frame and is back at its start after four.
        bool lit = (k % 4) == c.frame % 4;
        AddEllipsoid(m, {R * 0.78, 0, R * 0.14}, R * 0.07, R * 0.07, R * 0.05,
                     Mat(lit ? Hex(0xc0f8ff) : Hex(0x2060a0), 0.0, lit ? 1.0 : 0.6));
        // The extra 22.5 degrees puts the joints between segments, not their middles, on the
        // picture's axes.
        TurnZ(m, first, kTwoPi * k / 8 + kPi / 8);
    }
    for (int k = 0; k < 4; ++k) {
        size_t first = m.Tris().size();
        AddBox(m, {R * 0.62, 0, R * 0.02}, R * 0.06, R * 0.06, R * 0.18, Mat(0x40e0ff, 0.2, 0.8));
        TurnZ(m, first, kTwoPi * k / 4);
    }
    AddTorus(m, {0, 0, -R * 0.05}, R * 0.6, R * 0.05, dark, 32, 5);
    return Finish(c, Render(c, m));
}

// The glow inside a teleporter: a vortex of light whose arms turn once over the frames.
Canvas TeleportGlow(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0, R = std::min(c.width, c.height) / 2.0;
    Rgb color = c.P().Color("color", Hex(0x3090ff)), core = c.P().Color("core", Hex(0xd8fcff));
    int arms = c.P().Int("arms", 3);
    // Over the loop the pattern moves on by one arm spacing, 120 degrees for 3 arms. The arms look
    // alike, so the end meets the beginning without a jump.
    double phase = c.Phase() * kTwoPi / arms;
    // Two beats per loop, with brightness between 0.7 and 1.0. A whole number of beats keeps the
    // loop closed.
    double pulse = 0.85 + 0.15 * Cos(c.Phase() * kTwoPi * 2);
    out.Fill(
        [&](double x, double y) {
            double dx = x - cx, dy = y - cy;
            double d = Sqrt(dx * dx + dy * dy) / R;
            if (d >= 1.0) return Paint{{}, 0.0};
            double a = Atan2(dy, dx);
            // The angle jumps by a full turn at the left side, which does not show because arms is
            // a whole number. The distance term bends the arms: with 3 of them the twist from
            // centre to edge is 3 radians.
            double spiral = Cos(arms * (a + phase) + d * 9.0);
            double arm = Pow(Clamp01(0.5 + 0.5 * spiral), 3.0) * (1 - d) * 1.2;
            // A soft ring around 0.55 of the radius, at most 0.5 strong. At 0.12 to either side it
            // has dropped to about 0.18.
            double rim = Exp(-((d - 0.55) / 0.12) * ((d - 0.55) / 0.12)) * 0.5;
            // The bright core ends at 1 / 2.2, about 0.45 of the radius, just inside the ring.
            double centre = Pow(Clamp01(1 - d * 2.2), 2.0) * 1.3;
            // The last factor fades the light out between 0.85 and 1 of the radius, so the cut at
            // 1.0 above leaves no visible edge.
            double k = (arm * 0.9 + rim + centre) * pulse * SmoothStep(1.0, 0.85, d);
            return Paint{Mix(color, core, Clamp01(centre + arm * 0.4)) * k, 1.0};
        },
        Blend::kAdd);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The shop station: a hub with a glowing docking bay, a ring on four spokes that turns a
// quarter of its symmetry per frame, and solar wings.

Canvas Station(const PaintContext& c) {
    double R = std::min(c.width, c.height) / 2.0 - 2;
    Mesh m;
    Material steel = Mat(0xa8b0bc, 0.8), dark = Mat(0x454c58, 0.4);
    double turn = kTwoPi / 4 * c.Phase() / 4;
    // Marks the start of all that turns. The ring, spokes, beacons and small lamps have to be
    // added between here and the TurnZ on this index, and the fixed parts after it.
    size_t ring = m.Tris().size();
    AddTorus(m, {0, 0, 0}, R * 0.7, R * 0.1, steel, 32, 6);
    for (int k = 0; k < 4; ++k) {
        size_t first = m.Tris().size();
        AddBox(m, {R * 0.45, 0, 0}, R * 0.22, R * 0.04, R * 0.04, dark);
        AddBox(m, {R * 0.7, 0, R * 0.08}, R * 0.07, R * 0.09, R * 0.05, Mat(0xd8dce4, 0.9));
        // One of the four beacons is lit per frame, moving on to the next spoke with each frame.
        bool lit = k == c.frame % 4;
        AddEllipsoid(m, {R * 0.7, 0, R * 0.15}, R * 0.04, R * 0.04, R * 0.03,
                     Mat(lit ? Hex(0xfff080) : Hex(0x806020), 0.0, 1.0));
        TurnZ(m, first, kTwoPi * k / 4 + kPi / 4);
    }
    for (int k = 0; k < 12; ++k) {
        size_t first = m.Tris().size();
        AddEllipsoid(m, {R * 0.7, 0, R * 0.1}, R * 0.025, R * 0.025, R * 0.02, Mat(0x80e0ff, 0.0, 0.8));
        TurnZ(m, first, kTwoPi * k / 12);
    }
    TurnZ(m, ring, turn);
    // Solar wings on a mast across the ring (they do not turn).
    Material panel = Mat(0x1c3c80, 1.0, 0.1);
    AddBox(m, {0, 0, -R * 0.05}, R * 0.03, R * 0.98, R * 0.03, dark);
    for (int s = -1; s <= 1; s += 2) {
        for (int j = 0; j < 2; ++j) {
            // Panel centres at 0.45 R and 0.72 R with a half width of 0.12 R leave a gap of 0.03 R
            // between the two panels of a wing.
            double y = s * R * (0.45 + j * 0.27);
            AddBox(m, {0, y, -R * 0.12}, R * 0.2, R * 0.12, R * 0.01, panel);
        }
    }
    // The hub is stacked by height: this drum ends at 0.16 R where the bay's drum begins, and the
    // light sits on the bay's top at 0.2 R.
    AddDrum(m, {0, 0, 0}, R * 0.26, -R * 0.1, R * 0.16, steel, 20);
    AddDrum(m, {0, 0, 0}, R * 0.15, R * 0.16, R * 0.2, Mat(0xffc040, 0.2, 0.9), 16);
    AddEllipsoid(m, {0, 0, R * 0.2}, R * 0.08, R * 0.08, R * 0.05, Mat(0xfff4d0, 0.0, 1.0));
    return Finish(c, Render(c, m));
}

// ---------------------------------------------------------------------------------------------
// Alien bases, centred on the base's position. 0 fortress (guns at x +-60), 1 tower (pods up
// the -y axis at 28, 41 and 56, its gun at (-3, -58)), 2 carrier (a turning hangar ring),
// 3 turret (pods at (0, -26) and (+-20, 20)).

Canvas AlienBase(const PaintContext& c) {
    // Bases fall back to the kelavr colours, where ships and worms fall back to xognara. Their
    // sizes are fixed numbers of pixels with no radius parameter, so the picture must be large
    // enough: the fortress reaches 66 to either side of the centre.
    RaceColours col = RaceFrom(c.P(), "kelavr");
    int type = c.P().Int("type", 0);
    Mesh m;
    Material hull = Mat(col.hull, 0.6), dark = Mat(col.dark, 0.4), glow = Mat(col.glow, 0.0, 1.0);
    Material glowDim = Mat(col.glow * 0.45, 0.0, 0.7);
    double t = c.Phase();
    // Lamps with even and odd k are lit in alternate frames, so neighbours in a row swap between
    // bright and dim.
    auto blink = [&](int k) { return ((c.frame + k) % 2) == 0 ? glow : glowDim; };
    if (type == 0) {
        // A battle fortress: a long armoured hull with a bridge, side wings lined with lit
        // windows, and a gun turret at each end facing outward.
        Material metal = Mat(Mix(col.hull, Hex(0x6a6a70), 0.55), 0.7);
        Material plate = Mat(Mix(col.hull, Hex(0x8a8a90), 0.35), 0.8);
        Material groove = Mat(Mix(col.dark, Hex(0x202024), 0.5), 0.3);
        auto ring = [](double r) { return Mesh::Ring(8, r, r * 0.55); };
        m.Loft(
            {{-52, ring(5)}, {-42, ring(13)}, {-22, ring(17)}, {22, ring(17)}, {42, ring(13)}, {52, ring(5)}},
            metal);
        Mesh half;
        // The plate's inner edge at y = 12 lies inside the hull, which is 17 wide to each side
        // amidships, so the wing joins it without a gap.
        half.Slab({{-34, 12}, {30, 12}, {22, 25}, {-26, 25}}, 1.5, 3, plate);
        half.Slab({{-30, 24}, {18, 24}, {16, 26}, {-28, 26}}, 2.6, 1, groove);
        for (int k = 0; k < 6; ++k)
            half.Slab({{-24.0 + k * 8, 21}, {-21.0 + k * 8, 21}, {-21.0 + k * 8, 23}, {-24.0 + k * 8, 23}},
                      3.2, 0.6, blink(k));
        half.MirrorY();
        for (const Tri& tr : half.Tris()) m.Tris().push_back(tr);
        for (int k = -2; k <= 2; ++k) AddBox(m, {k * 14.0, 0, 9}, 0.8, 15, 1.2, groove);
        AddBox(m, {0, 0, 10}, 13, 7, 4, plate, 0.8);
        AddEllipsoid(m, {2, 0, 14}, 6, 5, 3.5, Mat(Mix(col.glow, Hex(0xffffff), 0.3), 0.9, 0.4), 12, 6);
        for (int s = -1; s <= 1; s += 2) {
            AddDrum(m, {s * 52.0, 0, 0}, 9, 0, 9, plate, 14);
            AddEllipsoid(m, {s * 52.0, 0, 9}, 6, 6, 3, metal);
            // The barrels run from x = 54 to 66 on either side, which puts their middle at 60, the
            // gun position given at the top.
            for (int b = -1; b <= 1; b += 2)
                m.Loft({{s * 66.0, Mesh::Ring(6, 1.6, 1.6, b * 3.2, 8)},
                        {s * 54.0, Mesh::Ring(6, 2.0, 2.0, b * 3.2, 8)}},
                       Mat(0x2a2c30, 0.6));
            // The two turrets get different numbers, so their lamps blink in turn.
            AddEllipsoid(m, {s * 52.0, 0, 12.5}, 1.8, 1.8, 1.2, blink(s > 0 ? 0 : 1));
            AddBox(m, {s * 40.0, 0, 8}, 2, 2, 4, groove);
        }
        // A radar dish turning on the bridge.
        size_t dish = m.Tris().size();
        AddBox(m, {0, 0, 19}, 8, 1.3, 0.8, Mat(0xd0d4d8, 0.8));
        // Half a turn over the loop is enough: the dish is a plain bar that looks the same after
        // 180 degrees.
        TurnZ(m, dish, t * kTwoPi / 2, {0, 0, 0});
    } else if (type == 1) {
        // A tower: a base at the centre and a column of three pods up the screen (-y).
        AddEllipsoid(m, {0, 0, 0}, 21, 21, 10, hull, 16, 8);
        AddDrum(m, {0, 0, 0}, 12, 0, 13, Mat(col.hull * 1.15, 0.7), 16);
        // The spine covers y from -64 to -4, so it runs from the base under all three pods.
        AddBox(m, {0, -34, 4}, 4.5, 30, 4, dark);
        const double pods[3] = {-28, -41, -56};
        for (int k = 0; k < 3; ++k) {
            AddEllipsoid(m, {0, pods[k], 6}, 10, 7, 8, k == 2 ? Mat(col.hull * 1.2, 0.8) : hull, 12, 7);
            AddEllipsoid(m, {0, pods[k], 13}, 2, 2, 1.5, blink(k));
        }
        AddBox(m, {-3, -62, 8}, 1.6, 5, 1.6, Mat(0x303438, 0.6));
        // Anchor struts reaching down.
        for (int s = -1; s <= 1; s += 2) {
            size_t first = m.Tris().size();
            AddBox(m, {0, 30, -2}, 2.5, 12, 2.5, dark);
            AddEllipsoid(m, {0, 42, -2}, 4, 4, 3, hull);
            // The strut is built straight down and swung about the centre by 0.6 radians, roughly
            // 34 degrees, to one side and then the other.
            TurnZ(m, first, s * 0.6);
        }
        for (int k = 0; k < 6; ++k) {
            size_t first = m.Tris().size();
            AddEllipsoid(m, {16, 0, 5}, 1.5, 1.5, 1.2, blink(k));
            // The lamps move 120 degrees over the loop, two spacings of 60. An even number of
            // spacings brings bright and dim lamps back to places of their own kind.
            TurnZ(m, first, kTwoPi * k / 6 + t * kTwoPi / 3);
        }
    } else if (type == 2) {
        // A carrier: a round deck with a ring of hangar bays turning through the frames.
        AddEllipsoid(m, {0, 0, 0}, 31, 31, 9, hull, 20, 8);
        AddDrum(m, {0, 0, 0}, 14, 0, 12, Mat(col.hull * 1.2, 0.8), 18);
        AddEllipsoid(m, {0, 0, 12}, 6, 6, 3, glow);
        // Taken after the deck and dome, so that those stay still while the bays turn. The four
        // outer arms are added after the turn and stay still as well.
        size_t ring = m.Tris().size();
        for (int k = 0; k < 8; ++k) {
            size_t first = m.Tris().size();
            AddBox(m, {23, 0, 6}, 5, 4, 3, dark);
            AddBox(m, {27.5, 0, 6}, 0.6, 2.8, 2, Mat(col.glow * (k % 2 ? 0.6 : 1.0), 0.0, 1.0));
            TurnZ(m, first, kTwoPi * k / 8);
        }
        TurnZ(m, ring, t * kTwoPi / 8);
        for (int k = 0; k < 4; ++k) {
            size_t first = m.Tris().size();
            AddBox(m, {36, 0, 0}, 4, 3, 2, dark);
            TurnZ(m, first, kTwoPi * k / 4 + kPi / 4);
        }
    } else if (type == 3) {
        // A turret: a core with three gun pods on arms.
        AddEllipsoid(m, {0, 0, 2}, 14, 14, 9, hull, 14, 7);
        const Vec2 pods[3] = {{0, -26}, {-20, 20}, {20, 20}};
        for (int k = 0; k < 3; ++k) {
            Vec2 p = pods[k];
            double a = Atan2(p.y, p.x);
            size_t first = m.Tris().size();
            // The arm is built along +x from the centre to the pod's distance and then turned to
            // the pod's angle. The pod at (20, 20) gives a length of about 28.3 and 45 degrees.
            AddBox(m, {Length(p) / 2, 0, 0}, Length(p) / 2, 3, 2.5, dark);
            TurnZ(m, first, a);
            // Added after the turn because it already uses the pod's real position. Placed before
            // it, the pod would be turned a second time.
            AddEllipsoid(m, {p.x, p.y, 2}, 10, 10, 7, Mat(col.hull * 1.1, 0.7), 12, 7);
            // One pod lamp is bright per frame, in a cycle of three.
            AddEllipsoid(m, {p.x, p.y, 8}, 3, 3, 2, k == c.frame % 3 ? glow : glowDim);
        }
        AddEllipsoid(m, {0, 0, 10}, 4, 4, 3, glow);
    } else {
        throw ForgeError("base type must be 0-3");
    }
    return Finish(c, Render(c, m));
}

}  // namespace

// Makes the painters of this file reachable by name. An entry already stored under one of these
// names is replaced.
void RegisterSpaceObjectPainters(PainterMap& map) {
    map["space_tile"] = SpaceTile;
    map["halo"] = Halo;
    map["enemy_ship"] = EnemyShip;
    map["worm"] = Worm;
    map["asteroid"] = Asteroid;
    map["wreck"] = Wreck;
    map["mine"] = MinePicture;
    map["teleporter"] = Teleporter;
    map["teleport_glow"] = TeleportGlow;
    map["station"] = Station;
    map["alien_base"] = AlienBase;
}

}  // namespace forge

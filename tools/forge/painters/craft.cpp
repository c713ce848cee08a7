// Craft drawn as shaded polygons: the player's ship with its bank frames and its armour and
// engine overlays, the FlyBot, rockets, bombs and grenades. All face +x at angle 0, the way the
// game rotates them.
#include <algorithm>

#include "painters/machine.h"
#include "painters/mesh.h"
#include "painters/noise.h"
#include "painters/paint_util.h"

namespace forge {

namespace {

enum Layer { kHull = 0, kArmour = 1, kEngine = 2 };

Material M(uint32_t rgb, double shine = 0.4, double emissive = 0.0, int layer = kHull) {
    return {Hex(rgb), shine, emissive, layer};
}

// Earth's last ship: a silver-blue swept-wing fighter, nose at +x.
void BuildShipHull(Mesh& mesh) {
    Material hull = M(0xb4c6da, 0.7);
    Material dark = M(0x5a6878, 0.3);
    mesh.Loft({{17.0, Mesh::Ring(8, 0.5, 0.4)},
               {12.0, Mesh::Ring(8, 2.2, 1.7)},
               {6.0, Mesh::Ring(8, 3.4, 2.7)},
               {-2.0, Mesh::Ring(8, 4.0, 3.0)},
               {-10.0, Mesh::Ring(8, 3.7, 2.6)},
               {-14.5, Mesh::Ring(8, 3.0, 2.0)}},
              hull);
    // Canopy.
    mesh.Loft({{11.0, Mesh::Ring(8, 0.4, 0.3, 0, 1.6)},
               {8.0, Mesh::Ring(8, 1.6, 1.2, 0, 2.4)},
               {3.0, Mesh::Ring(8, 1.8, 1.3, 0, 2.6)},
               {0.0, Mesh::Ring(8, 1.0, 0.8, 0, 2.6)}},
              M(0x1c4a8a, 1.0));
    Mesh half;
    // Wing with a blue stripe along its leading edge.
    half.Slab({{4, 2.5}, {-7, 14}, {-10.5, 16.5}, {-13, 15.5}, {-12, 2.5}}, 0.0, 1.2, M(0x9cb0c6, 0.5));
    half.Slab({{2.5, 3.2}, {-7.2, 13.6}, {-8.8, 14.6}, {-0.5, 4.0}}, 0.7, 0.3, M(0x2f6ee0, 0.6));
    // Canard.
    half.Slab({{10, 1.8}, {6, 5.5}, {4.5, 5.5}, {5.5, 1.8}}, 0.3, 0.8, M(0x9cb0c6, 0.5));
    // Engine pod with a glowing nozzle.
    half.Loft({{-4.0, Mesh::Ring(8, 1.2, 1.2, 5.5, 0.2)},
               {-8.0, Mesh::Ring(8, 2.0, 2.0, 5.5, 0.2)},
               {-15.0, Mesh::Ring(8, 2.0, 2.0, 5.5, 0.2)},
               {-16.0, Mesh::Ring(8, 1.6, 1.6, 5.5, 0.2)}},
              dark);
    half.Loft({{-16.0, Mesh::Ring(8, 1.3, 1.3, 5.5, 0.2)}, {-16.4, Mesh::Ring(8, 1.1, 1.1, 5.5, 0.2)}},
              M(0xffa040, 0.0, 0.9));
    half.MirrorY();
    for (const Tri& t : half.Tris()) mesh.Tris().push_back(t);
}

// Armour kinds 1-3 (xen, cen, ult): plates over wings and fuselage.
void BuildArmour(Mesh& mesh, int kind) {
    Mesh half;
    if (kind == 1) {
        Material plate = M(0xd8a060, 0.8, 0.0, kArmour);
        half.Slab({{1, 3.0}, {-5, 10.0}, {-9, 10.5}, {-10, 3.0}}, 0.95, 0.4, plate);
        half.Slab({{8, 2.6}, {2, 3.8}, {-1, 3.6}, {4, 2.6}}, 2.2, 0.5, plate);
    } else if (kind == 2) {
        Material plate = M(0x7890b8, 0.8, 0.0, kArmour);
        Material red = M(0xe03030, 0.5, 0.0, kArmour);
        half.Slab({{3, 3.0}, {-6.5, 13.0}, {-10, 15.2}, {-12, 14.5}, {-11.5, 3.0}}, 0.95, 0.5, plate);
        half.Slab({{-7.5, 12.5}, {-10.2, 14.8}, {-11.5, 14.2}, {-9, 12}}, 1.3, 0.3, red);
        half.Slab({{13, 1.6}, {9, 3.0}, {4, 3.6}, {4, 1.0}}, 2.0, 0.6, plate);
    } else {
        Material plate = M(0xf0c040, 0.9, 0.0, kArmour);
        Material black = M(0x283040, 0.6, 0.0, kArmour);
        half.Slab({{4, 2.8}, {-7, 14.2}, {-11, 16.8}, {-13.5, 15.8}, {-12.5, 2.8}}, 0.95, 0.6, black);
        half.Slab({{2, 3.5}, {-7, 12.5}, {-9.5, 13.5}, {-10, 4.0}}, 1.4, 0.4, plate);
        half.Slab({{-10.5, 16.6}, {-16, 18.5}, {-12.8, 15.2}}, 1.0, 0.6, plate);  // wing-tip spike
        half.Slab({{14, 1.2}, {8, 3.4}, {2, 4.2}, {2, 1.0}}, 2.1, 0.6, plate);
    }
    half.MirrorY();
    for (const Tri& t : half.Tris()) mesh.Tris().push_back(t);
}

// Engine kinds 1-3 (ion, gra, vec).
void BuildEngine(Mesh& mesh, int kind) {
    Mesh half;
    if (kind == 1) {
        Material pod = M(0x506a90, 0.6, 0.0, kEngine);
        Material glow = M(0x60d8ff, 0.0, 1.0, kEngine);
        half.Loft({{-1, Mesh::Ring(8, 0.9, 0.9, 10, 0.9)},
                   {-4, Mesh::Ring(8, 2.1, 2.1, 10, 0.9)},
                   {-12, Mesh::Ring(8, 2.1, 2.1, 10, 0.9)}},
                  pod);
        half.Loft({{-12, Mesh::Ring(8, 1.7, 1.7, 10, 0.9)}, {-13, Mesh::Ring(8, 1.3, 1.3, 10, 0.9)}}, glow);
        half.Slab({{-6, 3.5}, {-9, 8.5}, {-11, 8.5}, {-10, 3.5}}, 0.9, 0.5, pod);
    } else if (kind == 2) {
        // A graviton ring: a crescent emitter around the tail, glowing on its inner edge.
        Material ring = M(0x8060c0, 0.7, 0.0, kEngine);
        Material glow = M(0xd890ff, 0.0, 1.0, kEngine);
        auto arc = [&](double r0, double r1, double z, double t, const Material& m) {
            for (int k = 0; k < 6; ++k) {
                double a0 = kPi / 2 + kPi / 2 * k / 6, a1 = kPi / 2 + kPi / 2 * (k + 1) / 6;
                half.Slab({{-10 + Cos(a0) * r0, Sin(a0) * r0},
                           {-10 + Cos(a0) * r1, Sin(a0) * r1},
                           {-10 + Cos(a1) * r1, Sin(a1) * r1},
                           {-10 + Cos(a1) * r0, Sin(a1) * r0}},
                          z, t, m);
            }
        };
        arc(6.0, 8.0, 1.2, 1.2, ring);
        arc(5.2, 6.1, 1.4, 1.0, glow);
        half.Slab({{-9, 3.5}, {-11, 7}, {-12.5, 7}, {-11.5, 3.5}}, 1.0, 0.6, ring);
    } else {
        Material nozzle = M(0x404854, 0.5, 0.0, kEngine);
        Material vane = M(0xc0c8d0, 0.7, 0.0, kEngine);
        Material glow = M(0xffc060, 0.0, 1.0, kEngine);
        half.Loft({{-9, Mesh::Ring(8, 2.4, 2.4, 5.5, 0.6)},
                   {-15, Mesh::Ring(8, 2.6, 2.6, 5.5, 0.6)},
                   {-18, Mesh::Ring(8, 3.0, 3.0, 5.5, 0.6)}},
                  nozzle);
        half.Loft({{-18, Mesh::Ring(8, 2.2, 2.2, 5.5, 0.6)}, {-18.4, Mesh::Ring(8, 1.8, 1.8, 5.5, 0.6)}},
                  glow);
        half.Slab({{-13, 8.0}, {-17.5, 10.5}, {-18.5, 10.5}, {-16, 7.8}}, 0.8, 0.5, vane);
    }
    half.MirrorY();
    for (const Tri& t : half.Tris()) mesh.Tris().push_back(t);
}

// The ship in bank frame 0-6 (4 is level flight): "part" hull, armour or engine, "kind" 1-3.
Canvas Ship(const PaintContext& c) {
    Mesh mesh;
    BuildShipHull(mesh);
    std::string part = c.P().Str("part", "hull");
    int kind = c.P().Int("kind", 1);
    std::vector<int> layers = {kHull};
    if (part == "armour")
        BuildArmour(mesh, kind), layers = {kArmour};
    else if (part == "engine")
        BuildEngine(mesh, kind), layers = {kEngine};
    else if (part != "hull")
        throw ForgeError("part must be hull, armour or engine");
    View v;
    v.cx = c.width / 2.0;
    v.cy = c.height / 2.0;
    v.scale = c.P().Num("scale", 1.0);
    int frame = c.P().Int("bank", c.frame);
    v.roll = (frame - 4) * 0.26;
    Canvas out = RenderMesh(c.width, c.height, mesh, v, layers);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The FlyBot: a hovering drone with a gun at its front.
Canvas FlyBot(const PaintContext& c) {
    Mesh mesh;
    mesh.Loft({{7, Mesh::Ring(10, 1.0, 1.0)},
               {5, Mesh::Ring(10, 4.0, 3.0)},
               {0, Mesh::Ring(10, 6.0, 4.0)},
               {-5, Mesh::Ring(10, 4.5, 3.0)},
               {-7, Mesh::Ring(10, 1.5, 1.0)}},
              M(0x8ca0b8, 0.7));
    mesh.Loft({{4.5, Mesh::Ring(8, 1.2, 1.2, 0, 3.0)}, {1.5, Mesh::Ring(8, 2.0, 1.6, 0, 3.4)}},
              M(0x40e0ff, 0.5, 0.8));
    mesh.Loft({{13, Mesh::Ring(6, 0.7, 0.7)}, {5, Mesh::Ring(6, 0.9, 0.9)}}, M(0x404850, 0.5));
    Mesh half;
    half.Loft({{3, Mesh::Ring(8, 1.2, 1.2, 8.5, 0)},
               {-5, Mesh::Ring(8, 2.2, 2.2, 8.5, 0)},
               {-7, Mesh::Ring(8, 1.6, 1.6, 8.5, 0)}},
              M(0x6a7c90, 0.5));
    half.Slab({{2, 4}, {-3, 4}, {-3, 7}, {1, 7}}, 0, 1.0, M(0x5a6a7a, 0.4));
    half.Loft({{-7, Mesh::Ring(8, 1.2, 1.2, 8.5, 0)}, {-7.5, Mesh::Ring(8, 0.9, 0.9, 8.5, 0)}},
              M(0x60d0ff, 0, 1.0));
    half.MirrorY();
    for (const Tri& t : half.Tris()) mesh.Tris().push_back(t);
    View v;
    v.cx = c.width / 2.0 - 1;
    v.cy = c.height / 2.0;
    v.scale = c.P().Num("scale", 1.0);
    Canvas out = RenderMesh(c.width, c.height, mesh, v);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// Rockets and missiles: a lofted body with a nose and fins, fitted to the picture.
Canvas Rocket(const PaintContext& c) {
    const Params& p = c.P();
    double L = c.width - 2.0, R = std::max(1.0, c.height / 2.0 - 1.2);
    Rgb body = p.Color("body", Hex(0xd8dde4));
    Rgb nose = p.Color("nose", Hex(0xd83020));
    Rgb fin = p.Color("fin", Mix(body, Hex(0x202830), 0.5));
    int count = p.Int("count", 1);
    double spread = p.Num("spread", R * 1.6);
    std::string shape = p.Str("shape", "rocket");
    Mesh mesh;
    double r = count > 1 ? R / (count == 2 ? 1.8 : 2.4) : R * (shape == "bomb" ? 1.0 : 0.62);
    for (int k = 0; k < count; ++k) {
        double oy = (k - (count - 1) / 2.0) * (count > 1 ? spread / (count - 1) * 2 / 2 : 0);
        double len = L * (count > 1 && k != (count - 1) / 2 ? 0.85 : 1.0);
        double x1 = len / 2, x0 = -len / 2;
        if (shape == "bomb") {
            mesh.Loft({{x1, Mesh::Ring(10, r * 0.3, r * 0.3, oy)},
                       {x1 - len * 0.15, Mesh::Ring(10, r * 0.85, r * 0.85, oy)},
                       {x1 - len * 0.4, Mesh::Ring(10, r, r, oy)},
                       {x0 + len * 0.25, Mesh::Ring(10, r * 0.55, r * 0.55, oy)},
                       {x0, Mesh::Ring(10, r * 0.35, r * 0.35, oy)}},
                      {body, 0.5});
            mesh.Slab({{x0 + len * 0.3, oy}, {x0, oy + R}, {x0 - 0.5, oy + R}, {x0, oy}}, 0, 0.6, {fin, 0.3});
            mesh.Slab({{x0 + len * 0.3, oy}, {x0, oy - R}, {x0 - 0.5, oy - R}, {x0, oy}}, 0, 0.6, {fin, 0.3});
            continue;
        }
        double noseLen = std::min(len * 0.3, r * 3.0);
        mesh.Loft({{x1, Mesh::Ring(8, 0.15, 0.15, oy)},
                   {x1 - noseLen * 0.5, Mesh::Ring(8, r * 0.7, r * 0.7, oy)},
                   {x1 - noseLen, Mesh::Ring(8, r, r, oy)}},
                  {nose, 0.7});
        mesh.Loft({{x1 - noseLen, Mesh::Ring(8, r, r, oy)},
                   {x0 + 1, Mesh::Ring(8, r, r, oy)},
                   {x0, Mesh::Ring(8, r * 0.7, r * 0.7, oy)}},
                  {body, 0.6});
        if (p.Bool("band", true)) {
            double bx = x0 + len * 0.45;
            mesh.Loft({{bx + 0.9, Mesh::Ring(8, r * 1.05, r * 1.05, oy)},
                       {bx, Mesh::Ring(8, r * 1.05, r * 1.05, oy)}},
                      {p.Color("band_color", nose), 0.5});
        }
        if (p.Bool("fins", true) && count == 1) {
            double fr = std::min(R, r * 2.1);
            mesh.Slab(
                {{x0 + len * 0.25, oy + r * 0.6}, {x0, oy + fr}, {x0 - 0.5, oy + fr}, {x0, oy + r * 0.5}}, 0,
                0.5, {fin, 0.3});
            mesh.Slab(
                {{x0 + len * 0.25, oy - r * 0.6}, {x0, oy - fr}, {x0 - 0.5, oy - fr}, {x0, oy - r * 0.5}}, 0,
                0.5, {fin, 0.3});
        }
        mesh.Loft(
            {{x0, Mesh::Ring(8, r * 0.55, r * 0.55, oy)}, {x0 - 0.4, Mesh::Ring(8, r * 0.4, r * 0.4, oy)}},
            {p.Color("glow", Hex(0xffb050)), 0.0, 1.0});
    }
    View v;
    v.cx = c.width / 2.0;
    v.cy = c.height / 2.0;
    Canvas out = RenderMesh(c.width, c.height, mesh, v);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// An aerial bomb seen from the side, nose at +x: a fat rounded body with a bright fuse band,
// tapering to a tail cone that carries two fins and the ring that braces them. Lit from above.
Canvas AerialBomb(const PaintContext& c) {
    const Params& p = c.P();
    // Painted four times larger and averaged down, so the round nose and the thin fins keep
    // their shape at a few pixels.
    const int k = 4;
    Canvas big(c.width * k, c.height * k);
    const double w = c.width * k, h = c.height * k, cy = h / 2.0;
    const Rgb body = p.Color("body", Hex(0x4e5844)), fin = p.Color("fin", Hex(0x353c30));
    const Rgb band = p.Color("band", Hex(0xf0c020));
    // The body runs from the neck at x0 to the nose at x1; its widest point lies at 62 %.
    const double x0 = w * 0.3, x1 = w - 0.6 * k, R = h * 0.4;
    auto radius = [=](double x) {
        const double u = (x - x0) / (x1 - x0);
        if (u < 0 || u > 1) return -1.0;
        if (u > 0.62) return R * Sqrt(std::max(0.0, 1.0 - (u - 0.62) * (u - 0.62) / (0.38 * 0.38)));
        return R * (0.28 + 0.72 * Pow(u / 0.62, 0.6));
    };
    auto shade = [&](Rgb col) {
        return [=](double x, double y) {
            const double r = std::max(1.0, radius(x));
            const double t = Clamp01((y - cy) / r * 0.5 + 0.5);  // 0 at the top edge
            return Paint{col * (1.3 - 0.75 * t) + Rgb{1, 1, 1} * (t > 0.12 && t < 0.3 ? 0.25 : 0.0), 1.0};
        };
    };
    // The tail: two fins swept back from the neck and the ring that braces their tips, thin
    // enough that the sky shows between them.
    const double fy = h * 0.44;
    const Paint finPaint{fin, 1.0};
    for (double sgn : {-1.0, 1.0})
        big.FillPolygon({{x0 + 2.0 * k, cy + sgn * 0.9 * k},
                         {1.6 * k, cy + sgn * fy},
                         {0.4 * k, cy + sgn * fy},
                         {1.6 * k, cy + sgn * 1.6 * k},
                         {x0, cy + sgn * 0.5 * k}},
                        finPaint);
    big.FillRect(0.4 * k, cy - fy, 1.6 * k, cy + fy, {fin * 1.2, 1.0});
    // The neck into the body, the body, and the fuse band behind the nose.
    big.FillRect(1.0 * k, cy - 0.9 * k, x0 + 1, cy + 0.9 * k, {fin * 1.1, 1.0});
    big.FillShape([=](double x, double y) { return Abs(y - cy) - radius(x); }, shade(body));
    const double bx = x0 + (x1 - x0) * 0.8;
    big.FillShape(
        [=](double x, double y) { return std::max(Abs(y - cy) - radius(x), Abs(x - bx) - 0.65 * k); },
        shade(band));
    Canvas out = big.Downsample(k);
    // Hard edges, no outline: an outline would fill the gaps between the fins.
    HardenAlpha(out, 0.45);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// A grenade: a ribbed ball with a fuse cap at the front.
Canvas Grenade(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(c.width, c.height) / 2.0 - 0.8;
    Rgb body = c.P().Color("body", Hex(0x586848));
    out.FillShape([=](double x, double y) { return SdCircle(x, y, cx - 0.5, cy, r - 0.3); },
                  [&](double x, double y) {
                      double nx = (x - cx) / r, ny = (y - cy) / r;
                      double nz = Sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
                      double lit = Clamp01(-0.5 * nx - 0.6 * ny + 0.65 * nz);
                      double rib = 0.85 + 0.15 * Cos(x * 2.2);
                      return Paint{body * (0.35 + 0.9 * lit) * rib + Rgb{1, 1, 1} * Pow(lit, 12) * 0.6, 1.0};
                  });
    out.FillRect(c.width - 3.0, cy - 1.5, c.width - 1.0, cy + 1.5, {Hex(0xb0b4a0), 1.0});
    NudgeFromKey(out, c.spec.key.value_or(0));
    return out;
}

// Debris: a jagged shard of hull plating, a different outline for every file.
Canvas Debris(const PaintContext& c) {
    Canvas out(c.width, c.height);
    Rng rng(c.seed);
    double cx = c.width / 2.0, cy = c.height / 2.0;
    int n = 5 + rng.Int(3);
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        double a = kTwoPi * i / n + rng.Range(-0.3, 0.3);
        double r = rng.Range(0.45, 1.0) * (std::min(c.width, c.height) / 2.0 - 0.5);
        pts.push_back({cx + Cos(a) * r * (c.width / double(c.height)), cy + Sin(a) * r});
    }
    Rgb base = c.P().Color("color", Hex(0x8890a0));
    double tilt = rng.Range(-1, 1);
    out.FillPolygon(pts, [&](double x, double y) {
        double shade = 0.7 + 0.3 * Clamp(((x - cx) * tilt - (y - cy)) / 4.0, -1.0, 1.0);
        return Paint{base * shade, 1.0};
    });
    // A scorched edge.
    out.FillPolygon({pts[0], pts[1], {cx, cy}}, {Hex(0x403020), 0.6});
    NudgeFromKey(out, c.spec.key.value_or(0));
    return out;
}

}  // namespace

Canvas RenderPlayerShip(int width, int height, double cx, double cy, double scale, double heading,
                        double roll) {
    Mesh mesh;
    BuildShipHull(mesh);
    View v;
    v.cx = cx;
    v.cy = cy;
    v.scale = scale;
    v.heading = heading;
    v.roll = roll;
    return RenderMesh(width, height, mesh, v);
}

void RegisterCraftPainters(PainterMap& map) {
    map["ship"] = Ship;
    map["flybot"] = FlyBot;
    map["rocket"] = Rocket;
    map["grenade"] = Grenade;
    map["aerial_bomb"] = AerialBomb;
    map["debris"] = Debris;
}

}  // namespace forge

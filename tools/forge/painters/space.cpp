// Space pictures: the splash, star sprites, the galaxy map and radar with their markers, planets,
// race emblems, icons, capsules, target markers and the missile pod.
#include <algorithm>

#include "painters/mesh.h"
#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/planet.h"
#include "painters/steel.h"
#include "painters/symbols.h"

namespace forge {

// Splash calls this with a centre, a scale and two angles; the signature must match the definition
// or the program won't link.
Canvas RenderPlayerShip(int width, int height, double cx, double cy, double scale, double heading,
                        double roll);

void DrawRadarScope(Canvas& out, double x0, double y0, double size, const SteelLook& look, uint64_t seed) {
    // The 1.5 pixel inset leaves room for the dark disc, which is one pixel larger than the scope
    // and shows as a rim around it. For a size of 60, r is 28.5.
    double w = size, cx = x0 + w / 2, cy = y0 + w / 2, r = w / 2 - 1.5;
    SteelRect(out, x0, y0, x0 + w, y0 + w, 0, look, seed, 1.5);
    out.FillCircle(cx, cy, r + 1, {look.edgeDark, 1.0});
    out.FillShape([=](double x, double y) { return SdCircle(x, y, cx, cy, r); },
                  [&](double x, double y) {
                      double d = Sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
                      // Squaring the distance keeps the middle green for longer: halfway out, the
                      // colour has gone only a quarter of the way to the dark edge.
                      Rgb col = Mix(Hex(0x06261a), Hex(0x010805), d * d);
                      return Paint{col, 1.0};
                  });
    Rgb line = Hex(0x1f7a50);
    // A rounded rectangle whose corner radius is half its side is a circle; the rings and the
    // outer rim are both stroked this way.
    for (double rr : {r * 0.33, r * 0.66})
        out.StrokeRoundRect(cx - rr, cy - rr, cx + rr, cy + rr, rr, 0.7, {line, 0.8});
    // The cross hairs stop one pixel short of the radius so that they don't run into the rim,
    // which is stroked after them.
    out.StrokeLine({cx, cy - r + 1}, {cx, cy + r - 1}, 0.7, {line, 0.6});
    out.StrokeLine({cx - r + 1, cy}, {cx + r - 1, cy}, 0.7, {line, 0.6});
    out.StrokeRoundRect(cx - r, cy - r, cx + r, cy + r, r, 1.0, {Hex(0x40c080), 0.8});
    out.FillCircle(cx, cy, 1.0, {Hex(0x80ffb0), 1.0});
}

// A sky of cold stars and a faint nebula over deep blue-black.
void SpaceBackdrop(Canvas& c, uint64_t seed, double stars, Rgb nebula) {
    double w = c.Width(), h = c.Height();
    c.Fill([&](double x, double y) {
        Rgb col = Mix(Hex(0x020410), Hex(0x060a1e), y / h);
        // Two noise fields work together: n, over 60 pixels, decides where the nebula lies, and m,
        // over 25 pixels, breaks it up inside.
        double n = Fbm(seed, x / 60.0, y / 60.0, 5);
        double m = Fbm(seed + 5, x / 25.0 + 7, y / 25.0, 3);
        // Noise below 0.5 adds nothing, which leaves clear sky between the clouds. At n = 0.65 the
        // step gives 0.5, so the nebula colour is added at 0.175 times m.
        col = col + nebula * (SmoothStep(0.5, 0.8, n) * 0.35 * m);
        return Paint{col, 1.0};
    });
    // One generator serves the whole loop, so the same seed and size repeat the same sky. An extra
    // draw inside the loop would shift every star after it.
    Rng rng(seed);
    // `stars` is a density per pixel: 0.004 on the map's 200 x 200 field gives 160 stars.
    int n = static_cast<int>(w * h * stars);
    for (int i = 0; i < n; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, h);
        // Cubing makes bright stars rare: a draw of 0.5 becomes 0.125, and only draws above about
        // 0.93 pass the 0.8 needed for the small cross below.
        double b = Pow(rng.Unit(), 3.0);
        Rgb col = Mix(Hex(0x9fb8ff), Hex(0xfff4e0), rng.Unit()) * (0.35 + 0.65 * b);
        c.Put(int(x), int(y), {col, 1.0}, 1.0, Blend::kAdd);
        if (b > 0.8) {
            c.Put(int(x) + 1, int(y), {col * 0.35, 1.0}, 1.0, Blend::kAdd);
            c.Put(int(x) - 1, int(y), {col * 0.35, 1.0}, 1.0, Blend::kAdd);
            c.Put(int(x), int(y) + 1, {col * 0.35, 1.0}, 1.0, Blend::kAdd);
            c.Put(int(x), int(y) - 1, {col * 0.35, 1.0}, 1.0, Blend::kAdd);
        }
    }
}

namespace {

// The splash screen: Earth under a deep sky, the last ship leaving it, the title above.
Canvas Splash(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SpaceBackdrop(out, c.seed, 0.006, Hex(0x5a2a80));
    DrawEarth(out, 60, 360, 200, 0.3, 0.0, 0.7);
    // A thin bright sunrise along Earth's rim.
    Canvas rim(c.width, c.height);
    // Taking the absolute distance to a circle and subtracting 1.5 turns the disc into a ring 3
    // pixels wide. Its radius of 201 puts it just outside the Earth's 200.
    rim.FillShape([](double x, double y) { return Abs(SdCircle(x, y, 60, 360, 201)) - 1.5; },
                  [](double, double) {
                      return Paint{Hex(0x90d0ff), 0.8};
                  });
    // The ring is blurred on its own canvas and then added as light, so the blur can't smear the
    // Earth or the stars.
    rim.Blur(2.0, 2);
    out.Draw(rim, 0, 0, Blend::kAdd);
    // The ship and its engine glow.
    Canvas ship = RenderPlayerShip(c.width, c.height, 150, 168, 2.3, 0.62, -0.35);
    Canvas flame(c.width, c.height);
    // The engine lies 40 pixels behind the ship's centre against its heading of 0.62. As y grows
    // downward, the sine is added: the glow lands near (117, 191). These numbers must follow the
    // centre and heading passed to RenderPlayerShip.
    double fx = 150 - Cos(0.62) * 40, fy = 168 + Sin(0.62) * 40;
    flame.FillCircle(fx, fy, 9, {Hex(0xffa040), 1.0});
    flame.FillCircle(fx, fy, 4, {Hex(0xfff0c0), 1.0});
    flame.Blur(5, 3);
    out.Draw(flame, 0, 0, Blend::kAdd);
    // The ship goes on after its flame so that the hull covers the front part of the glow.
    out.Draw(ship, 0, 0);
    // A dark band at the bottom, where the start-up writes "Loading Kovrane..".
    out.Fill([&](double, double y) { return Paint{Hex(0x000008), 0.85 * SmoothStep(248, 272, y)}; });
    // Drawn after the band, so the darkening doesn't dim this line.
    out.FillRect(0, 264, c.width, 265, {Hex(0x3070a0), 0.8});
    // The title.
    GlyphStyle title;
    title.file = "DejaVuSansCondensed-Bold.ttf";
    title.pixelSize = 44;
    LabelLook look;
    look.top = Hex(0xfff6d0);
    look.bottom = Hex(0xff8a20);
    look.outline = Hex(0x1a0800);
    look.outlineWidth = 2;
    look.glow = 0.9;
    DrawLabel(out, title, "KOVRANE", 120, 62, look, 3);
    GlyphStyle sub;
    sub.file = "DejaVuSansCondensed-Bold.ttf";
    sub.pixelSize = 11;
    LabelLook subLook;
    subLook.top = Hex(0xd8f4ff);
    subLook.bottom = Hex(0x70c8ff);
    DrawLabel(out, sub, "EARTH'S LAST SHIP", 120, 82, subLook, 2);
    return out;
}

// A star sprite of the menu field, on the menu's own background colour.
Canvas StarSprite(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0;
    Rgb col = c.P().Color("color", Hex(0xd0e0ff));
    double bright = c.P().Num("bright", 1.0);
    out.Fill(
        [&](double x, double y) {
            double dx = Abs(x - cx), dy = Abs(y - cy);
            // A round core that fades with the squared distance; two pixels out it is already
            // below 0.01.
            double core = Exp(-(dx * dx + dy * dy) * 1.2);
            // Each product falls slowly along one axis and fast along the other, which makes one
            // vertical and one horizontal arm. Two pixels straight up the sum is about 0.17, but
            // two pixels out on both axes it is only about 0.002.
            double cross = Exp(-dx * 2.5) * Exp(-dy * 0.9) + Exp(-dy * 2.5) * Exp(-dx * 0.9);
            return Paint{col * (bright * (core + 0.35 * cross)), 1.0};
        },
        Blend::kAdd);
    return out;
}

// The galaxy map panel: a 200 x 200 field at (9, 9) inside a frame, a legend bar below it.
Canvas StarMap(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    SteelRect(out, 0, 0, w, h, 8, look, c.seed, 2.5);
    // The sky gets its own canvas because SpaceBackdrop fills everything it is given and would
    // paint over the frame.
    Canvas field(200, 200);
    SpaceBackdrop(field, c.seed, 0.004, Hex(0x304090));
    // Lines at 25 to 175 split the field into 8 x 8 cells; the outer edges are left to the border
    // stroked below.
    for (int g = 1; g < 8; ++g) {
        field.FillRect(g * 25, 0, g * 25 + 1, 200, {look.accent, 0.10});
        field.FillRect(0, g * 25, 200, g * 25 + 1, {look.accent, 0.10});
    }
    out.Draw(field, 9, 9);
    // The field covers 9 to 209, so a line centred half a pixel outside it hides the seam with the
    // steel.
    out.StrokeRoundRect(8.5, 8.5, 209.5, 209.5, 1, 1.0, {look.accent, 0.7});
    // The picture runs past the screen's right edge (it sits at x 12): only columns up to 227
    // show, so the frame's right column ends there with a row of range lights.
    for (int k = 0; k < 8; ++k) {
        // The rows share the grid's 25 pixel step; the last starts at 189 and ends at 207, still
        // beside the field.
        double y = 14 + k * 25;
        Recess(out, 213, y, 225, y + 18, 2, look);
        out.FillCircle(219, y + 9, 2.0, {k % 3 == 0 ? Hex(0x40ff80) : look.accent * 0.6, 1.0});
    }
    Recess(out, 9, 214, 225, 244, 3, look);
    SmallLabel(out, "GALAXY MAP", 72, 233, 11, Hex(0xfff0c0), Hex(0xffa030));
    SmallLabel(out, "TAP TO CLOSE", 178, 232, 8, look.text, look.accent);
    return out;
}

// The radar background: a round scope with range rings inside the panel's steel.
Canvas Radar(const PaintContext& c) {
    Canvas out(c.width, c.height);
    // The scope is a square of the picture's width, so the height plays no part in its layout.
    DrawRadarScope(out, 0, 0, c.width, SteelFrom(c.P()), c.seed);
    return out;
}

// Galaxy map markers.
Canvas MapIcon(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(c.width, c.height) / 2.0 - 0.5;
    // A kind that matches none of the names below is drawn as the ship; no error is raised.
    std::string kind = c.P().Str("kind", "planet");
    Rgb col = c.P().Color("color", Hex(0xff5040));
    if (kind == "planet") {
        out.FillCircle(cx, cy, r, {col * 0.5, 1.0});
        // The bright disc is one pixel smaller and shifted half a pixel up and left, which leaves
        // a darker crescent at the lower right as shading.
        out.FillCircle(cx - 0.5, cy - 0.5, r - 1, {col, 1.0});
        out.Put(int(cx - 1), int(cy - 1), {Mix(col, Hex(0xffffff), 0.6), 1.0});
    } else if (kind == "shop") {
        out.FillPolygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, {col * 0.6, 1.0});
        // The same diamond drawn 1.3 pixels further in leaves the darker one showing as an edge.
        out.FillPolygon({{cx, cy - r + 1.3}, {cx + r - 1.3, cy}, {cx, cy + r - 1.3}, {cx - r + 1.3, cy}},
                        {col, 1.0});
    } else if (kind == "teleport") {
        // The ring is 1.8 pixels wide around radius r - 1, so its outer side stays just within r.
        out.FillShape([=](double x, double y) { return Abs(SdCircle(x, y, cx, cy, r - 1)) - 0.9; },
                      [col](double, double) {
                          return Paint{col, 1.0};
                      });
        out.Put(int(cx), int(cy), {Mix(col, Hex(0xffffff), 0.5), 1.0});
    } else {
        // The ship: an arrowhead pointing up.
        out.FillPolygon({{cx, cy - r}, {cx + r * 0.8, cy + r}, {cx, cy + r * 0.45}, {cx - r * 0.8, cy + r}},
                        {col, 1.0});
    }
    HardenAlpha(out, 0.45);
    // The key step works on the finished pixels and must stay last, after the alpha has been
    // settled; a picture without a key skips it.
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// A planet picture: a lit sphere filling the picture.
Canvas Planet(const PaintContext& c) {
    Canvas out(c.width, c.height);
    // The margin keeps the sphere off the picture's edge: 48 pixels with the default margin of 1
    // give a radius of 23.
    double r = std::min(c.width, c.height) / 2.0 - c.P().Num("margin", 1.0);
    DrawPlanet(out, c.width / 2.0, c.height / 2.0, r, PlanetFrom(c.P()), c.seed);
    if (c.P().Bool("glow", false)) {
        Canvas halo(c.width, c.height);
        // The halo is a ring 2 pixels wide on the sphere's edge, blurred and added as light, so it
        // spills both outward and over the limb.
        halo.FillShape(
            [&](double x, double y) { return Abs(SdCircle(x, y, c.width / 2.0, c.height / 2.0, r)) - 1.0; },
            [&](double, double) {
                return Paint{PlanetFrom(c.P()).atmosphere, 0.6};
            });
        halo.Blur(1.5, 2);
        out.Draw(halo, 0, 0, Blend::kAdd);
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// Race emblems: the sign of each alien race in its colour on a dark round badge.
Canvas Emblem(const PaintContext& c) {
    Canvas out(c.width, c.height);
    // The badge goes straight onto the picture, while the sign is drawn in greys on a canvas of
    // its own. The loop at the end outlines and tints it, so the branches set only shape and
    // brightness.
    double w = c.width, h = c.height, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 0.5;
    std::string race = c.P().Str("race", "xognara");
    Rgb col = c.P().Color("color", Hex(0x9aff20));
    out.FillCircle(cx, cy, r, {Hex(0x06080c), 1.0});
    out.FillShape([=](double x, double y) { return SdCircle(x, y, cx, cy, r - 1.2); },
                  [&](double, double y) {
                      double t = Clamp01((y - cy + r) / (2 * r));
                      return Paint{Mix(col * 0.35, col * 0.08, t), 1.0};
                  });
    out.StrokeRoundRect(cx - r + 1.2, cy - r + 1.2, cx + r - 1.2, cy + r - 1.2, r - 1.2, 1.0, {col, 0.9});
    Canvas sign(c.width, c.height);
    // Maps sign coordinates to pixels: (0, 0) is the centre, 1 is the badge radius and v points
    // down. With a centre of 20.5 and r = 20, P(0.5, -0.5) is (30.5, 10.5). The signs scale with
    // the picture this way.
    auto P = [&](double u, double v) { return Vec2{cx + u * r, cy + v * r}; };
    Paint lit{{1, 1, 1}, 1.0}, dim{{0.6, 0.6, 0.6}, 1.0};
    if (race == "xognara") {  // insect head with mandibles
        sign.FillShape(
            [=](double x, double y) { return SdEllipse(x, y, cx, cy - r * 0.1, r * 0.42, r * 0.5); },
            [](double, double) {
                return Paint{{0.7, 0.7, 0.7}, 1.0};
            });
        sign.FillPolygon({P(-0.3, 0.25), P(-0.6, 0.75), P(-0.15, 0.5)}, lit);
        sign.FillPolygon({P(0.3, 0.25), P(0.6, 0.75), P(0.15, 0.5)}, lit);
        // The eyes are erased from the sign instead of painted dark, so they must come after the
        // head they are cut from.
        sign.FillCircle(cx - r * 0.2, cy - r * 0.2, r * 0.14, {{}, 1.0}, Blend::kErase);
        sign.FillCircle(cx + r * 0.2, cy - r * 0.2, r * 0.14, {{}, 1.0}, Blend::kErase);
        sign.StrokeLine(P(-0.15, -0.55), P(-0.45, -0.85), r * 0.08, lit);
        sign.StrokeLine(P(0.15, -0.55), P(0.45, -0.85), r * 0.08, lit);
    } else if (race == "kelavr") {  // horned flame
        sign.FillPolygon(
            {P(0, -0.75), P(0.35, -0.1), P(0.25, 0.55), P(0, 0.75), P(-0.25, 0.55), P(-0.35, -0.1)}, lit);
        sign.FillPolygon({P(-0.3, -0.2), P(-0.75, -0.7), P(-0.45, 0.05)}, dim);
        sign.FillPolygon({P(0.3, -0.2), P(0.75, -0.7), P(0.45, 0.05)}, dim);
        // The dark inner flame goes on last, since it lies wholly over the lit body.
        sign.FillPolygon({P(0, -0.2), P(0.12, 0.3), P(0, 0.5), P(-0.12, 0.3)}, {{0.3, 0.3, 0.3}, 1.0});
    } else if (race == "hialimus") {  // one eye with tentacles
        sign.FillShape(
            [=](double x, double y) { return SdEllipse(x, y, cx, cy - r * 0.15, r * 0.62, r * 0.36); },
            [](double, double) {
                return Paint{{1, 1, 1}, 1.0};
            });
        sign.FillCircle(cx, cy - r * 0.15, r * 0.22, {{0.25, 0.25, 0.25}, 1.0});
        // The three tentacles start 0.3 apart and end 0.45 apart, so the outer two spread while
        // the middle one hangs straight.
        for (int k = -1; k <= 1; ++k) sign.StrokeLine(P(k * 0.3, 0.2), P(k * 0.45, 0.8), r * 0.12, dim);
    } else if (race == "zordak") {  // angular visor
        sign.FillPolygon({P(-0.7, -0.45), P(0.7, -0.45), P(0.5, 0.35), P(0, 0.75), P(-0.5, 0.35)}, dim);
        sign.FillPolygon({P(-0.55, -0.25), P(0.55, -0.25), P(0.3, 0.05), P(-0.3, 0.05)},
                         {{0.15, 0.15, 0.15}, 1.0});
        sign.FillPolygon({P(-0.7, -0.45), P(0, -0.8), P(0.7, -0.45)}, lit);
    } else if (race == "crionorg") {  // ice crystal
        for (int k = 0; k < 3; ++k) {
            // The strokes lie at 0, 60 and 120 degrees and each runs through the centre to both
            // sides, so three of them make six arms.
            double a = k * kPi / 3;
            sign.StrokeLine({cx + Cos(a) * r * 0.72, cy + Sin(a) * r * 0.72},
                            {cx - Cos(a) * r * 0.72, cy - Sin(a) * r * 0.72}, r * 0.14, lit);
            for (int s = -1; s <= 1; s += 2) {
                Vec2 m{cx + Cos(a) * r * 0.45 * s, cy + Sin(a) * r * 0.45 * s};
                // s picks the arm's end and also flips the barb's direction, so the barbs point
                // outward at both ends. Each end gets one 0.8 radians to either side of its arm.
                sign.StrokeLine(
                    m, {m.x + Cos(a + 0.8 * s) * r * 0.22 * s, m.y + Sin(a + 0.8 * s) * r * 0.22 * s},
                    r * 0.08, dim);
                sign.StrokeLine(
                    m, {m.x + Cos(a - 0.8 * s) * r * 0.22 * s, m.y + Sin(a - 0.8 * s) * r * 0.22 * s},
                    r * 0.08, dim);
            }
        }
    } else if (race == "none") {  // an empty slot: a dim ring
        sign.FillShape([=](double x, double y) { return Abs(SdCircle(x, y, cx, cy, r * 0.45)) - r * 0.06; },
                       [](double, double) {
                           return Paint{{0.5, 0.5, 0.5}, 1.0};
                       });
    } else {
        // An unknown name stops with an error, so a misspelled race can't pass as an empty badge;
        // an empty slot has to ask for "none".
        throw ForgeError("unknown race '" + race + "'");
    }
    // The outline is the sign grown by one pixel, so it has to be made after the last stroke of
    // the sign.
    Canvas outline = Dilate(sign, 1);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // The outline is put down before the sign at each pixel, so it stays visible only
            // around the sign and through its soft edges.
            if (outline.At(x, y).a > 0.3) out.Put(x, y, {Hex(0x020304), 1.0}, outline.At(x, y).a);
            const Px& s = sign.At(x, y);
            // Pixels without coverage keep the badge or the outline, and the division below never
            // meets a zero.
            if (s.a <= 0) continue;
            // Dividing by the coverage brings back the painted grey on soft edges: 0.3 at coverage
            // 0.5 means a grey of 0.6.
            double shade = s.r / s.a;
            double t = Clamp01((y - cy + r) / (2 * r));
            // The race colour runs from a whitish tone at the top to 0.7 of itself at the bottom.
            // Grey scales it between half and full, so a grey of 0.6 gives 0.8 and even a dark
            // part keeps half its colour.
            out.Put(x, y, {Mix(Mix(col, Hex(0xffffff), 0.45), col * 0.7, t) * (0.5 + 0.5 * shade), 1.0}, s.a);
        }
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// An icon: a symbol on a small panel ("frame" screen, badge or none).
Canvas Icon(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    std::string frame = c.P().Str("frame", "screen");
    Rgb col = c.P().Color("color", look.accent);
    // A frame value other than "screen" or "badge" draws no panel and keeps this inset. Frames
    // raise it so that the symbol clears their rims: on a 32 pixel screen icon the symbol gets 24
    // pixels.
    double inset = 2;
    if (frame == "screen") {
        SteelRect(out, 0, 0, w, h, 2, look, c.seed, 1.2);
        Recess(out, 2, 2, w - 2, h - 2, 2, look);
        inset = 4;
    } else if (frame == "badge") {
        double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 0.5;
        out.FillCircle(cx, cy, r, {Hex(0x05070a), 1.0});
        out.FillShape([=](double x, double y) { return SdCircle(x, y, cx, cy, r - 1.2); },
                      [&](double, double y) {
                          return Paint{Mix(col * 0.45, col * 0.12, Clamp01((y - cy + r) / (2 * r))), 1.0};
                      });
        out.StrokeRoundRect(cx - r + 1.5, cy - r + 1.5, cx + r - 1.5, cy + r - 1.5, r - 1.5, 1.0,
                            {Mix(col, Hex(0xffffff), 0.4), 1.0});
        inset = 4.5;
    }
    DrawSymbol(out, c.P().Str("symbol", "star"), inset, inset, w - inset, h - inset, col);
    std::string label = c.P().Str("label");
    if (!label.empty()) SmallLabel(out, label, w / 2, h - 3, 7, look.text, col);
    // The alpha is hardened only for keyed icons here; one without a key keeps its soft edges.
    if (c.spec.key) {
        HardenAlpha(out, 0.5);
        NudgeFromKey(out, *c.spec.key);
    }
    return out;
}

// A bonus capsule turning in space: a glowing pod with its sign, the frames turning it once.
// "sway" below 1 only rocks it, so its sign stays readable in every frame (the battle's falling
// capsules, which the player must tell apart as they come down).
Canvas Capsule(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    Rgb col = c.P().Color("color", Hex(0xffd040));
    // turn is 1 face on, 0 edge on and -1 at half a cycle. The shape uses its absolute value, so
    // the capsule narrows twice per cycle.
    double turn = Cos(c.Phase() * kTwoPi);
    double sway = c.P().Num("sway", 1.0);
    // With a sway of 1 the capsule shrinks to 0.35 of its width edge on; with 0.3 it never gets
    // narrower than 0.805.
    double squash = 1.0 - sway * 0.65 * (1.0 - Abs(turn));
    // A crisp dark rim all round, then the shell: a lit metal form with a specular spot to the
    // upper left, the coloured band between two seams, and a cool reflected light on the lower right.
    out.FillShape([=](double x, double y) { return SdEllipse(x, y, cx, cy, r * squash + 0.8, r); },
                  [](double, double) {
                      return Paint{Hex(0x0c1014), 1.0};
                  });
    // The shell is 0.8 smaller than the dark ellipse on both radii, so the rim keeps its width at
    // any squash.
    double rx = r * squash, ry = r - 0.8;
    out.FillShape([=](double x, double y) { return SdEllipse(x, y, cx, cy, rx, ry); },
                  [=](double x, double y) {
                      double u = (x - cx) / rx, v = (y - cy) / ry;
                      // Pixels on the soft edge can lie slightly outside the ellipse; the cap at 1
                      // keeps the square root below from going negative.
                      double rr = std::min(1.0, u * u + v * v);
                      double nz = Sqrt(1.0 - rr);
                      // Treats the shell as a sphere lit from the upper left. On the middle line,
                      // u = -0.6 gives 0.86 and u = 0.6 gives 0.26.
                      double lit = Clamp01(-0.5 * u - 0.55 * v + 0.7 * nz);
                      // Specular from a light up and to the left (half-vector towards the viewer).
                      double hdot = Clamp01(-0.3 * u - 0.36 * v + 0.88 * nz);
                      // The high power keeps the highlight small: an hdot of 0.9 leaves only about
                      // 0.08.
                      double spec = Pow(hdot + 1e-6, 24.0);
                      // The reflected light needs both factors: a place in the outer part of the
                      // shell, past rr = 0.62, and one toward the lower right.
                      double rim = Clamp01((rr - 0.62) / 0.38) * Clamp01(0.4 * u + 0.5 * v + 0.2);
                      Rgb metal = Mix(Hex(0x3a4250), Hex(0xdce4ee), lit);
                      double av = Abs(v);
                      // The band is solid up to 0.31 from the middle line and gone at 0.37, a
                      // short ramp that softens its edge.
                      double band = Clamp01((0.34 - av) / 0.06 + 0.5);
                      Rgb body = Mix(metal, Mix(col * (0.45 + 0.75 * lit), Hex(0xffffff), 0.15 * lit), band);
                      // Dark seams where the band meets the shell, with a lit lip just above each.
                      double seam = Clamp01(1.0 - Abs(av - 0.36) / 0.07);
                      // A seam is darkest at 0.36, where 45% of the colour is left, and fades out
                      // 0.07 to either side. The highlight is mixed in after it, so seams don't
                      // cut through the bright spot.
                      body = body * (1.0 - 0.55 * seam);
                      body = Mix(body, Hex(0x9ad8ff), 0.45 * rim);
                      body = Mix(body, Hex(0xffffff), Clamp01(spec * 1.2));
                      return Paint{body, 1.0};
                  });
    if (sway < 1.0) {
        double s = r * 0.6;
        // A rocking capsule shows its sign in every frame, at full height, narrowed only by the
        // squash.
        DrawSymbol(out, c.P().Str("symbol", "money"), cx - s * squash, cy - s, cx + s * squash, cy + s, col);
        // A glint that runs over the shell as it rocks.
        double gx = cx + r * squash * 0.55 * Sin(c.Phase() * kTwoPi), gy = cy - r * 0.55;
        out.FillCircle(gx, gy, 1.1, {Hex(0xffffff), 0.9}, Blend::kInside);
    } else if (Abs(turn) > 0.45) {
        // On a full turn the sign shrinks in both directions with the capsule and is left out near
        // edge on, where it would be too small to read.
        double s = r * 0.55 * Abs(turn);
        DrawSymbol(out, c.P().Str("symbol", "money"), cx - s, cy - s, cx + s, cy + s, col);
    }
    // A sharp glint on the upper-left shoulder of the shell.
    if (sway >= 1.0)
        out.FillCircle(cx - rx * 0.45, cy - ry * 0.62, 0.75, {Hex(0xffffff), 0.95}, Blend::kInside);
    HardenAlpha(out, 0.5);
    // The key step runs here even when the picture has no key; 0 is used then.
    NudgeFromKey(out, c.spec.key.value_or(0));
    return out;
}

// Target markers: corner brackets of a lock-on, or the cross of an aim point.
Canvas Targeter(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height, cx = w / 2, cy = h / 2;
    Rgb col = c.P().Color("color", Hex(0xff4030));
    Paint p{col, 1.0};
    if (c.P().Str("kind", "lock") == "lock") {
        // Lines are centred half a pixel inside the edges. The arms take 28% of the width in both
        // directions, about 9 pixels on a 32 pixel marker.
        double a = 0.5, b = w - 0.5, k = w * 0.28;
        for (int sx = 0; sx < 2; ++sx)
            for (int sy = 0; sy < 2; ++sy) {
                // sx and sy pick one of the four corners, and the signs of dx and dy turn its arms
                // inward.
                double x = sx ? b : a, y = sy ? h - 0.5 : 0.5, dx = sx ? -k : k, dy = sy ? -k : k;
                out.StrokeLine({x, y}, {x + dx, y}, 1.4, p);
                out.StrokeLine({x, y}, {x, y + dy}, 1.4, p);
            }
        out.FillPolygon({{cx, cy - 2.5}, {cx + 2.5, cy}, {cx, cy + 2.5}, {cx - 2.5, cy}},
                        {Mix(col, Hex(0xffffff), 0.4), 1.0});
    } else {
        // A kind other than "lock" comes here. The 1.5 pixel inset leaves space for the ring's
        // line, which is 1.2 wide.
        double r = std::min(w, h) / 2 - 1.5;
        out.FillShape([=](double x, double y) { return Abs(SdCircle(x, y, cx, cy, r)) - 0.6; },
                      [p](double, double) { return p; });
        // The four lines stop 2 pixels from the centre, which leaves the aimed-at point uncovered.
        out.StrokeLine({cx, 0.5}, {cx, cy - 2}, 1.0, p);
        out.StrokeLine({cx, cy + 2}, {cx, h - 0.5}, 1.0, p);
        out.StrokeLine({0.5, cy}, {cx - 2, cy}, 1.0, p);
        out.StrokeLine({cx + 2, cy}, {w - 0.5, cy}, 1.0, p);
    }
    HardenAlpha(out, 0.45);
    NudgeFromKey(out, c.spec.key.value_or(0));
    return out;
}

// The missile pod that rises beside the landing bot: a launcher with two rockets on top.
Canvas Pod(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    // Two rockets leaning out of the tubes.
    for (int s = 0; s < 2; ++s) {
        // The rockets sit at 28% and 72% of the width, mirrored about the middle. They reach down
        // to row 16, but the box drawn later starts at 12 and hides their lower ends, so they seem
        // to stand in tubes.
        double x = s ? w * 0.72 : w * 0.28;
        out.FillRoundRect(x - 2.2, 2, x + 2.2, 16, 2, {Hex(0xd8dce0), 1.0});
        out.FillPolygon({{x - 2.2, 4}, {x, 0.3}, {x + 2.2, 4}}, {Hex(0xe03020), 1.0});
        out.FillRect(x - 2.2, 11, x + 2.2, 13, {Hex(0xe03020), 1.0});
    }
    SteelRect(out, 1, 12, w - 1, h, 2, look, c.seed, 1.5);
    for (int k = 0; k < 4; ++k) {
        // The warning stripes start from rows 18, 22, 26 and 30. These are fixed pixels, so a
        // change of the picture's height doesn't move them.
        double y = 18 + k * 4;
        out.FillPolygon({{2, y}, {6, y - 3}, {8, y - 3}, {4, y}}, {Hex(0xf0c020), 0.9});
        out.FillPolygon({{w - 8, y}, {w - 4, y - 3}, {w - 2, y - 3}, {w - 6, y}}, {Hex(0xf0c020), 0.9});
    }
    // The recess comes after the stripes and covers their inner ends where the two overlap.
    Recess(out, 5, 14, w - 5, 20, 1, look);
    out.FillCircle(w / 2, 17, 1.2, {Hex(0xff4030), 1.0});
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The hall-of-fame button: a golden cup on a steel badge.
Canvas Trophy(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height, cx = w / 2;
    SteelRect(out, 0.5, 0.5, w - 0.5, h - 0.5, 6, look, c.seed, 1.5);
    Rgb gold = Hex(0xffc830);
    // As in Emblem, the cup is drawn in greys on its own canvas, then outlined and coloured pixel
    // by pixel.
    Canvas cup(c.width, c.height);
    cup.FillPolygon({{cx - 10, 7}, {cx + 10, 7}, {cx + 8, 17}, {cx + 2, 22}, {cx - 2, 22}, {cx - 8, 17}},
                    {{1, 1, 1}, 1.0});
    cup.FillRect(cx - 1.5, 21, cx + 1.5, 27, {{0.7, 0.7, 0.7}, 1.0});
    cup.FillRoundRect(cx - 7, 27, cx + 7, 31, 1, {{0.6, 0.6, 0.6}, 1.0});
    // The handles are closed loops whose inner sides lie over the bowl, so the dark edge runs
    // around cup and handles as one shape.
    cup.StrokeRoundRect(cx - 15, 8, cx - 7, 16, 3, 1.6, {{0.8, 0.8, 0.8}, 1.0});
    cup.StrokeRoundRect(cx + 7, 8, cx + 15, 16, 3, 1.6, {{0.8, 0.8, 0.8}, 1.0});
    Canvas edge = Dilate(cup, 1);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (edge.At(x, y).a > 0.3) out.Put(x, y, {Hex(0x201400), 1.0});
            const Px& p = cup.At(x, y);
            if (p.a > 0) {
                // The light falls off from left to right: full at the bowl's left rim, about 0.29
                // at its right rim 20 pixels on.
                double lit = Clamp01(1.2 - (x - cx + 10) / 22.0);
                out.Put(x, y, {Mix(gold * 0.55, Mix(gold, Hex(0xffffff), 0.5), lit) * (p.r / p.a), 1.0}, p.a);
            }
        }
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

}  // namespace

// Ties each painter to the name it is looked up by. Assigning through the index replaces an entry
// that already has the same name, so names must be unique across all painters sharing this map.
void RegisterSpacePainters(PainterMap& map) {
    map["splash"] = Splash;
    map["star_sprite"] = StarSprite;
    map["starmap"] = StarMap;
    map["radar"] = Radar;
    map["map_icon"] = MapIcon;
    map["planet"] = Planet;
    map["emblem"] = Emblem;
    map["icon"] = Icon;
    map["capsule"] = Capsule;
    map["targeter"] = Targeter;
    map["pod"] = Pod;
    map["trophy"] = Trophy;
}

}  // namespace forge

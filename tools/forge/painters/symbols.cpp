/*
 * Draws small icons in two passes. DrawSymbol paints the named shape in greys onto a scratch
 * canvas as large as the target and hands it to Finish, which reads the greys as light and lays a
 * dark rim and a tinted gradient onto the target. A symbol's branch therefore settles just form
 * and brightness, and the colour comes in at the end. Text with colours of its own has to wait
 * until Finish is done. DrawTick stands apart and strokes straight onto the target.
 */
#include "painters/symbols.h"

#include <algorithm>

#include "fonts/freetype_text.h"
#include "manifest.h"
#include "painters/paint_util.h"

namespace forge {

// The corners are fractions of the box, with y growing downwards: in a box from 0 to 100 the short
// arm runs from (8, 55) to (38, 85) and the long one up to (92, 12). The width is in pixels and
// doesn't follow the box size.
void DrawTick(Canvas& c, double x0, double y0, double x1, double y1, Rgb color, double width) {
    double w = x1 - x0, h = y1 - y0;
    Vec2 a{x0 + w * 0.08, y0 + h * 0.55}, b{x0 + w * 0.38, y0 + h * 0.85}, d{x0 + w * 0.92, y0 + h * 0.12};
    c.StrokeLine(a, b, width, {color, 1.0});
    c.StrokeLine(b, d, width, {color, 1.0});
}

namespace {

// Shape layer → dark outline + gradient body, composed into c.
void Finish(Canvas& c, const Canvas& shape, Rgb color, double y0, double y1) {
    // The widened copy goes down first in near-black, and the body then covers all but its rim.
    // Both canvases must have the same size, as the same x and y index them.
    Canvas outline = Dilate(shape, 1);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            double a = outline.At(x, y).a;
            if (a > 0) c.Put(x, y, {Hex(0x04060a), 1.0}, a);
        }
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Px& p = shape.At(x, y);
            // Also keeps the division by p.a below from dividing by zero.
            if (p.a <= 0) continue;
            // Runs from 0 at the top of the box to 1 at the bottom, measured at the pixel's
            // centre. Parts that stick out of the box are clamped, and the max guards a box of no
            // height.
            double t = Clamp01((y + 0.5 - y0) / std::max(1.0, y1 - y0));
            Rgb base = Mix(Mix(color, Hex(0xffffff), 0.55), color * 0.55, t);
            // The shape layer's own grey shades the symbol (1 = lit face).
            double shade = p.r / p.a;
            // Shade 1 keeps the full gradient colour, the dim grey 0.6 gives 0.55 + 0.27 = 0.82,
            // and the 0.2 of the clock hands gives 0.64, so dark parts still carry the tint.
            c.Put(x, y, {base * (0.55 + 0.45 * shade), 1.0}, p.a);
        }
}

}  // namespace

// An unknown name throws ForgeError before anything is written to c, which stays untouched until
// Finish. A new symbol needs a branch that draws into s in greys: Finish looks at red and alpha,
// so green and blue have no effect.
void DrawSymbol(Canvas& c, const std::string& name, double x0, double y0, double x1, double y1, Rgb color) {
    Canvas s(c.Width(), c.Height());
    std::string label;  // a text written over the finished symbol
    // r is half the shorter side, so a symbol keeps its proportions and sits centred in a box that
    // isn't square. The box (4, 4) to (36, 36) gives the centre (20, 20) and r = 16.
    double w = x1 - x0, h = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::min(w, h) / 2;
    Paint lit{{1, 1, 1}, 1.0}, dim{{0.6, 0.6, 0.6}, 1.0};
    // Maps unit coordinates to pixels, negative v being up: in that box P(0, -0.95) is (20, 4.8).
    auto P = [&](double u, double v) { return Vec2{cx + u * r, cy + v * r}; };
    auto poly = [&](std::initializer_list<Vec2> pts, Paint p) {
        std::vector<Vec2> v;
        for (const Vec2& q : pts) v.push_back(P(q.x, q.y));
        s.FillPolygon(v, p);
    };
    if (name == "shield") {
        poly({{0, -0.95}, {0.8, -0.65}, {0.7, 0.25}, {0, 0.95}, {-0.7, 0.25}, {-0.8, -0.65}}, dim);
        poly({{0, -0.95}, {0.8, -0.65}, {0.7, 0.25}, {0, 0.95}}, lit);
    } else if (name == "quad") {
        // The disc in the colour; its "4X" is written over it afterwards, light on a dark outline.
        s.FillCircle(cx, cy, r * 0.9, dim);
        s.FillCircle(cx - r * 0.15, cy - r * 0.15, r * 0.7, lit);
        label = "4X";
    } else if (name == "reload" || name == "time") {
        s.FillCircle(cx, cy, r * 0.9, dim);
        s.FillCircle(cx, cy, r * 0.72, lit);
        s.StrokeLine(P(0, 0), P(0, -0.55), r * 0.18, {{0.2, 0.2, 0.2}, 1.0});
        s.StrokeLine(P(0, 0), P(0.4, 0.2), r * 0.18, {{0.2, 0.2, 0.2}, 1.0});
        if (name == "reload") poly({{0.55, -1.0}, {1.0, -0.45}, {0.35, -0.45}}, lit);
    } else if (name == "bot") {
        s.FillRoundRect(cx - r * 0.7, cy - r * 0.45, cx + r * 0.7, cy + r * 0.35, r * 0.2, dim);
        s.FillRoundRect(cx - r * 0.55, cy - r * 0.4, cx + r * 0.55, cy + r * 0.05, r * 0.15, lit);
        s.FillCircle(cx, cy - r * 0.55, r * 0.28, lit);
        s.StrokeLine(P(-0.9, -0.2), P(-1.0, -0.8), r * 0.14, lit);
        s.StrokeLine(P(0.9, -0.2), P(1.0, -0.8), r * 0.14, lit);
        s.FillRect(cx - r * 0.9, cy + r * 0.45, cx + r * 0.9, cy + r * 0.7, dim);
    } else if (name == "guns") {
        for (int k = -1; k <= 1; k += 2) {
            double ox = k * r * 0.5;
            s.FillRect(cx + ox - r * 0.32, cy + r * 0.1, cx + ox + r * 0.32, cy + r * 0.75, dim);
            s.FillRect(cx + ox - r * 0.1, cy - r * 0.9, cx + ox + r * 0.1, cy + r * 0.15, lit);
            s.FillCircle(cx + ox, cy + r * 0.1, r * 0.28, lit);
        }
    } else if (name == "speed") {
        for (int k = 0; k < 3; ++k) {
            double ox = -0.7 + k * 0.55;
            poly({{ox, -0.7}, {ox + 0.5, 0}, {ox, 0.7}, {ox + 0.2, 0}}, k == 2 ? lit : dim);
        }
    } else if (name == "missile" || name == "rocket" || name == "swarm" || name == "rear" ||
               name == "homing") {
        // Rockets: along u (nose at +u), across v, placed at (ox, oy), scaled and turned by ang.
        auto rocket = [&](double ox, double oy, double scale, double ang, double bw) {
            // Each point is turned, scaled and moved, in that order, before P takes it to pixels.
            // bw is half the body's width before scaling, so 0.22 at scale 0.6 becomes 0.132 of r.
            const double ca = Cos(ang), sa = Sin(ang);
            auto A = [&](double u, double v) {
                return P(ox + (u * ca - v * sa) * scale, oy + (u * sa + v * ca) * scale);
            };
            auto apoly = [&](std::initializer_list<Vec2> pts, Paint p) {
                std::vector<Vec2> v;
                for (const Vec2& q : pts) v.push_back(A(q.x, q.y));
                s.FillPolygon(v, p);
            };
            apoly({{-0.95, 0}, {-0.6, bw * 0.9}, {-0.6, -bw * 0.9}}, {{1, 0.95, 0.8}, 0.9});
            apoly({{-0.62, bw}, {-0.25, bw}, {-0.7, bw + 0.32}}, dim);
            apoly({{-0.62, -bw}, {-0.25, -bw}, {-0.7, -bw - 0.32}}, dim);
            apoly({{-0.58, bw}, {0.45, bw}, {0.45, -bw}, {-0.58, -bw}}, lit);
            apoly({{0.45, bw}, {0.9, 0}, {0.45, -bw}}, dim);
            apoly({{-0.58, 0}, {0.45, 0}, {0.45, -bw}, {-0.58, -bw}}, {{0.75, 0.75, 0.75}, 1.0});
        };
        // Negative because y grows downwards: u = 1 lands at about (0.71, -0.71).
        const double up = -kPi / 4;  // climbing to the upper right
        if (name == "homing") {
            // The launcher's homing missile, its curling trail behind it, closing on the target
            // ring it has found.
            Paint ring{{0.9, 0.9, 0.9}, 1.0};
            const double tx = 0.55, ty = -0.55;
            s.FillShape(
                [&](double x, double y) {
                    // The absolute distance to the circle, less 0.065 r, is negative in a band on
                    // both sides of it, which gives a ring 0.13 r wide.
                    return Abs(SdCircle(x, y, cx + r * tx, cy + r * ty, r * 0.3)) - r * 0.065;
                },
                [&](double, double) { return ring; });
            for (int k = 0; k < 4; ++k) {
                const double a = k * kPi / 2;
                s.StrokeLine(P(tx + Cos(a) * 0.12, ty + Sin(a) * 0.12),
                             P(tx + Cos(a) * 0.45, ty + Sin(a) * 0.45), r * 0.09, ring);
            }
            for (int k = 0; k < 3; ++k) {
                // The dots land at (-0.98, 0.98), (-1.0, 0.78) and (-0.7, 0.9). The k == 1 terms
                // push the middle one aside to make the curl, and the dots grow towards the
                // rocket.
                const Vec2 q =
                    P(-0.98 + 0.14 * k - 0.16 * (k == 1), 0.98 - 0.14 * k - 0.16 * (k == 1) + 0.1 * k);
                s.FillCircle(q.x, q.y, r * (0.08 + 0.04 * k), dim);
            }
            rocket(-0.28, 0.28, 0.6, up, 0.22);
        } else if (name == "missile") {
            // The launcher's one guided missile, long and slim.
            rocket(0, 0, 1.0, up, 0.17);
        } else if (name == "rocket") {
            rocket(0, 0, 1.0, up, 0.22);
        } else if (name == "swarm") {
            // A swarm: three small rockets flying side by side.
            rocket(-0.48, -0.48, 0.55, up, 0.24);
            // Equal steps in x and y lie at right angles to the climb, which keeps the three
            // abreast instead of in a line.
            rocket(0.0, 0.0, 0.55, up, 0.24);
            rocket(0.48, 0.48, 0.55, up, 0.24);
        } else {
            // Rear rockets: a pair fired backwards, noses to the left.
            rocket(0.05, -0.42, 0.62, kPi, 0.24);
            rocket(0.05, 0.42, 0.62, kPi, 0.24);
        }
    } else if (name == "menu") {
        for (int k = -1; k <= 1; ++k)
            s.FillRoundRect(cx - r * 0.85, cy + k * r * 0.6 - r * 0.16, cx + r * 0.85,
                            cy + k * r * 0.6 + r * 0.16, r * 0.1, lit);
    } else if (name == "luck") {
        for (int k = 0; k < 4; ++k) {
            double a = k * kPi / 2 + kPi / 4;
            // k == 2 lies at 225 degrees, the upper left when y grows downwards, so that leaf
            // catches the light.
            s.FillCircle(cx + Cos(a) * r * 0.42, cy + Sin(a) * r * 0.42, r * 0.38, k == 2 ? lit : dim);
        }
        s.StrokeLine(P(0, 0), P(0.3, 0.95), r * 0.15, dim);
    } else if (name == "ammo") {
        for (int k = -1; k <= 1; ++k) {
            double ox = k * r * 0.55;
            s.FillRoundRect(cx + ox - r * 0.2, cy - r * 0.3, cx + ox + r * 0.2, cy + r * 0.85, 1, dim);
            s.FillShape([=](double x,
                            double y) { return SdEllipse(x, y, cx + ox, cy - r * 0.35, r * 0.2, r * 0.55); },
                        [](double, double) {
                            return Paint{{1, 1, 1}, 1.0};
                        });
        }
    } else if (name == "armour") {
        poly({{-0.85, -0.7}, {0.85, -0.7}, {0.85, 0.1}, {0, 0.95}, {-0.85, 0.1}}, dim);
        poly({{-0.6, -0.5}, {0.6, -0.5}, {0.6, 0.05}, {0, 0.65}, {-0.6, 0.05}}, lit);
        s.FillRect(cx - r * 0.08, cy - r * 0.5, cx + r * 0.08, cy + r * 0.6, dim);
    } else if (name == "damage") {
        std::vector<Vec2> star;
        // Sixteen corners 22.5 degrees apart alternate between r and 0.45 r and make eight spikes.
        for (int k = 0; k < 16; ++k) {
            double a = k * kPi / 8, rr = (k % 2 ? 0.45 : 1.0) * r;
            star.push_back({cx + Cos(a) * rr, cy + Sin(a) * rr});
        }
        s.FillPolygon(star, lit);
        s.FillCircle(cx, cy, r * 0.3, dim);
    } else if (name == "money") {
        s.FillCircle(cx, cy, r * 0.9, dim);
        s.FillCircle(cx - r * 0.1, cy - r * 0.1, r * 0.75, lit);
        GlyphStyle st;
        st.file = "DejaVuSans-Bold.ttf";
        st.pixelSize = std::max(6, static_cast<int>(r * 1.3));
        int tw = MeasureText(st, "$");
        // Written into s, so Finish tints the sign along with the coin.
        DrawText(s, st, "$", cx - tw / 2.0, cy + r * 0.45, Paint{{0.3, 0.3, 0.3}, 1.0});
    } else if (name == "repair" || name == "cross") {
        s.FillRect(cx - r * 0.3, cy - r * 0.85, cx + r * 0.3, cy + r * 0.85, dim);
        s.FillRect(cx - r * 0.85, cy - r * 0.3, cx + r * 0.85, cy + r * 0.3, dim);
        // The lit bars stop at 0.1 r, so the lower and right arms stay dim and the light seems to
        // come from the upper left.
        s.FillRect(cx - r * 0.2, cy - r * 0.75, cx + r * 0.2, cy + r * 0.1, lit);
        s.FillRect(cx - r * 0.75, cy - r * 0.2, cx + r * 0.1, cy + r * 0.2, lit);
    } else if (name == "star") {
        std::vector<Vec2> star;
        for (int k = 0; k < 10; ++k) {
            double a = -kPi / 2 + k * kPi / 5, rr = (k % 2 ? 0.42 : 1.0) * r;
            star.push_back({cx + Cos(a) * rr, cy + Sin(a) * rr});
        }
        s.FillPolygon(star, lit);
    } else if (name == "plasma" || name == "ring") {
        s.FillCircle(cx, cy, r * 0.9, dim);
        s.FillCircle(cx - r * 0.2, cy - r * 0.2, r * 0.55, lit);
        // Erasing takes the alpha away, so Finish paints no body there and the target shows
        // through the hole.
        if (name == "ring") s.FillCircle(cx, cy, r * 0.35, {{}, 1.0}, Blend::kErase);
    } else if (name == "laser" || name == "lightning") {
        if (name == "laser") {
            s.StrokeLine(P(-0.9, 0.5), P(0.9, -0.5), r * 0.3, dim);
            s.StrokeLine(P(-0.9, 0.5), P(0.9, -0.5), r * 0.14, lit);
        } else {
            poly({{0.2, -1.0}, {-0.5, 0.1}, {-0.05, 0.1}, {-0.3, 1.0}, {0.5, -0.15}, {0.05, -0.15}}, lit);
        }
    } else if (name == "spread") {
        for (int k = -1; k <= 1; ++k) {
            double a = -kPi / 2 + k * 0.55;
            s.StrokeLine(P(0, 0.8), {cx + Cos(a) * r * 0.9, cy + 0.8 * r + Sin(a) * r * 1.6}, r * 0.2,
                         k == 0 ? lit : dim);
        }
    } else if (name == "skull") {
        s.FillCircle(cx, cy - r * 0.15, r * 0.75, lit);
        s.FillRect(cx - r * 0.4, cy + r * 0.3, cx + r * 0.4, cy + r * 0.8, lit);
        s.FillCircle(cx - r * 0.3, cy - r * 0.1, r * 0.2, {{}, 1.0}, Blend::kErase);
        s.FillCircle(cx + r * 0.3, cy - r * 0.1, r * 0.2, {{}, 1.0}, Blend::kErase);
    } else if (name == "nuke") {
        // The trefoil: three blades around a hub on a dark disc.
        s.FillCircle(cx, cy, r * 0.95, dim);
        for (int k = 0; k < 3; ++k) {
            // Each blade is one radian wide. Their centres are 120 degrees apart, the first
            // pointing up, which leaves gaps of about 1.09 radians.
            double a0 = -kPi / 2 + k * kTwoPi / 3 - 0.5, a1 = a0 + 1.0;
            std::vector<Vec2> blade;
            for (int i = 0; i <= 6; ++i) {
                double a = a0 + (a1 - a0) * i / 6;
                blade.push_back({cx + Cos(a) * r * 0.85, cy + Sin(a) * r * 0.85});
            }
            // Goes back along the inner arc, since running it forwards would make the polygon
            // cross itself.
            for (int i = 6; i >= 0; --i) {
                double a = a0 + (a1 - a0) * i / 6;
                blade.push_back({cx + Cos(a) * r * 0.3, cy + Sin(a) * r * 0.3});
            }
            s.FillPolygon(blade, lit);
        }
        s.FillCircle(cx, cy, r * 0.18, lit);
    } else if (name == "planet") {
        s.FillCircle(cx, cy, r * 0.75, dim);
        s.FillCircle(cx - r * 0.2, cy - r * 0.2, r * 0.45, lit);
        s.FillShape(
            [=](double x, double y) { return Abs(SdEllipse(x, y, cx, cy, r * 1.0, r * 0.3)) - r * 0.07; },
            [](double, double) {
                return Paint{{0.9, 0.9, 0.9}, 1.0};
            });
    } else {
        throw ForgeError("unknown symbol '" + name + "'");
    }
    Finish(c, s, color, y0, y1);
    // Drawn on c itself, because in s the text would be tinted by Finish. Its y is half the
    // capital height below the centre, rounded to a whole pixel: cy = 20 and a height of 8 give
    // 24.
    if (!label.empty()) {
        GlyphStyle st;
        st.file = "DejaVuSansCondensed-Bold.ttf";
        st.pixelSize = std::max(7, static_cast<int>(r * 1.15));
        st.hinting = Hinting::kMono;
        LabelLook look;
        look.top = Hex(0xffffff);
        look.bottom = Hex(0xffe8a0);
        look.outline = Hex(0x200404);
        DrawLabel(c, st, label, cx, Floor(cy + Metrics(st).capHeight / 2.0 + 0.5), look);
    }
}

}  // namespace forge

/*
 * Paints shaded metal parts, glows and outlines onto a canvas from sizes given in an ArmFrame's
 * local units. Most painters map a part's extent to the picture for a bounding box, then take each
 * picture point back through ToLocal, so shape and shading are worked out unrotated whatever way
 * the frame points. Parts are laid over what is already there, so call order is stacking order.
 * GlowInside lights only existing paint and must follow the parts it heats; OutlineDark works from
 * the finished silhouette.
 */
#include "painters/machine.h"

#include <algorithm>

#include "painters/paint_util.h"

namespace forge {

namespace {

// Starts inside out, so the first Add sets all four sides.
struct Bounds {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void Add(Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

// All four corners are needed because a turned frame can make any of them the extreme. Pointing up
// at scale 1, u 0..10 and v -2..2 become x -2..2 and y -10..0 around the pivot.
Bounds LocalBox(const ArmFrame& f, double u0, double v0, double u1, double v1) {
    Bounds b;
    b.Add(f.ToPicture(u0, v0));
    b.Add(f.ToPicture(u1, v0));
    b.Add(f.ToPicture(u0, v1));
    b.Add(f.ToPicture(u1, v1));
    return b;
}

// Cylinder shading across a tube: n is -1 on the lit edge, +1 on the shaded one.
Rgb ShadeRound(const Metal& m, double n) {
    // Keeps the square root real for edge pixels whose centres lie just outside the radius.
    n = Clamp(n, -1.0, 1.0);
    double nz = Sqrt(1.0 - n * n);
    double diffuse = Clamp01(-0.55 * n + 0.7 * nz);
    // The highlight peaks at n = -0.45 and is gone a third of a radius to either side; squaring it
    // below tightens it.
    double spec = Clamp01(1.0 - Abs(n + 0.45) * 3.0);
    spec = spec * spec * m.shine;
    return Clamp01(m.color * (0.28 + 0.85 * diffuse) + Rgb{1, 1, 1} * (0.55 * spec));
}

}  // namespace

ArmFrame ArmFrame::Turned(double angle, double u, double v) const {
    ArmFrame t = *this;
    // The given point becomes the new frame's origin, so parts drawn in the result are measured
    // from the joint, not from the old pivot.
    t.pivot = ToPicture(u, v);
    // Counter-clockwise on the screen (y down) is a negative turn in picture coordinates.
    t.dir = Rotate(dir, -angle);
    return t;
}

void Tube(Canvas& c, const ArmFrame& f, double u0, double u1, double vc, double r, const Metal& m,
          double round) {
    if (u1 < u0) std::swap(u0, u1);
    Bounds b = LocalBox(f, u0, vc - r, u1, vc + r);
    // The corner radius cannot exceed either half-size: a tube 0.4 long has hu = 0.2, so a round
    // of 0.6 drops to 0.2.
    double cu = (u0 + u1) / 2, hu = (u1 - u0) / 2, rr = std::min(round, std::min(hu, r));
    c.FillShape(
        [&](double x, double y) {
            double u, v;
            f.ToLocal(x, y, &u, &v);
            return SdBox(u, v, cu, vc, hu, r, rr) * f.scale;
        },
        [&](double x, double y) {
            double u, v;
            f.ToLocal(x, y, &u, &v);
            Rgb col = ShadeRound(m, (v - vc) / r);
            // The ends catch a little less light, so joints read.
            double end = std::min(u - u0, u1 - u) * f.scale;
            if (end < 1.0) col = col * 0.8;
            return Paint{col, 1.0};
        },
        Blend::kOver, b.x0, b.y0, b.x1, b.y1);
}

void Block(Canvas& c, const ArmFrame& f, double u0, double v0, double u1, double v1, const Metal& m,
           double round) {
    if (u1 < u0) std::swap(u0, u1);
    // The shading below treats v0 as the lit side, so the order matters for light as well as for
    // size.
    if (v1 < v0) std::swap(v0, v1);
    Bounds b = LocalBox(f, u0, v0, u1, v1);
    double cu = (u0 + u1) / 2, cv = (v0 + v1) / 2, hu = (u1 - u0) / 2, hv = (v1 - v0) / 2;
    double rr = std::min(round, std::min(hu, hv));
    c.FillShape(
        [&](double x, double y) {
            double u, v;
            f.ToLocal(x, y, &u, &v);
            return SdBox(u, v, cu, cv, hu, hv, rr) * f.scale;
        },
        [&](double x, double y) {
            double u, v;
            f.ToLocal(x, y, &u, &v);
            // The floor avoids dividing by zero on a block with no height.
            double t = (v - v0) / std::max(0.01, v1 - v0);
            Rgb col = m.color * (1.08 - 0.38 * t);
            double lit = (v - v0) * f.scale, dark = (v1 - v) * f.scale;
            // Edge lines are one pixel wide at any scale. The lit edge is tested first, so it wins
            // on a block thinner than a pixel.
            if (lit < 1.0)
                col = Mix(col, Rgb{1, 1, 1}, 0.25 + 0.25 * m.shine);
            else if (dark < 1.0)
                col = col * 0.5;
            return Paint{Clamp01(col), 1.0};
        },
        Blend::kOver, b.x0, b.y0, b.x1, b.y1);
}

void Plate(Canvas& c, const ArmFrame& f, const std::vector<Vec2>& localPoints, const Metal& m) {
    std::vector<Vec2> pts;
    // The gradient spans the polygon's own v range, from 1.1 times the colour at its lightest side
    // to 0.65 at the opposite one.
    double v0 = 1e9, v1 = -1e9;
    for (const Vec2& p : localPoints) {
        pts.push_back(f.ToPicture(p.x, p.y));
        v0 = std::min(v0, p.y);
        v1 = std::max(v1, p.y);
    }
    c.FillPolygon(pts, [&](double x, double y) {
        double u, v;
        f.ToLocal(x, y, &u, &v);
        double t = (v - v0) / std::max(0.01, v1 - v0);
        return Paint{Clamp01(m.color * (1.1 - 0.45 * t)), 1.0};
    });
}

// Shaded in picture coordinates, unlike the tubes and blocks, so the highlight stays at the upper
// left however the frame is turned.
void Ball(Canvas& c, const ArmFrame& f, double u, double v, double r, const Metal& m) {
    Vec2 p = f.ToPicture(u, v);
    double rp = r * f.scale;
    c.FillShape(
        [&](double x, double y) { return SdCircle(x, y, p.x, p.y, rp); },
        [&](double x, double y) {
            double nx = (x - p.x) / rp, ny = (y - p.y) / rp;
            double nz = Sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            double diffuse = Clamp01(-0.45 * nx - 0.55 * ny + 0.7 * nz);
            double hx = nx + 0.38, hy = ny + 0.42;
            double spec = Clamp01(1.0 - Sqrt(hx * hx + hy * hy) * 2.6);
            Rgb col = m.color * (0.25 + 0.85 * diffuse) + Rgb{1, 1, 1} * (spec * spec * m.shine * 0.7);
            return Paint{Clamp01(col), 1.0};
        },
        Blend::kOver, p.x - rp, p.y - rp, p.x + rp, p.y + rp);
}

// The radius is used as given, so the caller must pass one larger than the tube's for the band to
// stand out.
void Band(Canvas& c, const ArmFrame& f, double u, double width, double vc, double r, const Metal& m) {
    Tube(c, f, u - width / 2, u + width / 2, vc, r, m, 0.3);
}

void GlowInside(Canvas& c, const ArmFrame& f, double u, double v, double r, Rgb color, double intensity) {
    Vec2 p = f.ToPicture(u, v);
    double rp = std::max(0.5, r * f.scale);
    // Clipped to the canvas because pixels are accessed directly. With p.x = 10.3 and rp = 2,
    // columns 7 to 13 are visited.
    int x0 = std::max(0, int(p.x - rp) - 1), x1 = std::min(c.Width(), int(p.x + rp) + 2);
    int y0 = std::max(0, int(p.y - rp) - 1), y1 = std::min(c.Height(), int(p.y + rp) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double dx = x + 0.5 - p.x, dy = y + 0.5 - p.y;
            double d = Sqrt(dx * dx + dy * dy) / rp;
            if (d >= 1.0) continue;
            // Quadratic falloff: halfway out, a quarter of the intensity remains.
            double k = (1.0 - d) * (1.0 - d) * intensity;
            Px& px = c.At(x, y);
            // Empty pixels stay empty, so a glow never widens the silhouette.
            if (px.a <= 0) continue;
            Rgb now = c.ColorAt(x, y);
            Rgb lit = Clamp01(now + color * k);
            // Pixels store colour multiplied by alpha, so the lit colour is scaled back; alpha
            // itself is unchanged.
            px.r = lit.r * px.a;
            px.g = lit.g * px.a;
            px.b = lit.b * px.a;
        }
}

void Emitter(Canvas& c, const ArmFrame& f, double u, double v, double ru, double rv, Rgb core, Rgb rim) {
    Vec2 p = f.ToPicture(u, v);
    // The larger radius on both axes gives a square that holds the ellipse at any angle.
    double R = std::max(ru, rv) * f.scale;
    c.FillShape(
        [&](double x, double y) {
            double lu, lv;
            f.ToLocal(x, y, &lu, &lv);
            return SdEllipse(lu, lv, u, v, ru, rv) * f.scale;
        },
        [&](double x, double y) {
            double lu, lv;
            f.ToLocal(x, y, &lu, &lv);
            double du = (lu - u) / ru, dv = (lv - v) / rv;
            // Squaring d keeps the core colour broad: halfway out, only a quarter of the rim is
            // mixed in.
            double d = Clamp01(Sqrt(du * du + dv * dv));
            return Paint{Mix(core, rim, d * d), 1.0};
        },
        Blend::kOver, p.x - R, p.y - R, p.x + R, p.y + R);
}

void OutlineDark(Canvas& c, Rgb dark) {
    Canvas grown = Dilate(c, 1);
    Canvas out(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            double a = grown.At(x, y).a;
            if (a > 0) out.Put(x, y, {dark, 1.0}, a);
        }
    // The original goes on top, so the dark layer shows only where the original is not fully
    // opaque.
    out.Draw(c, 0, 0);
    // Replaces the caller's canvas; a second call would add another ring around the first.
    c = out;
}

// A single covered pixel at (3, 5) gives 3, 5, 4, 6. On false the outputs hold an inverted box, so
// test the result before using them.
bool CoverageBounds(const Canvas& c, double threshold, int* x0, int* y0, int* x1, int* y1) {
    *x0 = c.Width();
    *y0 = c.Height();
    *x1 = *y1 = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.At(x, y).a > threshold) {
                *x0 = std::min(*x0, x);
                *y0 = std::min(*y0, y);
                *x1 = std::max(*x1, x + 1);
                *y1 = std::max(*y1, y + 1);
            }
    // Both axes are updated together, so checking x is enough.
    return *x1 > *x0;
}

}  // namespace forge

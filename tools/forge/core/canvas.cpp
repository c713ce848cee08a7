/*
 * Paints into floating-point pixels whose colour is premultiplied by alpha, so blurring and
 * averaging are plain sums. Shapes given as distance functions go through FillShape and polygons
 * through a coverage scan; both sample the shader at pixel centres and hand the result to Put for
 * blending. Draw applies the same blend modes to a whole canvas. The functions at the end supply
 * the distances, in pixels.
 */
#include "core/canvas.h"

#include <algorithm>

namespace forge {

void Canvas::Clear(Rgb c, double a) {
    for (Px& p : m_px) p = {c.r * a, c.g * a, c.b * a, a};
}

// The paint's colour is not premultiplied; its alpha times coverage, clamped to 0..1, is the
// strength a. Pixels outside the canvas are ignored.
void Canvas::Put(int x, int y, Paint p, double coverage, Blend blend) {
    if (!Inside(x, y)) return;
    double a = Clamp01(p.a * coverage);
    if (a <= 0.0) return;
    Px& d = At(x, y);
    switch (blend) {
        case Blend::kOver:
            // Half-covering white on an empty pixel gives colour and alpha 0.5, and a second time
            // 0.75.
            d.r = p.c.r * a + d.r * (1 - a);
            d.g = p.c.g * a + d.g * (1 - a);
            d.b = p.c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
            break;
        case Blend::kAdd:
            // Sums are not clamped here, so overlapping lights may exceed 1.
            d.r += p.c.r * a;
            d.g += p.c.g * a;
            d.b += p.c.b * a;
            // Light has no coverage of its own, so alpha comes from its brightness: luma 0.1 at
            // full strength gives 0.4, and 0.25 or more gives 1. The maximum keeps existing alpha
            // from dropping.
            d.a = std::max(d.a, std::min(1.0, Luma(p.c) * a * 4.0));
            break;
        case Blend::kErase:
            // Colour and alpha shrink by the same factor, so the remaining colour keeps its hue.
            d.r *= 1 - a;
            d.g *= 1 - a;
            d.b *= 1 - a;
            d.a *= 1 - a;
            break;
        case Blend::kInside: {
            // Paint is scaled by the alpha already there and d.a is left unchanged, so empty
            // pixels stay empty and the silhouette is kept.
            double k = a * d.a;
            d.r = p.c.r * k + d.r * (1 - a);
            d.g = p.c.g * k + d.g * (1 - a);
            d.b = p.c.b * k + d.b * (1 - a);
            break;
        }
    }
}

Rgb Canvas::ColorAt(int x, int y) const {
    const Px& p = At(x, y);
    // Undoes the premultiplication; a nearly empty pixel would divide by almost zero.
    if (p.a <= 1e-9) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a};
}

void Canvas::Fill(const Shader& shader, Blend blend) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) Put(x, y, shader(x + 0.5, y + 0.5), 1.0, blend);
}

// The bounds limit the scan, so a shape reaching well beyond them is cut off.
void Canvas::FillShape(const DistanceFn& distance, const Shader& shader, Blend blend, double x0, double y0,
                       double x1, double y1) {
    // The margin leaves room for the soft edge: bounds 3.2 to 7.8 scan columns 2 to 8.
    int ix0 = std::max(0, static_cast<int>(Floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(Floor(y0)) - 1);
    int ix1 = static_cast<int>(std::min<double>(m_width, Floor(x1) + 2));
    int iy1 = static_cast<int>(std::min<double>(m_height, Floor(y1) + 2));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            double cx = x + 0.5, cy = y + 0.5;
            // A ramp one pixel wide across the outline: distance -0.5 gives full coverage, 0 half,
            // 0.2 gives 0.3, and 0.5 none.
            double cov = Clamp01(0.5 - distance(cx, cy));
            if (cov <= 0.0) continue;
            Put(x, y, shader(cx, cy), cov, blend);
        }
    }
}

// Samples 16 lines per pixel row but measures horizontal overlap exactly. The last point joins the
// first, and overlaps follow the non-zero winding rule.
void Canvas::FillPolygon(const std::vector<Vec2>& pts, const Shader& shader, Blend blend) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y, minX = pts[0].x, maxX = pts[0].x;
    for (const Vec2& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    int y0 = std::max(0, static_cast<int>(Floor(minY)));
    int y1 = std::min(m_height, static_cast<int>(Floor(maxY)) + 1);
    int x0 = std::max(0, static_cast<int>(Floor(minX)));
    int x1 = std::min(m_width, static_cast<int>(Floor(maxX)) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    constexpr int kSub = 16;
    // Coverage of one pixel row, indexed from x0 and reused for the next.
    std::vector<double> cover(size_t(x1 - x0) + 1);
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (int y = y0; y < y1; ++y) {
        std::fill(cover.begin(), cover.end(), 0.0);
        for (int s = 0; s < kSub; ++s) {
            double sy = y + (s + 0.5) / kSub;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
                // A horizontal edge crosses no sample line and would divide by zero below.
                if (a.y == b.y) continue;
                bool up = a.y < b.y;
                double lo = up ? a.y : b.y, hi = up ? b.y : a.y;
                // The upper end is excluded, so a sample line through a vertex shared by two edges
                // does not count it twice.
                if (sy < lo || sy >= hi) continue;
                double t = (sy - a.y) / (b.y - a.y);
                xs.push_back({a.x + t * (b.x - a.x), up ? 1 : -1});
            }
            std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i < xs.size(); ++i) {
                winding += xs[i].dir;
                // Between crossings the span is filled while winding is not zero. Loops in the
                // same direction merge, and an opposite inner loop leaves a hole.
                if (winding == 0 || i + 1 >= xs.size()) continue;
                double sa = std::max<double>(xs[i].x, x0), sb = std::min<double>(xs[i + 1].x, x1);
                if (sb <= sa) continue;
                int ia = static_cast<int>(Floor(sa)), ib = static_cast<int>(Floor(sb));
                double w = 1.0 / kSub;
                if (ia == ib) {
                    cover[ia - x0] += (sb - sa) * w;
                } else {
                    // A span from 2.25 to 4.5 adds 0.75 to pixel 2, 1 to pixel 3 and 0.5 to pixel
                    // 4, each divided by 16.
                    cover[ia - x0] += (ia + 1 - sa) * w;
                    for (int x = ia + 1; x < ib; ++x) cover[x - x0] += w;
                    // A span ending exactly at x1 has no overlap left to add in that column.
                    if (ib < x1) cover[ib - x0] += (sb - ib) * w;
                }
            }
        }
        for (int x = x0; x < x1; ++x) {
            double c = cover[x - x0];
            if (c <= 1e-6) continue;
            // Rounding in the sum can pass 1 slightly, hence the minimum.
            Put(x, y, shader(x + 0.5, y + 0.5), std::min(1.0, c), blend);
        }
    }
}

void Canvas::FillPolygon(const std::vector<Vec2>& pts, Paint paint, Blend blend) {
    FillPolygon(
        pts, [paint](double, double) { return paint; }, blend);
}

void Canvas::FillCircle(double cx, double cy, double r, Paint p, Blend blend) {
    FillShape([=](double x, double y) { return SdCircle(x, y, cx, cy, r); },
              [p](double, double) { return p; }, blend, cx - r, cy - r, cx + r, cy + r);
}

void Canvas::FillRect(double x0, double y0, double x1, double y1, Paint p, Blend blend) {
    // The polygon path gives exact fractional edges: a rectangle from x 1 to 2.5 covers pixel 2 by
    // half.
    FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, p, blend);
}

void Canvas::FillRoundRect(double x0, double y0, double x1, double y1, double radius, Paint p, Blend blend) {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    FillShape([=](double x, double y) { return SdBox(x, y, cx, cy, hw, hh, radius); },
              [p](double, double) { return p; }, blend, x0, y0, x1, y1);
}

void Canvas::StrokeLine(Vec2 a, Vec2 b, double width, Paint p, Blend blend) {
    double h = width / 2;
    // Subtracting half the width from the distance thickens the segment and rounds its ends; equal
    // end points give a dot.
    FillShape([=](double x, double y) { return SdSegment(x, y, a, b) - h; },
              [p](double, double) { return p; }, blend, std::min(a.x, b.x) - h, std::min(a.y, b.y) - h,
              std::max(a.x, b.x) + h, std::max(a.y, b.y) + h);
}

void Canvas::StrokeRoundRect(double x0, double y0, double x1, double y1, double radius, double width, Paint p,
                             Blend blend) {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    // The absolute distance makes a ring centred on the outline: width 2 reaches one pixel to
    // either side.
    FillShape([=](double x, double y) { return Abs(SdBox(x, y, cx, cy, hw, hh, radius)) - width / 2; },
              [p](double, double) { return p; }, blend, x0 - width, y0 - width, x1 + width, y1 + width);
}

// Source colours already contain their alpha, so opacity scales all four values and colour is not
// multiplied by s.a again. Parts falling outside this canvas are skipped.
void Canvas::Draw(const Canvas& src, int dx, int dy, Blend blend, double opacity) {
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < src.Width(); ++x) {
            const Px& s = src.At(x, y);
            // Adding uses colour even where alpha is zero; the other modes would change nothing
            // there.
            if (s.a <= 0 && blend != Blend::kAdd) continue;
            int tx = x + dx, ty = y + dy;
            if (!Inside(tx, ty)) continue;
            Px& d = At(tx, ty);
            double o = opacity;
            switch (blend) {
                case Blend::kOver:
                    d.r = s.r * o + d.r * (1 - s.a * o);
                    d.g = s.g * o + d.g * (1 - s.a * o);
                    d.b = s.b * o + d.b * (1 - s.a * o);
                    d.a = s.a * o + d.a * (1 - s.a * o);
                    break;
                case Blend::kAdd:
                    d.r += s.r * o;
                    d.g += s.g * o;
                    d.b += s.b * o;
                    d.a = std::max(d.a, s.a * o);
                    break;
                case Blend::kErase:
                    d.r *= 1 - s.a * o;
                    d.g *= 1 - s.a * o;
                    d.b *= 1 - s.a * o;
                    d.a *= 1 - s.a * o;
                    break;
                case Blend::kInside: {
                    double k = s.a * o;
                    if (d.a <= 0) break;
                    // The plain colour is recovered first, because it has to be weighted by this
                    // canvas's alpha as well.
                    Rgb c = s.a > 0 ? Rgb{s.r / s.a, s.g / s.a, s.b / s.a} : Rgb{};
                    d.r = c.r * k * d.a + d.r * (1 - k);
                    d.g = c.g * k * d.a + d.g * (1 - k);
                    d.b = c.b * k * d.a + d.b * (1 - k);
                    break;
                }
            }
        }
    }
}

// A box blur split into rows and columns; more passes come closer to a Gaussian. The radius is
// rounded, so 0.4 does nothing and 1.5 averages 5 pixels each way.
void Canvas::Blur(double radius, int passes) {
    int r = static_cast<int>(radius + 0.5);
    if (r <= 0 || m_width == 0 || m_height == 0) return;
    std::vector<Px> tmp(m_px.size());
    // The divisor stays the same at the borders, so pixels there fade: with r = 1 the first column
    // of an even picture keeps two thirds.
    double norm = 1.0 / (2 * r + 1);
    for (int pass = 0; pass < passes; ++pass) {
        // Horizontal, edges count as empty.
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                Px s;
                for (int k = -r; k <= r; ++k) {
                    int sx = x + k;
                    if (sx < 0 || sx >= m_width) continue;
                    const Px& p = At(sx, y);
                    s.r += p.r, s.g += p.g, s.b += p.b, s.a += p.a;
                }
                tmp[size_t(y) * m_width + x] = {s.r * norm, s.g * norm, s.b * norm, s.a * norm};
            }
        }
        // Rows went into tmp and columns are read from it, so neither step sees its own output.
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                Px s;
                for (int k = -r; k <= r; ++k) {
                    int sy = y + k;
                    if (sy < 0 || sy >= m_height) continue;
                    const Px& p = tmp[size_t(sy) * m_width + x];
                    s.r += p.r, s.g += p.g, s.b += p.b, s.a += p.a;
                }
                At(x, y) = {s.r * norm, s.g * norm, s.b * norm, s.a * norm};
            }
        }
    }
}

// alpha also scales colour to keep it premultiplied, while rgb changes brightness alone.
void Canvas::Scale(double rgb, double alpha) {
    for (Px& p : m_px) {
        p.r *= rgb * alpha;
        p.g *= rgb * alpha;
        p.b *= rgb * alpha;
        p.a *= alpha;
    }
}

// Averages f by f blocks, with f at least 1. Leftover columns and rows are dropped: 10 columns at
// f = 4 give 2. Premultiplied sums keep empty pixels from tinting the edges.
Canvas Canvas::Downsample(int f) const {
    Canvas out(m_width / f, m_height / f);
    double n = 1.0 / (f * f);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            Px s;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const Px& p = At(x * f + i, y * f + j);
                    s.r += p.r, s.g += p.g, s.b += p.b, s.a += p.a;
                }
            out.At(x, y) = {s.r * n, s.g * n, s.b * n, s.a * n};
        }
    }
    return out;
}

Canvas Canvas::Mirrored() const {
    Canvas out(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) out.At(m_width - 1 - x, y) = At(x, y);
    return out;
}

double SdCircle(double x, double y, double cx, double cy, double r) {
    return Sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
}

// hw and hh are half sizes. The box is shrunk by radius and the distance reduced by it, which
// rounds the corners: with hw = hh = 10 and radius 2, a point 12 right of centre gives 4 - 2 = 2.
double SdBox(double x, double y, double cx, double cy, double hw, double hh, double radius) {
    double dx = Abs(x - cx) - (hw - radius), dy = Abs(y - cy) - (hh - radius);
    double ox = dx > 0 ? dx : 0, oy = dy > 0 ? dy : 0;
    double inside = dx > dy ? dx : dy;
    // Within the shrunken box this is the negative depth; outside it is zero, so the corner
    // distance stands alone.
    if (inside > 0) inside = 0;
    return Sqrt(ox * ox + oy * oy) + inside - radius;
}

double SdSegment(double x, double y, Vec2 a, Vec2 b) {
    Vec2 p{x, y};
    Vec2 pa = p - a, ba = b - a;
    double len2 = Dot(ba, ba);
    // Clamping picks the nearest point on the segment, not on the endless line. With equal end
    // points h is 0 and the distance to a remains.
    double h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
    return Length(pa - ba * h);
}

double SdEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    // Scaled distance: exact enough for anti-aliasing of moderately round ellipses.
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    double k = Sqrt(dx * dx + dy * dy);
    // The gradient vanishes at the centre, so the shorter radius is returned directly.
    if (k <= 1e-12) return -std::min(rx, ry);
    double gx = dx / rx, gy = dy / ry;  // gradient of k, times k
    double g = Sqrt(gx * gx + gy * gy);
    // Divides k - 1 by the true gradient g / k. With rx = 10 and a point 12 right of centre, 0.2 *
    // 1.2 / 0.12 gives 2.
    return (k - 1.0) * k / g;
}

}  // namespace forge

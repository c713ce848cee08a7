/*
 * Turns rings, lofts and flat plates into one triangle list and rasterises that list into a
 * canvas. Callers fill the mesh, mirror it if only half was built, then render it; rendering
 * leaves the list unchanged. ProjectPoint and the renderer share one projection, so a point placed
 * by the first matches the picture. A depth buffer in which larger z is nearer settles visibility,
 * so triangles need no sorting.
 */
#include "painters/mesh.h"

#include <algorithm>
#include <limits>

namespace forge {

// The first point is not repeated at the end, because Loft wraps the index itself. With n = 4, ry
// = 2 and rz = 1 the ring is about (2, 0), (0, 1), (-2, 0), (0, -1).
std::vector<Vec2> Mesh::Ring(int n, double ry, double rz, double cy, double cz) {
    std::vector<Vec2> r;
    for (int i = 0; i < n; ++i) {
        double a = kTwoPi * i / n;
        r.push_back({cy + Cos(a) * ry, cz + Sin(a) * rz});
    }
    return r;
}

void Mesh::Loft(const std::vector<Section>& s, const Material& m, bool capEnds) {
    for (size_t k = 0; k + 1 < s.size(); ++k) {
        const auto& a = s[k].ring;
        const auto& b = s[k + 1].ring;
        // Point i joins point i of the next ring, up to the shorter count, so rings that start at
        // different angles give a twisted skin.
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            Quad({s[k].x, a[i].x, a[i].y}, {s[k].x, a[j].x, a[j].y}, {s[k + 1].x, b[j].x, b[j].y},
                 {s[k + 1].x, b[i].x, b[i].y}, m);
        }
    }
    if (!capEnds) return;
    for (size_t e : {size_t(0), s.size() - 1}) {
        const auto& r = s[e].ring;
        Vec3 centre{s[e].x, 0, 0};
        for (const Vec2& p : r) centre.y += p.x / r.size(), centre.z += p.y / r.size();
        for (size_t i = 0; i < r.size(); ++i) {
            size_t j = (i + 1) % r.size();
            Add(centre, {s[e].x, r[i].x, r[i].y}, {s[e].x, r[j].x, r[j].y}, m);
        }
    }
}

void Mesh::Slab(const std::vector<Vec2>& o, double z, double t, const Material& m) {
    Vec2 c{};
    // Both faces are fans around the mean of the corners, so they fit only outlines whose edges
    // can all be seen from that point.
    for (const Vec2& p : o) c = c + p * (1.0 / o.size());
    double top = z + t / 2, bottom = z - t / 2;
    for (size_t i = 0; i < o.size(); ++i) {
        size_t j = (i + 1) % o.size();
        Add({c.x, c.y, top}, {o[i].x, o[i].y, top}, {o[j].x, o[j].y, top}, m);
        Add({c.x, c.y, bottom}, {o[j].x, o[j].y, bottom}, {o[i].x, o[i].y, bottom}, m);
        Quad({o[i].x, o[i].y, top}, {o[j].x, o[j].y, top}, {o[j].x, o[j].y, bottom}, {o[i].x, o[i].y, bottom},
             m);
    }
}

void Mesh::MirrorY() {
    // The count is taken before the loop appends: 10 triangles become 20, and a second call would
    // make 40 with duplicates.
    size_t n = m_tris.size();
    for (size_t i = 0; i < n; ++i) {
        Tri t = m_tris[i];
        t.a.y = -t.a.y, t.b.y = -t.b.y, t.c.y = -t.c.y;
        // Mirroring reverses the winding; swapping two corners restores it.
        std::swap(t.b, t.c);
        m_tris.push_back(t);
    }
}

namespace {

struct Projector {
    explicit Projector(const View& v)
        : view(v),
          cr(Cos(v.roll)),
          sr(Sin(v.roll)),
          cp(Cos(v.pitch)),
          sp(Sin(v.pitch)),
          ch(Cos(v.heading)),
          sh(Sin(v.heading)) {}
    // Roll about x, then pitch about y, then turn on the screen (y down: counter-clockwise
    // on the screen is a negative turn in model y).
    Vec3 operator()(Vec3 p) const {
        Vec3 r{p.x, p.y * cr - p.z * sr, p.y * sr + p.z * cr};
        Vec3 q{r.x * cp - r.z * sp, r.y, r.x * sp + r.z * cp};
        // At a heading of a quarter turn, model (1, 0, 0) lands at (0, -1), which is up on the
        // screen.
        Vec3 s{q.x * ch + q.y * sh, -q.x * sh + q.y * ch, q.z};
        return Vec3{view.cx + s.x * view.scale, view.cy + s.y * view.scale, s.z * view.scale};
    }
    const View& view;
    double cr, sr, cp, sp, ch, sh;
};

}  // namespace

Vec3 ProjectPoint(const View& view, Vec3 p) {
    return Projector(view)(p);
}

Canvas RenderMesh(int width, int height, const Mesh& mesh, const View& v, const std::vector<int>& layers) {
    constexpr int S = 4;
    const int W = width * S, H = height * S;
    std::vector<double> depth(size_t(W) * H, -std::numeric_limits<double>::infinity());
    std::vector<Rgb> color(size_t(W) * H);
    std::vector<uint8_t> hit(size_t(W) * H, 0);
    const Projector project(v);
    auto transform = [&](Vec3 p) {
        Vec3 q = project(p);
        return Vec3{q.x * S, q.y * S, q.z};
    };
    const Vec3 eye{0, 0, 1};
    const Vec3 half = Normalize(v.light + eye);
    for (const Tri& t : mesh.Tris()) {
        Vec3 a = transform(t.a), b = transform(t.b), c = transform(t.c);
        // Lighting from the face normal in view space, turned toward the viewer.
        Vec3 n = Normalize(Cross(b - a, c - a));
        // Either winding is lit alike, so the two end caps of a loft need no separate order.
        if (n.z < 0) n = n * -1.0;
        Vec3 nl{n.x, n.y, n.z};
        double diffuse = std::max(0.0, Dot(nl, {v.light.x, v.light.y, v.light.z}));
        double spec = Pow(std::max(0.0, Dot(nl, half)), 24.0) * t.m.shine;
        Rgb col = t.m.color * (0.32 + 0.78 * diffuse) + Rgb{1, 1, 1} * spec;
        col = Mix(col, t.m.color * 1.2, t.m.emissive);
        bool draw = layers.empty() || std::find(layers.begin(), layers.end(), t.m.layer) != layers.end();
        double minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
        double miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
        int x0 = std::max(0, int(Floor(minx))), x1 = std::min(W - 1, int(Floor(maxx)) + 1);
        int y0 = std::max(0, int(Floor(miny))), y1 = std::min(H - 1, int(Floor(maxy)) + 1);
        double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Triangles seen edge-on cover no samples and would make the weights below divide by
        // almost zero.
        if (Abs(area) < 1e-9) continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double px = x + 0.5, py = y + 0.5;
                // Dividing by the signed area makes the weights positive inside for both windings.
                double w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                double w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                double z = w0 * a.z + w1 * b.z + w2 * c.z;
                size_t i = size_t(y) * W + x;
                // At equal depth the triangle added earlier stays.
                if (z <= depth[i]) continue;
                depth[i] = z;
                // A nearer triangle of an unlisted layer also clears a hit left by one drawn
                // before it, so the result does not depend on layer order.
                hit[i] = draw ? 1 : 0;
                if (draw) color[i] = col;
            }
    }
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Px p;
            for (int j = 0; j < S; ++j)
                for (int i = 0; i < S; ++i) {
                    size_t k = size_t(y * S + j) * W + (x * S + i);
                    if (!hit[k]) continue;
                    p.r += color[k].r, p.g += color[k].g, p.b += color[k].b, p.a += 1;
                }
            double n = 1.0 / (S * S);
            // Dividing by all 16 samples, not just the hits, leaves the colour multiplied by its
            // coverage: 4 pure red hits give r = 0.25 and a = 0.25.
            out.At(x, y) = {Clamp01(p.r * n), Clamp01(p.g * n), Clamp01(p.b * n), p.a * n};
        }
    return out;
}

}  // namespace forge

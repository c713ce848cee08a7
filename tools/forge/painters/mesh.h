// A small polygon renderer for the "shaded polygon" sprites: ships, bots, missiles. Meshes are
// built from lofts and slabs in model space (x forward, y to the right, z up toward the viewer),
// rolled for banking, seen from above and lit from the upper left.
#pragma once

#include <vector>

#include "core/canvas.h"

namespace forge {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Normalize(Vec3 a) {
    double l = Sqrt(Dot(a, a));
    return l > 0 ? a * (1.0 / l) : a;
}

struct Material {
    Rgb color;
    double shine = 0.4;     // specular strength
    double emissive = 0.0;  // glows without light (engines, lights)
    int layer = 0;          // which picture the triangle belongs to (hull, armour, engines...)
};

struct Tri {
    Vec3 a, b, c;
    Material m;
};

class Mesh {
  public:
    void Add(Vec3 a, Vec3 b, Vec3 c, const Material& m) { m_tris.push_back({a, b, c, m}); }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Material& m) {
        Add(a, b, c, m);
        Add(a, c, d, m);
    }
    // Cross-sections along x, each a ring of (y, z) points (same count); ends capped.
    struct Section {
        double x;
        std::vector<Vec2> ring;  // (y, z)
    };
    void Loft(const std::vector<Section>& sections, const Material& m, bool capEnds = true);
    // A flat plate: outline in (x, y) at height z with a thickness.
    void Slab(const std::vector<Vec2>& outline, double z, double thickness, const Material& m);
    // The same mesh mirrored across y = 0 (for symmetric halves).
    void MirrorY();
    // An ellipse ring of n points (y, z) with radii ry, rz around (cy, cz).
    static std::vector<Vec2> Ring(int n, double ry, double rz, double cy = 0, double cz = 0);

    std::vector<Tri>& Tris() { return m_tris; }
    const std::vector<Tri>& Tris() const { return m_tris; }

  private:
    std::vector<Tri> m_tris;
};

struct View {
    double cx = 0, cy = 0;  // picture position of the model origin
    double scale = 1.0;     // pixels per model unit
    double heading = 0.0;   // turn on the screen (radians, counter-clockwise, 0 = +x)
    double roll = 0.0;      // bank about the forward axis
    double pitch = 0.0;     // nose up toward the viewer
    Vec3 light = Normalize({-0.45, -0.6, 0.75});
};

// Where a model point lands in the picture (x, y) and how near the viewer it is (z), as
// RenderMesh places it.
Vec3 ProjectPoint(const View& view, Vec3 p);

// Renders the triangles of the listed layers (all when empty) with 4x4 samples per pixel;
// triangles of other layers still hide what lies behind them. Returns the coverage-weighted colour.
Canvas RenderMesh(int width, int height, const Mesh& mesh, const View& view,
                  const std::vector<int>& layers = {});

}  // namespace forge

/*
 * Appends the triangles of basic solids to a mesh and moves or turns them afterwards. The
 * ellipsoid and the box are lofted through cross-sections along x, the torus and the drum compute
 * their corners from angles, and the lumpy sphere splits an icosahedron. The transforms change
 * triangles in place from index `first` to the end, so a caller can note the triangle count before
 * adding a part and then place that part alone.
 */
#include "painters/solids.h"

#include <map>
#include <utility>

namespace forge {

void AddEllipsoid(Mesh& mesh, Vec3 c, double rx, double ry, double rz, const Material& m, int slices,
                  int rings) {
    std::vector<Mesh::Section> s;
    for (int i = 0; i <= rings; ++i) {
        double t = kPi * i / rings;
        double k = Sin(t);
        // The sine is 0 at both poles, which would shrink the ring to one point; 2% of the radius
        // keeps its corners apart.
        if (i == 0 || i == rings) k = 0.02;
        s.push_back({c.x + rx * Cos(t), Mesh::Ring(slices, ry * k, rz * k, c.y, c.z)});
    }
    mesh.Loft(s, m, false);
}

void AddBox(Mesh& mesh, Vec3 c, double hx, double hy, double hz, const Material& m, double taper) {
    auto ring = [&](double k) {
        return std::vector<Vec2>{{c.y - hy * k, c.z - hz * k},
                                 {c.y + hy * k, c.z - hz * k},
                                 {c.y + hy * k, c.z + hz * k},
                                 {c.y - hy * k, c.z + hz * k}};
    };
    // Sections run from front to back, as in AddEllipsoid. With hy = 4 and a taper of 0.5 the
    // front is 2 high either side of c and the back 4.
    mesh.Loft({{c.x + hx, ring(taper)}, {c.x - hx, ring(1.0)}}, m, true);
}

void AddTorus(Mesh& mesh, Vec3 c, double R, double r, const Material& m, int segments, int sides) {
    auto point = [&](int i, int j) {
        double a = kTwoPi * i / segments, b = kTwoPi * j / sides;
        double rr = R + r * Cos(b);
        // Index i + 1 may equal `segments`; its angle is then a full turn, which closes the ring
        // without a modulo.
        return Vec3{c.x + rr * Cos(a), c.y + rr * Sin(a), c.z + r * Sin(b)};
    };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j)
            mesh.Quad(point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1), m);
}

void AddDrum(Mesh& mesh, Vec3 c, double r, double z0, double z1, const Material& m, int segments) {
    // z0 and z1 are offsets from c.z. Only the disc at z1 and the wall are built; the end at z0
    // stays open.
    Vec3 top{c.x, c.y, c.z + z1}, bottom{c.x, c.y, c.z + z0};
    for (int i = 0; i < segments; ++i) {
        double a = kTwoPi * i / segments, b = kTwoPi * (i + 1) / segments;
        Vec3 p0{c.x + r * Cos(a), c.y + r * Sin(a), 0}, p1{c.x + r * Cos(b), c.y + r * Sin(b), 0};
        Vec3 t0{p0.x, p0.y, top.z}, t1{p1.x, p1.y, top.z}, b0{p0.x, p0.y, bottom.z}, b1{p1.x, p1.y, bottom.z};
        mesh.Add(top, t0, t1, m);
        mesh.Quad(t0, b0, b1, t1, m);
    }
}

void AddLumpySphere(Mesh& mesh, Vec3 c, double r, const std::function<double(Vec3)>& bump,
                    const std::function<Material(Vec3)>& shade, int level) {
    const double t = (1.0 + Sqrt(5.0)) / 2.0;
    std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : v) p = Normalize(p);
    struct Face {
        int a, b, c;
    };
    std::vector<Face> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                           {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                           {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                           {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Each pass turns a face into four: 20 faces become 80, then 320 at level 2, with 162
    // vertices.
    for (int l = 0; l < level; ++l) {
        std::map<std::pair<int, int>, int> mid;
        auto middle = [&](int a, int b) {
            // Neighbouring faces name their shared edge in opposite orders; sorting the pair lets
            // both find the same midpoint.
            auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            v.push_back(Normalize((v[size_t(a)] + v[size_t(b)]) * 0.5));
            int i = static_cast<int>(v.size()) - 1;
            mid[key] = i;
            return i;
        };
        std::vector<Face> next;
        for (const Face& q : f) {
            int ab = middle(q.a, q.b), bc = middle(q.b, q.c), ca = middle(q.c, q.a);
            next.push_back({q.a, ab, ca});
            next.push_back({q.b, bc, ab});
            next.push_back({q.c, ca, bc});
            next.push_back({ab, bc, ca});
        }
        f = std::move(next);
    }
    std::vector<Vec3> p(v.size());
    // v stays a list of unit directions and p takes the pushed-out points. Bump runs once per
    // shared vertex, so neighbouring faces meet without gaps.
    for (size_t i = 0; i < v.size(); ++i) p[i] = c + v[i] * (r * bump(v[i]));
    for (const Face& q : f) {
        // The colour direction comes from the unit vertices, so bumps don't affect it.
        Vec3 dir = Normalize(v[size_t(q.a)] + v[size_t(q.b)] + v[size_t(q.c)]);
        mesh.Add(p[size_t(q.a)], p[size_t(q.b)], p[size_t(q.c)], shade(dir));
    }
}

void TurnZ(Mesh& mesh, size_t first, double a, Vec3 c) {
    double ca = Cos(a), sa = Sin(a);
    auto turn = [&](Vec3& p) {
        // Both offsets are read before p is written, since each new coordinate needs both old
        // ones. With y down, a positive angle turns clockwise on the screen.
        double x = p.x - c.x, y = p.y - c.y;
        p.x = c.x + x * ca - y * sa;
        p.y = c.y + x * sa + y * ca;
    };
    for (size_t i = first; i < mesh.Tris().size(); ++i) {
        Tri& t = mesh.Tris()[i];
        turn(t.a), turn(t.b), turn(t.c);
    }
}

// k must have length 1, or the turn would also stretch the mesh. With k = (0, 0, 1) the result
// equals TurnZ.
void TurnAxis(Mesh& mesh, size_t first, Vec3 k, double a, Vec3 c) {
    double ca = Cos(a), sa = Sin(a);
    auto turn = [&](Vec3& p) {
        Vec3 q = p - c;
        // Rodrigues: q cos a + (k x q) sin a + k (k . q)(1 - cos a).
        Vec3 r = q * ca + Cross(k, q) * sa + k * (Dot(k, q) * (1 - ca));
        p = c + r;
    };
    for (size_t i = first; i < mesh.Tris().size(); ++i) {
        Tri& t = mesh.Tris()[i];
        turn(t.a), turn(t.b), turn(t.c);
    }
}

// Later turns go about their own centre c, so moving a part before or after turning it gives
// different places.
void Move(Mesh& mesh, size_t first, Vec3 d) {
    for (size_t i = first; i < mesh.Tris().size(); ++i) {
        Tri& t = mesh.Tris()[i];
        t.a = t.a + d, t.b = t.b + d, t.c = t.c + d;
    }
}

}  // namespace forge

/*
 * Builds tubes, plates and rotor blades as triangles in a caller's mesh, finds limb joints, and
 * works out a view's scale and shift. Posed turns a copy of the whole mesh, so one model can serve
 * many poses. FitBottomCentre measures a pose through ProjectedBounds and sets scale and position.
 * StandOnBottom then corrects only the height for another pose, so it needs a view that has
 * already been fitted.
 */
#include "painters/side_view.h"

namespace forge {

namespace {

// Two unit vectors at right angles to a direction.
void Basis(Vec3 d, Vec3* u, Vec3* v) {
    // Crossing d with a parallel axis gives a zero vector that can't be normalized, so a nearly
    // vertical d uses x instead of y.
    Vec3 any = Abs(d.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    *u = Normalize(Cross(d, any));
    *v = Normalize(Cross(d, *u));
}

}  // namespace

void Tube(Mesh& mesh, Vec3 a, Vec3 b, double ra, double rb, int sides, const Material& m) {
    Vec3 d = b - a;
    if (Dot(d, d) < 1e-12) return;
    Vec3 u, v;
    Basis(Normalize(d), &u, &v);
    std::vector<Vec3> ringA, ringB;
    for (int i = 0; i < sides; ++i) {
        // The half step puts flat sides, not corners, on u and v: four sides get corners at 45,
        // 135, 225 and 315 degrees.
        double t = kTwoPi * (i + 0.5) / sides;
        Vec3 o = u * Cos(t) + v * Sin(t);
        ringA.push_back(a + o * ra);
        ringB.push_back(b + o * rb);
    }
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        mesh.Quad(ringA[i], ringA[j], ringB[j], ringB[i], m);
        // Each cap runs along its shared edge against the quad's direction, which keeps the
        // winding consistent.
        mesh.Add(a, ringA[j], ringA[i], m);
        mesh.Add(b, ringB[i], ringB[j], m);
    }
}

void Plate(Mesh& mesh, const std::vector<Vec2>& o, double y, double t, const Material& m) {
    // A slab is built in (x, y) at height z; swap y and z into the lying plate.
    Mesh flat;
    flat.Slab(o, y, t, m);
    for (const Tri& tri : flat.Tris()) {
        auto swap = [](Vec3 p) { return Vec3{p.x, p.z, p.y}; };
        mesh.Add(swap(tri.a), swap(tri.b), swap(tri.c), tri.m);
    }
}

void RotorBlades(Mesh& mesh, Vec3 hub, double radius, double chord, int blades, double phase,
                 const Material& m) {
    for (int k = 0; k < blades; ++k) {
        double a = phase + kTwoPi * k / blades;
        Vec2 d{Cos(a), Sin(a)}, n{-Sin(a), Cos(a)};
        double w0 = chord * 0.35, w1 = chord * 0.5;
        std::vector<Vec2> blade = {{hub.x + n.x * w0, hub.z + n.y * w0},
                                   {hub.x + d.x * radius + n.x * w1, hub.z + d.y * radius + n.y * w1},
                                   {hub.x + d.x * radius - n.x * w1, hub.z + d.y * radius - n.y * w1},
                                   {hub.x - n.x * w0, hub.z - n.y * w0}};
        Plate(mesh, blade, hub.y, chord * 0.12 + 0.05, m);
    }
}

Vec2 BendJoint(Vec2 root, Vec2 end, double upper, double lower, double side) {
    Vec2 d = end - root;
    double len = Length(d);
    if (len < 1e-9) return root;
    double reach = std::min(len, upper + lower - 1e-6);
    Vec2 u = d * (1.0 / len);
    // Law of cosines: bones of 5 and 5 with ends 8 apart give a = 4 and h = 3, so the joint sits
    // halfway along and 3 aside.
    double a = (upper * upper - lower * lower + reach * reach) / (2 * reach);
    double h = Sqrt(std::max(0.0, upper * upper - a * a));
    Vec2 n{-u.y, u.x};
    if (n.x * side < 0) n = n * -1.0;
    return root + u * a + n * h;
}

void Append(Mesh& mesh, const Mesh& other) {
    for (const Tri& t : other.Tris()) mesh.Tris().push_back(t);
}

Mesh Posed(const Mesh& mesh, double noseDown, double yaw) {
    Mesh out = mesh;
    // The pitch must come before the yaw, while the model's lateral axis still lies on z.
    TurnZ(out, 0, noseDown);
    // A positive yaw brings the nose toward the viewer (+z).
    TurnAxis(out, 0, {0, 1, 0}, -yaw);
    return out;
}

Vec3 PosedPoint(Vec3 p, double noseDown, double yaw) {
    Mesh one;
    // A triangle of three equal corners carries the point through the same turns as the mesh.
    one.Add(p, p, p, {});
    return Posed(one, noseDown, yaw).Tris()[0].a;
}

View SideView(double tilt) {
    View v;
    v.roll = -tilt;
    return v;
}

void Bounds::Add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

Bounds ProjectedBounds(const Mesh& mesh, const View& view) {
    Bounds b;
    for (const Tri& t : mesh.Tris())
        for (Vec3 p : {t.a, t.b, t.c}) {
            Vec3 q = ProjectPoint(view, p);
            b.Add(q.x, q.y);
        }
    return b;
}

View FitBottomCentre(const Mesh& mesh, View view, int width, int height, double margin) {
    view.cx = 0;
    view.cy = 0;
    view.scale = 1.0;
    Bounds b = ProjectedBounds(mesh, view);
    // An empty mesh keeps its inverted bounds and so has a negative width; it returns here at
    // scale 1.
    if (b.Width() <= 0 || b.Height() <= 0) return view;
    // The tighter direction wins: bounds of 49 x 20 in a 100 x 50 picture with margin 1 allow 2
    // and 2.4, so s is 2.
    double s = std::min((width - 2 * margin) / b.Width(), (height - 2 * margin) / b.Height());
    view.scale = s;
    view.cx = width / 2.0 - s * (b.x0 + b.x1) / 2.0;
    view.cy = (height - margin) - s * b.y1;
    return view;
}

View StandOnBottom(const Mesh& mesh, View view, int height, double margin) {
    Bounds b = ProjectedBounds(mesh, view);
    if (b.Height() > 0) view.cy += (height - margin) - b.y1;
    return view;
}

}  // namespace forge

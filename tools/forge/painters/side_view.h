// Side-view models (the battle's choppers and ground vehicles), built from the solids with model
// x pointing forward, y down the screen and z toward the viewer: the parts they need beyond the
// solids, posing a model for a view (nose down, turned toward the viewer) and fitting the view
// so that the model stands on its picture's bottom centre.
#pragma once

#include <algorithm>
#include <vector>

#include "painters/mesh.h"
#include "painters/solids.h"

namespace forge {

// A tapered tube from a to b (radius ra at a, rb at b) with closed ends.
void Tube(Mesh& mesh, Vec3 a, Vec3 b, double ra, double rb, int sides, const Material& m);
// An ellipsoid given by its radii, `segments` round.
inline void Ball(Mesh& mesh, Vec3 centre, Vec3 radii, const Material& m, int segments = 10) {
    AddEllipsoid(mesh, centre, radii.x, radii.y, radii.z, m, segments, std::max(4, segments / 2 + 1));
}
// A box between two corners.
inline void Block(Mesh& mesh, Vec3 lo, Vec3 hi, const Material& m) {
    AddBox(mesh, (lo + hi) * 0.5, (hi.x - lo.x) / 2, (hi.y - lo.y) / 2, (hi.z - lo.z) / 2, m);
}
// A flat plate lying in the x-z plane (wings, rotor blades, skids): outline in (x, z) at height y.
void Plate(Mesh& mesh, const std::vector<Vec2>& outlineXZ, double y, double thickness, const Material& m);
// A rotor disc's blades about the hub (blades in the x-z plane), turned by `phase` radians.
void RotorBlades(Mesh& mesh, Vec3 hub, double radius, double chord, int blades, double phase,
                 const Material& m);
// Where a two-bone limb bends (knee, elbow) between its root and its end, the bones `upper` and
// `lower` long, bending toward `side` on the x axis (+1 forward, -1 back); an end out of reach
// stretches the limb straight toward it.
Vec2 BendJoint(Vec2 root, Vec2 end, double upper, double lower, double side);
// Adds every triangle of another mesh.
void Append(Mesh& mesh, const Mesh& other);

// The model as posed for a side view: pitched nose-down by `noseDown` radians about its
// lateral axis, then turned by `yaw` about the vertical axis (0 faces right, pi/2 faces the
// viewer, pi faces left).
Mesh Posed(const Mesh& mesh, double noseDown, double yaw);
Vec3 PosedPoint(Vec3 p, double noseDown, double yaw);
// A side view that tips the top toward the viewer by `tilt` radians; FitBottomCentre places it.
View SideView(double tilt);

struct Bounds {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    void Add(double x, double y);
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
};
// The picture area the mesh covers in a view (vertex bounds).
Bounds ProjectedBounds(const Mesh& mesh, const View& view);

// Places a view so that the mesh (usually the facing-right pose) stands with its lowest point
// on the picture's bottom row, its middle on the centre column and fills the picture less
// `margin` pixels on each side. Other poses drawn with the same view keep that anchor.
View FitBottomCentre(const Mesh& mesh, View view, int width, int height, double margin = 1.0);
// The same view moved up or down so that this mesh (another pose) stands on the bottom row too.
View StandOnBottom(const Mesh& mesh, View view, int height, double margin = 1.0);

}  // namespace forge

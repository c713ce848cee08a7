// Solid building blocks for the shaded-polygon sprites of space: ellipsoids, boxes, rings and a
// lumpy sphere, added to a Mesh in model space (x forward, y down the picture, z toward the
// viewer), and a few transforms to place and turn them.
#pragma once

#include <functional>

#include "painters/mesh.h"

namespace forge {

inline Material Mat(uint32_t rgb, double shine = 0.4, double emissive = 0.0) {
    return {Hex(rgb), shine, emissive, 0};
}
inline Material Mat(Rgb c, double shine = 0.4, double emissive = 0.0) {
    return {c, shine, emissive, 0};
}

// An ellipsoid about c with radii along x, y and z.
void AddEllipsoid(Mesh& mesh, Vec3 c, double rx, double ry, double rz, const Material& m, int slices = 10,
                  int rings = 7);
// A box with half sizes hx, hy, hz about c; `taper` shrinks the +x end (1 = none).
void AddBox(Mesh& mesh, Vec3 c, double hx, double hy, double hz, const Material& m, double taper = 1.0);
// A ring (torus) in the x-y plane about c: radius R, tube radius r.
void AddTorus(Mesh& mesh, Vec3 c, double R, double r, const Material& m, int segments = 24, int sides = 6);
// A cylinder along z (a drum seen from above): radius r, from z0 to z1.
void AddDrum(Mesh& mesh, Vec3 c, double r, double z0, double z1, const Material& m, int segments = 16);
// A sphere of radius r whose surface is pushed in and out by `bump(dir)` (a factor near 1); each
// face gets its colour from `shade(dir)`. Subdivided icosahedron, `level` 0-3.
void AddLumpySphere(Mesh& mesh, Vec3 c, double r, const std::function<double(Vec3)>& bump,
                    const std::function<Material(Vec3)>& shade, int level = 2);

// Every vertex from `first` on turned about the z axis (on the screen) by angle a around c.
void TurnZ(Mesh& mesh, size_t first, double a, Vec3 c = {});
// Every vertex from `first` on turned about an arbitrary unit axis through c.
void TurnAxis(Mesh& mesh, size_t first, Vec3 axis, double a, Vec3 c = {});
// Every vertex from `first` on moved by d.
void Move(Mesh& mesh, size_t first, Vec3 d);

}  // namespace forge

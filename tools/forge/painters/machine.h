// Side-view hardware for the planet battle: tubes, blocks, discs and glows laid out along an
// axis, so one description of a gun can be drawn pointing up (a barrel the game turns about its
// pivot), pointing right (the HUD and victory pictures) or at any other angle. Parts are shaded
// as if lit from the light side of the axis (-v), which is the upper left for guns pointing up
// or right.
#pragma once

#include <vector>

#include "core/canvas.h"

namespace forge {

// The local frame of a part list: u runs along `dir` (toward the muzzle), v across it, both in
// units that `scale` turns into pixels; (0, 0) lies at `pivot`.
struct ArmFrame {
    Vec2 pivot;
    Vec2 dir{0, -1};
    double scale = 1.0;

    Vec2 Perp() const { return {-dir.y, dir.x}; }
    Vec2 ToPicture(double u, double v) const { return pivot + dir * (u * scale) + Perp() * (v * scale); }
    void ToLocal(double x, double y, double* u, double* v) const {
        Vec2 d{x - pivot.x, y - pivot.y};
        *u = Dot(d, dir) / scale;
        *v = Dot(d, Perp()) / scale;
    }
    // The same frame turned by `angle` (radians, counter-clockwise on the screen) about a local point.
    ArmFrame Turned(double angle, double u, double v) const;
};

struct Metal {
    Rgb color = Hex(0x8a98a8);
    double shine = 0.5;
};

// A cylinder from u0 to u1 around the line v = vc with radius r; "round" rounds its ends.
void Tube(Canvas& c, const ArmFrame& f, double u0, double u1, double vc, double r, const Metal& m,
          double round = 0.6);
// A flat plate from (u0, v0) to (u1, v1) with a lit and a shaded edge.
void Block(Canvas& c, const ArmFrame& f, double u0, double v0, double u1, double v1, const Metal& m,
           double round = 0.8);
// A plate over a local polygon.
void Plate(Canvas& c, const ArmFrame& f, const std::vector<Vec2>& localPoints, const Metal& m);
// A ball or dome lit from the upper left of the picture.
void Ball(Canvas& c, const ArmFrame& f, double u, double v, double r, const Metal& m);
// A hollow ring seen edge-on (a band around a tube), slightly wider than the tube.
void Band(Canvas& c, const ArmFrame& f, double u, double width, double vc, double r, const Metal& m);
// Light added inside what is already painted (heat, glowing coils), a soft spot of radius r.
void GlowInside(Canvas& c, const ArmFrame& f, double u, double v, double r, Rgb color, double intensity);
// A solid glowing shape (an emitter, a flame core): opaque light colour fading to `rim`.
void Emitter(Canvas& c, const ArmFrame& f, double u, double v, double ru, double rv, Rgb core, Rgb rim);

// The silhouette of what a canvas holds, grown by one pixel in a dark colour, under it: the
// one-pixel outline that separates a keyed sprite from its key.
void OutlineDark(Canvas& c, Rgb dark = Hex(0x06080c));

// The box of pixels with coverage above `threshold` (x0, y0 inclusive, x1, y1 exclusive);
// false when the canvas is empty.
bool CoverageBounds(const Canvas& c, double threshold, int* x0, int* y0, int* x1, int* y1);

}  // namespace forge

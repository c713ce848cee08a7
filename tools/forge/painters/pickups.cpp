// The glow frames behind the battle's falling capsules and ammunition boxes. The game draws
// them plain (keyed), not added, so the light is painted as solid strokes with a dark rim.
#include <algorithm>

#include "painters/machine.h"
#include "painters/paint_util.h"

namespace forge {

namespace {

// "shape" ring: arc segments turning once over the family, their brightness pulsing;
// "shape" box: corner brackets that breathe in and out around an ammunition box.
Canvas PickupGlow(const PaintContext& c) {
    Canvas out(c.width, c.height);
    double w = c.width, h = c.height, cx = w / 2, cy = h / 2;
    Rgb color = c.P().Color("color", Hex(0x60e0ff));
    Rgb core = Mix(color, Hex(0xffffff), 0.6);
    double t = c.Phase();
    double pulse = 0.5 + 0.5 * Cos(t * kTwoPi);
    std::string shape = c.P().Str("shape", "ring");
    auto stroke = [&](Vec2 a, Vec2 b, double width) {
        out.StrokeLine(a, b, width, {Mix(color * 0.75, core, pulse * 0.6), 1.0});
        out.StrokeLine(a, b, std::max(0.8, width * 0.4), {core, 1.0});
    };
    if (shape == "ring") {
        int segments = c.P().Int("segments", 6);
        double r = std::min(w, h) / 2 - 2.5;
        double span = kTwoPi / segments * 0.55;
        for (int k = 0; k < segments; ++k) {
            double a0 = kTwoPi * (k / double(segments) + t / segments);
            const int steps = 6;
            for (int s = 0; s < steps; ++s) {
                double a = a0 + span * s / steps, b = a0 + span * (s + 1) / steps;
                stroke({cx + Cos(a) * r, cy + Sin(a) * r}, {cx + Cos(b) * r, cy + Sin(b) * r}, 2.2);
            }
        }
        // Sparkles between the segments, every other one lit in turn.
        for (int k = 0; k < segments; ++k) {
            if ((k + c.frame) % 2) continue;
            double a = kTwoPi * ((k + 0.78) / segments + t / segments);
            double rr = r - 3.5 - pulse;
            out.FillCircle(cx + Cos(a) * rr, cy + Sin(a) * rr, 1.0, {core, 1.0});
        }
    } else if (shape == "box") {
        double inset = 1.5 + 2.0 * (1 - pulse), arm = std::min(w, h) * 0.28;
        double x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
        for (int k = 0; k < 4; ++k) {
            double x = k & 1 ? x1 : x0, y = k & 2 ? y1 : y0;
            double dx = k & 1 ? -arm : arm, dy = k & 2 ? -arm * 0.8 : arm * 0.8;
            stroke({x, y}, {x + dx, y}, 2.0);
            stroke({x, y}, {x, y + dy}, 2.0);
        }
        double sy = y0 + 3 + (y1 - y0 - 6) * t;
        out.StrokeLine({x0 + 4, sy}, {x1 - 4, sy}, 1.0, {color * 0.8, 0.9});
    } else {
        throw ForgeError("shape must be ring or box");
    }
    OutlineDark(out, Hex(0x081014));
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

}  // namespace

void RegisterPickupPainters(PainterMap& map) {
    map["pickup_glow"] = PickupGlow;
}

}  // namespace forge

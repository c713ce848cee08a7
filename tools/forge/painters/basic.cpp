// Plain fills and bars.
#include "painters/painter.h"

namespace forge {

namespace {

// A flat colour ("color").
Canvas Fill(const PaintContext& c) {
    Canvas out(SizeOr(c.width, 8), SizeOr(c.height, 8));
    out.Clear(c.P().Color("color", {0, 0, 0}));
    return out;
}

// A bar revealed from left to right: a vertical gradient from "top" to "bottom" with a bright
// upper edge, and a faint segment pattern every "segment" pixels (0 for none).
Canvas Bar(const PaintContext& c) {
    Canvas out(SizeOr(c.width, 64), SizeOr(c.height, 4));
    Rgb top = c.P().Color("top", Hex(0x9ff6ff));
    Rgb bottom = c.P().Color("bottom", Hex(0x1488b8));
    int segment = c.P().Int("segment", 0);
    // A flat bar holds only its fill colour and black gaps. The battle draws its share complete
    // through a mask over the progress bar, and the mask lets the text's own colours show only
    // over black and over 0x7800: over any other colour the letters turn black.
    const bool flat = c.P().Bool("flat", false);
    double h = out.Height();
    out.Fill([&](double x, double y) {
        if (flat) {
            const bool gap = segment > 0 && static_cast<int>(x) % segment == segment - 1;
            return Paint{gap ? Rgb{0, 0, 0} : top, 1.0};
        }
        double t = h > 1 ? (y - 0.5) / (h - 1) : 0.0;
        Rgb col = Mix(top, bottom, t);
        // A hot centre line reads as a lit tube.
        double mid = 1.0 - Abs(t - 0.35) * 2.0;
        col = col + Rgb{0.25, 0.25, 0.25} * Clamp01(mid) * c.P().Num("shine", 0.5);
        if (segment > 0 && static_cast<int>(x) % segment == segment - 1) col = col * 0.55;
        // Gently brighter toward the growing end.
        col = col * (0.8 + 0.2 * (x / out.Width()));
        return Paint{Clamp01(col), 1.0};
    });
    return out;
}

}  // namespace

void RegisterBasicPainters(PainterMap& map) {
    map["fill"] = Fill;
    map["bar"] = Bar;
}

}  // namespace forge

#include "painters/paint_util.h"

#include <algorithm>

namespace forge {

GlyphStyle StyleFrom(const Params& p, const std::string& face, int size, Hinting hint) {
    GlyphStyle s;
    s.file = p.Str("face", face);
    s.pixelSize = p.Int("size", size);
    std::string h = p.Str("hint", "");
    if (h == "none")
        hint = Hinting::kNone;
    else if (h == "light")
        hint = Hinting::kLight;
    else if (h == "normal")
        hint = Hinting::kNormal;
    else if (h == "mono")
        hint = Hinting::kMono;
    else if (!h.empty())
        throw ForgeError("hint must be none, light, normal or mono");
    s.hinting = hint;
    s.xScale = p.Num("xscale", 1.0);
    s.slant = p.Num("slant", 0.0);
    return s;
}

void NudgeFromKey(Canvas& canvas, uint16_t key) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            Px& p = canvas.At(x, y);
            if (p.a < 0.5) continue;
            Rgb c = canvas.ColorAt(x, y);
            if (To565(c) != key) continue;
            // Step green by one 6-bit level: the smallest visible change, away from the key.
            int g8 = To8(c.g);
            g8 = (key & 0x07E0) == 0x07E0 ? g8 - 4 : g8 + 4;
            c.g = Clamp01(g8 / 255.0);
            p.r = c.r * p.a;
            p.g = c.g * p.a;
            p.b = c.b * p.a;
        }
}

void HardenAlpha(Canvas& canvas, double threshold) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            Px& p = canvas.At(x, y);
            if (p.a >= threshold) {
                Rgb c = canvas.ColorAt(x, y);
                p = {c.r, c.g, c.b, 1.0};
            } else {
                p = {};
            }
        }
}

Canvas Dilate(const Canvas& canvas, int radius) {
    Canvas out(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            double a = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (canvas.Inside(x + dx, y + dy)) a = std::max(a, canvas.At(x + dx, y + dy).a);
            out.At(x, y) = {a, a, a, a};
        }
    return out;
}

}  // namespace forge

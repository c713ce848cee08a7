/*
 * Gives painters common steps for text, coverage, key colours and nested pictures. Canvas pixels
 * hold colour multiplied by alpha, so the functions that edit colour read it through ColorAt and
 * multiply it back when they store it. HardenAlpha and NudgeFromKey change the canvas in place,
 * and hardening comes first where both are used, since it can change which pixels are opaque
 * enough to be nudged. DrawWrapped relies on WrapText for its lines.
 */
#include "painters/paint_util.h"

#include <algorithm>
#include <sstream>

namespace forge {

// The arguments are only defaults; a parameter of the same meaning wins. An absent or empty hint
// keeps the default, while an unknown word throws.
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
            // Four 8-bit steps are one 6-bit level: for a black key, green 2 becomes 6 and level 0
            // becomes 1. A key with full green has no level above it, so the step goes down.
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

// Each pixel takes the highest alpha in a square of 2 * radius + 1 pixels a side, read from the
// source so that growth does not feed on itself. The result is white at that coverage.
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

std::vector<std::string> WrapText(const GlyphStyle& style, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flush = [&]() {
        if (word.empty()) return;
        std::string trial = line.empty() ? word : line + " " + word;
        // A word is measured only when the line already holds something, so one wider than the
        // limit gets its own line uncut.
        if (!line.empty() && MeasureText(style, trial) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = trial;
        }
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // The break is the two characters backslash and n, not a newline; two in a row leave an
        // empty line.
        if (ch == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            flush();
            lines.push_back(line);
            line.clear();
            ++i;
        } else if (ch == ' ') {
            flush();
        } else {
            word += ch;
        }
    }
    flush();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int DrawWrapped(Canvas& canvas, const GlyphStyle& style, const std::string& text, double x, double y,
                int width, double lineHeight, Paint paint, bool centred) {
    std::vector<std::string> lines = WrapText(style, text, width);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Centred lines are rounded to a whole pixel: x = 0, width 100 and a text of 41 give 30.
        double lx = centred ? Floor(x + (width - MeasureText(style, lines[i])) / 2.0 + 0.5) : x;
        DrawText(canvas, style, lines[i], lx, y + lineHeight * double(i), paint);
    }
    return static_cast<int>(lines.size());
}

Canvas PaintWith(const PaintContext& from, const std::string& painter, int width, int height,
                 const std::string& params, const std::string& name) {
    auto it = Painters().find(painter);
    if (it == Painters().end()) throw ForgeError("unknown painter '" + painter + "'");
    PictureSpec spec;
    spec.name = name;
    spec.width = width;
    spec.height = height;
    spec.painter = painter;
    spec.family = name;
    spec.where = from.spec.where;
    spec.params.m_where = from.spec.where + " (" + name + ")";
    std::stringstream ss(params);
    std::string kv;
    while (ss >> kv) {
        size_t eq = kv.find('=');
        // Only the first equals sign splits, so a value may contain more of them or be empty, but
        // the key may not be empty.
        if (eq == std::string::npos || eq == 0) throw ForgeError("parameter '" + kv + "' is not key=value");
        spec.params.Set(kv.substr(0, eq), kv.substr(eq + 1));
    }
    // The nested picture is frame 0 of 1, so its phase and progress are 0. Both seeds come from
    // the name, so the caller's own seed has no influence. The context refers to the local spec,
    // which lives until the painter returns.
    PaintContext ctx{spec, width, height, 0, 1, 0, 1, SeedFromName(name), SeedFromName(name), from.fontDir};
    return it->second(ctx);
}

}  // namespace forge

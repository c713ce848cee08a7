/*
 * Paints a bevelled metal interface onto a Canvas, either through direct calls or from a text list
 * of commands. Nearly every painter takes its colours from one SteelLook, which SteelFrom fills
 * from parameters. Plates, rounded rectangles and buttons all end in SteelPlate, which shades each
 * pixel by its distance to the outline, while labels go through SmallLabel. DrawElements parses
 * commands and calls these painters in text order, so later elements land on top of earlier ones.
 * The seed passed down feeds the plates' noise.
 */
#include "painters/steel.h"

#include <sstream>

#include "core/rng.h"
#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/symbols.h"

namespace forge {

// Each colour passes the struct's own default as the fallback. A colour added to SteelLook needs a
// line here too, or parameters cannot change it.
SteelLook SteelFrom(const Params& p) {
    SteelLook l;
    l.plateTop = p.Color("plate_top", l.plateTop);
    l.plateBottom = p.Color("plate_bottom", l.plateBottom);
    l.edgeLight = p.Color("edge_light", l.edgeLight);
    l.edgeDark = p.Color("edge_dark", l.edgeDark);
    l.accent = p.Color("accent", l.accent);
    l.screen = p.Color("screen", l.screen);
    l.text = p.Color("text", l.text);
    return l;
}

namespace {

// Distance from a point to the polygon's outline (positive inside, by the even-odd rule).
double InsideDistance(const std::vector<Vec2>& poly, double x, double y) {
    bool inside = false;
    double best = 1e9;
    // j trails i by one and starts at the last vertex, so the closing edge is covered as well. An
    // empty polygon skips the loop and gives -1e9.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // The crossing test counts a shared vertex once. It also rejects horizontal edges before
        // the division, so b.y - a.y is never zero there.
        if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
        best = std::min(best, SdSegment(x, y, a, b));
    }
    return inside ? best : -best;
}

}  // namespace

// Every sample walks all edges once, and samples within the bevel walk them four more times, so
// cost grows with both area and vertex count.
void SteelPlate(Canvas& c, const std::vector<Vec2>& poly, const SteelLook& look, uint64_t seed,
                double bevel) {
    double minY = 1e9, maxY = -1e9;
    for (const Vec2& p : poly) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    c.FillPolygon(poly, [&](double x, double y) {
        // The gradient spans the polygon's own height; the floor of 1.0 avoids dividing by zero
        // for a flat shape.
        double t = Clamp01((y - minY) / std::max(1.0, maxY - minY));
        Rgb col = Mix(look.plateTop, look.plateBottom, t);
        // Brushed metal: fine horizontal streaks.
        double n = ValueNoise(seed, x * 0.08, y * 0.9) - 0.5;
        // Sampling at 0.08 across and 0.9 down makes the noise change about eleven times faster
        // vertically, which stretches it into streaks.
        col = col * (1.0 + 0.10 * n);
        double d = InsideDistance(poly, x, y);
        if (d < bevel) {
            // Which side of the edge: light from the upper left.
            double dx = InsideDistance(poly, x + 0.7, y) - InsideDistance(poly, x - 0.7, y);
            // Central differences of the signed distance give the inward direction. The sign keeps
            // this working when a probe lands outside the outline. On a left edge dx is about 1.4
            // and dy about 0, so lit is 0.84 and the edge is light; a right edge gives -0.84 and
            // goes dark.
            double dy = InsideDistance(poly, x, y + 0.7) - InsideDistance(poly, x, y - 0.7);
            double lit = dx * 0.6 + dy * 0.8;  // the inward normal points down-right on a lit edge
            // Fades the edge colour from full strength at the outline to none at bevel depth: with
            // d 0.5 and bevel 2, k is 0.75 and a lit edge mixes in about 49% of edgeLight.
            double k = 1.0 - d / bevel;
            col = lit > 0 ? Mix(col, look.edgeLight, 0.65 * k) : Mix(col, look.edgeDark, 0.7 * k);
        }
        return Paint{Clamp01(col), 1.0};
    });
}

void SteelRect(Canvas& c, double x0, double y0, double x1, double y1, double radius, const SteelLook& look,
               uint64_t seed, double bevel) {
    if (radius <= 0) {
        SteelPlate(c, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, look, seed, bevel);
        return;
    }
    // Builds the outline from four quarter arcs of seven points each. SteelPlate treats the points
    // as one closed loop, so the straight sides are simply the edges joining one arc's end to the
    // next arc's start. The radius is not clamped: keep it within half the shorter side or the
    // arcs overlap.
    std::vector<Vec2> poly;
    const int steps = 6;
    auto arc = [&](double cx, double cy, double a0) {
        for (int i = 0; i <= steps; ++i) {
            double a = a0 + (kPi / 2) * i / steps;
            poly.push_back({cx + Cos(a) * radius, cy + Sin(a) * radius});
        }
    };
    // With y pointing down, -kPi / 2 is straight up, so the corners run clockwise from the top
    // right. Reordering these calls would make the outline cross itself.
    arc(x1 - radius, y0 + radius, -kPi / 2);
    arc(x1 - radius, y1 - radius, 0);
    arc(x0 + radius, y1 - radius, kPi / 2);
    arc(x0 + radius, y0 + radius, kPi);
    SteelPlate(c, poly, look, seed, bevel);
}

void Recess(Canvas& c, double x0, double y0, double x1, double y1, double radius, const SteelLook& look,
            bool glass) {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    c.FillShape([=](double x, double y) { return SdBox(x, y, cx, cy, hw, hh, radius); },
                [&](double x, double y) {
                    double d = -SdBox(x, y, cx, cy, hw, hh, radius);  // depth inside
                    Rgb col = look.screen;
                    // The glass tint is strongest at the top, at half strength, and fades to
                    // nothing at the bottom edge.
                    if (glass) col = col + Hex(0x0a2a38) * (0.5 - 0.5 * (y - y0) / std::max(1.0, y1 - y0));
                    // Inner shadow along the top and left edges, a faint rim light bottom-right.
                    double top = y - y0, left = x - x0, bottom = y1 - y, right = x1 - x;
                    // The shadow is tested first, so it wins over the rim where the bands meet, as
                    // in the top-right and bottom-left corners. The bands are measured from the
                    // rectangle's straight sides, not from the rounded outline.
                    if (top < 2.0 || left < 2.0)
                        col = col * 0.45;
                    else if (bottom < 1.2 || right < 1.2)
                        col = Mix(col, look.accent, 0.35);
                    (void)d;
                    return Paint{col, 1.0};
                },
                Blend::kOver, x0, y0, x1, y1);
}

void SmallLabel(Canvas& c, const std::string& text, double cx, double baseline, int size, Rgb top, Rgb bottom,
                bool outline) {
    GlyphStyle st;
    // Sizes up to 8 use the uncondensed face. DrawElements repeats this cut-off when it measures
    // text, so change both together.
    st.file = size <= 8 ? "DejaVuSans-Bold.ttf" : "DejaVuSansCondensed-Bold.ttf";
    st.pixelSize = size;
    st.hinting = Hinting::kNormal;
    LabelLook look;
    look.top = top;
    look.bottom = bottom;
    look.outline = Hex(0x020406);
    look.outlineWidth = outline ? 1.0 : 0.0;
    DrawLabel(c, st, text, cx, baseline, look);
}

void Button(Canvas& c, double x0, double y0, double x1, double y1, const std::string& label,
            const SteelLook& look, uint64_t seed, int textSize) {
    // Works on a copy, so the accent tint on the plate's top colour stays out of the caller's
    // look.
    SteelLook b = look;
    b.plateTop = Mix(look.plateTop, look.accent, 0.18);
    SteelRect(c, x0, y0, x1, y1, 2.5, b, seed, 1.6);
    c.StrokeRoundRect(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, 2.0, 0.6, {look.accent, 0.35});
    if (!label.empty()) {
        GlyphStyle st;
        st.file = "DejaVuSansCondensed-Bold.ttf";
        st.pixelSize = textSize;
        FaceMetrics m = Metrics(st);
        // Puts the middle of the capitals at the button's mid-height and rounds the baseline to a
        // whole pixel: y0 10, y1 30 and a cap height of 7 give 20 + 3.5 + 0.5, so 24.
        double base = Floor((y0 + y1) / 2 + m.capHeight / 2.0 + 0.5);
        SmallLabel(c, label, (x0 + x1) / 2, base, textSize, look.text, look.accent);
    }
}

void AccentLine(Canvas& c, Vec2 a, Vec2 b, const SteelLook& look, double width) {
    // The wide, faint halo goes down first so that the bright core stays on top of it.
    c.StrokeLine(a, b, width + 2.0, {look.accent, 0.18});
    c.StrokeLine(a, b, width, {Mix(look.accent, Hex(0xffffff), 0.3), 0.9});
}

void Rivet(Canvas& c, double x, double y, const SteelLook& look) {
    c.FillCircle(x, y, 1.4, {look.edgeDark, 1.0});
    // Shifted up and left to agree with the plates' light. The highlight reaches about 0.57 + 0.8
    // = 1.37 from the rivet's centre, just inside the dark disc's 1.4.
    c.FillCircle(x - 0.4, y - 0.4, 0.8, {look.edgeLight, 0.9});
}

void DrawElements(Canvas& c, const std::string& commands, const SteelLook& look, uint64_t seed) {
    std::stringstream all(commands);
    std::string command;
    int index = 0;
    while (std::getline(all, command, ';')) {
        std::stringstream ss(command);
        std::string op;
        // Blank commands, such as the one after a trailing ';', are skipped before the index
        // advances, so they don't alter later seeds.
        if (!(ss >> op)) continue;
        ++index;
        std::vector<std::string> words;
        std::string w;
        while (ss >> w) words.push_back(w);
        // Reads argument i as a number, or returns the fallback when the command has too few
        // words. The command's text goes into m_where to identify the element.
        auto num = [&](size_t i, double fallback = 0) {
            if (i >= words.size()) return fallback;
            Params one;
            one.m_where = "element '" + command + "'";
            one.Set("v", words[i]);
            return one.Num("v", fallback);
        };
        // Joins the remaining words with single spaces, so runs of spaces in a label collapse to
        // one.
        auto rest = [&](size_t from) {
            std::string t;
            for (size_t i = from; i < words.size(); ++i) t += (i > from ? " " : "") + words[i];
            return t;
        };
        // Gives each element its own noise. The seed depends on position, so inserting a command
        // changes the texture of the plates after it.
        uint64_t s = seed + uint64_t(index) * 7919;
        if (op == "plate")
            SteelRect(c, num(0), num(1), num(2), num(3), num(4, 0), look, s);
        else if (op == "recess")
            Recess(c, num(0), num(1), num(2), num(3), num(4, 0), look);
        else if (op == "hole")
            c.FillRoundRect(num(0), num(1), num(2), num(3), num(4, 0.01), {{}, 1.0}, Blend::kErase);
        else if (op == "black")
            c.FillRect(num(0), num(1), num(2), num(3), {{0, 0, 0}, 1.0});
        else if (op == "fill")
            c.FillRect(num(0), num(1), num(2), num(3),
                       {ParseColor(words.size() > 4 ? words[4] : "").value_or(Rgb{}), 1.0});
        else if (op == "button")
            Button(c, num(0), num(1), num(2), num(3), rest(4), look, s);
        else if (op == "text" || op == "ltext") {
            std::string t = rest(3);
            GlyphStyle st;
            st.file = num(2) <= 8 ? "DejaVuSans-Bold.ttf" : "DejaVuSansCondensed-Bold.ttf";
            st.pixelSize = static_cast<int>(num(2));
            // SmallLabel centres its text, so a left-aligned label is moved right by half its
            // measured width: X 10 with a width of 30 gives a centre of 25.
            double cx = op == "text" ? num(0) : num(0) + MeasureText(st, t) / 2.0;
            SmallLabel(c, t, cx, num(1), st.pixelSize, look.text, look.accent);
        } else if (op == "frame") {
            double r = num(4, 3);
            // Three strokes follow the same path, each narrower than the last, so the earlier ones
            // remain visible as borders. Their order matters.
            c.StrokeRoundRect(num(0) + 1, num(1) + 1, num(2) - 1, num(3) - 1, r, 3.0, {look.edgeDark, 1.0});
            c.StrokeRoundRect(num(0) + 1, num(1) + 1, num(2) - 1, num(3) - 1, r, 1.6,
                              {Mix(look.plateTop, look.edgeLight, 0.4), 1.0});
            c.StrokeRoundRect(num(0) + 1, num(1) + 1, num(2) - 1, num(3) - 1, r, 0.6, {look.accent, 0.8});
        } else if (op == "symbol") {
            // A missing or unparsable colour falls back to the accent. The symbol's name is word
            // 0, so its coordinates start at word 1.
            Rgb col = words.size() > 5 ? ParseColor(words[5]).value_or(look.accent) : look.accent;
            DrawSymbol(c, words.empty() ? "star" : words[0], num(1), num(2), num(3), num(4), col);
        } else if (op == "underline") {
            // A row's underline: bright at its right end, fading out to the left.
            double x0 = num(0), y0 = num(1), x1 = num(2), y1 = num(3);
            c.FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, [&](double x, double y) {
                // Opacity runs from 0.25 at the left to 1.0 at the right; halfway along it is
                // 0.625.
                double t = Clamp01((x - x0) / std::max(1.0, x1 - x0));
                Rgb col = y < y0 + 1.0 ? Mix(look.accent, Hex(0xffffff), 0.3) : look.edgeDark;
                return Paint{col, 0.25 + 0.75 * t};
            });
        } else if (op == "line")
            AccentLine(c, {num(0), num(1)}, {num(2), num(3)}, look);
        else if (op == "rivet")
            Rivet(c, num(0), num(1), look);
        else if (op == "grid") {
            // The minimum step of 2 also guarantees that the loops below advance when the command
            // gives zero or a negative step. Lines start one step in, so x from 0 to 32 with step
            // 8 draws at 8, 16 and 24.
            double x0 = num(0), y0 = num(1), x1 = num(2), y1 = num(3), step = std::max(2.0, num(4, 8));
            for (double x = x0 + step; x < x1; x += step) c.FillRect(x, y0, x + 1, y1, {look.accent, 0.10});
            for (double y = y0 + step; y < y1; y += step) c.FillRect(x0, y, x1, y + 1, {look.accent, 0.10});
        } else if (op == "poly") {
            std::vector<Vec2> pts;
            // Words are taken in pairs, and an odd one left at the end is ignored.
            for (size_t i = 0; i + 1 < words.size(); i += 2) pts.push_back({num(i), num(i + 1)});
            SteelPlate(c, pts, look, s);
        } else {
            // Elements before the unknown one have already been drawn when this throws.
            throw ForgeError("unknown interface element '" + op + "'");
        }
    }
}

}  // namespace forge

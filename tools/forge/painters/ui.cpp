// Interface pictures: panels laid out by element lists, frames, buttons, marks, arrows, the
// name keyboard, choice cards, menu strips and the upgrade cards.
#include <algorithm>
#include <sstream>

#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/steel.h"
#include "painters/symbols.h"

namespace forge {

namespace {

// A panel: optionally a plate over the whole picture ("base=plate"), then the "items" elements.
Canvas Panel(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    std::string base = c.P().Str("base", "plate");
    // The base covers the whole picture, so it goes down before the elements. With "none" they lie
    // on the bare canvas, and an unknown word throws instead of falling back to the plate.
    if (base == "plate")
        SteelRect(out, 0, 0, c.width, c.height, c.P().Num("radius", 3), look, c.seed, 2.0);
    else if (base == "screen")
        Recess(out, 0, 0, c.width, c.height, c.P().Num("radius", 2), look);
    else if (base != "none")
        throw ForgeError("base must be plate, screen or none");
    DrawElements(out, c.P().Str("items"), look, c.seed);
    return out;
}

// A glowing frame: its inside stays empty (key), for selection and portrait frames.
Canvas Frame(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double t = c.P().Num("thick", 3);
    double r = c.P().Num("radius", 3);
    double w = c.width, h = c.height;
    out.FillRoundRect(0, 0, w, h, r + 1, {look.edgeDark, 1.0});
    SteelRect(out, 0.5, 0.5, w - 0.5, h - 0.5, r, look, c.seed, 1.2);
    // The steel is painted whole and its middle cut out here, leaving a band t wide. The accent
    // line has to follow the cut, which would otherwise erase part of it. With thickness and
    // radius both 3 the inner radius would be 0, so it is held at 0.5.
    out.FillRoundRect(t, t, w - t, h - t, std::max(0.5, r - t), {{}, 1.0}, Blend::kErase);
    out.StrokeRoundRect(t - 0.5, t - 0.5, w - t + 0.5, h - t + 0.5, std::max(0.5, r - t), 0.8,
                        {look.accent, 0.9});
    if (c.P().Bool("corners", true)) {
        for (int k = 0; k < 4; ++k) {
            // Bit 0 of k picks the right side and bit 1 the bottom, so k = 2 is the lower left
            // corner.
            double cx = k & 1 ? w - 1.5 : 1.5, cy = k & 2 ? h - 1.5 : 1.5;
            out.FillCircle(cx, cy, 1.3, {Mix(look.accent, Hex(0xffffff), 0.5), 1.0});
        }
    }
    HardenAlpha(out, 0.5);
    return out;
}

// The on and off marks of the option switches: a small box with a tick or a cross.
Canvas Mark(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    Recess(out, 0, 0, w, h, 2, look);
    out.StrokeRoundRect(0.5, 0.5, w - 0.5, h - 0.5, 2, 1.0, {look.edgeLight, 0.8});
    // Another sign than "tick" gives the red cross.
    bool on = c.P().Str("sign") == "tick";
    Rgb col = on ? Hex(0x60ff60) : Hex(0xff5040);
    if (on) {
        DrawTick(out, 2.5, 2.5, w - 2.5, h - 2.5, col);
    } else {
        out.StrokeLine({3.5, 3.5}, {w - 3.5, h - 3.5}, 2.0, {col, 1.0});
        out.StrokeLine({w - 3.5, 3.5}, {3.5, h - 3.5}, 2.0, {col, 1.0});
    }
    return out;
}

// The tick drawn over taken upgrades.
Canvas Tick(const PaintContext& c) {
    Canvas out(c.width, c.height);
    Canvas glow(c.width, c.height);
    // Just the coverage of this tick counts, as its colour is scaled to zero below. At 4.5 wide
    // plus the dilation it reaches past the 4.0 tick laid over it, and what sticks out is the
    // outline.
    DrawTick(glow, 2, 2, c.width - 2, c.height - 2, Hex(0x80ff80), 4.5);
    out.Draw(Dilate(glow, 1), 0, 0);
    // Must run before the coloured ticks, since it scales everything on the canvas.
    out.Scale(0.0, 1.0);  // the dilated copy becomes a dark outline
    DrawTick(out, 2, 2, c.width - 2, c.height - 2, c.P().Color("color", Hex(0x70ff50)), 4.0);
    DrawTick(out, 3, 3, c.width - 3, c.height - 3.5, Hex(0xe0ffd0), 1.2);
    HardenAlpha(out, 0.5);
    // Without a key this still runs, with 0 in its place, while Arrow and PageArrow skip the step.
    NudgeFromKey(out, c.spec.key.value_or(0));
    return out;
}

// A round arrow button ("dir" left, right, up or down).
Canvas Arrow(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    std::string dir = c.P().Str("dir", "right");
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 0.5;
    if (c.P().Str("shape", "round") == "round") {
        out.FillCircle(cx, cy, r, {look.edgeDark, 1.0});
        out.FillShape([=](double x, double y) { return SdCircle(x, y, cx, cy, r - 1); },
                      [&](double x, double y) {
                          double t = Clamp01((y - (cy - r)) / (2 * r));
                          Rgb col = Mix(look.plateTop, look.plateBottom, t);
                          // Distance inwards from the rim. The edge colour is mixed in at half
                          // strength on the rim, a quarter one pixel in and not at all from two
                          // pixels on. Light above and dark below make the button look raised.
                          double edge = r - 1 - Sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                          if (edge < 2)
                              col = Mix(col, (y < cy ? look.edgeLight : look.edgeDark), 0.5 * (1 - edge / 2));
                          return Paint{col, 1.0};
                      });
        out.StrokeRoundRect(cx - r + 3, cy - r + 3, cx + r - 3, cy + r - 3, r - 3, 0.8, {look.accent, 0.6});
    }
    // In a 32 by 32 picture s is 10.24, so the tip lies 10.24 ahead of the centre and the base
    // 6.14 behind it. A direction other than right, left or up points down.
    double s = std::min(w, h) * c.P().Num("scale", 0.32);
    std::vector<Vec2> tri;
    if (dir == "right")
        tri = {{cx + s, cy}, {cx - s * 0.6, cy - s}, {cx - s * 0.6, cy + s}};
    else if (dir == "left")
        tri = {{cx - s, cy}, {cx + s * 0.6, cy - s}, {cx + s * 0.6, cy + s}};
    else if (dir == "up")
        tri = {{cx, cy - s}, {cx - s, cy + s * 0.6}, {cx + s, cy + s * 0.6}};
    else
        tri = {{cx, cy + s}, {cx - s, cy - s * 0.6}, {cx + s, cy - s * 0.6}};
    std::vector<Vec2> shadow = tri;
    for (Vec2& p : shadow) p = p + Vec2{0.8, 1.0};
    out.FillPolygon(shadow, {Hex(0x020408), 0.9});
    out.FillPolygon(tri, [&](double, double y) {
        double t = Clamp01((y - (cy - s)) / (2 * s));
        return Paint{Mix(Hex(0xe8ffff), look.accent, t), 1.0};
    });
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The help page's scroll arrows: a long arrow with a tapering tail.
Canvas PageArrow(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    bool up = c.P().Str("dir", "up") == "up";
    double w = c.width, h = c.height, cx = w / 2;
    double head = std::min(h * 0.35, w * 1.1);
    // The arrow is described once, pointing up, and Y mirrors it for the other direction.
    auto Y = [&](double y) { return up ? y : h - y; };
    std::vector<Vec2> shape = {{cx, Y(0.5)},         {w - 0.5, Y(head)},   {cx + w * 0.22, Y(head)},
                               {cx + 1.0, Y(h - 1)}, {cx - 1.0, Y(h - 1)}, {cx - w * 0.22, Y(head)},
                               {0.5, Y(head)}};
    out.FillPolygon(shape, {look.edgeDark, 1.0});
    std::vector<Vec2> inner;
    // Shrinks the outline to the bright core. Heights are turned back to the upright form for the
    // clamp and mirrored again afterwards, so both directions get the same border: with h = 60 the
    // tip goes from 0.5 to 2.94 and the tail from 59 to 57.26.
    for (const Vec2& p : shape)
        inner.push_back({cx + (p.x - cx) * 0.8, Y(Clamp(up ? p.y : h - p.y, 2.0, h - 2) * 0.97 + 1)});
    out.FillPolygon(inner, [&](double, double y) {
        // Zero at the tip in both directions, so the light end is where the arrow points.
        double t = Clamp01(up ? y / h : 1 - y / h);
        return Paint{Mix(Hex(0xe0ffff), look.accent * 0.6, t), 1.0};
    });
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The name keyboard: a name field on top, then the rows QWERTYUIOP + delete, ASDFGHJKL and
// ZXCVBNM, each key 20 pixels apart where the tap handler expects it.
Canvas Keyboard(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    SteelRect(out, 0, 20, c.width, c.height, 4, look, c.seed);
    Recess(out, 30, 0, c.width - 30, 19, 3, look);
    out.StrokeRoundRect(30.5, 0.5, c.width - 30.5, 18.5, 3, 1.0, {look.accent, 0.6});
    SmallLabel(out, "PILOT", 120, 34, 8, look.text * 0.8, look.accent * 0.8);
    struct Row {
        const char* keys;
        double x, y;
    };
    // Key k of a row covers screen x from its start + 20 k; the picture sits at (12, 154).
    const Row rows[] = {{"QWERTYUIOP<", -1, 40}, {"ASDFGHJKL", -1, 62}, {"ZXCVBNM", 37, 82}};
    for (const Row& r : rows) {
        for (int k = 0; r.keys[k]; ++k) {
            // A key fills 18 pixels of its 20-pixel cell. The first key of the upper two rows
            // would start at 0 and is held at 1; the next one runs from 20 to 38.
            double x0 = std::max(1.0, r.x + 20 * k + 1), x1 = r.x + 20 * k + 19, y0 = r.y + 1, y1 = r.y + 19;
            std::string label(1, r.keys[k]);
            // The "<" marks the delete key and is never printed: the button gets an empty label
            // and the arrow is drawn by hand. As the eleventh key it starts at x = 200, and the
            // button's right edge is kept a pixel inside the picture.
            if (label == "<") {
                Button(out, x0, y0, std::min(x1, c.width - 1.0), y1, "", look, c.seed + k);
                double cy = (y0 + y1) / 2;
                out.FillPolygon({{x0 + 3, cy}, {x0 + 8, cy - 4}, {x0 + 8, cy + 4}}, {Hex(0xff8060), 1.0});
                out.FillRect(x0 + 7, cy - 1.5, x1 - 3, cy + 1.5, {Hex(0xff8060), 1.0});
            } else {
                // Column and row both enter the seed, so each letter key gets a different one. The
                // cast needs a row y that isn't negative.
                Button(out, x0, y0, x1, y1, label, look, c.seed + k * 31 + static_cast<uint64_t>(r.y), 10);
            }
        }
    }
    return out;
}

// The pictures of the NEW GAME choices: a galaxy of a size, or a difficulty badge.
Canvas ChoiceCard(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    Recess(out, 0, 0, w, h, 4, look);
    std::string kind = c.P().Str("kind", "galaxy");
    int level = c.P().Int("level", 0);
    // The stars take their numbers from this generator in sequence, so adding, dropping or
    // reordering a draw changes the ones after it.
    Rng rng(c.seed);
    if (kind == "galaxy") {
        // A spiral of stars: more arms and stars for a larger galaxy.
        double cx = w / 2, cy = h / 2 - 4, R = 12 + 5 * level;
        // Level 0 gives 160 stars on 2 arms within radius 12, level 2 gives 480 on 3 arms within
        // 22.
        int stars = 160 + 160 * level;
        int arms = 2 + (level > 0 ? 1 : 0);
        for (int i = 0; i < stars; ++i) {
            double t = rng.Unit();
            int arm = rng.Int(arms);
            // t is the place along the arm, 0 at the core. The arm turns by 3.6 radians on its way
            // out, and the random offset spreads the stars around it. They get bluer and fainter
            // with t, and the 0.62 below flattens the disc into a tilted view.
            double a = t * 3.6 + arm * kTwoPi / arms + rng.Range(-0.35, 0.35);
            double r = t * R + rng.Range(-1.5, 1.5);
            double x = cx + Cos(a) * r, y = cy + Sin(a) * r * 0.62;
            Rgb col = Mix(Hex(0xfff0d0), Hex(0x80b0ff), t);
            out.Put(static_cast<int>(x), static_cast<int>(y), {col, 1.0}, 0.35 + 0.65 * (1 - t), Blend::kAdd);
        }
        // Blurred on a canvas of its own, as blurring out would smear the stars.
        Canvas core(c.width, c.height);
        core.FillCircle(cx, cy, 3.0 + level, {Hex(0xfff4c0), 0.9});
        core.Blur(2.0, 2);
        out.Draw(core, 0, 0, Blend::kAdd);
    } else {
        // One, two or three chevrons of rank under a shield.
        double cx = w / 2;
        Rgb col = level == 0 ? Hex(0x50e060) : (level == 1 ? Hex(0xffc030) : Hex(0xff4030));
        std::vector<Vec2> shield = {{cx, 8},  {cx + 17, 13}, {cx + 15, 34},
                                    {cx, 44}, {cx - 15, 34}, {cx - 17, 13}};
        out.FillPolygon(shield, {Hex(0x02060a), 1.0});
        std::vector<Vec2> inner;
        // Pulls the shield towards (cx, 26) to leave a dark border: the top moves from 8 to 10.16
        // and the bottom from 44 to 41.84.
        for (const Vec2& p : shield) inner.push_back({cx + (p.x - cx) * 0.86, 26 + (p.y - 26) * 0.88});
        out.FillPolygon(inner, [&](double x, double y) {
            double t = Clamp01((y - 8) / 36);
            double side = x < cx ? 1.0 : 0.8;
            return Paint{Mix(col * 1.15, col * 0.45, t) * side, 1.0};
        });
        for (int k = 0; k <= level; ++k) {
            // Each level lifts the stack by 3 to keep it near the shield's middle: one chevron
            // starts at 20, two at 17 and 24, three at 14, 21 and 28.
            double y = 20 + k * 7 - level * 3;
            out.StrokeLine({cx - 8, y}, {cx, y + 5}, 2.4, {Hex(0xfffae0), 1.0});
            out.StrokeLine({cx, y + 5}, {cx + 8, y}, 2.4, {Hex(0xfffae0), 1.0});
        }
    }
    std::string label = c.P().Str("label");
    if (!label.empty()) SmallLabel(out, label, w / 2, h - 5, 9, look.text, look.accent);
    out.StrokeRoundRect(0.5, 0.5, w - 0.5, h - 0.5, 4, 1.0, {look.edgeLight, 0.7});
    return out;
}

// The scrolling columns of the main menu: dark tech strips with lights, seamless over their height.
Canvas MenuStrip(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    Rgb tint = c.P().Color("tint", look.accent);
    out.Fill([&](double x, double y) {
        double edge = Abs(x - w / 2) / (w / 2);
        Rgb col = Mix(Hex(0x0a1420), Hex(0x02060a), edge * edge);
        double n = ValueNoiseWrapX(c.seed, y * 0.25, x * 0.3, 1000) - 0.5;
        return Paint{col * (1.0 + 0.3 * n), 1.0};
    });
    Rng rng(c.seed);
    int blocks = c.P().Int("blocks", 14);
    for (int i = 0; i < blocks; ++i) {
        double y = rng.Range(0, h);
        double len = rng.Range(4, 26);
        double x0 = rng.Range(3, w / 2), x1 = std::min(w - 3, x0 + rng.Range(3, w / 2));
        double bright = rng.Range(0.25, 1.0);
        // The random values are drawn before this loop, so the three copies of a block match. A
        // block that runs off the bottom comes in again at the top: with h = 100, y = 90 and a
        // length of 20, the copy at -10 covers 0 to 10.
        for (int wrap = -1; wrap <= 1; ++wrap) {
            double yy = y + wrap * h;
            out.FillRect(x0, yy, x1, yy + len, {tint * 0.22 * bright, 1.0});
            out.FillRect(x0, yy, x1, yy + 1, {tint * 0.8 * bright, 1.0});
        }
    }
    for (int i = 0; i < blocks * 2; ++i) {
        double y = rng.Range(0, h), x = rng.Range(3, w - 3);
        for (int wrap = -1; wrap <= 1; ++wrap)
            out.FillCircle(x, y + wrap * h, 0.9, {Mix(tint, Hex(0xffffff), 0.5), rng.Range(0.4, 1.0)});
    }
    // The side lines keep one colour over the full height and so add no seam.
    out.FillRect(0, 0, 1, h, {Hex(0x000000), 0.8});
    out.FillRect(w - 1, 0, w, h, {tint * 0.5, 0.8});
    return out;
}

// The upgrade descriptions under the picker: an icon, a title and one or two lines of text.
Canvas UpgradeCard(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    Recess(out, 0, 0, w, h, 3, look);
    out.StrokeRoundRect(0.5, 0.5, w - 0.5, h - 0.5, 3, 1.0, {look.accent, 0.5});
    DrawSymbol(out, c.P().Str("symbol", "star"), 4, 4, 36, 36, c.P().Color("color", Hex(0x40e0ff)));
    GlyphStyle title;
    title.file = "DejaVuSansCondensed-Bold.ttf";
    title.pixelSize = 10;
    LabelLook tl;
    tl.top = Hex(0xffffff);
    tl.bottom = c.P().Color("color", look.accent);
    std::string t = c.P().Str("title");
    // DrawLabel centres its text, so half the width is added to make the title start at x = 42; a
    // title 60 wide is centred on 72.
    DrawLabel(out, title, t, 42 + MeasureText(title, t) / 2.0, 13, tl);
    GlyphStyle body;
    body.file = "DejaVuSansCondensed.ttf";
    body.pixelSize = 9;
    // The description, wrapped into the width beside the icon (two lines, smaller when needed).
    std::string text = c.P().Str("about");
    double maxW = w - 44;
    std::vector<std::string> lines;
    // Stops at the first size that fits. That size stays in body, and the drawing below relies on
    // it. The lines of a failed try must be cleared before the next.
    for (int size = 9; size >= 7; --size) {
        body.pixelSize = size;
        lines.clear();
        std::string line, word;
        std::stringstream ss(text);
        // Splits at any white space, so line breaks and runs of spaces become single spaces.
        while (ss >> word) {
            std::string trial = line.empty() ? word : line + " " + word;
            if (MeasureText(body, trial) <= maxW) {
                line = trial;
            } else {
                // The check avoids an empty first line when the first word is already wider than
                // maxW. Such a word isn't split but gets a line of its own.
                if (!line.empty()) lines.push_back(line);
                line = word;
            }
        }
        if (!line.empty()) lines.push_back(line);
        if (lines.size() <= 2) break;
    }
    // Reached with too many lines only after size 7 has failed too. An empty text has no lines and
    // passes.
    if (lines.size() > 2) throw ForgeError("the upgrade text does not fit two lines");
    for (size_t i = 0; i < lines.size(); ++i)
        DrawText(out, body, lines[i], 42, 25 + 10 * static_cast<double>(i), Paint{Hex(0xb8d8e8), 1.0});
    return out;
}

}  // namespace

// The painters are local to this source file, so the map is how other code gets at them. A new
// painter needs an entry here before it can be found by name.
void RegisterUiPainters(PainterMap& map) {
    map["panel"] = Panel;
    map["frame"] = Frame;
    map["mark"] = Mark;
    map["tick"] = Tick;
    map["arrow"] = Arrow;
    map["page_arrow"] = PageArrow;
    map["keyboard"] = Keyboard;
    map["choice_card"] = ChoiceCard;
    map["menu_strip"] = MenuStrip;
    map["upgrade_card"] = UpgradeCard;
}

}  // namespace forge

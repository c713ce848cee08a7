// The help pages' pictures: small framed scenes built from the game's own pieces (the ship, the
// radar, the power-up badges), with labels in the interface's lettering.
#include <algorithm>
#include <utility>
#include <vector>

#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/planet.h"
#include "painters/steel.h"
#include "painters/symbols.h"

namespace forge {

// These three are defined in other painters and declared again here, so their signatures must be
// changed together with the definitions; the compiler does not compare the two.
Canvas RenderPlayerShip(int width, int height, double cx, double cy, double scale, double heading,
                        double roll);
void DrawRadarScope(Canvas& out, double x0, double y0, double size, const SteelLook& look, uint64_t seed);
void SpaceBackdrop(Canvas& c, uint64_t seed, double stars, Rgb nebula);

namespace {

// Takes the text's left edge, while SmallLabel is given the middle: half the measured width is
// added, so a text 40 pixels wide at x = 80 is passed on as 100. The style measured here has to
// stay in step with the size handed to SmallLabel.
void Label(Canvas& c, const std::string& text, double x, double baseline, Rgb color, int size = 8) {
    GlyphStyle st;
    st.file = "DejaVuSans-Bold.ttf";
    st.pixelSize = size;
    SmallLabel(c, text, x + MeasureText(st, text) / 2.0, baseline, size, Mix(color, Hex(0xffffff), 0.5),
               color);
}

// "kind" picks one of five scenes and defaults to "flight". Many offsets are fixed pixels while
// others follow the picture's size, so check each scene after resizing its picture.
Canvas Help(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    std::string kind = c.P().Str("kind", "flight");
    if (kind == "flight") {
        SpaceBackdrop(out, c.seed, 0.01, Hex(0x304080));
        // The ship gets a canvas as large as the picture, so it is laid on at 0, 0 and its centre
        // is already in picture coordinates.
        Canvas ship = RenderPlayerShip(c.width, c.height, 40, h / 2 + 4, 1.2, 0.25, 0.3);
        // The flame has its own layer so that the blur leaves the stars sharp. It goes on before
        // the ship, whose hull then covers the glow's near side.
        Canvas flame(c.width, c.height);
        flame.FillCircle(40 - 20, h / 2 + 9, 5, {Hex(0xffa040), 1.0});
        flame.Blur(3, 2);
        out.Draw(flame, 0, 0, Blend::kAdd);
        out.Draw(ship, 0, 0);
        double tx = w - 30, ty = 16;
        // Ten dots, t = 0.15 to 0.87, leave a gap at both ends. With tx = 130 they run from x =
        // 70.5 to 120.9 and stop short of the target ring.
        for (double t = 0.15; t < 0.9; t += 0.08) {
            double x = Lerp(60, tx, t), y = Lerp(h / 2 - 2, ty, t);
            out.FillCircle(x, y, 1.0, {Hex(0x60ff80), 0.8});
        }
        // Taking the absolute distance turns the disc into a ring, here between radii 5.2 and 6.8.
        out.FillShape([=](double x, double y) { return Abs(SdCircle(x, y, tx, ty, 6)) - 0.8; },
                      [](double, double) {
                          return Paint{Hex(0x60ff80), 1.0};
                      });
        out.FillCircle(tx, ty, 1.5, {Hex(0xe0ffe0), 1.0});
        Label(out, "TOUCH TO STEER", w - 88, h - 6, Hex(0x60ff80));
    } else if (kind == "radar") {
        // The radar as the game draws it, pixel for pixel: planets are 3 x 3 squares (a white
        // centre, the colour around it, a darker colour in the corners), stations are crosses (a
        // white centre and the colour on its four sides), ships, rocks and capsules single dots,
        // a worm three dots in a row. The legend repeats each mark twice as large.
        Recess(out, 0, 0, w, h, 3, look);
        // Rounded down to a whole pixel so the one-pixel marks line up with the scope: h = 75
        // gives 8, not 8.5. The centre below is this corner plus 29, half the scope's 58.
        const double sy = Floor((h - 58) / 2);
        DrawRadarScope(out, 2, sy, 58, look, c.seed);
        const int cx = 31, cy = int(sy) + 29;
        enum Shape { kPlanet, kCross, kDot, kWorm };
        struct Mark {
            Shape shape;
            // "second" is read for planets alone, as their corner colour.
            uint32_t color, second;
            const char* label;
            // Offsets from the scope's centre, y downward. Keep them well under 29 pixels long;
            // the farthest, (-22, 14), is about 26.
            std::vector<std::pair<int, int>> at;
        } marks[] = {
            {kPlanet, 0xff2929, 0x940808, "ALIEN PLANET", {{-14, -10}, {7, -19}}},
            {kPlanet, 0x29ff29, 0x089208, "YOUR PLANET", {{12, 8}}},
            {kCross, 0xadaa18, 0, "SHOP", {{-10, 13}}},
            {kCross, 0x2929ff, 0, "TELEPORTER", {{18, -4}}},
            {kCross, 0x631c18, 0, "ALIEN BASE", {{-20, 3}}},
            {kDot, 0xff6500, 0, "ENEMY SHIP", {{9, -13}, {-5, 19}, {21, 14}}},
            {kDot, 0x6b6d6b, 0, "ROCK, MINE", {{-6, -3}, {3, 21}, {-17, -13}, {-22, 14}}},
            {kDot, 0xefeb00, 0, "CAPSULE", {{4, -6}}},
        };
        auto put = [&](int x, int y, Rgb col, int scale) {
            out.FillRect(x, y, x + scale, y + scale, {col, 1.0});
        };
        // x, y is the top left of the middle cell and k the cell size. Offsets are multiplied by k
        // so that the cells touch: a planet at k = 2 spans x - 2 to x + 4.
        auto draw = [&](const Mark& m, int x, int y, int k) {
            const Rgb col = Hex(m.color), white = Hex(0xffffff);
            switch (m.shape) {
                case kPlanet:
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            put(x + dx * k, y + dy * k,
                                dx == 0 && dy == 0 ? white : (dx && dy ? Hex(m.second) : col), k);
                    break;
                case kCross:
                    put(x, y, white, k);
                    // The first pair names its type because the list's element type cannot be
                    // deduced from bare braces.
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        put(x + dx * k, y + dy * k, col, k);
                    break;
                case kDot:
                    put(x, y, col, k);
                    break;
                case kWorm:
                    for (int dx = -1; dx <= 1; ++dx) put(x + dx * k, y, dx ? Hex(0xce5100) : col, k);
                    break;
            }
        };
        for (const Mark& m : marks)
            for (auto [dx, dy] : m.at) draw(m, cx + dx, cy + dy, 1);
        // The worm stays out of marks because every entry there also gets a legend row.
        draw({kWorm, 0xff6500, 0, "", {}}, cx - 12, cy + 22, 1);
        // The 8 is the number of entries in marks and must change with it. With h = 86 a row is 10
        // high and the first is centred at 9, where the two-pixel middle cell covers 8 to 10.
        const double step = (h - 6) / 8.0;
        int row = 0;
        for (const Mark& m : marks) {
            const double ly = 4 + step * (row + 0.5);
            draw(m, 72, int(ly) - 1, 2);
            Label(out, m.label, 80, ly + 3, Mix(Hex(m.color), Hex(0xc0c0c0), 0.35), 8);
            ++row;
        }
    } else if (kind == "battle") {
        out.Fill([&](double, double y) { return Paint{Mix(Hex(0x6890c8), Hex(0xc8d8e8), y / h), 1.0}; });
        // The outline runs left to right, so w must exceed 130 or it folds back on itself. The
        // ground painted next covers its lowest 10 rows.
        out.FillPolygon({{0, h - 14}, {40, h - 22}, {80, h - 16}, {130, h - 26}, {w, h - 18}, {w, h}, {0, h}},
                        {Hex(0x5a7088), 1.0});
        out.FillRect(0, h - 10, w, h, {Hex(0x705838), 1.0});
        // The bot: a tracked body with its barrel toward the chopper.
        double bx = 34, by = h - 10;
        out.FillRoundRect(bx - 16, by - 10, bx + 16, by, 3, {Hex(0x506070), 1.0});
        out.FillRoundRect(bx - 14, by - 9, bx + 14, by - 4, 2, {Hex(0x8aa0b8), 1.0});
        out.StrokeLine({bx, by - 9}, {bx + 12, by - 22}, 3.0, {Hex(0x404850), 1.0});
        // A chopper: body, tail and rotor.
        double hx = w - 48, hy = 20;
        out.FillShape([=](double x, double y) { return SdEllipse(x, y, hx, hy, 11, 5); },
                      [](double, double) {
                          return Paint{Hex(0x6a8a30), 1.0};
                      });
        out.StrokeLine({hx + 8, hy}, {hx + 24, hy - 3}, 2.0, {Hex(0x5a7a28), 1.0});
        out.StrokeLine({hx - 16, hy - 7}, {hx + 16, hy - 7}, 1.0, {Hex(0x303030), 0.9});
        out.FillCircle(hx - 5, hy - 1, 2.2, {Hex(0xa0e0ff), 1.0});
        // The shots start just beyond the muzzle and end short of the chopper, at 0.2, 0.38, 0.56
        // and 0.74 of the way.
        for (int k = 0; k < 4; ++k) {
            double t = 0.2 + k * 0.18;
            double x = Lerp(bx + 14, hx - 8, t), y = Lerp(by - 24, hy + 4, t);
            out.StrokeLine({x, y}, {x + 5, y - 3}, 1.6, {Hex(0xffe060), 1.0});
        }
        Canvas boom(c.width, c.height);
        boom.FillCircle(hx - 12, hy + 5, 5, {Hex(0xffa030), 1.0});
        boom.FillCircle(hx - 12, hy + 5, 2.5, {Hex(0xfff0c0), 1.0});
        boom.Blur(1.5, 2);
        out.Draw(boom, 0, 0, Blend::kAdd);
        Label(out, "HOLD FIRE", 64, h - 28, Hex(0xffd040));
    } else if (kind == "powerups") {
        Recess(out, 0, 0, w, h, 3, look);
        struct Item {
            const char* symbol;
            uint32_t color;
            const char* label;
        } items[] = {{"shield", 0x40c0ff, "SHIELD"},
                     {"quad", 0xff4040, "DAMAGE"},
                     {"reload", 0xffd040, "RELOAD"},
                     {"bot", 0x60ff80, "FLYBOT"},
                     {"guns", 0xff9030, "GUNS"}};
        // Five equal columns for the five items. The discs are 24 wide, so they overlap once w
        // falls below 120.
        double step = w / 5.0;
        for (int k = 0; k < 5; ++k) {
            double cx = step * (k + 0.5), cy = 15, r = 12;
            Rgb col = Hex(items[k].color);
            out.FillCircle(cx, cy, r, {Hex(0x05070a), 1.0});
            out.FillCircle(cx, cy, r - 1.2, {col * 0.3, 1.0});
            // A corner radius of half the side makes this square a circle.
            out.StrokeRoundRect(cx - r + 1.5, cy - r + 1.5, cx + r - 1.5, cy + r - 1.5, r - 1.5, 1.0,
                                {Mix(col, Hex(0xffffff), 0.4), 1.0});
            DrawSymbol(out, items[k].symbol, cx - 8, cy - 8, cx + 8, cy + 8, col);
            GlyphStyle st;
            st.file = "DejaVuSans-Bold.ttf";
            st.pixelSize = 7;
            // Called directly, since cx is already the middle that Label would have to work out.
            SmallLabel(out, items[k].label, cx, h - 4, 7, Mix(col, Hex(0xffffff), 0.5), col);
        }
    } else if (kind == "ship") {
        SpaceBackdrop(out, c.seed, 0.008, Hex(0x502a80));
        // The globe's centre lies 30 below the picture, so with radius 70 only its top 40 rows
        // show.
        DrawEarth(out, w * 0.8, h + 30, 70, 0.3, 0.0, 0.7);
        Canvas ship = RenderPlayerShip(c.width, c.height, w * 0.42, h * 0.42, 1.7, 0.35, -0.3);
        out.Draw(ship, 0, 0);
    } else {
        throw ForgeError("unknown help picture kind '" + kind + "'");
    }
    // Drawn last so no scene covers the frame; the half-pixel inset centres the line on the
    // outermost pixels.
    out.StrokeRoundRect(0.5, 0.5, w - 0.5, h - 0.5, 3, 1.0, {look.accent, 0.7});
    return out;
}

}  // namespace

void RegisterHelpPainters(PainterMap& map) {
    map["help"] = Help;
}

}  // namespace forge

// The game's bitmap fonts, rendered from DejaVu through FreeType and styled for their use.
//
// glyph_strip: a horizontal strip for the marker scan of the game's Font: rows 0 and 1 carry a
//   marker over every glyph column and the key over the one-column separators, row 2 is unused,
//   glyphs fill rows 3 to the bottom, one after another from "first" to "last".
// glyph_table: the pictures of the glyph-table fonts, every glyph drawn inside its span and row
//   of the tables in fonts/glyph_tables.cpp.
#include <algorithm>
#include <cstring>

#include "fonts/freetype_text.h"
#include "fonts/glyph_tables.h"
#include "painters/paint_util.h"

namespace forge {

namespace {

struct Look {
    Rgb top, bottom, outline;
    int outlineWidth = 1;
    bool shadow = false;
};

Look LookFrom(const Params& p, const std::string& prefix, const Look& fallback) {
    auto key = [&](const char* k) { return prefix.empty() ? std::string(k) : prefix + "." + k; };
    Look l;
    l.top = p.Color(key("top"), p.Color("top", fallback.top));
    l.bottom = p.Color(key("bottom"), p.Color("bottom", fallback.bottom));
    l.outline = p.Color(key("outline_color"), p.Color("outline_color", fallback.outline));
    l.outlineWidth = p.Int(key("outline"), p.Int("outline", fallback.outlineWidth));
    l.shadow = p.Bool(key("shadow"), p.Bool("shadow", fallback.shadow));
    return l;
}

// The glyph without its faint side columns: anti-aliasing leaves nearly empty columns at the
// sides, which would only widen the glyph's cell.
GlyphBitmap TrimSides(GlyphBitmap g, int threshold = 48) {
    if (g.empty()) return g;
    auto inked = [&](int x) {
        for (int y = 0; y < g.rows; ++y)
            if (g.coverage[size_t(y) * g.width + x] >= threshold) return true;
        return false;
    };
    int a = 0, b = g.width;
    while (a < b - 1 && !inked(a)) ++a;
    while (b - 1 > a && !inked(b - 1)) --b;
    if (a == 0 && b == g.width) return g;
    GlyphBitmap t = g;
    t.width = b - a;
    t.left = g.left + a;
    t.coverage.assign(size_t(t.width) * t.rows, 0);
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < t.width; ++x)
            t.coverage[size_t(y) * t.width + x] = g.coverage[size_t(y) * g.width + x + a];
    return t;
}

// An '8' of a few pixels loses its waist to hinting and reads as a 'B': pinch it in on both
// sides at the rows between its two counters (the middle row when no counters show).
void PinchEight(GlyphBitmap& g) {
    if (g.empty() || g.width < 4 || g.rows < 5) return;
    auto inked = [&](int x, int y) { return g.coverage[size_t(y) * g.width + x] >= 128; };
    std::vector<int> left(size_t(g.rows), -1), right(size_t(g.rows), -1);
    std::vector<bool> counter(size_t(g.rows), false);
    for (int y = 0; y < g.rows; ++y) {
        for (int x = 0; x < g.width; ++x)
            if (inked(x, y)) {
                if (left[size_t(y)] < 0) left[size_t(y)] = x;
                right[size_t(y)] = x;
            }
        for (int x = left[size_t(y)] + 1; left[size_t(y)] >= 0 && x < right[size_t(y)]; ++x)
            if (!inked(x, y)) counter[size_t(y)] = true;
    }
    // The waist: the rows after the first run of counter rows and before the next one.
    int y = 0, w0 = -1, w1 = -1;
    while (y < g.rows && !counter[size_t(y)]) ++y;
    while (y < g.rows && counter[size_t(y)]) ++y;
    w0 = y;
    while (y < g.rows && !counter[size_t(y)]) ++y;
    w1 = y;
    if (w0 >= g.rows || w1 >= g.rows || w1 - w0 > 2) w0 = g.rows / 2 - (g.rows % 2 == 0 ? 1 : 0), w1 = w0 + 1;
    int outLeft = g.width, outRight = -1;
    for (int r = 0; r < g.rows; ++r)
        if (left[size_t(r)] >= 0)
            outLeft = std::min(outLeft, left[size_t(r)]), outRight = std::max(outRight, right[size_t(r)]);
    for (int r = w0; r < w1; ++r) {
        if (left[size_t(r)] < 0) continue;
        for (int x = 0; x <= outLeft && x < g.width; ++x) g.coverage[size_t(r) * g.width + x] = 0;
        for (int x = std::max(0, outRight); x < g.width; ++x) g.coverage[size_t(r) * g.width + x] = 0;
    }
}

// Glyphs drawn by hand for the small fonts (capitals six pixels high), where the hinted outlines
// of these characters come out as a bare bar or a box: a serif I, a 1 with its flag and foot, an
// l with a tail, a crossed x and a z, and round brackets that reach below the baseline (`below`
// rows of a glyph hang under it).
struct PixelGlyph {
    char ch;
    std::vector<const char*> rows;
    int below = 0;
};
const PixelGlyph kSmallPixelGlyphs[] = {
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", ".#.", "###"}},
    {'l', {"#.", "#.", "#.", "#.", "#.", ".#"}},
    {'x', {"#..#", ".##.", ".##.", "#..#"}},
    {'z', {"####", "..#.", ".#..", "####"}},
    {'(', {".#", "#.", "#.", "#.", "#.", "#.", ".#"}, 1},
    {')', {"#.", ".#", ".#", ".#", ".#", ".#", "#."}, 1},
};

bool SmallPixelGlyph(int ch, GlyphBitmap* g) {
    for (const PixelGlyph& pg : kSmallPixelGlyphs) {
        if (pg.ch != ch) continue;
        g->width = static_cast<int>(std::strlen(pg.rows[0]));
        g->rows = static_cast<int>(pg.rows.size());
        g->top = g->rows - pg.below;
        g->left = 0;
        g->advance = g->width + 1;
        g->coverage.assign(size_t(g->width) * g->rows, 0);
        for (int y = 0; y < g->rows; ++y)
            for (int x = 0; x < g->width; ++x)
                g->coverage[size_t(y) * g->width + x] = pg.rows[size_t(y)][x] == '#' ? 255 : 0;
        return true;
    }
    return false;
}

// One glyph's coverage placed into a layer at (x, baseline).
void PlaceGlyph(Canvas& layer, const GlyphBitmap& g, int x, int baseline) {
    for (int j = 0; j < g.rows; ++j)
        for (int i = 0; i < g.width; ++i) {
            double v = g.coverage[size_t(j) * g.width + i] / 255.0;
            if (v <= 0) continue;
            int px = x + i, py = baseline - g.top + j;
            if (!layer.Inside(px, py)) continue;
            Px& d = layer.At(px, py);
            d.a = std::max(d.a, v);
            d.r = d.g = d.b = d.a;
        }
}

// Styles a coverage layer into out: outline (and drop shadow) grown from the coverage, then the
// body with a vertical gradient between rows y0 and y1, clipped to the box.
void Style(Canvas& out, const Canvas& layer, const Look& look, double y0, double y1, int bx0, int by0,
           int bx1, int by1) {
    auto inBox = [&](int x, int y) { return x >= bx0 && x < bx1 && y >= by0 && y < by1; };
    if (look.outlineWidth > 0 || look.shadow) {
        Canvas grown = look.outlineWidth > 0 ? Dilate(layer, look.outlineWidth) : layer;
        for (int y = by0; y < by1; ++y)
            for (int x = bx0; x < bx1; ++x) {
                double a = grown.At(x, y).a;
                if (look.shadow) {
                    // A drop shadow one pixel right and down.
                    if (x > 0) a = std::max(a, grown.At(x - 1, y).a);
                    if (y > 0) a = std::max(a, grown.At(x, y - 1).a);
                    if (x > 0 && y > 0) a = std::max(a, grown.At(x - 1, y - 1).a);
                }
                if (a >= 0.3) out.Put(x, y, {look.outline, 1.0});
            }
    }
    for (int y = by0; y < by1; ++y)
        for (int x = bx0; x < bx1; ++x) {
            if (!inBox(x, y)) continue;
            double a = layer.At(x, y).a;
            if (a <= 0) continue;
            double t = Clamp01((y + 0.5 - y0) / std::max(1.0, y1 - y0));
            Rgb c = Mix(look.top, look.bottom, t);
            out.Put(x, y, {c, 1.0}, a);
        }
}

Canvas GlyphStrip(const PaintContext& c) {
    const Params& p = c.P();
    int first = p.Int("first", 33), last = p.Int("last", 126);
    if (first < 1 || last > 254 || last < first) throw ForgeError("glyph range must lie within 1..254");
    GlyphStyle style = StyleFrom(p, "DejaVuSans-Bold.ttf", 12);
    // "alt=CHARS" draws those characters from another DejaVu face ("alt_face", the monospaced one
    // by default): at small sizes its I with serifs, l with a tail, 1 with a foot and slashed 0
    // keep apart the glyphs that are all one bar in the sans faces.
    const std::string alt = p.Str("alt");
    GlyphStyle altStyle = style;
    altStyle.file = p.Str("alt_face", "DejaVuSansMono.ttf");
    auto glyphStyle = [&](int ch) -> const GlyphStyle& {
        return ch < 128 && alt.find(static_cast<char>(ch)) != std::string::npos ? altStyle : style;
    };
    Look look = LookFrom(p, "", {Hex(0xffffff), Hex(0xa0c8ff), Hex(0x000000), 1, false});
    int ow = look.outlineWidth;    // outline on every side
    int sh = look.shadow ? 1 : 0;  // shadow on the right and below
    // Codes in "blank=a-b" get a placeholder glyph: a narrow column with nothing to draw.
    int blank0 = -1, blank1 = -1;
    std::string blank = p.Str("blank");
    if (!blank.empty()) {
        size_t dash = blank.find('-');
        blank0 = std::atoi(blank.substr(0, dash).c_str());
        blank1 = dash == std::string::npos ? blank0 : std::atoi(blank.substr(dash + 1).c_str());
    }
    // "as=C:D" paints code C with the glyph of character D: the game writes kill scores as ":%i"
    // and means a plus by the colon.
    int asCode = -1, asGlyph = -1;
    const std::string as = p.Str("as");
    if (!as.empty()) {
        const size_t colon = as.find(':');
        if (colon == std::string::npos) throw ForgeError("as= wants CODE:CODE");
        asCode = std::atoi(as.substr(0, colon).c_str());
        asGlyph = std::atoi(as.substr(colon + 1).c_str());
    }
    struct Cell {
        GlyphBitmap g;
        bool blank;
        int width;
    };
    std::vector<Cell> cells;
    int maxTop = 0, maxBelow = 0;
    for (int ch = first; ch <= last; ++ch) {
        Cell cell;
        cell.blank = ch >= blank0 && ch <= blank1;
        if (!cell.blank) {
            const int drawn = ch == asCode ? asGlyph : ch;
            // Trim at the coverage that still shows: 0.3 where it grows an outline or a shadow,
            // one half on its own.
            cell.g = TrimSides(RenderGlyph(glyphStyle(drawn), static_cast<char32_t>(drawn)),
                               ow > 0 || sh > 0 ? 77 : 128);
            if (drawn == '8') PinchEight(cell.g);
            if (p.Bool("pixel_small", false)) SmallPixelGlyph(drawn, &cell.g);
            maxTop = std::max(maxTop, cell.g.top);
            maxBelow = std::max(maxBelow, cell.g.rows - cell.g.top);
        }
        cell.width = cell.blank || cell.g.empty() ? 2 : cell.g.width + 2 * ow + sh + p.Int("pad", 0);
        cells.push_back(cell);
    }
    // "ascent" and "descent" cap the line: the few taller glyphs (brackets, bars) lose their tips.
    maxTop = std::max(1, std::min(maxTop, p.Int("ascent", maxTop)));
    maxBelow = std::max(0, std::min(maxBelow, p.Int("descent", maxBelow)));
    int glyphRows = ow + maxTop + maxBelow + ow + sh;
    int height = 3 + glyphRows;
    int width = 1;
    for (const Cell& cell : cells) width += cell.width + 1;
    if (c.height > 0 && c.height != height)
        throw ForgeError("the glyphs need a strip " + std::to_string(height) + " high, not " +
                         std::to_string(c.height));
    Canvas out(width, height);
    Rgb marker = p.Color("marker", Hex(0xff40ff));
    int baseline = 3 + ow + maxTop;
    FaceMetrics m = Metrics(style);
    int x = 1;
    for (const Cell& cell : cells) {
        for (int i = 0; i < cell.width; ++i) {
            out.Put(x + i, 0, {marker, 1.0});
            out.Put(x + i, 1, {marker, 1.0});
        }
        if (!cell.blank && !cell.g.empty()) {
            Canvas layer(width, height);
            PlaceGlyph(layer, cell.g, x + ow, baseline);
            Style(out, layer, look, baseline - m.capHeight, baseline, x, 3, x + cell.width, height);
        }
        x += cell.width + 1;
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// Digits for rows of five pixels or fewer, where no outline font keeps its shapes: whole-pixel
// digits three or four columns wide (two for a narrow '1').
const char* const kPixelDigits4[10][5] = {
    {".##.", "#..#", "#..#", "#..#", ".##."}, {".#..", "##..", ".#..", ".#..", "###."},
    {"###.", "...#", ".##.", "#...", "####"}, {"###.", "...#", ".##.", "...#", "###."},
    {"#..#", "#..#", "####", "...#", "...#"}, {"####", "#...", "###.", "...#", "###."},
    {".##.", "#...", "###.", "#..#", ".##."}, {"####", "...#", "..#.", ".#..", ".#.."},
    {".##.", "#..#", ".##.", "#..#", ".##."}, {".##.", "#..#", ".###", "...#", ".##."}};
const char* const kPixelDigits3[10][5] = {
    {".#.", "#.#", "#.#", "#.#", ".#."}, {".#.", "##.", ".#.", ".#.", "###"},
    {".#.", "#.#", "..#", ".#.", "###"}, {"##.", "..#", ".#.", "..#", "##."},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "##.", "..#", "##."},
    {".##", "#..", "##.", "#.#", ".#."}, {"###", "..#", ".#.", ".#.", ".#."},
    {".#.", "#.#", ".#.", "#.#", ".#."}, {".#.", "#.#", ".##", "..#", "##."}};

// Capitals for rows of six pixels or fewer, five rows high, as wide as the game's spans for them
// (I one column, E and L two, K N Q four, M W five).
const char* const kPixelUpper[26][5] = {{".#.", "#.#", "###", "#.#", "#.#"},
                                        {"##.", "#.#", "##.", "#.#", "##."},
                                        {".##", "#..", "#..", "#..", ".##"},
                                        {"##.", "#.#", "#.#", "#.#", "##."},
                                        {"##", "#.", "##", "#.", "##"},
                                        {"###", "#..", "##.", "#..", "#.."},
                                        {".##", "#..", "#.#", "#.#", ".##"},
                                        {"#.#", "#.#", "###", "#.#", "#.#"},
                                        {"#", "#", "#", "#", "#"},
                                        {"..#", "..#", "..#", "#.#", ".#."},
                                        {"#..#", "#.#.", "##..", "#.#.", "#..#"},
                                        {"#.", "#.", "#.", "#.", "##"},
                                        {"#...#", "##.##", "#.#.#", "#...#", "#...#"},
                                        {"#..#", "##.#", "#.##", "#..#", "#..#"},
                                        {".#.", "#.#", "#.#", "#.#", ".#."},
                                        {"##.", "#.#", "##.", "#..", "#.."},
                                        {".##.", "#..#", "#..#", "#.#.", ".#.#"},
                                        {"##.", "#.#", "##.", "#.#", "#.#"},
                                        {".##", "#..", ".#.", "..#", "##."},
                                        {"###", ".#.", ".#.", ".#.", ".#."},
                                        {"#.#", "#.#", "#.#", "#.#", "###"},
                                        {"#.#", "#.#", "#.#", "#.#", ".#."},
                                        {"#...#", "#...#", "#.#.#", "##.##", "#...#"},
                                        {"#.#", "#.#", ".#.", "#.#", "#.#"},
                                        {"#.#", "#.#", ".#.", ".#.", ".#."},
                                        {"###", "..#", ".#.", "#..", "###"}};

void PlacePixelRows(Canvas& layer, const char* const* rows, int cols, const Span& box, const GlyphRow& row) {
    const int w = box.x1 - box.x0;
    const int x0 = box.x0 + (w - cols) / 2, y0 = row.y + (row.h - 5 + 1) / 2;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < cols; ++i)
            if (rows[j][i] == '#' && layer.Inside(x0 + i, y0 + j)) layer.At(x0 + i, y0 + j) = {1, 1, 1, 1};
}

bool PlacePixelDigit(Canvas& layer, char ch, const Span& box, const GlyphRow& row) {
    if (ch < '0' || ch > '9' || row.h > 7) return false;
    int w = box.x1 - box.x0, d = ch - '0';
    static const char* const kOne2[5] = {".#", "##", ".#", ".#", ".#"};
    if (w <= 2)
        PlacePixelRows(layer, kOne2, 2, box, row);
    else if (w == 3)
        PlacePixelRows(layer, kPixelDigits3[d], 3, box, row);
    else
        PlacePixelRows(layer, kPixelDigits4[d], 4, box, row);
    return true;
}

bool PlacePixelUpper(Canvas& layer, char ch, const Span& box, const GlyphRow& row) {
    if (ch < 'A' || ch > 'Z' || row.h > 6) return false;
    const char* const* rows = kPixelUpper[ch - 'A'];
    const int cols = static_cast<int>(std::strlen(rows[0]));
    if (cols > box.x1 - box.x0) return false;
    PlacePixelRows(layer, rows, cols, box, row);
    return true;
}

// A 'Q' whose tail the row cuts off is an 'O': draw the tail inside, over the bowl's lower right.
void AddQTail(GlyphBitmap& g) {
    if (g.empty() || g.width < 3 || g.rows < 4) return;
    int bottom = -1, right = -1;
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.coverage[size_t(y) * g.width + x] >= 128)
                bottom = std::max(bottom, y), right = std::max(right, x);
    if (bottom < 2) return;
    // One column wider, so that the tail stands out of the bowl.
    std::vector<uint8_t> wide(size_t(g.width + 1) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            wide[size_t(y) * (g.width + 1) + x] = g.coverage[size_t(y) * g.width + x];
    g.width += 1;
    g.coverage = std::move(wide);
    auto set = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < g.width && y < g.rows) g.coverage[size_t(y) * g.width + x] = 255;
    };
    // A two-pixel stroke running out to the lower right, longer in taller glyphs.
    const int length = std::max(2, g.rows / 4);
    for (int k = 0; k < length; ++k) {
        set(right + 1 - k, bottom - k);
        set(right - k, bottom - k);
    }
}

// A plus in narrow spans, where a squeezed outline glyph loses its upright stroke and reads as a
// minus: a whole-pixel cross, as large as the span and the row allow (odd, so it has a centre).
bool PlacePixelPlus(Canvas& layer, char ch, const Span& box, const GlyphRow& row) {
    const int w = box.x1 - box.x0;
    if (ch != '+' || w > 7) return false;
    int size = std::min({w, row.h - 2, 5});
    if (size % 2 == 0) --size;
    if (size < 3) return false;
    const int x0 = box.x0 + (w - size) / 2, y0 = row.y + (row.h - size) / 2, half = size / 2;
    for (int i = 0; i < size; ++i) {
        if (layer.Inside(x0 + i, y0 + half)) layer.At(x0 + i, y0 + half) = {1, 1, 1, 1};
        if (layer.Inside(x0 + half, y0 + i)) layer.At(x0 + half, y0 + i) = {1, 1, 1, 1};
    }
    return true;
}

// The largest pixel size whose glyphs of `probe` stay within `rows` rows (outline included).
int FitSize(GlyphStyle style, const std::string& probe, int rows, int outline, bool withDescent) {
    int best = 4;
    for (int size = 4; size <= 64; ++size) {
        style.pixelSize = size;
        int top = 0, below = 0;
        for (char ch : probe) {
            GlyphBitmap g = RenderGlyph(style, static_cast<unsigned char>(ch));
            top = std::max(top, g.top);
            below = std::max(below, g.rows - g.top);
        }
        int need = top + (withDescent ? below : 0) + 2 * outline;
        if (need <= rows)
            best = size;
        else
            break;
    }
    return best;
}

struct TableGlyph {
    std::string text;  // usually one character; words for the wide pictures
    Span span;
    GlyphRow row;
    int priority;  // higher is painted first and wins overlaps
    std::string font;
    Look look;
    bool lowerRow;
};

Canvas GlyphTablePicture(const PaintContext& c) {
    const Params& p = c.P();
    std::vector<const GlyphTable*> fonts;
    for (const GlyphTable& t : GlyphTables())
        if (t.picture == c.spec.name) fonts.push_back(&t);
    if (fonts.empty()) throw ForgeError("no glyph-table font uses " + c.spec.name);
    Canvas out(c.width, c.height);
    std::vector<TableGlyph> glyphs;
    for (const GlyphTable* t : fonts) {
        Look look = LookFrom(p, t->font, {Hex(0xffffff), Hex(0xc0c8d0), Hex(0x181818), 0, false});
        bool percentForAt = true;
        auto add = [&](std::string text, Span s, const GlyphRow& r, int prio, bool lower) {
            if (s.x1 <= s.x0 || text.empty() || text[0] == '\0') return;
            glyphs.push_back({std::move(text), s, r, prio, t->font, look, lower});
        };
        if (t->lower.used)
            for (int i = 0; i < 26; ++i)
                add(std::string(1, char('a' + i)), t->lowerSpans[i], t->lower, 50, true);
        if (t->upper.used)
            for (int i = 0; i < 26; ++i)
                add(std::string(1, char('A' + i)), t->upperSpans[i], t->upper, 50, false);
        if (t->digits.used)
            for (int i = 0; i < 10; ++i)
                add(std::string(1, char('0' + i)), t->digitSpans[i], t->digits, 60, false);
        if (t->symbols.used)
            for (int i = 0; i < 21; ++i) {
                char g = SymbolGlyph(i, percentForAt);
                // The battle HUD writes "PLANET| name": the bar stands for a colon there.
                if (i == 16 && p.Bool(t->font + ".bar_is_colon", false)) g = ':';
                int prio = (i == 7 || i == 14 || i == 16 || i == 20 || i == 17) ? 40 : (i == 0 ? 35 : 30);
                add(std::string(1, g), t->symbolSpans[i], t->symbols, prio, false);
            }
        // Wide pictures in place of some glyphs: "<font>.word<N>=TEXT" for digit N, "<font>.lword<N>" for
        // lowercase letter N.
        for (int i = 0; i < 10; ++i) {
            std::string w = p.Str(t->font + ".word" + std::to_string(i));
            if (!w.empty()) {
                for (auto& g : glyphs)
                    if (g.font == t->font && g.row.y == t->digits.y &&
                        g.text == std::string(1, char('0' + i)))
                        g.text = w, g.priority = 90;
            }
        }
        for (int i = 0; i < 26; ++i) {
            std::string w = p.Str(t->font + ".lword" + std::to_string(i));
            if (!w.empty()) {
                for (auto& g : glyphs)
                    if (g.font == t->font && g.lowerRow && g.text == std::string(1, char('a' + i)))
                        g.text = w, g.priority = 90;
            }
        }
        // Digits '4'-'9' of the combo font have one-column spans: nothing to draw there.
        if (t->font == "g_fontDigital5")
            glyphs.erase(
                std::remove_if(glyphs.begin(), glyphs.end(),
                               [&](const TableGlyph& g) { return g.font == t->font && g.text.size() == 1; }),
                glyphs.end());
    }
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const TableGlyph& a, const TableGlyph& b) { return a.priority > b.priority; });
    struct Taken {
        Span s;
        GlyphRow r;
    };
    std::vector<Taken> taken;
    GlyphStyle base = StyleFrom(p, "DejaVuSans-Bold.ttf", 9, Hinting::kNormal);
    for (const TableGlyph& g : glyphs) {
        // Columns of the span that no glyph of higher priority on an overlapping row claims.
        std::vector<bool> freeCol(size_t(g.span.x1 - g.span.x0), true);
        for (const Taken& t : taken) {
            bool yo = g.row.y < t.r.y + t.r.h && t.r.y < g.row.y + g.row.h;
            if (!yo) continue;
            for (int x = std::max(g.span.x0, t.s.x0); x < std::min(g.span.x1, t.s.x1); ++x)
                freeCol[size_t(x - g.span.x0)] = false;
        }
        // The longest free run; a glyph that keeps less than 60 % of its span is left out (its
        // span shows the neighbour that shares it).
        int bestStart = 0, bestLen = 0;
        for (int i = 0; i < static_cast<int>(freeCol.size());) {
            if (!freeCol[size_t(i)]) {
                ++i;
                continue;
            }
            int j = i;
            while (j < static_cast<int>(freeCol.size()) && freeCol[size_t(j)]) ++j;
            if (j - i > bestLen) bestLen = j - i, bestStart = i;
            i = j;
        }
        int spanW0 = g.span.x1 - g.span.x0;
        if (bestLen == 0 || bestLen * 10 < spanW0 * 6) continue;
        Span box{g.span.x0 + bestStart, g.span.x0 + bestStart + bestLen};
        taken.push_back({box, g.row});
        int ow = g.look.outlineWidth;
        // A word in place of a glyph keeps a few free columns at each side: the game sets other
        // text right beside it, and a word that fills its span runs into it.
        const int margin = g.text.size() > 1 ? p.Int("word_margin", 0) : 0;
        int spanW = box.x1 - box.x0 - 2 * margin;
        GlyphStyle st = base;
        // Tiny rows are rendered with monochrome hinting: whole pixels read better than grey.
        if (g.row.h <= p.Int("mono_below", 8)) st.hinting = Hinting::kMono;
        std::string probe = g.lowerRow ? "bdfghjklpqty" : "0123456789HM%";
        if (g.text.size() > 1) probe = g.text;
        st.pixelSize = FitSize(st, probe, g.row.h, ow, g.lowerRow);
        // Squeeze a little toward the span; whatever is still wider is cut at the span's edges.
        int width = 0;
        for (int attempt = 0; attempt < 6; ++attempt) {
            width = 0;
            for (char ch : g.text) width += RenderGlyph(st, static_cast<unsigned char>(ch)).advance;
            if (g.text.size() == 1)
                width = TrimSides(RenderGlyph(st, static_cast<unsigned char>(g.text[0]))).width;
            if (width + 2 * ow <= spanW || st.xScale <= 0.56) break;
            st.xScale = std::max(0.55, st.xScale * double(spanW - 2 * ow) / std::max(1, width) * 0.98);
        }
        Canvas layer(out.Width(), out.Height());
        FaceMetrics m = Metrics(st);
        int baseline = g.lowerRow
                           ? g.row.y + ow + m.ascender - (m.ascender + m.descender - (g.row.h - 2 * ow)) / 2
                           : g.row.y + ow + (g.row.h - 2 * ow + m.capHeight) / 2;
        if (!g.lowerRow) baseline = std::min(baseline, g.row.y + g.row.h - ow);
        if (g.text.size() == 1 &&
            (PlacePixelDigit(layer, g.text[0], box, g.row) || PlacePixelUpper(layer, g.text[0], box, g.row) ||
             PlacePixelPlus(layer, g.text[0], box, g.row))) {
            // drawn by pixels
        } else if (g.text.size() == 1) {
            GlyphBitmap gb = TrimSides(RenderGlyph(st, static_cast<unsigned char>(g.text[0])));
            if (g.text[0] == '8') PinchEight(gb);
            // Rows fit the capitals, so the tail of a Q would hang below the row: a Q a little
            // smaller keeps its tail inside.
            if (g.text[0] == 'Q' && gb.rows > gb.top) {
                GlyphStyle qs = st;
                qs.pixelSize = FitSize(st, "Q", g.row.h, ow, true);
                gb = TrimSides(RenderGlyph(qs, U'Q'));
                if (gb.rows > g.row.h - 2 * ow) {
                    gb.rows = gb.top;
                    gb.coverage.resize(size_t(gb.width) * gb.rows);
                    AddQTail(gb);
                }
            }
            int x = box.x0 + ow + static_cast<int>(Floor((spanW - 2 * ow - gb.width) / 2.0 + 0.5));
            // Symbols keep their own height but stay inside the row.
            int top = baseline - gb.top, bottom = top + gb.rows;
            int shift = 0;
            if (bottom > g.row.y + g.row.h - ow) shift = g.row.y + g.row.h - ow - bottom;
            if (top + shift < g.row.y + ow) shift = g.row.y + ow - top;
            PlaceGlyph(layer, gb, x, baseline + shift);
        } else {
            int x = box.x0 + margin + ow + (spanW - 2 * ow - width) / 2;
            for (char ch : g.text) {
                GlyphBitmap gb = RenderGlyph(st, static_cast<unsigned char>(ch));
                PlaceGlyph(layer, gb, x + gb.left, baseline);
                x += gb.advance;
            }
        }
        Style(out, layer, g.look, baseline - m.capHeight, baseline, box.x0, g.row.y, box.x1,
              g.row.y + g.row.h);
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

}  // namespace

void RegisterFontPainters(PainterMap& map) {
    map["glyph_strip"] = GlyphStrip;
    map["glyph_table"] = GlyphTablePicture;
}

}  // namespace forge

/*
 * Composes sample 240x320 screens out of the painted pictures, so that layouts, fonts and blends
 * can be judged together as the game would show them. MakeMockups indexes the pictures by name,
 * builds one Screen per scene and appends the finished image, with a title, to the list it
 * returns. Nothing is sorted by depth: the order of the drawing calls is the layering, and the
 * additive, alpha and dimming calls work on what is already on the canvas. A call that names a
 * missing picture or font draws nothing, so a partial set still gives screens, but a few key
 * pictures decide whether whole groups of screens are made.
 */
#include "mockups.h"

#include <cmath>
#include <map>
#include <sstream>

#include "core/rng.h"
#include "fonts/glyph_tables.h"
#include "fonts/page_layout.h"
#include "forge.h"

namespace forge {

namespace {

// A canvas that keeps 8-bit RGB but does its arithmetic in RGB565. Drawing passes through Put, and
// blending reads the old pixel back through Get, so clipping and colour conversion live in those
// two places alone.
class Screen {
  public:
    // The map is held by reference, and its values point at the caller's Painted objects, so both
    // must outlive the Screen. Get and Put index with a fixed row of 240 pixels, which ties them
    // to the size set here.
    Screen(const std::map<std::string, const Painted*>& pics) : m_pics(pics) { m_out.Resize(240, 320, 0); }

    bool Has(const std::string& name) const { return m_pics.count(name) != 0; }
    // The rectangle is half-open: x1 and y1 are not painted. A one-pixel line therefore runs from
    // 20 to 21, and the clamped loops leave an inverted rectangle empty.
    void Fill(uint16_t c, int x0 = 0, int y0 = 0, int x1 = 240, int y1 = 320) {
        for (int y = std::max(0, y0); y < std::min(320, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(240, x1); ++x) Put(x, y, c);
    }
    // A keyed blit of a part of a picture (the whole picture when w or h is 0).
    void Blit(const std::string& name, int x, int y, int sx = 0, int sy = 0, int w = 0, int h = 0,
              int alpha = 255) {
        auto it = m_pics.find(name);
        if (it == m_pics.end()) return;
        const Picture565& p = it->second->picture;
        // Width and height default separately, each to the picture's full side and not to what
        // remains after sx or sy. With an offset and no size the loop runs past the picture's
        // edge, and the bounds test below drops the excess.
        if (w == 0) w = p.width;
        if (h == 0) h = p.height;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                int px = sx + i, py = sy + j;
                if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
                uint16_t c = p.px[size_t(py) * p.width + px];
                // The key is compared with the untouched source colour. Once mixed with the
                // background, a transparent pixel would no longer match it and would show.
                if (p.key && c == *p.key) continue;
                // Full opacity bypasses the mix on purpose: Mix565 at 255 weighs the source by
                // 31/32 and 63/64, so white over black would come out as 0xF7DE.
                if (alpha < 255) c = Mix565(Get(x + i, y + j), c, alpha);
                Put(x + i, y + j, c);
            }
    }
    // Halves round down, so a picture 25 wide starts 12 pixels left of x and its middle column
    // falls exactly on x.
    void Centered(const std::string& name, int x, int y) {
        auto it = m_pics.find(name);
        if (it == m_pics.end()) return;
        Blit(name, x - it->second->picture.width / 2, y - it->second->picture.height / 2);
    }
    // The halved saturating add of the game's additive blit.
    void Additive(const std::string& name, int x, int y) {
        auto it = m_pics.find(name);
        if (it == m_pics.end()) return;
        const Picture565& p = it->second->picture;
        for (int j = 0; j < p.height; ++j)
            for (int i = 0; i < p.width; ++i) {
                uint16_t s = p.px[size_t(j) * p.width + i];
                if (p.key && s == *p.key) continue;
                uint16_t d = Get(x + i, y + j);
                // Each channel is halved so that two of them add without running into the next
                // one. The mask 0x7BEF clears bits 15, 10 and 4, where the shift leaves either
                // nothing or the lowest bit of the channel above.
                uint32_t v = ((s >> 1) & 0x7BEF) + ((d >> 1) & 0x7BEF);
                // After the halved add, bits 15, 10 and 4 are the carries of red, green and blue.
                // A set carry means the full sum would pass the channel's maximum, so the channel
                // is filled with ones. Red 20 plus red 16 gives 10 + 8 = 18, which sets bit 15 and
                // saturates.
                if (v & 0x8000) v |= 0xF800;
                if (v & 0x0400) v |= 0x07E0;
                if (v & 0x0010) v |= 0x001F;
                // Shifting left undoes the halving, and the mask drops red's carry. The lowest
                // bits were lost in the halving, so 0xF800 added to 0xF800 ends as 0xF000.
                Put(x + i, y + j, static_cast<uint16_t>((v << 1) & 0xFFFF));
            }
    }
    // Text in a glyph-strip font by the game's DrawText; a tint paints every non-black pixel.
    int Text(const std::string& font, int x, int y, const std::string& text, bool centred = false,
             int tint = -1) {
        auto it = m_pics.find(font);
        if (it == m_pics.end()) return 0;
        const Painted& p = *it->second;
        const Params& pr = p.spec.params;
        // The strip is scanned again on each call, with the metrics taken from the font's own
        // manifest parameters, or 33, 1 and 6 when they are absent. The font's line must have a
        // key, because it is dereferenced without a test.
        StripFont f =
            ScanStrip(p.picture, *p.spec.key, pr.Int("first", 33), pr.Int("spacing", 1), pr.Int("space", 6));
        // Centring needs the whole width before the first pixel is drawn. This sum must advance
        // exactly as the drawing loop does, including the spacing after the last glyph, or centred
        // text shifts.
        int width = 0;
        for (unsigned char ch : text) width += ch == ' ' ? f.spaceWidth : f.width[ch] + f.spacing;
        int pen = centred ? x - width / 2 : x;
        for (unsigned char ch : text) {
            if (ch == ' ') {
                pen += f.spaceWidth;
                continue;
            }
            // The top three rows of the strip are never drawn. Row 3 lands on y, which is why the
            // offset is j - 3 here and the line height in Wrapped is the strip height less 3.
            for (int j = 3; j < f.stripHeight; ++j)
                for (int i = 0; i < f.width[ch]; ++i) {
                    uint16_t c = p.picture.px[size_t(j) * p.picture.width + f.start[ch] + i];
                    if (c == *p.spec.key) continue;
                    // Black pixels keep their colour under a tint, so dark parts of a glyph
                    // survive. The key test comes first, so a tint cannot make the background
                    // visible.
                    if (tint >= 0 && c != 0) c = static_cast<uint16_t>(tint);
                    Put(pen + i, y + j - 3, c);
                }
            pen += f.width[ch] + f.spacing;
        }
        // The advance is measured from x and not from where the pen began. For text 40 wide
        // centred on 120 the pen goes from 100 to 140 and the result is 20.
        return pen - x;
    }
    // The game's word wrap; returns the height used.
    int Wrapped(const std::string& font, int x, int y, int maxWidth, const std::string& text, int indent = 0,
                int clipBottom = 320) {
        auto it = m_pics.find(font);
        if (it == m_pics.end()) return 0;
        const Painted& p = *it->second;
        const Params& pr = p.spec.params;
        StripFont f =
            ScanStrip(p.picture, *p.spec.key, pr.Int("first", 33), pr.Int("spacing", 1), pr.Int("space", 6));
        // y0 keeps the starting row, because y itself moves down at every wrap and the height is
        // their difference plus the last line.
        int lineH = f.stripHeight - 3, pen = 0, y0 = y;
        std::stringstream ss(text);
        std::string word;
        // Text has no clip parameter, so the limit goes through the member that Put reads. It is
        // set back to 320 after the loop; without that, later drawing on this screen would be cut
        // off too.
        m_clipBottom = clipBottom;
        // Extraction splits on any whitespace, so runs of spaces and line breaks in the text
        // collapse into one word gap.
        while (ss >> word) {
            int w = 0;
            for (unsigned char ch : word) w += f.width[ch] + f.spacing;
            // A word wraps as soon as it would touch maxWidth. With width 200, indent 15, pen 150
            // and a word of 35 the sum is exactly 200, so it moves down. The indent belongs to the
            // first line only and is zeroed here. A word wider than a whole line still moves down
            // once and is then drawn past the limit.
            if (pen + w + indent >= maxWidth) pen = 0, indent = 0, y += lineH;
            Text(font, x + pen + indent, y, word);
            pen += w + f.spaceWidth;
        }
        m_clipBottom = 320;
        // The height counts the last line even when it is short, and empty text still counts as
        // one line. Callers can place the next item directly below, as the loading screen does
        // with the quote's author.
        return y - y0 + lineH;
    }
    // Text in a glyph-table font by the game's DrawGlyphTableText.
    void Table(const std::string& font, int x, int y, const std::string& text, bool centred = false,
               int tint = -1, bool maskOverBlack = false) {
        // The font name is looked up in the glyph tables first, and the table then names the
        // picture to read. Either one missing means no text.
        const GlyphTable* t = nullptr;
        for (const GlyphTable& g : GlyphTables())
            if (g.font == font) t = &g;
        if (!t) return;
        auto it = m_pics.find(t->picture);
        if (it == m_pics.end()) return;
        const Picture565& pic = it->second->picture;
        // Finds both halves of a glyph's rectangle: the row gives its vertical place, shared by
        // all characters of that class, and the span its columns. Whatever is not a letter or
        // digit goes through SymbolIndex. Spaces have no glyph and must be handled before this is
        // called.
        auto glyph = [&](char ch, const GlyphRow** row, Span* s) {
            if (ch >= 'a' && ch <= 'z')
                *row = &t->lower, *s = t->lowerSpans[ch - 'a'];
            else if (ch >= 'A' && ch <= 'Z')
                *row = &t->upper, *s = t->upperSpans[ch - 'A'];
            else if (ch >= '0' && ch <= '9')
                *row = &t->digits, *s = t->digitSpans[ch - '0'];
            else
                *row = &t->symbols, *s = t->symbolSpans[SymbolIndex(ch)];
        };
        int width = 0;
        for (char ch : text) {
            if (ch == ' ') {
                width += 6;
                continue;
            }
            const GlyphRow* r;
            Span s;
            glyph(ch, &r, &s);
            width += s.x1 - s.x0;
        }
        int pen = centred ? x - width / 2 : x;
        for (char ch : text) {
            if (ch == ' ') {
                pen += 6;
                continue;
            }
            const GlyphRow* r;
            Span s;
            glyph(ch, &r, &s);
            for (int j = 0; j < r->h; ++j)
                for (int i = 0; i < s.x1 - s.x0; ++i) {
                    uint16_t c = pic.px[size_t(r->y + j) * pic.width + s.x0 + i];
                    // The transparent colour comes from the glyph table, not from the key of the
                    // picture's manifest line, which Blit uses.
                    if (c == t->key) continue;
                    if (tint >= 0) c = c == 0 ? 0 : static_cast<uint16_t>(tint);
                    // The glyph keeps its colour only over black or 0x7800 and turns to the
                    // near-black value 1 elsewhere, so a label stays readable across a partly
                    // filled bar. It depends on what is already drawn, so the bar must come first,
                    // and on 0x7800 surviving the trip through the RGB canvas and back.
                    if (maskOverBlack) {
                        uint16_t d = Get(pen + i, y + j);
                        c = (d == 0 || d == 0x7800) ? c : 1;
                    }
                    Put(pen + i, y + j, c);
                }
            pen += s.x1 - s.x0 + 1;
        }
    }
    // The rotated (and scaled) blits of the game about a centre, counter-clockwise on the screen,
    // nearest sample; additive adds like Additive, alpha blends like Blit.
    void Rotated(const std::string& name, double cx, double cy, double angle, double sx = 1.0,
                 double sy = 1.0, bool additive = false, int alpha = 255) {
        auto it = m_pics.find(name);
        // Both scales are divisors below, so zero must stop here.
        if (it == m_pics.end() || sx <= 0 || sy <= 0) return;
        const Picture565& p = it->second->picture;
        double ca = std::cos(angle), sa = std::sin(angle);
        // The search square reaches out by the full longer side. The farthest corner of a turned
        // rectangle lies at most about 0.71 of that side from the centre, so no angle is cut off.
        int r = static_cast<int>(std::max(p.width * sx, p.height * sy));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // The mapping runs backwards, from screen offset to picture position, so every
                // covered screen pixel gets a sample and no holes appear. At a quarter turn, cos 0
                // and sin 1, the pixel 10 above the centre (dy = -10) reads 10 to the right of the
                // picture's middle: the right side ends up on top, which is counter-clockwise.
                // Scaling acts along the picture's own axes.
                double u = (dx * ca - dy * sa) / sx + p.width / 2.0,
                       v = (dx * sa + dy * ca) / sy + p.height / 2.0;
                // Floor matters just outside the left and top edges. A u of -0.4 becomes -1 and is
                // rejected, while a plain cast would give 0 and smear the edge by an extra pixel.
                int px = static_cast<int>(std::floor(u)), py = static_cast<int>(std::floor(v));
                if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
                uint16_t c = p.px[size_t(py) * p.width + px];
                if (p.key && c == *p.key) continue;
                int x = static_cast<int>(cx) + dx, y = static_cast<int>(cy) + dy;
                uint16_t d = Get(x, y);
                // Additive wins over alpha: when both are given, the alpha is ignored. The carry
                // arithmetic is the same as in Additive and must stay in step with it.
                if (additive) {
                    uint32_t v2 = ((c >> 1) & 0x7BEF) + ((d >> 1) & 0x7BEF);
                    if (v2 & 0x8000) v2 |= 0xF800;
                    if (v2 & 0x0400) v2 |= 0x07E0;
                    if (v2 & 0x0010) v2 |= 0x001F;
                    c = static_cast<uint16_t>((v2 << 1) & 0xFFFF);
                } else if (alpha < 255) {
                    c = Mix565(d, c, alpha);
                }
                Put(x, y, c);
            }
    }
    // A fill at an alpha level, like the game's dimming and fades.
    void Shade(uint16_t c, int alpha, int x0 = 0, int y0 = 0, int x1 = 240, int y1 = 320) {
        // Each call mixes with the current canvas, so repeated shading accumulates. At 85 the
        // weight is 10/32, which leaves roughly two thirds of the brightness. For a solid colour
        // use Fill, since even 255 does not quite cover.
        for (int y = std::max(0, y0); y < std::min(320, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(240, x1); ++x) Put(x, y, Mix565(Get(x, y), c, alpha));
    }
    void Stars(uint64_t seed, int count) {
        Rng rng(seed);
        const char* sprites[3] = {"menu_star_01_near.gif", "menu_star_02_med.gif", "menu_star_03_far.gif"};
        // Every star draws three numbers from the seeded generator: a sprite, a column and a row.
        // Positions are top-left corners, so stars may be cut by the right and bottom edges.
        // Screens pass different seeds to get different skies.
        for (int i = 0; i < count; ++i) Blit(sprites[rng.Int(3)], rng.Int(240), rng.Int(320));
    }
    FontPreview& Out() { return m_out; }

  private:
    static uint16_t Mix565(uint16_t d, uint16_t s, int a) {
        // Red and blue are mixed in one multiplication with a 5-bit weight, because the empty
        // green field between them leaves room for the fraction. Green has its own 6-bit weight.
        // Alpha 128 becomes 16/32 and 32/64, so black over white gives 0x7BEF. The final masks
        // remove what spilled into neighbouring fields.
        int rb = (d & 0xF81F) + ((((s & 0xF81F) - (d & 0xF81F)) * (a >> 3)) >> 5);
        int g = (d & 0x07E0) + ((((s & 0x07E0) - (d & 0x07E0)) * (a >> 2)) >> 6);
        return static_cast<uint16_t>(((g & 0x07E0) | (rb & 0xF81F)) & 0xFFFF);
    }
    uint16_t Get(int x, int y) const {
        // Reading off the canvas yields black instead of failing, so blends can run over the edge.
        // Their result is dropped by Put at the same coordinates.
        if (x < 0 || y < 0 || x >= 240 || y >= 320) return 0;
        const uint8_t* d = &m_out.rgb[(size_t(y) * 240 + x) * 3];
        return To565(d[0], d[1], d[2]);
    }
    void Put(int x, int y, uint16_t c) {
        // This is the last guard before memory is written, and the blits rely on it instead of
        // clipping themselves. The minimum with 320 keeps a larger m_clipBottom from letting
        // writes run past the buffer.
        if (x < 0 || y < 0 || x >= 240 || y >= std::min(320, m_clipBottom)) return;
        int r, g, b;
        From565(c, &r, &g, &b);
        uint8_t* d = &m_out.rgb[(size_t(y) * 240 + x) * 3];
        d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b);
    }
    const std::map<std::string, const Painted*>& m_pics;
    FontPreview m_out;

  public:
    // The first row that is not drawn: 287 leaves row 286 as the last one visible. It affects
    // every drawing call on the screen, so whoever lowers it must restore 320. Reads through Get
    // are not limited by it.
    int m_clipBottom = 320;
};

// Space flight's objects, the planet-attack panels, the shop, and the story films.
void SpaceAndStoryMockups(const std::map<std::string, const Painted*>& pics, std::vector<Mockup>& out) {
    // These two stand for the whole group: without either, no space or story screen is added.
    // Further missing pictures only leave gaps.
    if (!pics.count("fon_cykle256x256_normal.gif") || !pics.count("smartfontsmall_blue.gif")) return;
    auto space = [&](Screen& s) {
        // Tiles of 256 start at (-77, -201) and reach x 435 and y 567, so two by three cover the
        // screen and no fill is needed underneath.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j) s.Blit("fon_cykle256x256_normal.gif", 256 * i - 77, 256 * j - 201);
        // The generator is built afresh with a fixed seed on each call, so all screens using this
        // backdrop share one star field.
        Rng rng(41);
        const char* stars[3] = {"star_mini1_normal.gif", "star_mini2_normal.gif", "star_mini3_normal.gif"};
        for (int i = 0; i < 60; ++i) s.Blit(stars[rng.Int(3)], rng.Int(240), rng.Int(281));
    };
    {  // Space objects in flight.
        Screen s(pics);
        space(s);
        s.Centered("planet5.gif", 40, 50);
        // Additive takes the top-left corner while Centered takes the middle, so half the
        // picture's size, 56, is subtracted by hand to put the glow on the planet's centre. It
        // must follow the planet, since it adds to the pixels there.
        s.Additive("planet_atmosphere.gif", 40 - 56, 50 - 56);
        s.Centered("teleport02.gif", 200, 40);
        s.Additive("tl07.gif", 200 - 32, 40 - 32);
        s.Centered("b02.gif", 190, 215);
        s.Centered("enbase2_01.gif", 40, 200);
        s.Centered("enbase4_02.gif", 120, 120);
        s.Rotated("enship1_02.gif", 150, 60, 0.6);
        s.Rotated("enship5_01.gif", 90, 250, -2.4);
        s.Rotated("enship2_02.gif", 210, 130, 1.0);
        s.Rotated("kamikadze6.gif", 70, 140, -0.9);
        s.Rotated("ship_spider01.gif", 120, 190, 3.0);
        // A worm heading up the screen: its head turned by heading + pi/2, its segments by the
        // direction to the older trail points below them + pi/2.
        for (int i = 6; i >= 1; --i)
            s.Rotated(i == 6 ? "worm02_tail.gif" : "worm02_body.gif", 150 + 6 * std::sin(i * 0.6),
                      150 + 9 * i, 0.0);
        // The head goes on after the tail and body, which were drawn from the far end inwards, so
        // each nearer piece overlaps the one behind. Heading up is pi/2, and the added pi/2 makes
        // the half turn used here.
        s.Rotated("worm02_head.gif", 150, 150, 3.14159265);
        s.Centered("as3_0003.gif", 20, 120);
        s.Centered("as1_0005.gif", 230, 95);
        s.Centered("mus2_0002.gif", 100, 40);
        s.Centered("mine1_01.gif", 210, 270);
        s.Centered("mine2_02.gif", 60, 270);
        // The engine flash is added before the ship, so the hull covers its inner part. Its centre
        // lies 14 pixels left of the ship's, and 12 is half its size.
        s.Additive("flashyellow2.gif", 120 - 14 - 12, 250 - 12);
        s.Centered("alienator05.gif", 120, 250);
        out.push_back({"space objects", s.Out()});
    }
    {  // The bases that guard the planets.
        Screen s(pics);
        space(s);
        s.Centered("planet1.gif", 120, 70);
        s.Additive("planet_atmosphere.gif", 120 - 56, 70 - 56);
        s.Centered("enbase1_02.gif", 120, 180);
        s.Centered("enbase3_03.gif", 60, 260);
        s.Centered("enbase4_01.gif", 190, 255);
        s.Centered("b01.gif", 200, 80);
        out.push_back({"alien bases", s.Out()});
    }
    // The common ground of three screens. Offsets are written as the panel's corner (14, 15) plus
    // a place inside the panel, so moving the panel means changing the first term everywhere.
    auto attackPanel = [&](Screen& s) {
        space(s);
        s.Centered("planet7.gif", 120, 140);
        s.Additive("planet_atmosphere.gif", 120 - 56, 140 - 56);
        s.Blit("space_panel.gif", 0, 320 - 74);
        // Dimming comes after the space scene and before the panel, so only the background
        // darkens.
        s.Shade(0, 85);
        s.Blit("panel_planet_attack.gif", 14, 15);
        s.Blit("race02_kelavr.gif", 14 + 33, 15 + 58);
        s.Blit("pan_pl_at_progress.gif", 14 + 32, 15 + 88);
        s.Blit("race01_xognara.gif", 14 + 33, 15 + 101);
        // The fill level is shown by cropping: this bar is cut to 56 pixels, while the one above
        // is drawn whole.
        s.Blit("pan_pl_at_progress.gif", 14 + 32, 15 + 131, 0, 0, 56, 4);
        s.Blit("race05_none.gif", 14 + 33, 15 + 144);
        s.Table("g_fontDigital9", 14 + 103, 15 + 22, "AKRION", true);
        s.Table("g_fontDigital9", 14 + 80, 15 + 210, "7/10", true);
        s.Table("g_fontDigital9", 14 + 130, 15 + 210, "b", true);
    };
    {
        Screen s(pics);
        attackPanel(s);
        out.push_back({"planet attack", s.Out()});
    }
    {
        Screen s(pics);
        attackPanel(s);
        // This second dimming also covers the attack panel, which pushes it behind the chooser
        // drawn next.
        s.Shade(0, 120);
        s.Blit("panel_bots_choose.gif", 14, 36);
        s.Blit("b_bot_02.gif", 14 + 76, 36 + 65);
        const char* counts[3] = {"1", "2", "0"};
        for (int k = 0; k < 3; ++k) s.Table("g_fontDigital8", 14 + 54 + 52 * k, 36 + 129, counts[k], true);
        out.push_back({"bot choice", s.Out()});
    }
    {
        Screen s(pics);
        attackPanel(s);
        // As the player reads it once faded in: opaque over the panel.
        s.Blit("no_landbots.gif", 14, 65);
        out.push_back({"no landing bots", s.Out()});
    }
    // The list is painted first at its scrolled place, and the shop frame afterwards covers
    // whatever slid above the window. Drawing the frame earlier would let the rows show through
    // the header.
    auto shop = [&](Screen& s, int tab, const std::string& list, int scroll, bool weapons) {
        s.Fill(0);
        // The weapon list moves 5.99 pixels per scrollbar step, the others one. Scroll 70 becomes
        // 419, so the weapon picture starts at 65 - 419 = -354, while engines at 60 start at 5.
        int off = weapons ? static_cast<int>(scroll * 5.99) : scroll;
        s.Blit(list, 7, 65 - off);
        for (int r = 0; r < (weapons ? 12 : 3); ++r) {
            // Buttons are separate pictures and must follow the list by the same offset. For
            // weapons at offset 419, row 5 comes to 125 + 423.75 - 419 = 129.75, which is cut to
            // 129. Rows outside the screen are simply clipped.
            int y = weapons ? static_cast<int>(125 + 84.75 * r - off) : 155 + 121 * r - off;
            // The comparison flips the pattern for the first tab. On tabs 1 to 3 only row 1 shows
            // the sell button; on tab 0 rows 0 and 2 show it and row 1 shows the buy button.
            s.Blit((r == 1) == (tab != 0) ? "item_sell.gif" : "button_by_up.gif", 115, y);
        }
        s.Blit("interstellar_shop.gif", 0, 0);
        s.Blit("scrollbar.gif", 222, 80 + scroll);
        const int tabX[4] = {3, 49, 111, 166};
        const char* tabs[4] = {"button_bots_down.gif", "button_engines_down.gif", "button_armor_down.gif",
                               "button_weapons_down.gif"};
        // The picture of the active tab is laid over the frame, at an x that must match its place
        // in tabX.
        s.Blit(tabs[tab], tabX[tab], 34);
        s.Table("g_fontDigital6", 184, 312, "0004750");
        const int bx[3] = {25, 67, 106};
        for (int k = 0; k < 3; ++k) s.Table("g_fontDigital8", bx[k], 312, std::to_string(2 - k), true);
    };
    {
        Screen s(pics);
        shop(s, 1, "engines.gif", 60, false);
        out.push_back({"space shop", s.Out()});
    }
    {
        Screen s(pics);
        shop(s, 3, "weapon.gif", 70, true);
        out.push_back({"shop weapons", s.Out()});
    }
    {
        Screen s(pics);
        shop(s, 0, "bots.gif", 0, false);
        // The purchase dialog has the same origin as the list and is drawn last, so it lies over
        // the list and its buttons.
        s.Blit("spaceshop_dial3.gif", 7, 65);
        out.push_back({"shop purchase", s.Out()});
    }
    {  // Landing film, phase 0 at 5.5 s: the ship turns away and the capsule falls.
        Screen s(pics);
        s.Fill(0);
        for (int x = -768; x <= 0; x += 256)
            for (int y = -768; y <= 256; y += 256) s.Blit("z1_fon_cykle256x256.gif", x, y);
        s.Stars(29, 40);
        s.Blit("z1_planet_big.gif", -40, 0);
        s.Rotated("z1_botcapsule_small_01.gif", 80 + 70, 390 - 215, -0.3, 0.55, 0.55);
        s.Rotated("z1_alienator_big01.gif", 80 + 128, 390 - 265, -0.4, 0.45, 0.45);
        out.push_back({"landing film, the drop", s.Out()});
    }
    {  // Phase 1 at 1.5 s: the capsule falls into the atmosphere.
        Screen s(pics);
        s.Blit("z1_planet_zoom.gif", 9 - 70, -30);
        // The loop starts far to the left and above because the tiles are shifted by (135, 196).
        // The tile at x = -256 lands on -121 and meets the next one at 135. Those still farther
        // out are clipped.
        for (int x = -768; x <= 0; x += 256)
            for (int y = -768; y <= 512; y += 256)
                s.Blit("z1_fog_atmosphere.gif", x + 135, y + 196, 0, 0, 0, 0, 120);
        // The vertical scale is smaller than the horizontal one, which flattens the capsule as if
        // it were seen falling away.
        s.Rotated("z1_botcapsule_small_02.gif", 150, 95, 0.0, 0.7, 0.49);
        out.push_back({"landing film, the atmosphere", s.Out()});
    }
    {  // Phase 2 at 2.5 s: the plates fly off the bot above the ground.
        Screen s(pics);
        s.Fill(0);
        s.Blit("z1_fon_in_fog.gif", 1, -1);
        for (int x = -768; x <= 0; x += 256)
            for (int y = -768; y <= 512; y += 256)
                s.Blit("z1_fog_atmosphere.gif", x + 150, y + 120, 0, 0, 0, 0, 160);
        // The bot's centre is the common anchor, and each plate is placed relative to it, so
        // changing these two values moves the whole group.
        double cx = 138, cy = 145;
        s.Rotated("z1_bot_2.gif", cx, cy, -0.1);
        s.Rotated("z1_bot_side_up_l.gif", cx - 12 - 15, cy - 32, -0.6);
        s.Rotated("z1_bot_side_up_r.gif", cx + 12 + 38, cy - 82, 1.2);
        s.Rotated("z1_bot_side_low_l.gif", cx - 12, cy + 20, -0.1);
        s.Rotated("z1_bot_side_low_r.gif", cx + 12, cy + 20, -0.1);
        // Drawn last and additively, so the fire brightens the bot and its plates instead of
        // hiding them.
        s.Rotated("z1_bot_fire_atmosphere_01.gif", cx, cy, 0.0, 1.0, 1.0, true);
        out.push_back({"landing film, touchdown", s.Out()});
    }
    auto band = [&](Screen& s, int alpha, int x, int y, int width, const std::string& text) {
        // An alpha of 0 leaves the picture undimmed. The dark strip starts at row 255, just above
        // the text, and has to be laid before it.
        if (alpha > 0) s.Shade(0, alpha, 0, 255, 240, 320);
        s.Wrapped("smartfontsmall_blue.gif", x, y, width, text, 15);
    };
    {
        Screen s(pics);
        s.Blit("preambula1_01.jpg", 0, -60);
        band(s, 130, 20, 260, 200,
             "In the 24th century the growing problem of overpopulation came to a head: every city on Earth "
             "had "
             "grown into the next, and there was nowhere left to build.");
        out.push_back({"preamble, Earth", s.Out()});
    }
    {
        Screen s(pics);
        s.Blit("preambula2_02.jpg", 0, 0);
        band(s, 180, 20, 260, 200,
             "Fortunately in the nick of time scientists perfected the ship that could reach other stars.");
        out.push_back({"preamble, the ship", s.Out()});
    }
    {
        Screen s(pics);
        s.Rotated("preambula3_stars.jpg", 120, 160, 0.6);
        s.Wrapped(
            "smartfontsmall_blue.gif", 20, 120, 210,
            "Every single oxygen/nitrogen atmosphere planet in the galaxy was already taken by alien races, "
            "and none of them would share.",
            15);
        out.push_back({"preamble, the galaxy", s.Out()});
    }
    {
        Screen s(pics);
        s.Blit("preambula4_01.jpg", 0, 0);
        // Black bars 6 pixels wide every 20 leave 14-pixel gaps, like a blind half-way through
        // opening.
        for (int x0 = 0; x0 < 240; x0 += 20) s.Fill(0, x0, 0, x0 + 6, 320);
        out.push_back({"preamble, the fleets", s.Out()});
    }
    {
        Screen s(pics);
        s.Blit("briefing_glob_01.jpg", 0, 0);
        s.Blit("briefing_04_01.gif", 39, 85);
        s.Wrapped(
            "smartfontsmall_blue.gif", 25, 15, 200,
            "We have crafted the most advanced spacecraft on earth. It carries landing bots that take a "
            "planet back from its defenders.",
            15);
        out.push_back({"briefing", s.Out()});
    }
    {
        Screen s(pics);
        s.Blit("z_02_cosmodrom.jpg", 0, 0);
        s.Rotated("alienator05.gif", 124, 280, 3.14159265 / 2);
        s.Rotated("grabber_right.gif", 98, 300, -0.3);
        s.Rotated("grabber_left.gif", 150, 300, 0.3);
        // At 80 the rain is mixed with a weight of 10/32, and it is drawn last so that it falls in
        // front of the ship and the grabbers.
        s.Blit("rain_alpha.gif", 0, -20, 0, 0, 0, 0, 80);
        out.push_back({"briefing, lift-off", s.Out()});
    }
    {
        Screen s(pics);
        s.Blit("outro_01.jpg", 0, 0);
        band(s, 180, 25, 260, 200,
             "Congratulations! Victory is now in your hands. The five races have laid down their arms.");
        out.push_back({"ending", s.Out()});
    }
}
}  // namespace

// The result keeps the order of the blocks below. The index stores pointers into painted, so that
// vector must not change while screens are being drawn. If two pictures share a name, the later
// one is used.
std::vector<Mockup> MakeMockups(const std::vector<Painted>& painted, const std::vector<PageText>& pages) {
    std::map<std::string, const Painted*> pics;
    for (const Painted& p : painted) pics[p.spec.name] = &p;
    std::vector<Mockup> out;
    // Without these two fonts the result is empty, including the space and story screens, which
    // would be added at the end.
    if (!pics.count("smartfontnorm_blue.gif") || !pics.count("text3.gif")) return out;

    {  // Loading screen with a quote.
        Screen s(pics);
        s.Fill(0);
        s.Stars(7, 130);
        int h = s.Wrapped(
            "smartfontsmall_blue.gif", 20, 20, 210,
            "Two things fill the mind with ever new and increasing admiration and awe: the starry heavens "
            "above and the moral law within.");
        // The author's line is placed by the height that the quote used, so a longer quote pushes
        // it down.
        s.Wrapped("smartfontsmall_gold.gif", 60, 25 + h, 180, "- Immanuel Kant");
        s.Centered("loading_kovrane.gif", 120, 170);
        s.Text("smartfontsmall_blue.gif", 120, 160, "Entering space..", true);
        s.Blit("loading_progressbar.gif", 120 - 73, 177, 0, 0, 90, 7);
        out.push_back({"loading screen", s.Out()});
    }
    {  // Main menu.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(3, 130);
        s.Blit("menu_planet_big.gif", -40, 190);
        for (int k = 0; k < 3; ++k) {
            const char* strip[3] = {"menu_part03.gif", "menu_part02.gif", "menu_part01.gif"};
            int o = (k * 71 + 40) % 214;
            // Each strip repeats every 214 rows, with a start of 40, 111 or 182. Copies on both
            // sides of that start close the column: the first strip has them at -174, 40 and 254,
            // which covers all 320 rows.
            for (int r = -2; r <= 1; ++r) s.Blit(strip[k], 180 + 20 * k, o + 214 * r);
        }
        s.Text("smartfontbig.gif", 19, 14, "KOVRANE");
        s.Text("smartfontnorm_blue.gif", 19, 155, "CONTINUE GAME");
        const char* items[] = {"NEW GAME", "LOAD GAME", "INSTRUCTIONS", "OPTIONS", "CREDITS", "QUIT"};
        for (int i = 0; i < 6; ++i) s.Text("smartfontnorm_green.gif", 19, 173 + 18 * i, items[i]);
        s.Blit("halloffame.gif", 200, 271);
        out.push_back({"main menu", s.Out()});
    }
    {  // New game.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(5, 130);
        s.Text("smartfontbig.gif", 120, 3, "NEW GAME", true);
        s.Text("smartfontnorm_green.gif", 120, 38, "PLAYER NAME:", true);
        s.Text("smartfontnorm_blue.gif", 120, 58, "Player", true);
        s.Text("smartfontnorm_green.gif", 120, 88, "GALAXY SIZE:", true);
        const char* gal[] = {"menu_galaxy_small.gif", "menu_galaxy_medium.gif", "menu_galaxy_large.gif"};
        const char* dif[] = {"menu_difficulty_easy.gif", "menu_difficulty_normal.gif",
                             "menu_difficulty_hard.gif"};
        for (int i = 0; i < 3; ++i) s.Blit(gal[i], 9 + 77 * i, 106), s.Blit(dif[i], 9 + 77 * i, 192);
        // The frame sits one pixel outside the card it marks: the third galaxy card is at (163,
        // 106) and its frame at (162, 105). The next one marks the first difficulty in the same
        // way.
        s.Blit("menu_frame_choose.gif", 8 + 77 * 2, 105);
        s.Blit("menu_frame_choose.gif", 8, 191);
        s.Text("smartfontnorm_green.gif", 120, 176, "DIFFICULTY LEVEL:", true);
        s.Text("smartfontnorm_blue.gif", 120, 268, "OVERALL RATING: 150%", true);
        s.Text("smartfontnorm_green.gif", 13, 296, "CANCEL");
        s.Text("smartfontnorm_green.gif", 121, 296, "START GAME");
        out.push_back({"new game", s.Out()});
    }
    {  // Name entry.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(9, 130);
        s.Text("smartfontbig.gif", 13, 5, "ENTER YOUR NAME");
        s.Blit("keyboard.gif", 12, 154);
        s.Blit("av_frame.gif", 82, 47);
        s.Blit("avatar_capt_woman_01.gif", 85, 50);
        s.Blit("arrow_left.gif", 32, 74);
        s.Blit("arrow_right.gif", 173, 74);
        s.Text("smartfontnorm_blue.gif", 120, 154, "NOVA", true);
        s.Text("smartfontnorm_green.gif", 13, 296, "OK");
        out.push_back({"name entry", s.Out()});
    }
    {  // Options.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(11, 130);
        s.Text("smartfontbig.gif", 15, 6, "OPTIONS");
        s.Text("smartfontnorm_green.gif", 13, 47, "SETUP CONTROLS");
        s.Text("smartfontnorm_green.gif", 13, 72, "SOUND VOLUME:");
        // The slider's level is the width of the crop, so 135 here reads as louder than the 104
        // used for the music.
        s.Blit("menu_options_chooseline.gif", 14, 87, 0, 0, 135, 6);
        s.Text("smartfontnorm_green.gif", 13, 105, "MUSIC VOLUME:");
        s.Blit("menu_options_chooseline.gif", 14, 120, 0, 0, 104, 6);
        s.Text("smartfontnorm_green.gif", 13, 139, "GRAPHICS QUALITY:");
        s.Text("smartfontnorm_blue.gif", 20, 154, "LOW");
        s.Text("smartfontnorm_blue.gif", 80, 154, "MEDIUM");
        s.Text("smartfontnorm_blue.gif", 164, 154, "HIGH");
        s.Text("smartfontnorm_blue.gif", 13, 177, "GAME SETTINGS");
        s.Text("smartfontnorm_green.gif", 13, 191, "WEAPON AUTOSWITCH");
        s.Text("smartfontnorm_green.gif", 13, 201, "TO BEST");
        // The crop starts 75 pixels into the line and is drawn at 13 + 75 = 88, so its pattern
        // lines up with the full lines below while leaving room for the two-line label.
        s.Blit("menu_options_line_fps.gif", 88, 194, 75, 0, 139, 16);
        s.Blit("menu_options_button_v.gif", 210, 195);
        const char* rows[] = {"SHOW FPS", "TOO HARD FOR ME!", "I NEED HARDER!!", "ENABLE HINTS"};
        for (int i = 0; i < 4; ++i) {
            s.Text("smartfontnorm_green.gif", 13, 216 + 19 * i, rows[i]);
            s.Blit("menu_options_line_fps.gif", 13, 213 + 19 * i);
            s.Blit(i == 3 ? "menu_options_button_v.gif" : "menu_options_button_x.gif", 210, 214 + 19 * i);
        }
        s.Text("smartfontnorm_green.gif", 13, 296, "MAIN MENU");
        out.push_back({"options", s.Out()});
    }
    {  // Space flight with the HUD and the game menu.
        Screen s(pics);
        s.Fill(0);
        s.Stars(13, 90);
        s.Additive("flashyellow2.gif", 120 - 14 - 12, 170 - 12);
        s.Centered("alienator05.gif", 120, 170);
        s.Centered("alienatorcen05.gif", 120, 170);
        s.Centered("bullet1_maingun.gif", 160, 170);
        s.Centered("bullet1_maingun.gif", 185, 170);
        s.Additive("rocketexpl_04.gif", 170, 100);
        s.Centered("bon_money05.gif", 60, 120);
        s.Blit("space_panel.gif", 0, 320 - 74);
        s.Blit("spa_weapon01.gif", 4, 284);
        s.Blit("spa_weapon03.gif", 31, 284);
        s.Blit("radarblitter.gif", 98, 257);
        s.Table("g_fontDigital6", 188, 286, "0012450");
        s.Table("g_fontDigital7", 201, 310, "3+17", true);
        s.Table("g_fontDigital8", 68, 283, "2", true);
        s.Table("g_fontDigital8", 68, 297, "1", true);
        s.Table("g_fontDigital8", 68, 311, "0", true);
        s.Blit("space_status1.gif", 21, 269, 0, 0, 40, 3);
        s.Blit("space_status2.gif", 4, 313, 0, 0, 48, 2);
        s.Text("smartfontnorm_blue.gif", 6, 3, "2351, May 8");
        out.push_back({"space flight", s.Out()});
        // Drawing goes on over the finished flight screen, so the menu appears on top of the same
        // scene. This needs the entry pushed just before to hold its own image, not a reference to
        // this canvas.
        s.Blit("space_quick_menu.gif", 22, 50);
        const char* rows[] = {"Resume", "Suspend & Quit", "Abort Game", "Save Game", "Load Game", "Settings"};
        const int ys[] = {80, 105, 123, 141, 159, 177};
        for (int i = 0; i < 6; ++i) s.Text("smartfontnorm_blue.gif", 120, ys[i], rows[i], true);
        out.push_back({"game menu", s.Out()});
    }
    {  // The planet battle: the landscape as the battle frame stacks it, the bot with an added gun,
       // capsules and a box falling, an alien effect on the bot, then the HUD over all of it.
        Screen s(pics);
        if (s.Has("s14_bg.gif")) {
            s.Blit("s14_bg.gif", 0, 0);
            s.Blit("s14_mount.gif", -20, 281 - 75);
            // The remainder is 236, so one copy of the ground starts at -236 and ends at 228. The
            // second copy fills the last 12 columns.
            const int k = 700 % 464;  // the ground's offset at camera x 0
            s.Blit("s14_gr.gif", -k, 251);
            s.Blit("s14_gr.gif", 464 - k, 251);
        } else {
            for (int y = 0; y < 320; ++y)
                s.Fill(To565(40 + y / 4, 70 + y / 3, 140 + y / 6), 0, y, 240, y + 1);
            s.Fill(To565(90, 70, 40), 0, 250, 240, 320);
        }
        s.Centered("r1_inf_3.gif", 200, 281 - 8);
        // A paratrooper coming down and a chopper's bomb falling toward the bot.
        s.Centered("r1_para_4.gif", 96, 120);
        s.Rotated("bomb.gif", 140, 150, -1.2);
        s.Centered("r2_ch2_12.gif", 168, 105);
        s.Centered("bon_frame_fx_03.gif", 70, 150);
        s.Centered("bon_icons_shield2.gif", 70, 150);
        s.Centered("wepon_podlozh_02.gif", 176, 200);
        s.Centered("weapons_box_icon_03.gif", 176, 200);
        // Bodies stand 5 px into the ground; barrels turn about 5 px under a body's top (1 px on
        // the added gun).
        s.Blit("gunbottom_add.gif", 50 - 13, 281 - 18 + 5);
        s.Rotated("top1_1.gif", 50, 281 - 18 + 9 - 3, 0.5);
        s.Blit("gunbottom1.gif", 120 - 33, 281 - 26 + 5);
        // The barrel follows the body so that it lies over it. The body's top is at 281 - 26 + 5 =
        // 260 and the barrel turns about row 265.
        s.Rotated("top3_2.gif", 120, 281 - 26 + 13 - 3, -0.4);
        s.Additive("grom_zord_02.gif", 120 - 38, 281 - 40);
        s.Blit("bonus_shield_icon.gif", 90, 35);
        s.Blit("bonus_quaddam_icon.gif", 120, 35);
        s.Blit("up_panel.gif", 0, 0);
        s.Blit("down_panel.gif", 0, 286);
        s.Blit("icon_weapon_03.gif", 0, 3);
        s.Blit("status01.gif", 3, 48, 0, 0, 30, 2);
        s.Table("g_fontDigital2", 9, 37, "0150");
        s.Table("g_fontDigital2", 120, 296, "00012890");
        s.Blit("status02.gif", 24, 300, 0, 0, 45, 2);
        s.Table("g_fontDigital1", 14, 303, "2", true);
        s.Blit("icon_alien_02.gif", 211, 290);
        s.Table("g_fontDigital3", 70, 311, "PLANET| AKRION", true, 0xFCA3);
        s.Blit("status03.gif", 130, 311, 0, 0, 40, 5);
        // The last argument makes the label react to the bar beneath it, so the bar's crop has to
        // be drawn before this line.
        s.Table("g_fontDigital3", 165, 311, "COMPLETE 57@", true, -1, true);
        // The bot's seven weapon slots: its own gun and six landing weapons.
        const int slots[7] = {1, 2, 4, 20, 3, 5, 21};
        for (int i = 0; i < 7; ++i) {
            int x = 55 + 27 * i;
            // Index 2 plays the current weapon at full opacity, while the others are mixed half
            // and half. The ammunition text below picks its colour by the same index, so the two
            // must change together.
            s.Blit("weapon" + std::to_string(slots[i]) + ".gif", x - 1, 4, 0, 0, 0, 0, i == 2 ? 255 : 128);
            if (i == 0)
                s.Table("g_fontText2", x + 9, 21, "?", true, 0xFFE0);
            else
                s.Table("g_fontText2", x + 8, 23, std::to_string(i * 15), true, i == 2 ? 0xFFE0 : 0xA500);
        }
        out.push_back({"planet battle", s.Out()});
        // Continues on the same canvas, so the upgrade panel covers the battle scene pushed just
        // before.
        s.Blit("upgrade_panel.gif", 42, 70);
        s.Blit("galka.gif", 47, 97);
        s.Blit("upgrade3.gif", 42, 177);
        out.push_back({"battle and upgrades", s.Out()});
    }
    // Every weapon in the battle's top strip, six strips a screen: the weapon as the current one
    // (its icon and its slot at full opacity) and the other five of its screen as the half-lit
    // slots beside it.
    for (int page = 0; page < 4 && pics.count("up_panel.gif"); ++page) {
        Screen s(pics);
        if (s.Has("s14_bg.gif")) s.Blit("s14_bg.gif", 0, 0);
        for (int row = 0; row < 6; ++row) {
            const int y = 52 * row + 4;
            s.Blit("up_panel.gif", 0, y);
            char icon[32];
            // Icon names pad the number to two digits, while the slot pictures below do not:
            // weapon 7 is icon_weapon_07.gif but weapon7.gif.
            std::snprintf(icon, sizeof(icon), "icon_weapon_%02d.gif", 6 * page + row + 1);
            s.Blit(icon, 0, y + 3);
            s.Table("g_fontDigital2", 9, y + 37, "0150");
            for (int slot = 0; slot < 7; ++slot) {
                const int x = 55 + 27 * slot;
                // The row's own weapon comes first and the rest of its page follows cyclically. On
                // page 1, row 4, slot 0 gives 11, slot 1 gives 12, and slot 2 wraps round to 7.
                const int n = slot == 0 ? 6 * page + row + 1 : 6 * page + (row + slot) % 6 + 1;
                // Slot 6 would wrap fully round to the row's own weapon and show it twice, so it
                // stays empty.
                if (slot == 6) continue;
                s.Blit("weapon" + std::to_string(n) + ".gif", x - 1, y + 4, 0, 0, 0, 0,
                       slot == 0 ? 255 : 128);
                s.Table("g_fontText2", x + 8, y + 23, std::to_string(15 * (slot + 1)), true,
                        slot == 0 ? 0xFFE0 : 0xA500);
            }
        }
        out.push_back(
            {"battle weapons " + std::to_string(6 * page + 1) + "-" + std::to_string(6 * page + 6), s.Out()});
    }
    {  // The victory panel over the battle, with the unlocked weapon and its name.
        Screen s(pics);
        if (s.Has("s5_bg.gif")) {
            s.Blit("s5_bg.gif", 0, 0);
            s.Blit("s5_mount.gif", -20, 281 - 75);
            s.Blit("s5_gr.gif", -236, 251);
            s.Blit("s5_gr.gif", 228, 251);
        }
        s.Blit("gunbottom2.gif", 120 - 33, 281 - 26 + 5);
        s.Rotated("top16_1.gif", 120, 281 - 16, 0.2);
        s.Blit("up_panel.gif", 0, 0);
        s.Blit("down_panel.gif", 0, 286);
        // Every second row is darkened for a scan-line look. The box after it is shaded over these
        // lines, so inside it the even rows are darkened twice.
        for (int y = 0; y < 320; y += 2) s.Shade(0, 100, 0, y, 240, y + 1);
        s.Shade(0, 140, 20, 20, 220, 280);
        s.Fill(0xFFFF, 20, 20, 220, 21);
        s.Fill(0xFFFF, 20, 279, 220, 280);
        s.Fill(0xFFFF, 20, 20, 21, 280);
        s.Fill(0xFFFF, 219, 20, 220, 280);
        s.Text("smartfontnorm_green.gif", 120, 30, "Congratulations!", true);
        s.Text("smartfontnorm_blue.gif", 120, 45, "Planet Kovraned.", true);
        const char* rows[4] = {
            "Aliens killed:", "Score earned:", "Upgrades bonus:", "----------------------------------------"};
        const char* values[3] = {"38", "12890", "10000"};
        // The fourth row is the separator and has no value; the bound on i also keeps the
        // three-element array from being read past its end.
        for (int i = 0; i < 4; ++i) {
            s.Text("smartfontsmall_blue.gif", 50, 85 + 15 * i, rows[i]);
            if (i < 3) s.Text("smartfontsmall_blue.gif", 170, 85 + 15 * i, values[i]);
        }
        s.Text("smartfontsmall_gold.gif", 50, 145, "Space Bucks:");
        s.Text("smartfontsmall_gold.gif", 170, 145, "763");
        s.Text("smartfontnorm_blue.gif", 40, 200, "Weapon Unlocked:");
        s.Blit("panel_name.gif", 107, 227);
        s.Blit("bonw_09.gif", 41, 225);
        // The padding inside this string has no effect on the result, because the wrap keeps only
        // the words and decides the breaks from the width of 80.
        s.Wrapped("smartfontnorm_blue.gif", 117, 229, 80, "  GAUSS       GUN     \"REAPER\"");
        out.push_back({"battle victory", s.Out()});
    }
    {  // Load game.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(15, 130);
        s.Text("smartfontbig.gif", 20, 3, "LOAD GAME");
        for (int i = 0; i < 5; ++i) {
            int x = 10, y = 54 + 45 * i;
            s.Blit(i == 1 ? "loadgame_bar_active.gif" : "loadgame_bar.gif", x, y);
            // The last two slots show the empty state and skip the name, score and date, which
            // belong to filled slots.
            if (i >= 3) {
                s.Text("smartfontnorm_blue.gif", x + 64, y + 7, "EMPTY SLOT");
                continue;
            }
            s.Text("smartfontnorm_blue.gif", x + 14, y + 1, i == 0 ? "NOVA" : "ARGO");
            s.Text("smartfontsmall_gold.gif", x + 169, y + 2, i == 0 ? "12450" : "3100");
            s.Text("smartfontsmall_yellow.gif", x + 10, y + 13, i == 0 ? "Planets: 3/17" : "Planets: 1/12");
            s.Text("smartfontsmall_blue.gif", x + 181, y + 13, "May 8", true);
        }
        s.Text("smartfontnorm_green.gif", 24, 295, "CANCEL");
        s.Text("smartfontnorm_green.gif", 172, 295, "LOAD");
        out.push_back({"load game", s.Out()});
    }
    {  // Hall of fame.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(17, 130);
        s.Text("smartfontbig.gif", 15, 6, "HALL OF FAME");
        for (int i = 0; i < 3; ++i) {
            int x = 2, y = 40 + 80 * i;
            s.Blit("hall_panel.gif", x, y);
            s.Centered("alienator05.gif", x + 35, y + 18);
            s.Centered("spa_weapon02.gif", x + 30, y + 51);
            s.Centered("spa_weapon06.gif", x + 57, y + 51);
            const char* faces[] = {"hall_avatar_capt_woman_01.gif", "hall_avatar_capt_man_02.gif",
                                   "hall_avatar01.gif"};
            s.Centered(faces[i], x + 67, y + 14);
            s.Text("smartfontnorm_blue.gif", x + 149, y + 1, i == 0 ? "NOVA" : (i == 1 ? "RAZOR" : "KAI"),
                   true);
            s.Text("smartfontsmall_gold.gif", x + 205, y + 20, "00124500", true);
            s.Text("smartfontsmall_blue.gif", x + 128, y + 18, "7 months", true);
            s.Table("g_fontDigital4", x + 184, y + 36, "0000452100", true);
            s.Text("smartfontsmall_blue.gif", x + 210, y + 54, "0017", true);
            for (int b = 0; b < 3; ++b)
                s.Table("g_fontDigital8", x + 79 + 16 * b, y + 59, std::to_string(3 - b), true);
            s.Table("g_fontDigital9", x + 9, y + 27, std::to_string(i), true);
        }
        s.Text("smartfontnorm_blue.gif", 15, 300, "RETURN");
        out.push_back({"hall of fame", s.Out()});
    }
    {  // The galaxy map over space flight.
        Screen s(pics);
        s.Fill(0);
        s.Stars(19, 90);
        s.Blit("starmap250x250.gif", 12, 15);
        Rng rng(23);
        // Marker centres fall within 21 to 220 across and 24 to 223 down, which keeps them over
        // the map. The three loops share one generator, so changing a count also moves all markers
        // drawn after it.
        for (int i = 0; i < 3; ++i) s.Centered("map_teleport.gif", 21 + rng.Int(200), 24 + rng.Int(200));
        for (int i = 0; i < 4; ++i) s.Centered("map_spaceshop.gif", 21 + rng.Int(200), 24 + rng.Int(200));
        for (int i = 0; i < 17; ++i)
            s.Centered(i < 5 ? "map_planetkovraned.gif" : "map_planet.gif", 21 + rng.Int(200),
                       24 + rng.Int(200));
        // Drawn after the planets and shops so that no random marker can hide the player's ship.
        s.Centered("map_yourship01.gif", 90, 150);
        s.Blit("space_panel.gif", 0, 320 - 74);
        s.Blit("radarblitter.gif", 98, 257);
        out.push_back({"galaxy map", s.Out()});
    }
    // The help pages at rest (text origin at (10, 10)) and scrolled on by `scroll` rows.
    std::map<int, PageFont> fonts = PageFonts(painted);
    // The index is the font number used by the page layout. Entry 0 is only a filler, and the
    // range test on para.font below keeps it and larger numbers from being used.
    const char* fontFiles[6] = {"",
                                "smartfontnorm_green.gif",
                                "smartfontsmall_blue.gif",
                                "smartfontsmall_gold.gif",
                                "smartfontsmall_yellow.gif",
                                "smartfontbig.gif"};
    for (const PageText& page : pages) {
        // The layout needs all five fonts. With fewer, no help page is drawn, while the space and
        // story screens still follow.
        if (fonts.size() < 5) break;
        // The layout does not depend on the scroll position, so one result serves both views of
        // the page.
        PageLayout layout = LayOutPage(page.text, fonts);
        for (int scroll : {0, 260}) {
            Screen s(pics);
            s.Fill(0x0022);
            s.Stars(21 + scroll, 130);
            int x0 = 10, y0 = 10 - scroll;
            s.Blit("inst_strel_up.gif", x0 + 205, 24);
            s.Blit("inst_strel_down.gif", x0 + 205, 201);
            s.Fill(0x7740, x0 + 212, 94, x0 + 213, 203);
            s.Fill(0x5EA0, x0 + 213, 94, x0 + 214, 203);
            s.Text("smartfontbig.gif", x0 + 20, 285, "BACK");
            int y = y0;
            for (size_t p = 0; p < layout.paragraphs.size(); ++p) {
                const PageParagraph& para = layout.paragraphs[p];
                if (para.font < 1 || para.font > 5) continue;
                // Paragraph positions already include the page's origin of 10, so it is taken off
                // before y0 adds it back. The row becomes para.y at rest and para.y - 260 when
                // scrolled, which matches the pictures below.
                s.Wrapped(fontFiles[para.font], x0 + para.x, para.y - 10 + y0, 195, para.text,
                          fonts.at(para.font).indent, 287);
                y = para.y;
                // Stopping here relies on paragraphs running from top to bottom. The test comes
                // after drawing, so the paragraph that crosses the edge is still attempted and
                // then clipped. Those above the top are drawn off the canvas, which does no harm.
                if (y - 10 + y0 > 320) break;
            }
            for (const PagePicture& pic : layout.pictures) {
                // Pictures are skipped one at a time instead of ending the loop, so their order in
                // the layout does not matter.
                if (pic.y - scroll > 287) continue;
                // Blit takes no clip limit, so the member is lowered around this one call to cut
                // the picture at the same row as the text, then restored at once.
                s.m_clipBottom = 287;
                s.Blit(pic.name, pic.x - 15, pic.y - scroll);
                s.m_clipBottom = 320;
            }
            out.push_back({page.name + (scroll ? " scrolled" : ""), s.Out()});
        }
    }
    SpaceAndStoryMockups(pics, out);
    return out;
}

}  // namespace forge

/*
 * Draws sample lines from finished font pictures into a small RGB image. MakeFontPreview chooses
 * the path by painter: a strip is first scanned into a start and width per character code, while a
 * table picture uses the spans of each GlyphTable that names it. Both line drawers move a pen and
 * hand source rectangles to BlitKeyed. Resize has to come before drawing, because it sets the size
 * that the clipping relies on.
 */
#include "fonts/font_rules.h"

#include <algorithm>

#include "fonts/glyph_tables.h"
#include "forge.h"

namespace forge {

// With firstChar 33 and columns key, ink, ink, key, ink, the scan gives start[33] = 1, width[33] =
// 2, start[34] = 4, width[34] = 1 and glyphCount = 2. A strip that begins without a separator also
// works, since start is already 0.
StripFont ScanStrip(const Picture565& pic, uint16_t key, int firstChar, int spacing, int spaceWidth) {
    StripFont f;
    f.stripWidth = pic.width;
    f.stripHeight = pic.height;
    f.spacing = spacing;
    f.spaceWidth = spaceWidth;
    f.width[32] = spaceWidth;
    // The separator test reads rows 0 and 1, so a lower picture returns with only the space filled
    // in.
    if (pic.height < 2) return f;
    int cursor = firstChar, run = 0;
    for (int i = 0; i < pic.width; ++i) {
        bool separator = pic.px[i] == key && pic.px[size_t(pic.width) + i] == key;
        if (separator) {
            // Only a separator that ends a run moves to the next code, so a wide gap counts once.
            // Each further column of the gap overwrites start, which leaves it at the first column
            // of the next glyph.
            if (run != 0) ++cursor;
            if (cursor < 255) f.start[cursor] = i + 1;
            run = 0;
        } else {
            if (run == 0) ++f.glyphCount;
            ++run;
            if (cursor < 255) f.width[cursor] = run;
        }
    }
    return f;
}

void FontPreview::Resize(int w, int h, uint32_t background) {
    width = w;
    height = h;
    rgb.assign(size_t(w) * h * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = static_cast<uint8_t>(background >> 16);
        rgb[i + 1] = static_cast<uint8_t>(background >> 8);
        rgb[i + 2] = static_cast<uint8_t>(background);
    }
}

namespace {

// Copies the half-open box sx0..sx1, sy0..sy1, testing every pixel against both images, so spans
// that reach past an edge are cut instead of read. A picture without a key is copied whole.
void BlitKeyed(FontPreview& out, const Picture565& pic, int sx0, int sy0, int sx1, int sy1, int dx, int dy) {
    for (int y = sy0; y < sy1; ++y)
        for (int x = sx0; x < sx1; ++x) {
            if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) continue;
            uint16_t c = pic.px[size_t(y) * pic.width + x];
            if (pic.key && c == *pic.key) continue;
            int tx = dx + x - sx0, ty = dy + y - sy0;
            if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
            int r, g, b;
            From565(c, &r, &g, &b);
            uint8_t* d = &out.rgb[(size_t(ty) * out.width + tx) * 3];
            d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b);
        }
}

}  // namespace

int DrawStripLine(FontPreview& out, const Picture565& pic, const StripFont& font, const std::string& text,
                  int x, int y) {
    int pen = x;
    for (unsigned char c : text) {
        if (c == ' ') {
            pen += font.spaceWidth;
            continue;
        }
        if (c < 255 && font.width[c] > 0)
            BlitKeyed(out, pic, font.start[c], 3, font.start[c] + font.width[c], font.stripHeight, pen, y);
        // A code without a glyph still moves the pen by the spacing, whereas the space above moves
        // by spaceWidth alone.
        pen += (c < 255 ? font.width[c] : 0) + font.spacing;
    }
    return pen - x;
}

int DrawTableLine(FontPreview& out, const Picture565& pic, const GlyphTable& t, const std::string& text,
                  int x, int y) {
    int pen = x;
    for (char c : text) {
        if (c == ' ') {
            pen += 6;
            continue;
        }
        const GlyphRow* row;
        Span s;
        if (c >= 'a' && c <= 'z')
            row = &t.lower, s = t.lowerSpans[c - 'a'];
        else if (c >= 'A' && c <= 'Z')
            row = &t.upper, s = t.upperSpans[c - 'A'];
        else if (c >= '0' && c <= '9')
            row = &t.digits, s = t.digitSpans[c - '0'];
        else
            row = &t.symbols, s = t.symbolSpans[SymbolIndex(c)];
        BlitKeyed(out, pic, s.x0, row->y, s.x1, row->y + row->h, pen, y);
        // Spans exclude x1, so {1, 7} draws six columns and moves the pen seven, leaving one empty
        // column between glyphs.
        pen += s.x1 - s.x0 + 1;
    }
    return pen - x;
}

bool MakeFontPreview(const Painted& p, FontPreview* out) {
    const Picture565& pic = p.picture;
    if (p.spec.painter == "glyph_strip" && p.spec.key) {
        const Params& pr = p.spec.params;
        int first = pr.Int("first", 33);
        StripFont f = ScanStrip(pic, *p.spec.key, first, pr.Int("spacing", 1), pr.Int("space", 6));
        std::string sample = pr.Str("sample");
        if (sample.empty()) {
            if (first == 33)
                sample = "Kovrane: Earth's last ship! 2351, May 8 (+25%) \"GO?\" [ok] {x} ~ 0123456789";
            else if (first == 48)
                sample = ":150 :25 :1000 0123456789";
            else
                sample = "KOVRANE HALL OF FAME NEW GAME";
        }
        // The top three rows are not drawn, so the line is that much lower than the strip; the 6
        // added below is a margin of 3 on each side.
        int lineH = f.stripHeight - 3;
        out->Resize(760, lineH + 6, pr.Int("preview_bg", 0x000022));
        int w = DrawStripLine(*out, pic, f, p.spec.name + " " + sample, 3, 3);
        (void)w;
        return true;
    }
    if (p.spec.painter == "glyph_table") {
        // One picture can hold several fonts, as text3.gif does, and each gets its own line. The
        // pointers stay valid because GlyphTables returns a static list.
        std::vector<const GlyphTable*> fonts;
        for (const GlyphTable& t : GlyphTables())
            if (t.picture == p.spec.name) fonts.push_back(&t);
        if (fonts.empty()) return false;
        int h = 4;
        // This step must equal the one that advances y below, or the last lines would be clipped.
        for (const GlyphTable* t : fonts)
            h += std::max({t->lower.h, t->upper.h, t->digits.h, t->symbols.h}) + 4;
        out->Resize(760, h, 0x102030);
        int y = 2;
        for (const GlyphTable* t : fonts) {
            std::string sample;
            if (t->upper.used && t->lower.used)
                sample = "Repair +150 FPS 30 abc xyz ABC XYZ 0123456789 ?.,!";
            else if (t->upper.used)
                sample = "COMPLETE 57@ PLANET| KAPPA7 0123456789";
            else if (t->symbols.used)
                sample = "0123456789 +25 15+3";
            else
                sample = "0123456789 00012345";
            // The texts the game writes with them: the battle HUD's ammunition labels, the
            // planet-attack panel's name, level and grade.
            if (t->font == "g_fontDigital5") sample = "0 1 2 3";
            if (t->font == "g_fontText2") sample = "? 0 15 250 999 ? 7";
            if (t->font == "g_fontDigital9") sample = "KAPPA7 7/10 a  4/10 b  1/10 c";
            DrawTableLine(*out, pic, *t, sample, 3, y);
            y += std::max({t->lower.h, t->upper.h, t->digits.h, t->symbols.h}) + 4;
        }
        return true;
    }
    return false;
}

}  // namespace forge

// Every glyph of every font of the generated program folder, drawn alone by the game's own font
// code as a player sees it at 1:1: no two glyphs of one font may be the same or nearly so ("1"
// against "_", "r" against "i"), an "8" must not read as a "B", every letter and digit needs the
// lit pixels of a readable glyph of its size, and glyph strips are spaced evenly.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fonts/glyph_tables.h"
#include "game_fonts.h"
#include "program_folder.h"
#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/resource_fixture.h"

namespace {

using namespace test_resources;

constexpr uint16_t kPaper = 0x0010;
constexpr int32_t kCanvas = 96;

// A glyph as drawn, over the columns of its advance and the rows of its line: lit where its ink
// is (the bright body; outlines and drop shadows are dark and only frame it), drawn where it
// touched the screen at all.
struct Drawn {
    char code = 0;
    int width = 0, height = 0;  // the pen advance less the font's spacing, and the line height
    std::vector<uint8_t> lit;   // width * height
    std::vector<uint8_t> drawn;
    int Count() const { return static_cast<int>(std::count(lit.begin(), lit.end(), 1)); }
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && lit[size_t(y) * width + x] != 0;
    }
};

Drawn Capture(Surface& target, char code, int width, int height) {
    Drawn d;
    d.code = code;
    d.width = std::max(1, width);
    d.height = height;
    d.lit.assign(size_t(d.width) * height, 0);
    d.drawn.assign(size_t(d.width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < d.width && x < kCanvas; ++x) {
            const uint16_t c = target.Row(y)[x];
            const int brightest = std::max({(c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3});
            d.lit[size_t(y) * d.width + x] = c != kPaper && brightest >= 0x60;
            d.drawn[size_t(y) * d.width + x] = c != kPaper;
        }
    return d;
}

// Pixels that differ between two glyphs drawn at one pen position, at the best of three
// horizontal offsets (a glyph one column narrower is not a different glyph).
int Difference(const Drawn& a, const Drawn& b) {
    int best = 1 << 30;
    for (int dx = -1; dx <= 1; ++dx) {
        int diff = 0;
        const int w = std::max(a.width, b.width) + 2;
        for (int y = 0; y < std::max(a.height, b.height); ++y)
            for (int x = -2; x < w; ++x) diff += a.At(x, y) != b.At(x + dx, y);
        best = std::min(best, diff);
    }
    return best;
}

// Two glyphs read as one when they differ in one pixel or none, or in less than a twelfth of the
// smaller one's lit pixels. Marks of at most three pixels (dots, commas, ticks) are told
// apart by where they sit, so for them any difference counts.
bool NearlySame(const Drawn& a, const Drawn& b) {
    const int d = Difference(a, b);
    if (std::max(a.Count(), b.Count()) <= 3) return d == 0;
    return d < 2 || d * 12 < std::min(a.Count(), b.Count());
}

// An "8" pinches in at its waist on the left: some row starts further right than a row above
// it and a row below it. A "B" keeps a straight stem.
bool HasWaist(const Drawn& g) {
    std::vector<int> left;
    for (int y = 0; y < g.height; ++y) {
        int x = 0;
        while (x < g.width && !g.At(x, y)) ++x;
        if (x < g.width) left.push_back(x);
    }
    for (size_t i = 1; i + 1 < left.size(); ++i)
        if (*std::min_element(left.begin(), left.begin() + ptrdiff_t(i)) < left[i] &&
            *std::min_element(left.begin() + ptrdiff_t(i) + 1, left.end()) < left[i])
            return true;
    return false;
}

// The checks every font must pass; one failure per font lists every fault found in it.
void CheckGlyphs(const std::string& name, const std::vector<Drawn>& glyphs, int lineHeight,
                 const std::vector<std::pair<char, char>>& oneGlyph) {
    ASSERT_FALSE(glyphs.empty()) << name;
    std::string faults;
    auto fault = [&](const std::string& text) { faults += "\n  " + text; };
    for (const Drawn& g : glyphs) {
        const bool alnum = std::isalnum(static_cast<unsigned char>(g.code)) != 0;
        // A readable letter or digit has at least a stroke of about two thirds of the line; the
        // one-stroke letters half a line.
        const bool narrow = std::string("ijlI1").find(g.code) != std::string::npos;
        const int need = !alnum ? 1 : narrow ? std::max(3, lineHeight / 2) : std::max(3, lineHeight * 2 / 3);
        if (g.Count() < need)
            fault(std::string("'") + g.code + "' has " + std::to_string(g.Count()) +
                  " lit pixels, fewer than " + std::to_string(need));
        if (g.code == '8' && !HasWaist(g)) fault("'8' has a straight left side: it reads as 'B'");
    }
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const char a = glyphs[i].code, b = glyphs[j].code;
            if (std::find(oneGlyph.begin(), oneGlyph.end(), std::make_pair(a, b)) != oneGlyph.end()) continue;
            if (NearlySame(glyphs[i], glyphs[j]))
                fault(std::string("'") + a + "' and '" + b + "' differ in " +
                      std::to_string(Difference(glyphs[i], glyphs[j])) + " pixels only");
        }
    EXPECT_EQ(faults, "") << name;
}

class GlyphLegibility : public DisplayFixture {
  protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        const bool generated = test_support::UseGeneratedProgramFolder();
        testing::internal::GetCapturedStderr();
        if (!generated) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
        ASSERT_TRUE(m_target.AllocatePixels(kCanvas, 40));
    }
    ~GlyphLegibility() override {
        for (Font& f : m_fonts) FreeImage(&f.m_strip);
        for (const forge::GlyphTable& t : forge::GlyphTables())
            FreeImage(&forge_test::GameTableFont(t.font)->m_picture);
    }

    Surface m_target;
    Font m_fonts[13];
};

// The strip fonts as the game loads them at start-up: key, first code, spacing, space width.
struct StripCase {
    const char16_t* file;
    int32_t key, first, last, spacing, space;
};
const StripCase kStrips[] = {{u"testfont.gif", 0, 33, 126, 1, 6},
                             {u"basefont2.gif", 0, 65, 122, -1, 6},
                             {u"shrift_name.gif", 0, 65, 90, 1, 6},
                             {u"smartfontbig.gif", 1, 65, 90, 7, 6},
                             {u"smartfontnorm_blue.gif", 1, 33, 126, 1, 6},
                             {u"smartfontnorm_green.gif", 1, 33, 126, 2, 6},
                             {u"smartfontsmall_blue.gif", 1, 33, 126, 1, 4},
                             {u"smartfontsmall_gold.gif", 1, 33, 126, 1, 4},
                             {u"smartfontsmall_yellow.gif", 1, 33, 126, 1, 4},
                             {u"shrift_frases_01.gif", 0, 33, 126, 0, 4},
                             {u"shrift_frases_02.gif", 0, 33, 126, 0, 4},
                             {u"text7.gif", 0, 48, 58, 0, 4},
                             {u"text8.gif", 0, 65, 90, 0, 4}};

TEST_F(GlyphLegibility, EveryGlyphOfEveryStripFontReadsAsItself) {
    for (size_t k = 0; k < std::size(kStrips); ++k) {
        const StripCase& s = kStrips[k];
        Font& font = m_fonts[k];
        LoadFont(font, &m_display, s.file, s.key, s.first, 1, s.spacing, s.space);
        std::string name(s.file, s.file + std::char_traits<char16_t>::length(s.file));
        ASSERT_GT(font.m_stripHeight, 3) << name;
        const int lineHeight = font.m_stripHeight - 3;
        std::vector<Drawn> glyphs;
        for (int code = s.first; code <= s.last; ++code) {
            if (code >= 91 && code <= 96 && s.first == 65 && s.last > 90) continue;  // placeholders
            const char16_t text[2] = {static_cast<char16_t>(code), 0};
            Rasterizer display(&m_target);
            display.Clear(kPaper);
            const int advance = DrawText(font, 0, 0, text, kNoTint, false, false, &display);
            glyphs.push_back(Capture(m_target, static_cast<char>(code), advance - s.spacing, lineHeight));
        }
        CheckGlyphs(name, glyphs, lineHeight, {});
        // Even spacing: a letter or digit fills its cell, with at most one empty column at its
        // sides (the drop shadow's), so the gaps in a word are the font's spacing.
        std::string uneven;
        for (const Drawn& g : glyphs) {
            if (!std::isalnum(static_cast<unsigned char>(g.code))) continue;
            auto empty = [&](int x) {
                for (int y = 0; y < g.height; ++y)
                    if (g.drawn[size_t(y) * g.width + x]) return false;
                return true;
            };
            int blank = 0;
            for (int x = 0; x < g.width && empty(x); ++x) ++blank;
            for (int x = g.width - 1; x >= 0 && empty(x); --x) ++blank;
            if (blank > 1) uneven += std::string(" '") + g.code + "' " + std::to_string(blank);
        }
        EXPECT_EQ(uneven, "") << name << ": letters with empty columns in their cells";
    }
}

TEST_F(GlyphLegibility, EveryGlyphOfEveryTableFontReadsAsItself) {
    LoadTextFont1();
    LoadTextFont2();
    LoadDigitalFonts();
    for (const forge::GlyphTable& t : forge::GlyphTables()) {
        const GlyphTableFont* font = forge_test::GameTableFont(t.font);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->m_picture, nullptr) << t.font;
        struct Group {
            const forge::GlyphRow& row;
            const forge::Span* spans;
            int count;
            char first;
        };
        const Group groups[] = {{t.lower, t.lowerSpans.data(), 26, 'a'},
                                {t.upper, t.upperSpans.data(), 26, 'A'},
                                {t.digits, t.digitSpans.data(), 10, '0'}};
        // Characters with a glyph of their own: a span at least two columns wide; a symbol also
        // needs a span that no letter or digit on its row shares.
        struct Entry {
            char code;
            forge::Span span;
            int rowY;
        };
        std::vector<Entry> entries;
        for (const Group& g : groups) {
            if (!g.row.used) continue;
            for (int i = 0; i < g.count; ++i)
                if (g.spans[i].x1 - g.spans[i].x0 >= 2)
                    entries.push_back({static_cast<char>(g.first + i), g.spans[i], g.row.y});
        }
        if (t.symbols.used)
            for (int i = 1; i < 21; ++i) {
                const char c = forge::SymbolGlyph(i, false);
                const forge::Span s = t.symbolSpans[i];
                if (c == '\0' || s.x1 - s.x0 < 2) continue;
                bool shared = false;
                for (const Group& g : groups) {
                    if (!g.row.used || g.row.y >= t.symbols.y + t.symbols.h ||
                        t.symbols.y >= g.row.y + g.row.h)
                        continue;
                    for (int k = 0; k < g.count; ++k)
                        shared = shared || (s.x0 < g.spans[k].x1 && g.spans[k].x0 < s.x1);
                }
                if (!shared) entries.push_back({c, s, t.symbols.y});
            }
        // A span beyond the picture is a table entry of no glyph: the game never draws it. A
        // span inside a wider one of its row (a letter under a word picture) shows that one.
        const std::vector<Entry> all = entries;
        auto covered = [&](const Entry& e) {
            for (const Entry& o : all)
                if (o.rowY == e.rowY && o.span.x1 - o.span.x0 > e.span.x1 - e.span.x0 &&
                    e.span.x0 < o.span.x1 && o.span.x0 < e.span.x1)
                    return true;
            return false;
        };
        entries.erase(std::remove_if(
                          entries.begin(), entries.end(),
                          [&](const Entry& e) { return e.span.x1 > font->m_picture->m_width || covered(e); }),
                      entries.end());
        // Characters the tables send to one span are one glyph by the game's rules; the game
        // writes '@' where it means a percent sign.
        std::vector<std::pair<char, char>> oneGlyph = {{'@', '%'}};
        for (size_t i = 0; i < entries.size(); ++i)
            for (size_t j = i + 1; j < entries.size(); ++j)
                if (entries[i].rowY == entries[j].rowY && entries[i].span.x0 == entries[j].span.x0 &&
                    entries[i].span.x1 == entries[j].span.x1)
                    oneGlyph.push_back({entries[i].code, entries[j].code});
        int lineHeight = 0;
        for (const Group& g : groups)
            if (g.row.used) lineHeight = std::max(lineHeight, g.row.h);
        std::vector<Drawn> glyphs;
        for (const Entry& e : entries) {
            const char16_t text[2] = {static_cast<char16_t>(e.code), 0};
            Rasterizer display(&m_target);
            display.Clear(kPaper);
            DrawGlyphTableText(0, 0, *font, text, kNoTint, false, &display);
            // Rows of the tallest group, so that a glyph of a lower row compares in place.
            int h = 0;
            for (const Group& g : groups)
                if (g.row.used) h = std::max(h, g.row.h);
            if (t.symbols.used) h = std::max(h, t.symbols.h);
            glyphs.push_back(Capture(m_target, e.code, e.span.x1 - e.span.x0, h));
        }
        // The wide word pictures in place of letters or digits are not letters.
        if (t.font == "g_fontDigital5") glyphs.clear();
        if (glyphs.empty()) continue;
        CheckGlyphs(t.font, glyphs, lineHeight, oneGlyph);
    }
}

}  // namespace

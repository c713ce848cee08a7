// The generated fonts by the game's own rules: the marker scan finds exactly the glyphs each
// font needs, the texts the screens write fit their places, and every glyph-table glyph lies
// inside its span.
#include <gtest/gtest.h>

#include <map>

#include "fonts/font_rules.h"
#include "fonts/freetype_text.h"
#include "fonts/glyph_tables.h"
#include "fonts/page_layout.h"
#include "forge.h"
#include "manifest.h"
#include "output_files.h"

namespace {

class Fonts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::vector<forge::PictureSpec> fonts;
        for (const auto& s : forge::ReadManifestFolder(KOVRANE_FORGE_MANIFEST_DIR))
            if (s.painter == "glyph_strip" || s.painter == "glyph_table") fonts.push_back(s);
        forge::Options o;
        for (auto& p : forge::PaintAll(fonts, o)) s_fonts.emplace(p.spec.name, std::move(p));
    }
    static const forge::Painted& Get(const std::string& name) { return s_fonts.at(name); }
    static forge::StripFont Strip(const std::string& name) {
        const forge::Painted& p = Get(name);
        const forge::Params& pr = p.spec.params;
        return forge::ScanStrip(p.picture, *p.spec.key, pr.Int("first", 33), pr.Int("spacing", 1),
                                pr.Int("space", 6));
    }
    // The advance of a line as the game's DrawText measures it.
    static int Width(const forge::StripFont& f, const std::string& text) {
        int w = 0;
        for (unsigned char c : text) w += c == ' ' ? f.spaceWidth : f.width[c] + f.spacing;
        return w;
    }
    static std::map<std::string, forge::Painted> s_fonts;
};
std::map<std::string, forge::Painted> Fonts::s_fonts;

TEST_F(Fonts, MarkerScanFindsExactlyTheGlyphsOfEachStrip) {
    // The loader's arguments: key, first character; the last character each font needs.
    struct Case {
        const char* file;
        uint16_t key;
        int first, last;
    };
    const Case cases[] = {
        {"testfont.gif", 0, 33, 126},
        {"basefont2.gif", 0, 65, 123},
        {"shrift_name.gif", 0, 65, 90},
        {"smartfontbig.gif", 1, 65, 90},
        {"smartfontnorm_blue.gif", 1, 33, 126},
        {"smartfontnorm_green.gif", 1, 33, 126},
        {"smartfontsmall_blue.gif", 1, 33, 126},
        {"smartfontsmall_gold.gif", 1, 33, 126},
        {"smartfontsmall_yellow.gif", 1, 33, 126},
        {"shrift_frases_01.gif", 0, 33, 126},
        {"shrift_frases_02.gif", 0, 33, 126},
        {"text7.gif", 0, 48, 58},
        {"text8.gif", 0, 65, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const forge::Painted& p = Get(c.file);
        ASSERT_EQ(p.error, "");
        ASSERT_EQ(*p.spec.key, c.key);
        ASSERT_EQ(p.spec.params.Int("first", 33), c.first);
        forge::StripFont f = Strip(c.file);
        EXPECT_EQ(f.glyphCount, c.last - c.first + 1);
        for (int ch = c.first; ch <= c.last; ++ch) {
            EXPECT_GT(f.width[ch], 0) << "code " << ch;
            EXPECT_LE(f.start[ch] + f.width[ch], p.picture.width) << "code " << ch;
        }
        EXPECT_EQ(f.width[c.last + 1], 0) << "no glyph beyond the range";
        // Row 3 down holds the glyphs: a line is the strip's height less three.
        EXPECT_GE(p.picture.height, 8);
    }
    // The caption's end mark '{' is the glyph after 'z'.
    EXPECT_GT(Strip("basefont2.gif").width['{'], 0);
    EXPECT_GT(Strip("text7.gif").width[':'], 0);
}

TEST_F(Fonts, ScreenTextsFitTheirPlaces) {
    forge::StripFont big = Strip("smartfontbig.gif");
    EXPECT_LE(13 + Width(big, "ENTER YOUR NAME"), 240);  // the name screen's title at x 13
    EXPECT_LE(19 + Width(big, "KOVRANE"), 180);          // left of the menu strips at x 180
    EXPECT_LE(20 + Width(big, "SAVE GAME"), 240);
    forge::StripFont normBlue = Strip("smartfontnorm_blue.gif");
    forge::StripFont normGreen = Strip("smartfontnorm_green.gif");
    // Menu rows are 18 pixels apart and their taps 15 high.
    EXPECT_LE(Get("smartfontnorm_blue.gif").picture.height - 3, 17);
    EXPECT_LE(Get("smartfontnorm_green.gif").picture.height - 3, 17);
    EXPECT_LE(Width(normBlue, "OVERALL RATING: 250%"), 236);
    EXPECT_LE(Width(normGreen, "DIFFICULTY LEVEL:"), 236);
    EXPECT_LE(13 + Width(normGreen, "WEAPON AUTOSWITCH"), 205);  // left of the marks at x 210
    EXPECT_LE(Width(normBlue, "Suspend & Quit"), 196 - 8);       // inside the game menu
    // Loading quotes wrap at 210 pixels: the longest word must fit a line.
    EXPECT_LE(Width(Strip("smartfontsmall_blue.gif"), "handywork."), 210);
}

TEST_F(Fonts, TheSmallFontsKeepNinePixelLinesAndNarrowLetters) {
    // The story's captions and the loading quotes set long texts in them: lines of 9 pixels (a
    // strip of at most 12 rows) and lowercase letters that advance 6 pixels or less on average.
    for (const char* name :
         {"smartfontsmall_blue.gif", "smartfontsmall_gold.gif", "smartfontsmall_yellow.gif"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(Get(name).picture.height, 12);
        const forge::StripFont f = Strip(name);
        EXPECT_LE(Width(f, "abcdefghijklmnopqrstuvwxyz"), 26 * 6);
    }
}

TEST_F(Fonts, GlyphTableGlyphsStayInsideTheirSpans) {
    for (const forge::GlyphTable& t : forge::GlyphTables()) {
        SCOPED_TRACE(t.font);
        const forge::Picture565& pic = Get(t.picture).picture;
        ASSERT_TRUE(pic.key.has_value());
        EXPECT_EQ(*pic.key, t.key);
        struct Group {
            const forge::GlyphRow* row;
            const forge::Span* spans;
            int count;
        };
        const Group groups[] = {{&t.lower, t.lowerSpans.data(), 26},
                                {&t.upper, t.upperSpans.data(), 26},
                                {&t.digits, t.digitSpans.data(), 10},
                                {&t.symbols, t.symbolSpans.data(), 21}};
        for (const Group& g : groups) {
            if (!g.row->used) continue;
            ASSERT_LE(g.row->y + g.row->h, pic.height);
            // Every glyph the game can draw shows something in its span.
            for (int i = 0; i < g.count; ++i) {
                const forge::Span& s = g.spans[i];
                if (s.x1 - s.x0 < 2 || (g.spans == t.symbolSpans.data() && i == 9)) continue;
                // Where a font keeps symbols on the row of its letters or digits, the symbol
                // spans that fall on them can show nothing of their own.
                bool shared = false;
                if (g.spans == t.symbolSpans.data())
                    for (const Group& o : groups) {
                        if (o.spans == g.spans || !o.row->used) continue;
                        if (o.row->y >= g.row->y + g.row->h || g.row->y >= o.row->y + o.row->h) continue;
                        for (int k = 0; k < o.count; ++k)
                            shared = shared || (s.x0 < o.spans[k].x1 && o.spans[k].x0 < s.x1);
                    }
                // A letter whose span lies under a wider one of its row (a word picture) shows
                // that one, or nothing where the word leaves room at its sides.
                for (int k = 0; k < g.count && !shared; ++k)
                    shared = g.spans[k].x1 - g.spans[k].x0 > s.x1 - s.x0 && s.x0 < g.spans[k].x1 &&
                             g.spans[k].x0 < s.x1;
                if (shared) continue;
                int lit = 0;
                for (int y = g.row->y; y < g.row->y + g.row->h; ++y)
                    for (int x = s.x0; x < s.x1; ++x) lit += pic.px[size_t(y) * pic.width + x] != t.key;
                EXPECT_GT(lit, 0) << "glyph " << i << " of row y " << g.row->y << " is empty";
            }
        }
    }
    // Nothing is painted outside the spans of any font that uses the row (letters, digits and
    // symbols of all fonts on the picture).
    for (const auto& [name, p] : s_fonts) {
        if (p.spec.painter != "glyph_table") continue;
        SCOPED_TRACE(name);
        const forge::Picture565& pic = p.picture;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) {
                if (pic.px[size_t(y) * pic.width + x] == *pic.key) continue;
                bool inside = false;
                for (const forge::GlyphTable& t : forge::GlyphTables()) {
                    if (t.picture != name) continue;
                    auto in = [&](const forge::GlyphRow& r, const forge::Span* spans, int n) {
                        if (!r.used || y < r.y || y >= r.y + r.h) return false;
                        for (int i = 0; i < n; ++i)
                            if (x >= spans[i].x0 && x < spans[i].x1) return true;
                        return false;
                    };
                    inside = inside || in(t.lower, t.lowerSpans.data(), 26) ||
                             in(t.upper, t.upperSpans.data(), 26) || in(t.digits, t.digitSpans.data(), 10) ||
                             in(t.symbols, t.symbolSpans.data(), 21);
                }
                ASSERT_TRUE(inside) << "stray pixel at " << x << "," << y;
            }
    }
}

TEST(PageLayout, WrapsLikeTheGameAndResolvesPictureRows) {
    // A font of 5-pixel glyphs (width 4, spacing 1), space 4, lines 10 high.
    forge::PageFont f;
    f.font.stripHeight = 13;
    f.font.spacing = 1;
    f.font.spaceWidth = 4;
    for (int c = 33; c < 127; ++c) f.font.width[c] = 4;
    f.indent = 10;
    EXPECT_EQ(forge::WrappedHeight(f, "ab cd ", 195), 10);
    EXPECT_EQ(forge::WrappedHeight(f, " starts with a space", 195), 10)
        << "an empty first word stops the text";
    // 20 letters are 100 pixels: with the indent of 10 the second word (pen 104) needs a new line.
    std::string word(20, 'x');
    EXPECT_EQ(forge::WrappedHeight(f, word + " " + word + " ", 195), 20);
    EXPECT_EQ(forge::WrappedHeight(f, std::string(60, 'w') + " ", 195), 20)
        << "a word wider than the column moves down";

    std::map<int, forge::PageFont> fonts{{2, f}};
    forge::PageLayout l =
        forge::LayOutPage("<text 2 0 30> ab cd\n<image 25 @4 12345 pic.gif >\n<text 2 0 0> ef", fonts);
    ASSERT_EQ(l.pictures.size(), 1u);
    EXPECT_EQ(l.pictures[0].y, 10 + 10 + 4);  // paragraph at y 10, one line, then 4 below
    EXPECT_EQ(l.paragraphs.back().y, 10 + 10 + 30 + 5);
    EXPECT_NE(l.resolved.find("<image 25 24 12345 pic.gif >"), std::string::npos);
}

TEST_F(Fonts, HelpPagePicturesSitInTheGapsBetweenParagraphs) {
    std::vector<forge::Painted> fonts;
    for (auto& [name, p] : s_fonts) fonts.push_back(p);
    std::map<int, forge::PageFont> pageFonts = forge::PageFonts(fonts);
    ASSERT_EQ(pageFonts.size(), 5u);
    std::map<std::string, forge::PictureSpec> specs;
    for (const auto& sp : forge::ReadManifestFolder(KOVRANE_FORGE_MANIFEST_DIR)) specs[sp.name] = sp;
    for (const char* page : {"instructions.txt", "credits.txt"}) {
        SCOPED_TRACE(page);
        std::vector<uint8_t> src, built;
        ASSERT_TRUE(forge::ReadFileBytes(std::string(KOVRANE_FORGE_DATA_DIR) + "/" + page, &src));
        ASSERT_TRUE(forge::ReadFileBytes(std::string(KOVRANE_GAME_DIR) + "/" + page, &built));
        forge::PageLayout l = forge::LayOutPage(std::string(src.begin(), src.end()), pageFonts);
        EXPECT_EQ(l.resolved, std::string(built.begin(), built.end()));
        for (const forge::PagePicture& pic : l.pictures) {
            ASSERT_TRUE(specs.count(pic.name)) << pic.name;
            int h = specs[pic.name].height, w = specs[pic.name].width;
            EXPECT_LE(pic.x - 25 + w, 205) << pic.name << " reaches the scroll arrows";
            for (const forge::PageParagraph& para : l.paragraphs) {
                if (!pageFonts.count(para.font)) continue;
                int top = para.y, bottom = para.y + forge::WrappedHeight(pageFonts[para.font], para.text);
                EXPECT_TRUE(bottom <= pic.y || top >= pic.y + h)
                    << pic.name << " at " << pic.y << " covers the paragraph " << top << "-" << bottom;
            }
        }
    }
}

}  // namespace

// A new machine without the condensed faces must be told which package to install.
TEST(FontFolder, MissingFaceNamesTheDebianPackageThatHoldsIt) {
    const struct {
        const char* file;
        const char* package;
    } cases[] = {
        {"DejaVuSans.ttf", "fonts-dejavu-core"},
        {"DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
        {"DejaVuSansCondensed.ttf", "fonts-dejavu-extra"},
        {"DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"},
        {"DejaVuSans-Oblique.ttf", "fonts-dejavu-extra"},
        {"Unknown.ttf", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(forge::FontPackageFor(c.file), c.package) << c.file;

    const std::string folder = forge::FontFolder();
    forge::SetFontFolder("/nonexistent-font-folder");
    forge::GlyphStyle style;
    style.file = "DejaVuSansCondensed-BoldOblique.ttf";  // a face nothing else opens (faces are cached)
    std::string message;
    try {
        forge::RenderGlyph(style, U'A');
    } catch (const forge::ForgeError& e) {
        message = e.what();
    }
    forge::SetFontFolder(folder);
    EXPECT_NE(message.find("/nonexistent-font-folder/DejaVuSansCondensed-BoldOblique.ttf"), std::string::npos)
        << message;
    EXPECT_NE(message.find("fonts-dejavu-extra"), std::string::npos) << message;
}

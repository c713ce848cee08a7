#include "shell/font.h"

#include <gtest/gtest.h>

#include <string>

#include "resource_fixture.h"
#include "shell/glyph_table_font.h"

namespace {

using namespace test_resources;

constexpr uint16_t kKey = 1;
constexpr uint16_t kInk = 0x1234;
constexpr uint16_t kPaper = 0x5555;  // the screen behind the text

// A strip of glyphs: each width a glyph of that many columns, one separator column between. Glyph
// rows 3-5 are ink with a black first column (the outline) and a key-coloured last row.
Picture Strip(std::initializer_list<int32_t> widths, int32_t leadingSeparators = 0) {
    int32_t total = leadingSeparators;
    for (int32_t w : widths) total += w + 1;
    Picture strip(total, 7, kKey);
    int32_t x = leadingSeparators;
    for (int32_t w : widths) {
        for (int32_t i = 0; i < w; ++i, ++x) {
            strip.At(x, 0) = 0xFFFF;
            strip.At(x, 1) = 0xFFFF;
            for (int32_t y = 3; y < 6; ++y) strip.At(x, y) = i == 0 ? 0 : kInk;
        }
        ++x;  // the separator
    }
    return strip;
}

class FontTest : public DisplayFixture {
  protected:
    void LoadStrip(const Picture& strip, int32_t firstChar, int32_t spacing, int32_t spaceWidth) {
        m_folder.WritePack({{"font.gif", EncodeGif(strip)}});
        LoadFont(m_font, &m_display, u"font.gif", kKey, firstChar, 1, spacing, spaceWidth);
        m_display.Clear(kPaper);
    }
    ~FontTest() override { FreeImage(&m_font.m_strip); }

    // The columns of screen row y from x0 on: '#' ink, 'o' black, '.' untouched, '?' anything else.
    std::string Row(int32_t y, int32_t x0 = 0, int32_t count = 40) const {
        std::string row;
        for (int32_t x = x0; x < x0 + count; ++x) {
            const uint16_t p = Pixel(x, y);
            row += p == kInk ? '#' : p == 0 ? 'o' : p == kPaper ? '.' : '?';
        }
        return row;
    }

    ProgramFolder m_folder;
    Font m_font;
};

TEST_F(FontTest, SeparatorColumnsSplitTheStripIntoConsecutiveCodes) {
    // Columns 0-2 a glyph, 3 a separator, 4-5 two separators, 6-8 a glyph.
    Picture strip(9, 6, kKey);
    for (int32_t x : {0, 1, 2, 6, 7, 8}) strip.At(x, 0) = 0xFFFF;
    strip.At(7, 0) = kKey;  // one marker row of the key is not a separator
    strip.At(7, 1) = 0xFFFF;
    LoadStrip(strip, 65, 1, 6);
    EXPECT_EQ(m_font.m_glyphStart['A'], 0);
    EXPECT_EQ(m_font.m_glyphWidth['A'], 3);
    EXPECT_EQ(m_font.m_glyphStart['B'], 6);
    EXPECT_EQ(m_font.m_glyphWidth['B'], 3);
    EXPECT_EQ(m_font.m_glyphWidth['C'], 0);
    EXPECT_EQ(m_font.m_glyphWidth[' '], 6);
    EXPECT_EQ(m_font.m_stripHeight, 6);
    EXPECT_EQ(m_display.GetRenderTarget(), &m_backBuffer);
}

TEST_F(FontTest, AStripWithMoreGlyphsThanCodesKeepsTheOnesThatFit) {
    std::initializer_list<int32_t> widths = {1, 1, 1, 1};
    LoadStrip(Strip(widths), 252, 1, 6);
    EXPECT_EQ(m_font.m_glyphWidth[252], 1);
    EXPECT_EQ(m_font.m_glyphWidth[254], 1);
}

TEST_F(FontTest, AStripThatDoesNotLoadLeavesAFontWithoutGlyphs) {
    m_folder.WritePack({});
    testing::internal::CaptureStderr();
    LoadFont(m_font, &m_display, u"none.gif", kKey, 65, 1, 1, 6);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_font.m_strip, nullptr);
    EXPECT_EQ(m_font.m_glyphWidth['A'], 0);
    EXPECT_EQ(DrawText(m_font, 10, 10, u"A B"), 1 + 6 + 1);
}

TEST_F(FontTest, ALineAdvancesByGlyphWidthPlusSpacingAndTheSpaceWidth) {
    LoadStrip(Strip({5, 4}), 65, 1, 6);
    EXPECT_EQ(DrawText(m_font, 10, 20, u"A B"), 6 + 6 + 5);
    // Glyph rows 3-5 land at rows 20-22: outline, ink, and the key row leaves the screen alone.
    EXPECT_EQ(Row(20, 10, 18), "o####.......o###..");
    EXPECT_EQ(Row(22, 10, 18), "o####.......o###..");
    EXPECT_EQ(Row(23, 10, 18), "..................");
    // Centred: the line of width 17 starts 8 to the left.
    m_display.Clear(kPaper);
    EXPECT_EQ(DrawText(m_font, 30, 20, u"A B", kNoTint, true), 17);
    EXPECT_EQ(Row(20, 22, 6), "o####.");
}

TEST_F(FontTest, NegativeSpacingOverlapsTheGlyphs) {
    LoadStrip(Strip({3, 3}), 65, -1, 6);
    EXPECT_EQ(DrawText(m_font, 0, 0, u"AB"), 2 + 2);
    EXPECT_EQ(Row(0, 0, 6), "o#o##.");
}

TEST_F(FontTest, ATintRecoloursTheGlyphsButKeepsTheBlackOutlines) {
    LoadStrip(Strip({3}), 65, 1, 6);
    DrawText(m_font, 0, 0, u"A", 0xF800);
    EXPECT_EQ(Pixel(0, 0), 0);
    EXPECT_EQ(Pixel(1, 0), 0xF800);
    EXPECT_EQ(Pixel(2, 2), 0xF800);
    EXPECT_EQ(Pixel(1, 3), kPaper);
    // Opaque drawing is back afterwards.
    m_display.FillRect(0, 10, 1, 11, 0x00FF);
    EXPECT_EQ(Pixel(0, 10), 0x00FF);
}

TEST_F(FontTest, MeasuringDrawsNothingAndIgnoresTheTint) {
    LoadStrip(Strip({5, 4}), 65, 1, 6);
    EXPECT_EQ(DrawText(m_font, 50, 50, u"AB A", kNoTint, true, true), 6 + 5 + 6 + 6);
    EXPECT_EQ(DrawText(m_font, 50, 50, u"AB A", 0xF800, true, true), 6 + 5 + 6 + 6);
    EXPECT_EQ(DrawText(m_font, 50, 50, u"AB A", kNoTint, false, true), 0);
    for (int32_t y = 40; y < 60; ++y) EXPECT_EQ(Row(y, 20, 60), std::string(60, '.'));
}

TEST_F(FontTest, CodesWithoutAGlyphAdvanceByTheSpacingOnly) {
    LoadStrip(Strip({5}), 65, 1, 6);
    EXPECT_EQ(DrawText(m_font, 0, 0, u"ZA"), 1 + 6);
    EXPECT_EQ(DrawText(m_font, 0, 0, u"\u0141A\uFFFF"), 1 + 6 + 1);
    EXPECT_EQ(DrawGlyphScaled(m_font, 50, 50, 2.0f, u'\u0141'), 0);
    EXPECT_EQ(Row(50, 40, 20), std::string(20, '.'));
}

TEST_F(FontTest, AScaledGlyphIsStretchedAboutItsCentre) {
    LoadStrip(Strip({4}), 65, 1, 6);
    DrawGlyphScaled(m_font, 50.0f, 50.0f, 2.0f, u'A');
    // 4 x 4 glyph rows doubled: columns 46-53, rows 46-53.
    EXPECT_EQ(Row(46, 44, 12), "..oo######..");
    EXPECT_EQ(Row(51, 44, 12), "..oo######..");
    EXPECT_EQ(Row(52, 44, 12), "............");  // the key row
    EXPECT_EQ(Row(45, 44, 12), "............");
    m_display.Clear(kPaper);
    DrawGlyphScaled(m_font, 50.0f, 50.0f, 2.0f, u' ');
    EXPECT_EQ(Row(50, 44, 12), "............");
}

TEST_F(FontTest, WrappedTextBreaksBeforeAWordThatReachesTheWidth) {
    LoadStrip(Strip({5}), 65, 1, 6);  // 'A' advances 6; lines are 4 pixels apart
    EXPECT_EQ(DrawTextWrapped(m_font, 0, 0, 0, 20, u"A A A"), 2 * 4);
    EXPECT_EQ(Row(0, 0, 24), "o####.......o####.......");
    EXPECT_EQ(Row(4, 0, 24), "o####...................");
    // The indent counts on the first line only; the line gap adds to the line height.
    m_display.Clear(kPaper);
    EXPECT_EQ(DrawTextWrapped(m_font, 0, 0, 10, 20, u"A A", kNoTint, nullptr, 2), 2 * 6);
    EXPECT_EQ(Row(0, 0, 18), "..........o####...");
    EXPECT_EQ(Row(6, 0, 18), "o####.............");
}

TEST_F(FontTest, AWordWiderThanTheColumnGoesToTheNextLine) {
    LoadStrip(Strip({5}), 65, 1, 6);
    EXPECT_EQ(DrawTextWrapped(m_font, 0, 0, 0, 10, u"AAAA"), 2 * 4);
    EXPECT_EQ(Row(0, 0, 24), std::string(24, '.'));
    EXPECT_EQ(Row(4, 0, 24), "o####.o####.o####.o####.");
}

TEST_F(FontTest, ALeadingSpaceStopsTheTextUnlessEmptyWordsAreWalkedThrough) {
    LoadStrip(Strip({5}), 65, 1, 6);
    EXPECT_EQ(DrawTextWrapped(m_font, 0, 0, 0, 200, u" A"), 4);
    EXPECT_EQ(Row(0, 0, 30), std::string(30, '.'));
    // Walking through: the empty first word advances one space; every empty slot after the text
    // does the same, so the rest of the 200 slots wrap into further lines.
    const int32_t height = DrawTextWrapped(m_font, 0, 0, 0, 200, u" A", kNoTint, nullptr, 0, true);
    EXPECT_EQ(Row(0, 0, 14), "......o####...");
    EXPECT_GT(height, 4);
}

TEST_F(FontTest, TheLastCharacterAlwaysBelongsToTheLastWord) {
    LoadStrip(Strip({5}), 65, 1, 6);
    // "A " is one word "A " of width 12: with a column of 12 it wraps.
    EXPECT_EQ(DrawTextWrapped(m_font, 0, 0, 0, 12, u"A "), 2 * 4);
    EXPECT_EQ(DrawTextWrapped(m_font, 0, 0, 0, 13, u"A "), 4);
}

TEST_F(FontTest, LongWordsAndTextsAreCutAtTheWordSlots) {
    LoadStrip(Strip({1}), 65, 1, 6);  // 'A' advances 2
    const std::u16string word(60, u'A');
    DrawTextWrapped(m_font, 0, 0, 0, 239, word.c_str());
    EXPECT_EQ(Row(0, 96, 4), "o...");  // 49 letters: the last at 96
    std::u16string text;
    for (int i = 0; i < 300; ++i) text += u"A ";
    EXPECT_GT(DrawTextWrapped(m_font, 0, 0, 0, 239, text.c_str()), 0);
}

// --- the glyph-table font ------------------------------------------------------------------------

// A picture whose every pixel tells where it came from: (row << 9) | column.
Surface* CodedPicture(Rasterizer& display, int32_t width, int32_t height) {
    Surface* picture = display.CreateSurface(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) picture->Row(y)[x] = static_cast<uint16_t>((y << 9) | x);
    }
    picture->m_colorKey = 0;
    return picture;
}
uint16_t Code(int32_t column, int32_t row) {
    return static_cast<uint16_t>((row << 9) | column);
}

class GlyphTableFontTest : public DisplayFixture {
  protected:
    GlyphTableFontTest() {
        m_folder.WritePack({});
        testing::internal::CaptureStderr();
        LoadTextFont1();
        LoadDigitalFonts();
        testing::internal::GetCapturedStderr();
        g_fontText1.m_picture = CodedPicture(m_display, 160, 41);
        g_fontDigital3.m_picture = CodedPicture(m_display, 130, 91);
        m_display.Clear(kPaper);
    }
    ~GlyphTableFontTest() override {
        FreeImage(&g_fontText1.m_picture);
        FreeImage(&g_fontDigital3.m_picture);
    }

    // Checks a glyph of source columns [x0, x1) of rows [rowY, rowY + rowH) drawn at (x, y).
    void ExpectGlyph(int32_t x, int32_t y, int32_t x0, int32_t x1, int32_t rowY, int32_t rowH,
                     uint16_t tint = 0) {
        for (int32_t r = 0; r < rowH; ++r) {
            for (int32_t c = x0; c < x1; ++c) {
                const uint16_t expected = tint ? tint : Code(c, rowY + r);
                ASSERT_EQ(Pixel(x + c - x0, y + r), expected) << "source " << c << "," << rowY + r;
            }
        }
        EXPECT_EQ(Pixel(x + x1 - x0, y), kPaper);
        EXPECT_EQ(Pixel(x, y + rowH), kPaper);
    }

    ProgramFolder m_folder;
};

TEST_F(GlyphTableFontTest, ABAdvancesSixteenAndCentresSevenToTheLeft) {
    DrawGlyphTableText(100, 50, g_fontText1, u"a b", kNoTint);
    ExpectGlyph(100, 50, 1, 5, 0, 9);
    ExpectGlyph(100 + 5 + 6, 50, 6, 10, 0, 9);
    m_display.Clear(kPaper);
    DrawGlyphTableText(100, 50, g_fontText1, u"a b", kNoTint, true);
    EXPECT_EQ(Pixel(92, 50), kPaper);
    ExpectGlyph(93, 50, 1, 5, 0, 9);
    ExpectGlyph(93 + 11, 50, 6, 10, 0, 9);
}

TEST_F(GlyphTableFontTest, TheCompletionTextOfTheBattleHud) {
    DrawGlyphTableText(0, 10, g_fontDigital3, u"COMPLETE 57@", kNoTint);
    const struct {
        int32_t x0, x1, rowY;
    } glyphs[] = {{17, 20, 68}, {66, 69, 68}, {55, 60, 68}, {70, 73, 68}, {52, 54, 68}, {25, 27, 68},
                  {87, 90, 68}, {25, 27, 68}, {0, 0, 0},    {35, 38, 76}, {45, 48, 76}, {120, 128, 84}};
    int32_t pen = 0;
    for (const auto& g : glyphs) {
        if (g.x1 == 0) {
            pen += 6;
            continue;
        }
        ExpectGlyph(pen, 10, g.x0, g.x1, g.rowY, 6);
        pen += g.x1 - g.x0 + 1;
    }
}

TEST_F(GlyphTableFontTest, CharactersOutsideTheTablesDrawSymbolZero) {
    DrawGlyphTableText(0, 0, g_fontText1, u":", kNoTint);
    ExpectGlyph(0, 0, 1, 4, 31, 9);
    m_display.Clear(kPaper);
    DrawGlyphTableText(0, 0, g_fontText1, u"\u00E9?", kNoTint);
    ExpectGlyph(0, 0, 1, 4, 31, 9);
    ExpectGlyph(4, 0, 108, 112, 31, 9);
}

TEST_F(GlyphTableFontTest, TheColourEscapeSwitchesTheTintAndTheNextSwitchesBack) {
    const std::u16string text = std::u16string(u"&") + char16_t(255) + char16_t(0) + char16_t(0) + u"5&7";
    DrawGlyphTableText(0, 0, g_fontText1, text, 0x001F);
    // '5' (5 columns) at 0 in pure red, '7' (5 columns) at 6 in the call's tint.
    EXPECT_EQ(Pixel(0, 0), 0xF800);
    EXPECT_EQ(Pixel(4, 8), 0xF800);
    EXPECT_EQ(Pixel(6, 0), 0x001F);
    EXPECT_EQ(Pixel(10, 8), 0x001F);
    EXPECT_EQ(Pixel(11, 0), kPaper);
    // Measured, the escape and its three characters take no room.
    m_display.Clear(kPaper);
    DrawGlyphTableText(50, 0, g_fontText1, text, 0x001F, true);
    EXPECT_EQ(Pixel(50 - 10 / 2, 0), 0xF800);
}

TEST_F(GlyphTableFontTest, WhiteTintKeepsBlackAndNoTintKeepsThePicture) {
    g_fontText1.m_picture->Row(0)[2] = 0;  // black inside 'a' (the key is 0 too, so it stays out)
    g_fontText1.m_picture->m_colorKey = -1;
    DrawGlyphTableText(0, 0, g_fontText1, u"a", 0xFFFF);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF);
    EXPECT_EQ(Pixel(1, 0), 0);
    EXPECT_EQ(Pixel(3, 8), 0xFFFF);
}

}  // namespace

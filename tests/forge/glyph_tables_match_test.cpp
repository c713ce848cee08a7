// The forge paints the glyph-table pictures to its own copy of the game's span tables; the game
// reads its glyphs by the tables in its code. Both must stay the same, row by row and glyph by glyph.
#include <gtest/gtest.h>

#include <string>

#include "fonts/glyph_tables.h"
#include "game_fonts.h"
#include "platform/launch_options.h"
#include "program_folder.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"
#include "shell/resource_fixture.h"

namespace {

template <size_t N>
void ExpectSameSpans(const char* group, const std::array<forge::Span, N>& forgeSpans, const GlyphSpan* game,
                     size_t count) {
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(forgeSpans[i].x0, game[i].x0) << group << " " << i;
        EXPECT_EQ(forgeSpans[i].x1, game[i].x1) << group << " " << i;
    }
}

TEST(GlyphTables, TheForgePaintsToTheTablesTheGameReads) {
    LaunchOptions options;
    options.headless = true;  // a failing load reports on stderr, never in a box
    SetLaunchOptions(options);
    ASSERT_TRUE(test_support::UseGeneratedProgramFolder());
    LoadTextFont1();
    LoadTextFont2();
    LoadDigitalFonts();

    ASSERT_EQ(forge::GlyphTables().size(), 11u);
    for (const forge::GlyphTable& t : forge::GlyphTables()) {
        SCOPED_TRACE(t.font);
        const GlyphTableFont* font = forge_test::GameTableFont(t.font);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(t.key, font->m_colourKey);
        EXPECT_NE(font->m_picture, nullptr) << t.picture;
        // Rows the font does not use are of no account, and neither are their spans.
        if (t.lower.used) {
            EXPECT_EQ(t.lower.y, font->m_lowerY);
            EXPECT_EQ(t.lower.h, font->m_lowerH);
            ExpectSameSpans("lower", t.lowerSpans, font->m_lowerSpans, kGlyphLetters);
        }
        if (t.upper.used) {
            EXPECT_EQ(t.upper.y, font->m_upperY);
            EXPECT_EQ(t.upper.h, font->m_upperH);
            ExpectSameSpans("upper", t.upperSpans, font->m_upperSpans, kGlyphLetters);
        }
        if (t.digits.used) {
            EXPECT_EQ(t.digits.y, font->m_digitY);
            EXPECT_EQ(t.digits.h, font->m_digitH);
            ExpectSameSpans("digits", t.digitSpans, font->m_digitSpans, 10);
        }
        if (t.symbols.used) {
            EXPECT_EQ(t.symbols.y, font->m_symbolY);
            EXPECT_EQ(t.symbols.h, font->m_symbolH);
            ExpectSameSpans("symbols", t.symbolSpans, font->m_symbolSpans, kGlyphSymbols);
        }
    }
}

}  // namespace

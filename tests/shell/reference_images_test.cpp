// Reference images of what must look exact: every font of the generated program folder draws a
// line the game really draws, off-screen, and the result must equal tests/shell/reference/NAME.png
// pixel for pixel (tests/reference_image.h; regenerate on purpose with
//   KOVRANE_UPDATE_REFERENCES=1 build/kovrane_tests_shell --gtest_filter='ReferenceImages*').
#include <gtest/gtest.h>

#include "program_folder.h"
#include "reference_image.h"
#include "resource_fixture.h"
#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"

namespace {

using namespace test_resources;
using reference_image::ExpectMatchesReference;

// The strip is as wide as the game's screen and high enough for one line of text. A change of
// either size changes every reference image.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 32;
constexpr uint16_t kPaper = 0x0010;  // dark blue, so black outlines and keyed holes both show

// One line per font, drawn the way the game draws it.
struct Case {
    // The name serves both as the name of the reference image and as the trace in failure
    // messages, so it must be unique among the cases.
    const char* name;
    Font* stripFont;  // a strip font, or null for a glyph-table font
    const GlyphTableFont* tableFont;
    const char16_t* text;
    int32_t colour;
};

class ReferenceImagesTest : public DisplayFixture {
  protected:
    // The glyph-table fonts are globals that outlive the fixture, so their pictures have to be
    // released here by hand. The destructor also runs after a skipped test, when LoadFonts was
    // never called.
    ~ReferenceImagesTest() override {
        for (Font& font : m_stripFonts) FreeImage(&font.m_strip);
        for (GlyphTableFont* font :
             {&g_fontText1, &g_fontText2, &g_fontDigital1, &g_fontDigital2, &g_fontDigital3, &g_fontDigital4,
              &g_fontDigital5, &g_fontDigital6, &g_fontDigital7, &g_fontDigital8, &g_fontDigital9})
            FreeImage(&font->m_picture);
    }

    // The strip fonts with the arguments the game starts up with, then the glyph-table fonts.
    void LoadFonts() {
        // The order of the rows is fixed by the cases of the test, which pick strip fonts by
        // index: f[3] is smartfontbig.gif and f[6] is smartfontsmall_blue.gif. A row put in the
        // middle would shift every later case to another font.
        const struct {
            const char16_t* file;
            int32_t key, firstChar, spacing, spaceWidth;
        } strips[kStripFonts] = {{u"testfont.gif", 0, 33, 1, 6},
                                 {u"basefont2.gif", 0, 65, -1, 6},
                                 {u"shrift_name.gif", 0, 65, 1, 6},
                                 {u"smartfontbig.gif", 1, 65, 7, 6},
                                 {u"smartfontnorm_blue.gif", 1, 33, 1, 6},
                                 {u"smartfontnorm_green.gif", 1, 33, 2, 6},
                                 {u"smartfontsmall_blue.gif", 1, 33, 1, 4},
                                 {u"smartfontsmall_gold.gif", 1, 33, 1, 4},
                                 {u"smartfontsmall_yellow.gif", 1, 33, 1, 4},
                                 {u"shrift_frases_01.gif", 0, 33, 0, 4},
                                 {u"shrift_frases_02.gif", 0, 33, 0, 4},
                                 {u"text7.gif", 0, 48, 0, 4},
                                 {u"text8.gif", 0, 65, 0, 4}};
        // Each row fills the font of the same index. The argument between firstChar and spacing is
        // 1 for all of them and so has no column in the table.
        for (int32_t i = 0; i < kStripFonts; ++i) {
            const auto& s = strips[i];
            LoadFont(m_stripFonts[i], &m_display, s.file, s.key, s.firstChar, 1, s.spacing, s.spaceWidth);
        }
        LoadTextFont1();
        LoadTextFont2();
        LoadDigitalFonts();
    }

    // This must equal the number of rows in strips. More rows would not compile, while fewer would
    // leave zeroed rows at the end, with a null file name passed to LoadFont.
    static constexpr int32_t kStripFonts = 13;
    Font m_stripFonts[kStripFonts];
};

TEST_F(ReferenceImagesTest, EveryFontDrawsItsLineExactlyAsTheReference) {
    // Capturing starts before the folder is chosen, so that messages from that step do not reach
    // the test output. Each capture has to be ended by GetCapturedStderr before another may begin,
    // hence the call on the skip path as well.
    testing::internal::CaptureStderr();
    if (!test_support::UseGeneratedProgramFolder()) {
        testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    }
    LoadFonts();
    const std::string loadErrors = testing::internal::GetCapturedStderr();
    // Any message during loading ends the test here, before a missing or damaged picture could
    // show up as a puzzling difference of pixels.
    ASSERT_EQ(loadErrors, "");

    Font* f = m_stripFonts;
    // An escape of the glyph-table fonts: "&" and the tint's red, green and blue.
    const std::u16string tinted = std::u16string(u"Wave ") + u"&\u00FF\u0040\u0040" + u"57& COMPLETE +150";
    // Each case sets exactly one of the two font pointers, and the loop chooses the drawing
    // function by it. The cases keep only pointers to their texts, so the string tinted must live
    // as long as this array.
    const Case cases[] = {
        {"font_test", &f[0], nullptr, u"Score: 12500 (x2) Level 7!", kNoTint},
        {"font_base2", &f[1], nullptr, u"NEW GAME OPTIONS", kNoTint},
        {"font_name", &f[2], nullptr, u"COMMANDER", kNoTint},
        {"font_big", &f[3], nullptr, u"GAME OVER", kNoTint},
        {"font_norm_blue", &f[4], nullptr, u"Continue? 0123456789", kNoTint},
        {"font_norm_green", &f[5], nullptr, u"Credits: 1500 +250", kNoTint},
        {"font_small_blue", &f[6], nullptr, u"Shields 100% Energy 57", kNoTint},
        {"font_small_gold", &f[7], nullptr, u"Price: 3200 credits", kNoTint},
        {"font_small_yellow", &f[8], nullptr, u"Mission complete!", kNoTint},
        {"font_small_blue_tinted", &f[6], nullptr, u"Press any key", 0xF800},
        {"font_phrases1", &f[9], nullptr, u"We have to go, now!", kNoTint},
        {"font_phrases2", &f[10], nullptr, u"Enemy ships ahead.", kNoTint},
        {"font_text7", &f[11], nullptr, u"0123456789", kNoTint},
        {"font_text8", &f[12], nullptr, u"LOADING SECTOR", kNoTint},
        {"table_text1", nullptr, &g_fontText1, u"0123456789 +150 COMPLETE 57@", kNoTint},
        {"table_text1_tinted", nullptr, &g_fontText1, tinted.c_str(), 0xFFFF},
        {"table_text2", nullptr, &g_fontText2, u"Bonus 0123456789 OK!", kNoTint},
        {"table_digital1", nullptr, &g_fontDigital1, u"0123456789", kNoTint},
        {"table_digital2", nullptr, &g_fontDigital2, u"0123456789", kNoTint},
        {"table_digital3", nullptr, &g_fontDigital3, u"SCORE 0123456789", kNoTint},
        {"table_digital4", nullptr, &g_fontDigital4, u"+150 :75 0123456789", kNoTint},
        {"table_digital5", nullptr, &g_fontDigital5, u"012", kNoTint},
        {"table_digital6", nullptr, &g_fontDigital6, u"0123456789", kNoTint},
        {"table_digital7", nullptr, &g_fontDigital7, u"+25 0123456789", kNoTint},
        {"table_digital8", nullptr, &g_fontDigital8, u"0123456789", kNoTint},
        {"table_digital9", nullptr, &g_fontDigital9, u"abc 1250+ WAVE", kNoTint},
    };

    for (const Case& c : cases) {
        // The trace adds the case's name to every failure inside the loop, including those raised
        // within ExpectMatchesReference.
        SCOPED_TRACE(c.name);
        // Each case gets a new surface and its own display, so nothing drawn for one font can leak
        // into the image of the next. The fixture's m_display serves only for loading the strip
        // fonts.
        Surface target;
        ASSERT_TRUE(target.AllocatePixels(kWidth, kHeight));
        Rasterizer display(&target);
        display.Clear(kPaper);
        if (c.stripFont) {
            // A font without a strip would draw nothing useful, so it is reported as such here. An
            // ASSERT ends the whole test, and the cases after it are then not drawn.
            ASSERT_GT(c.stripFont->m_stripHeight, 0);
            DrawText(*c.stripFont, 4, 8, c.text, c.colour, false, false, &display);
        } else {
            ASSERT_NE(c.tableFont->m_picture, nullptr);
            DrawGlyphTableText(4, 6, *c.tableFont, c.text, c.colour, false, &display);
        }

        // The whole surface is compared, background included, so a stray pixel outside the text
        // counts as a difference too.
        ExpectMatchesReference(target, c.name);
    }
}

}  // namespace

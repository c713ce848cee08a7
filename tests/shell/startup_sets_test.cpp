// The start-up sets over the generated program folder: every picture they name must be in the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_folder.h"
#include "resource_fixture.h"
#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets.h"
#include "shell/image_sets_space.h"
#include "shell/loading_screen.h"
#include "shell/stars.h"

namespace {

using namespace test_resources;

class StartUpSetsTest : public DisplayFixture {};

// Loads the sets one after another and only then searches the collected stderr text, so one
// failure message can list every missing picture at once.
TEST_F(StartUpSetsTest, EveryStartUpSetLoadsWithNoMissingPicture) {
    testing::internal::CaptureStderr();
    if (!test_support::UseGeneratedProgramFolder()) {
        // The capture is already running, and the test framework allows only one at a time, so it
        // has to be ended before the skip or the next test that captures would fail.
        testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    }
    LoadTextFont1();
    LoadTextFont2();
    LoadDigitalFonts();
    // The test loads these fonts itself, so the table carries the arguments for each call.
    // firstChar is a character code: 33 is '!', 48 is '0' and 65 is 'A'.
    const struct {
        Font* font;
        const char16_t* file;
        int32_t key, firstChar, spacing, spaceWidth;
    } fonts[] = {{&g_fontTest, u"testfont.gif", 0, 33, 1, 6},
                 {&g_fontBase2, u"basefont2.gif", 0, 65, -1, 6},
                 {&g_fontName, u"shrift_name.gif", 0, 65, 1, 6},
                 {&g_fontBig, u"smartfontbig.gif", 1, 65, 7, 6},
                 {&g_fontNormBlue, u"smartfontnorm_blue.gif", 1, 33, 1, 6},
                 {&g_fontNormGreen, u"smartfontnorm_green.gif", 1, 33, 2, 6},
                 {&g_fontSmallBlue, u"smartfontsmall_blue.gif", 1, 33, 1, 4},
                 {&g_fontSmallGold, u"smartfontsmall_gold.gif", 1, 33, 1, 4},
                 {&g_fontSmallYellow, u"smartfontsmall_yellow.gif", 1, 33, 1, 4},
                 {&g_fontPhrases1, u"shrift_frases_01.gif", 0, 33, 0, 4},
                 {&g_fontPhrases2, u"shrift_frases_02.gif", 0, 33, 0, 4},
                 {&g_fontText7, u"text7.gif", 0, 48, 0, 4},
                 {&g_fontText8, u"text8.gif", 0, 65, 0, 4}};
    for (const auto& f : fonts)
        LoadFont(*f.font, &m_display, f.file, f.key, f.firstChar, 1, f.spacing, f.spaceWidth);
    LoadPackedImage(&m_display, &g_loadingBoxImage, u"loading_kovrane.gif", 0xD81F);
    // The bar is loaded without a colour key, unlike the box above, so no colour in it is treated
    // as transparent.
    LoadPackedImage(&m_display, &g_loadingBarImage, u"loading_progressbar.gif", kNoColourKey);
    LoadInterfaceImages();
    LoadNamedImages(
        g_menuStarImages,
        {"menu_star_01_near.gif", "menu_star_02_med.gif", "menu_star_03_far.gif", "menu_star_04_veryfar.gif"},
        kNoColourKey);
    LoadSpaceWeaponIcons();
    LoadParticles();
    LoadBonusesSpace();
    ReadQoutesList();
    // The capture ends before the checks, so that the text can be searched and attached to the
    // failure message.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("missing picture"), std::string::npos) << err;

    // The fonts found their glyphs, and the bar strip has the size the loading box draws.
    EXPECT_GT(g_fontSmallBlue.m_glyphWidth['A'], 0);
    // A picture can be found and still yield no glyphs, which the stderr search wouldn't show. A
    // width above 0 for a late character such as 'Z' or '9' means the cutting got that far.
    EXPECT_GT(g_fontBig.m_glyphWidth['Z'], 0);
    EXPECT_GT(g_fontText7.m_glyphWidth['9'], 0);
    // This has to stop the test on null, because the size checks below dereference the pointer.
    ASSERT_NE(g_loadingBarImage, nullptr);
    EXPECT_EQ(g_loadingBarImage->m_width, 146);
    EXPECT_EQ(g_loadingBarImage->m_height, 7);
    // The quotes are text, so the picture search says nothing about them. A non-empty author at
    // index 17 shows that the list was filled at least that far.
    EXPECT_NE(g_quotes[17].m_author[0], 0);
}

}  // namespace

/*
 * Checks the loaders and freers of the picture sets, which live in global arrays and so outlast a
 * single test. Most checks count the pictures a loader asks for, through the loading callback,
 * which also runs for missing pictures; a pack with few or no entries is therefore enough. Where a
 * picture has to be identified, the pack holds tiny ones whose pixel values tell them apart. The
 * fixture empties several sets before and after each test, because a loader may skip its work when
 * its set looks loaded.
 */
#include "shell/image_sets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/level.h"
#include "frontend/main_menu.h"
#include "resource_fixture.h"
#include "shell/image_sets_battle.h"
#include "shell/image_sets_space.h"

namespace {

using namespace test_resources;

class ImageSetsTest : public DisplayFixture {
  protected:
    // Every test starts and ends with the sets empty, whatever ran before it in this process.
    ImageSetsTest() {
        FreeSets();
        g_loadingCallback = [] { ++s_loads; };
        s_loads = 0;
    }
    ~ImageSetsTest() override { FreeSets(); }
    static void FreeSets() {
        DeleteLandingResources();
        DeletePlanets();
        DeleteSpaceEnemies();
        DeleteSpaceShopInterFace();
    }
    // Runs a loader with its message boxes kept out of the test log; returns the pictures it asked for.
    int Quietly(const std::function<void()>& load) {
        // Zeroed for each call, so the result belongs to this loader alone.
        s_loads = 0;
        testing::internal::CaptureStderr();
        load();
        m_stderr = testing::internal::GetCapturedStderr();
        return s_loads;
    }

    // Static because the callback is a plain function pointer and can't carry the fixture with it.
    static int s_loads;
    ProgramFolder m_folder;
    std::string m_stderr;
};
int ImageSetsTest::s_loads = 0;

TEST_F(ImageSetsTest, ASetLoadsOnlyWhileItsTestSlotIsEmpty) {
    m_folder.WritePack({{"planet_atmosphere.gif", PlainGif(1, 1, 1)}, {"planet1.gif", PlainGif(1, 1, 2)}});
    // All 21 pictures are asked for although the pack holds two of them.
    EXPECT_EQ(Quietly(LoadPlanets), 21);
    Surface* atmosphere = g_planetAtmosphereImage;
    Surface* earth = g_planetImages[0];
    ASSERT_NE(atmosphere, nullptr);
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(earth->m_colorKey, 0x08C6);
    EXPECT_EQ(Quietly(LoadPlanets), 0);
    // The same pointer shows that the second call neither freed nor replaced the picture.
    EXPECT_EQ(g_planetImages[0], earth);
    // A set whose test picture is missing counts as not loaded and loads again in full.
    DeletePlanets();
    EXPECT_EQ(g_planetImages[0], nullptr);
    // This pack lacks planet_atmosphere.gif, the picture the set is tested by. Having planet1.gif
    // in its slot doesn't stop the next two calls from asking for all 21 again.
    m_folder.WritePack({{"planet1.gif", PlainGif(1, 1, 2)}});
    EXPECT_EQ(Quietly(LoadPlanets), 21);
    EXPECT_EQ(Quietly(LoadPlanets), 21);
    EXPECT_NE(g_planetImages[0], nullptr);
}

TEST_F(ImageSetsTest, FreersWithATestReturnAtOnceWhileItIsEmpty) {
    struct Case {
        const char* name;
        void (*freer)();
        Surface** test;
        Surface** other;
    };
    const Case cases[] = {
        {"space enemies", DeleteSpaceEnemies, &g_mineImages[0][0], &g_driftImages[5][14]},
        {"shop", DeleteSpaceShopInterFace, &g_shopSentinelImage, &g_shopItemOwnedImage},
        {"bonuses", DeleteBonuses, &g_bonusImages[0][0], &g_bonusImages[36][3]},
        {"guns", DeleteGuns, &g_gunBaseImages[0], &g_alienEffectImages[3][3]},
        {"choppers", DeleteChoppers, &g_chopperSlot0Images[0], &g_chopperSlot5Images[43]},
    };
    for (const Case& c : cases) {
        // The test slot must be empty before the first half of the check, or the freer would do
        // its work there.
        if (*c.test) c.freer();  // a set an earlier test left loaded
        *c.other = m_display.CreateSurface(1, 1);
        c.freer();
        // Only the other slot was filled, so its survival shows that the freer looks at the test
        // slot alone. Once that slot is filled too, the same call empties both.
        EXPECT_NE(*c.other, nullptr) << c.name;
        *c.test = m_display.CreateSurface(1, 1);
        c.freer();
        EXPECT_EQ(*c.test, nullptr) << c.name;
        EXPECT_EQ(*c.other, nullptr) << c.name;
    }
}

TEST_F(ImageSetsTest, DeleteBonusesAlsoEmptiesTheSpaceCapsules) {
    m_folder.WritePack(
        {{"bon_bmoney01.gif", PlainGif(1, 1, 1)}, {"bon_icons_addguns1.gif", PlainGif(1, 1, 1)}});
    // Both loaders write into g_bonusImages, and row 35 belongs to the space set. Whoever calls
    // DeleteBonuses has to load the space set again before using its pictures, as the end of this
    // test does.
    Quietly(LoadBonusesSpace);
    Quietly(LoadBonuses);
    ASSERT_NE(g_bonusImages[35][0], nullptr);
    ASSERT_NE(g_bonusImages[0][0], nullptr);
    DeleteBonuses();
    EXPECT_EQ(g_bonusImages[35][0], nullptr);
    Quietly(LoadBonusesSpace);
    EXPECT_NE(g_bonusImages[35][0], nullptr);
}

TEST_F(ImageSetsTest, ChopperKindSlotsForOneTwoAndThreeRaces) {
    m_folder.WritePack({});
    const struct {
        // The races to load, with -1 for none. One race gets classes 0 to 3; with two, the first
        // gets all four and the second only 2 and 3; with three, the pairs are 0 and 2, 1 and 3, 2
        // and 3.
        int32_t a, b, c;
        int32_t count;
        int32_t races[6];
        int32_t classes[6];
    } cases[] = {
        {0, -1, -1, 4, {0, 0, 0, 0}, {0, 1, 2, 3}},
        {1, 3, -1, 6, {1, 1, 1, 1, 3, 3}, {0, 1, 2, 3, 2, 3}},
        {4, 2, 0, 6, {4, 4, 2, 2, 0, 0}, {0, 2, 1, 3, 2, 3}},
    };
    for (const auto& c : cases) {
        Quietly([&] { LoadChoppers(c.a, c.b, c.c); });
        EXPECT_EQ(g_chopperKindCount, c.count);
        // Stopping at the count leaves out the zeros that pad the four-slot case.
        for (int32_t slot = 0; slot < c.count; ++slot) {
            EXPECT_EQ(g_chopperKindRace[slot], c.races[slot]) << c.a << c.b << c.c << " slot " << slot;
            EXPECT_EQ(g_chopperKindClass[slot], c.classes[slot]) << c.a << c.b << c.c << " slot " << slot;
        }
    }
}

TEST_F(ImageSetsTest, ChopperFramesFillPlainAndMirroredRowsAndTheTurnPictures) {
    // The left pixel is 0x1111 and the right one 0x2222, so the first pixel of a loaded frame
    // tells plain from mirrored.
    Picture asymmetric(2, 1);
    asymmetric.At(0, 0) = 0x1111;
    asymmetric.At(1, 0) = 0x2222;
    std::map<std::string, std::vector<uint8_t>> pictures;
    for (const char* n : {"11", "12", "13", "41", "42", "51", "52"})
        pictures["r1_ch1_" + std::string(n) + ".gif"] = EncodeGif(asymmetric);
    m_folder.WritePack(pictures);
    // Race 0, class 0: three frames per row.
    EXPECT_EQ(Quietly([] { LoadChopper(g_chopperSlot0Images, 0, 0, 0); }), 3 * 6 + 8);
    for (int32_t slot : {0, 1, 2, 10, 11, 12, 20, 21, 22, 30, 31, 40, 41}) {
        ASSERT_NE(g_chopperSlot0Images[slot], nullptr) << slot;
        EXPECT_EQ(PixelOf(g_chopperSlot0Images[slot], 0, 0), 0x1111) << slot;
        EXPECT_EQ(g_chopperSlot0Images[slot]->m_colorKey, 0x901F);
    }
    // Rows start at multiples of ten and the mirrored frames follow the plain ones directly: 3 to
    // 5 in a row of three frames, 32 and 33 in a row of two.
    for (int32_t slot : {3, 4, 5, 13, 14, 15, 23, 24, 25, 32, 33, 42, 43}) {
        ASSERT_NE(g_chopperSlot0Images[slot], nullptr) << slot;
        EXPECT_EQ(PixelOf(g_chopperSlot0Images[slot], 0, 0), 0x2222) << slot;
    }
    for (int32_t slot : {6, 9, 16, 26, 34, 44, 49}) EXPECT_EQ(g_chopperSlot0Images[slot], nullptr) << slot;
    // Race 0, class 3 has a single row: its plain frames only.
    DeleteChoppers();
    EXPECT_EQ(Quietly([] { LoadChopper(g_chopperSlot0Images, 0, 3, 0); }), 4);
}

TEST_F(ImageSetsTest, TheMirroredColumnOfAGroundUnitFrameIsKPlusCount) {
    std::map<std::string, std::vector<uint8_t>> pictures;
    for (int32_t k = 1; k <= 8; ++k) {
        Picture picture(3, 1);
        picture.At(0, 0) = static_cast<uint16_t>(k);
        // Left and right pixels differ by 0x100. The fourth picture has 4 on the left and 0x104 on
        // the right, so its plain frame in column 3 starts with 4 and its mirrored one in column
        // 11 with 0x104.
        picture.At(2, 0) = static_cast<uint16_t>(0x100 + k);
        pictures["r2_atker_0" + std::to_string(k) + ".gif"] = EncodeGif(picture);
    }
    m_folder.WritePack(pictures);
    Quietly([] { LoadMapActiveObjects(1, false); });
    for (int32_t k = 0; k < 8; ++k) {
        const Surface* plain = g_mapActiveObjectFrames[16][k];
        const Surface* mirrored = g_mapActiveObjectFrames[16][8 + k];
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(mirrored, nullptr);
        EXPECT_EQ(PixelOf(plain, 0, 0), k + 1);
        EXPECT_EQ(PixelOf(mirrored, 0, 0), 0x100 + k + 1);
        EXPECT_EQ(mirrored->m_colorKey, 0x901F);
    }
    EXPECT_EQ(g_mapActiveObjectFrames[16][16], nullptr);
    // The loader has to put the mirror flag back, or pictures loaded afterwards would come out
    // reversed.
    EXPECT_EQ(g_loadMirrored, 0);
}

TEST_F(ImageSetsTest, InfantryOnlyLoadsTheFirstRow) {
    m_folder.WritePack({});
    // Six frames in the first row, plain and mirrored, make 12. The full set adds rows of 5, 7 and
    // 6 frames for 48 in all, and race 5 asks for nothing.
    EXPECT_EQ(Quietly([] { LoadMapActiveObjects(0, true); }), 12);
    EXPECT_EQ(Quietly([] { LoadMapActiveObjects(0, false); }), 2 * (6 + 5 + 7 + 6));
    EXPECT_EQ(Quietly([] { LoadMapActiveObjects(5, false); }), 0);
}

TEST_F(ImageSetsTest, RaceParticlesLoadNothingWhileTheTroopRowHasItsFirstFrame) {
    m_folder.WritePack({{"hial_troop_01.gif", PlainGif(1, 1, 1)}, {"hial_troop_08.gif", PlainGif(1, 1, 8)}});
    EXPECT_EQ(Quietly([] { LoadRaceParticles(2); }), 25);
    ASSERT_NE(g_effectFrames[29][8], nullptr);
    EXPECT_EQ(PixelOf(g_effectFrames[29][8], 0, 0), 8);  // the ninth frame repeats the eighth
    // Frame 0 of row 29 is now filled, so the call returns without a request even though most of
    // the 25 pictures were missing.
    EXPECT_EQ(Quietly([] { LoadRaceParticles(2); }), 0);
    DeleteRaceParticles();
    EXPECT_EQ(g_effectFrames[29][0], nullptr);
}

TEST_F(ImageSetsTest, TheSpaceBackgroundFollowsTheDifficultyAndFreesTheOldPictures) {
    m_folder.WritePack(
        {{"star_mini1_normal.gif", PlainGif(1, 1, 1)}, {"fon_cykle256x256_normal.gif", PlainGif(1, 1, 2)}});
    g_difficulty = 1;
    EXPECT_EQ(Quietly(LoadSpaceBackground), 5);
    EXPECT_NE(g_starMiniImages[0], nullptr);
    EXPECT_NE(g_spaceBackgroundImage, nullptr);
    g_difficulty = 3;
    // Nothing is requested at this difficulty, yet the old pictures go, so the freeing doesn't
    // depend on a new set being loaded.
    EXPECT_EQ(Quietly(LoadSpaceBackground), 0);
    EXPECT_EQ(g_starMiniImages[0], nullptr);
    EXPECT_EQ(g_spaceBackgroundImage, nullptr);
    // The difficulty is a global and would otherwise carry over into later tests.
    g_difficulty = 0;
}

TEST_F(ImageSetsTest, TheLandscapeMarksALoadedLevel) {
    m_folder.WritePack({{"s3_bg.gif", PlainGif(1, 1, 1)}, {"s4_mount.gif", PlainGif(1, 1, 1)}});
    // The first number selects s3_bg.gif and the second s4_mount.gif, so each layer can come from
    // a different set. The ground picture isn't in the pack and its slot stays null.
    Quietly([] { LoadEnvironment(3, 4, 5); });
    ASSERT_NE(g_environmentBg, nullptr);
    EXPECT_EQ(g_environmentMount->m_colorKey, 0x7BCF);
    EXPECT_EQ(g_environmentGround, nullptr);
    DeleteLandingResources();
    EXPECT_EQ(g_environmentBg, nullptr);
    EXPECT_EQ(g_environmentMount, nullptr);
}

}  // namespace

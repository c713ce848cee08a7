// The battle's own sets over the generated program folder: the bonuses, the guns, the weapon
// pictures, every landscape a planet or the ending can ask for, and the dropping bot of every bot
// type all load without a missing picture, at the sizes the battle draws them at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/level.h"
#include "program_folder.h"
#include "resource_fixture.h"
#include "shell/image_sets_battle.h"

namespace {

using namespace test_resources;

class BattleSetsTest : public DisplayFixture {
  protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        m_haveFolder = test_support::UseGeneratedProgramFolder();
        if (!m_haveFolder) {
            testing::internal::GetCapturedStderr();
            GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
        }
    }
    void TearDown() override {
        if (!m_haveFolder) return;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("missing picture"), std::string::npos) << err;
        DeleteBonuses();
        DeleteGuns();
        DeleteEnvironment();
        FreeImages(g_weaponImages, 50);
        FreeImages(g_weaponIcons, 24);
        FreeImages(g_victoryWeaponImages, 30);
    }
    bool m_haveFolder = false;
};

void ExpectSize(const Surface* s, int32_t w, int32_t h, const std::string& what) {
    ASSERT_NE(s, nullptr) << what;
    EXPECT_EQ(s->m_width, w) << what;
    EXPECT_EQ(s->m_height, h) << what;
}

TEST_F(BattleSetsTest, BonusesGunsAndWeaponPicturesLoadWhole) {
    LoadBonuses();
    LoadGuns();
    LoadWeaponImages();

    // The bodies have the sizes of the gun table; a ruin covers its body exactly.
    const int32_t bodies[4][2] = {{66, 26}, {66, 26}, {66, 23}, {27, 18}};
    for (int i = 0; i < 4; ++i) {
        ExpectSize(g_gunBaseImages[i], bodies[i][0], bodies[i][1], "body " + std::to_string(i));
        ExpectSize(g_gunRuinedImages[i], bodies[i][0], bodies[i][1], "ruin " + std::to_string(i));
    }
    // Every frame of every barrel, square so it turns about its centre, the same size in a row.
    const int32_t frames[24] = {3, 5, 3, 4, 5, 3, 4, 4, 3, 5, 4, 5, 4, 8, 3, 4, 4, 4, 5, 4, 3, 4, 4, 3};
    for (int k = 0; k < 24; ++k) {
        ASSERT_NE(g_gunTopImages[k][0], nullptr) << "barrel row " << k;
        for (int f = 0; f < frames[k]; ++f) {
            ExpectSize(g_gunTopImages[k][f], g_gunTopImages[k][0]->m_width, g_gunTopImages[k][0]->m_width,
                       "barrel " + std::to_string(k) + " frame " + std::to_string(f));
        }
    }
    const int32_t effectFrames[4] = {3, 4, 4, 4};
    for (int e = 0; e < 4; ++e)
        for (int f = 0; f < effectFrames[e]; ++f) {
            ASSERT_NE(g_alienEffectImages[e][f], nullptr);
            EXPECT_EQ(g_alienEffectImages[e][f]->m_width, 76);  // centred on the bot at x - 38
        }
    // The HUD's slot pictures fit their 27 px slots above the labels, the icon the top panel's
    // screen; the victory pictures sit left of the name panel at x 107, which ends by x 220.
    for (int i = 0; i < 24; ++i) {
        ASSERT_NE(g_weaponImages[i], nullptr);
        EXPECT_LE(g_weaponImages[i]->m_width, 27);
        EXPECT_LE(g_weaponImages[i]->m_height, 17);
        ASSERT_NE(g_weaponIcons[i], nullptr);
        EXPECT_LE(g_weaponIcons[i]->m_width, 48);
        EXPECT_LE(g_weaponIcons[i]->m_height, 33);
    }
    for (int i = 1; i <= 22; ++i) {
        ASSERT_NE(g_victoryWeaponImages[i], nullptr) << i;
        EXPECT_LE(41 + g_victoryWeaponImages[i]->m_width, 107);
    }
    ASSERT_NE(g_victoryWeaponImages[29], nullptr);
    EXPECT_LE(107 + g_victoryWeaponImages[29]->m_width, 220);
    ASSERT_NE(g_bonusFrameImages[9], nullptr);
    ASSERT_NE(g_weaponBoxUnderlayImages[6], nullptr);
    for (int r = 10; r <= 32; ++r) EXPECT_NE(g_bonusImages[r][0], nullptr) << "box row " << r;
}

// Every landscape a battle can be built on: Earth, each background with each of its ground and
// mountain candidates, and the ending's five scenes and its opening.
TEST_F(BattleSetsTest, EveryReachableLandscapeLoadsAtItsDrawingSize) {
    struct Row {
        int background;
        std::vector<int> grounds, mountains;
    };
    const std::vector<Row> rows = {
        {2, {2, 6, 14, 20}, {2, 3, 6}},
        {3, {3, 1, 2, 4, 6}, {3, 20, 8}},
        {4, {4, 7, 2}, {4, 7}},
        {5, {5, 9, 10, 16, 17}, {5, 10, 16}},
        {6, {6, 1, 2, 14, 20}, {6, 2, 3, 20}},
        {7, {7, 2, 4, 8}, {4, 7, 8}},
        {8, {8, 7, 20}, {4, 7, 8}},
        {9, {9, 12, 14, 17}, {9, 12, 17}},
        {10, {10, 16, 17}, {10, 16, 5}},
        {11, {14, 6, 20}, {8, 4}},
        {12, {12, 5}, {12, 5, 3}},
        {13, {4, 5, 10}, {16, 10, 4}},
        {14, {14, 1, 2, 20, 6}, {14, 3, 6, 20}},
        {15, {14, 12, 20, 6}, {17, 20, 6, 3}},
        {16, {16, 10, 9, 17}, {16, 5, 10}},
        {17, {17, 12, 9}, {17, 5, 16}},
        {18, {9, 16, 10}, {10, 9, 5}},
        {19, {5, 4, 2}, {3, 4, 5}},
        {20, {20, 2, 6, 14}, {20, 6, 3}},
        {1, {1}, {1}},  // Earth
        {14, {14}, {14}},
        {5, {5}, {5}},
        {8, {8}, {8}},
        {16, {16}, {16}},
        {17, {12}, {17}},  // the ending
    };
    for (const Row& row : rows) {
        for (size_t i = 0; i < std::max(row.grounds.size(), row.mountains.size()); ++i) {
            int g = row.grounds[i % row.grounds.size()], m = row.mountains[i % row.mountains.size()];
            const std::string what = "landscape " + std::to_string(row.background) + "/" + std::to_string(m) +
                                     "/" + std::to_string(g);
            LoadEnvironment(row.background, m, g);
            ExpectSize(g_environmentBg, 240, 320, what);
            // The ground is tiled every 464 px from y 251; the mountains from x -30..-10 down
            // to the ground line.
            ExpectSize(g_environmentGround, 464, 69, what);
            ASSERT_NE(g_environmentMount, nullptr) << what;
            EXPECT_GE(g_environmentMount->m_width, 270) << what;
            EXPECT_EQ(g_environmentMount->m_height, 75) << what;
        }
    }
}

// The dropping bot of each bot type lands once its height plus the drop height passes 321:
// with 70 rows its foot then meets the foot of the body that replaces it.
TEST_F(BattleSetsTest, TheDroppingBotOfEveryBotTypeLoads) {
    for (int type = 1; type <= 3; ++type) {
        Surface* bot = nullptr;
        const std::string name = "z1_bot_" + std::to_string(type) + ".gif";
        LoadPackedImage(&m_display, &bot, name.c_str(), 0xF81E);
        ExpectSize(bot, 66, 70, name);
        FreeImage(&bot);
    }
}

}  // namespace

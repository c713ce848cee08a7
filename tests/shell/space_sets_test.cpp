// The space-flight and shop sets over the generated program folder: every loader finds every
// picture, and the pictures keep the rules the space frame, the panels and the shop draw by.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/main_menu.h"
#include "program_folder.h"
#include "resource_fixture.h"
#include "shell/image_sets_space.h"

namespace {

using namespace test_resources;

class SpaceSetsTest : public DisplayFixture {
  protected:
    void SetUp() override {
        if (!test_support::UseGeneratedProgramFolder())
            GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    }
    void TearDown() override {
        DeleteSpaceEnemies();
        DeletePlanets();
        DeletePlanetAttackInterface();
        DeleteSpaceShopInterFace();
        g_difficulty = 0;
        LoadSpaceBackground();
    }
};

// Mean absolute difference of the 565 channels between two columns (or rows) of a picture.
double LineDistance(const Surface* s, bool columns, int a, int b) {
    const int n = columns ? s->m_height : s->m_width;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const uint16_t p = columns ? PixelOf(s, a, i) : PixelOf(s, i, a);
        const uint16_t q = columns ? PixelOf(s, b, i) : PixelOf(s, i, b);
        sum += std::abs((p >> 11) - (q >> 11)) + std::abs(((p >> 5) & 63) - ((q >> 5) & 63)) / 2.0 +
               std::abs((p & 31) - (q & 31));
    }
    return sum / n;
}

// A tile blitted on its own period meets itself: the step across the wrap is no larger than
// the steps between neighbouring lines inside the tile.
void ExpectSeamless(const Surface* tile) {
    ASSERT_NE(tile, nullptr);
    for (bool columns : {true, false}) {
        const int last = (columns ? tile->m_width : tile->m_height) - 1;
        double inside = 0;
        for (int i = 0; i < last; ++i) inside += LineDistance(tile, columns, i, i + 1);
        inside /= last;
        EXPECT_LE(LineDistance(tile, columns, last, 0), inside * 2.0 + 0.5) << (columns ? "columns" : "rows");
    }
}

TEST_F(SpaceSetsTest, EverySpaceSetLoadsWithNoMissingPicture) {
    testing::internal::CaptureStderr();
    for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
        g_difficulty = difficulty;
        LoadSpaceBackground();
        SCOPED_TRACE(difficulty);
        ASSERT_NE(g_spaceBackgroundImage, nullptr);
        EXPECT_EQ(g_spaceBackgroundImage->m_width, 256);
        EXPECT_EQ(g_spaceBackgroundImage->m_height, 256);
        ExpectSeamless(g_spaceBackgroundImage);
        for (Surface* star : g_starMiniImages) EXPECT_NE(star, nullptr);
    }
    InitSpaceEnemies();
    LoadPlanets();
    LoadPlanetAttackInterface();
    InitSpaceShopInterface();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("missing picture"), std::string::npos) << err;

    // Spot checks that each table got its frames: the last frame of every row the game animates.
    EXPECT_NE(g_mineImages[0][7], nullptr);
    EXPECT_NE(g_mineImages[1][4], nullptr);
    EXPECT_NE(g_teleporterGlowImages[17], nullptr);
    EXPECT_NE(g_enemyShipImages[29], nullptr);
    EXPECT_NE(g_spaceStructureImages[2][7], nullptr);
    EXPECT_NE(g_spaceStructureImages[5][3], nullptr);
    EXPECT_NE(g_wormTailImages[4], nullptr);
    EXPECT_NE(g_asteroidImages[2][14], nullptr);
    EXPECT_NE(g_driftImages[5][14], nullptr);
    EXPECT_NE(g_planetImages[19], nullptr);
    EXPECT_NE(g_noLandBotsImage, nullptr);
    EXPECT_NE(g_shopItemOwnedImage, nullptr);
}

TEST_F(SpaceSetsTest, PlanetsShareOneSizeInsideTheirAtmosphere) {
    LoadPlanets();
    ASSERT_NE(g_planetAtmosphereImage, nullptr);
    for (int32_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(g_planetImages[i], nullptr);
        EXPECT_EQ(g_planetImages[i]->m_width, g_planetImages[0]->m_width);
        EXPECT_EQ(g_planetImages[i]->m_height, g_planetImages[0]->m_height);
        EXPECT_GT(g_planetAtmosphereImage->m_width, g_planetImages[i]->m_width);
        // The panel opens within 40 px of the centre: the ship must still be over the planet.
        EXPECT_GE(g_planetImages[i]->m_width, 80);
    }
}

TEST_F(SpaceSetsTest, PanelsHoldTheirTapAreasAndSlots) {
    LoadPlanetAttackInterface();
    struct Case {
        Surface* picture;
        int minWidth, minHeight;
    } cases[] = {
        {g_planetAttackPanelImage, 158, 260},  // Cancel ends at 171 - 14, y 274 - 15
        {g_botChoicePanelImage, 184, 175},     // type 2 ends at 197 - 14, y 176 - 36 + land button
        {g_noLandBotsImage, 140, 173},         // OK ends at 153 - 14, 237 - 65
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.picture, nullptr);
        EXPECT_GE(c.picture->m_width, c.minWidth);
        EXPECT_GE(c.picture->m_height, c.minHeight);
    }
    // A bright bot picture stays inside its tap area and above its count.
    for (Surface* bot : g_botTypeImages) {
        ASSERT_NE(bot, nullptr);
        EXPECT_LE(bot->m_width, 50);
        EXPECT_LE(bot->m_height, 64);
    }
    for (Surface* emblem : g_raceImages) {
        ASSERT_NE(emblem, nullptr);
        EXPECT_LE(emblem->m_height, 30);
    }
}

TEST_F(SpaceSetsTest, ShopFrameShowsTheListThroughItsWindow) {
    InitSpaceShopInterface();
    ASSERT_NE(g_shopBackgroundImage, nullptr);
    ASSERT_EQ(g_shopBackgroundImage->m_width, 240);
    ASSERT_EQ(g_shopBackgroundImage->m_height, 320);
    const uint16_t key = static_cast<uint16_t>(g_shopBackgroundImage->m_colorKey);
    int covered = 0;
    for (int y = 65; y <= 300; ++y)
        for (int x = 7; x <= 219; ++x) covered += PixelOf(g_shopBackgroundImage, x, y) != key;
    EXPECT_EQ(covered, 0) << "frame pixels over the list window";
    // The tabs, the close button and the arrows are painted, not holes.
    for (auto [x, y] : {std::pair{20, 43}, {78, 43}, {136, 43}, {200, 43}, {226, 12}, {228, 71}, {228, 288}})
        EXPECT_NE(PixelOf(g_shopBackgroundImage, x, y), key) << x << "," << y;

    // Lists are long enough for the scroll range: 131 px of scroll (x 5.99 for the weapons)
    // over the 236 px window.
    for (Surface* list : {g_shopBotsImage, g_shopEnginesImage, g_shopArmorImage}) {
        ASSERT_NE(list, nullptr);
        EXPECT_GE(list->m_height, 131 + 235);
        EXPECT_GE(list->m_width, 213);
    }
    ASSERT_NE(g_shopWeaponImage, nullptr);
    EXPECT_GE(g_shopWeaponImage->m_height, 784 + 235);
    // The knob runs from y 80 to 80 + 131 and must not cover the down arrow at 280.
    ASSERT_NE(g_shopScrollbarImage, nullptr);
    EXPECT_LE(80 + 131 + g_shopScrollbarImage->m_height, 280);
    // Dialog pages cover the whole window, so no stale list shows around them.
    for (Surface* page : {g_shopGreetingImage, g_shopNoMoneyImage, g_shopConfirmImage}) {
        ASSERT_NE(page, nullptr);
        EXPECT_GE(page->m_width, 213);
        EXPECT_GE(page->m_height, 236);
    }
}

// Rows whose frames the game plays in a loop shorter than the row: the first frame past the
// loop turns the object a full turn, so it repeats the first frame and the loop shows no jump.
TEST_F(SpaceSetsTest, TurningObjectsCloseTheirLoops) {
    InitSpaceEnemies();
    struct Case {
        const char* what;
        Surface* first;
        Surface* pastLoop;
    } cases[] = {
        {"big asteroid, frames 0-13 shown", g_asteroidImages[2][0], g_asteroidImages[2][14]},
        {"small wreck, frames 0-7 shown", g_driftImages[0][0], g_driftImages[0][8]},
        {"big wreck, frames 0-4 shown", g_driftImages[1][0], g_driftImages[1][5]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.first, nullptr);
        ASSERT_NE(c.pastLoop, nullptr);
        ASSERT_EQ(c.first->m_width, c.pastLoop->m_width);
        ASSERT_EQ(c.first->m_height, c.pastLoop->m_height);
        int differ = 0, total = c.first->m_width * c.first->m_height;
        for (int y = 0; y < c.first->m_height; ++y)
            for (int x = 0; x < c.first->m_width; ++x)
                differ += PixelOf(c.first, x, y) != PixelOf(c.pastLoop, x, y);
        EXPECT_LE(differ, total / 50);
    }
    int moved = 0;
    for (int y = 0; y < g_asteroidImages[2][0]->m_height; ++y)
        for (int x = 0; x < g_asteroidImages[2][0]->m_width; ++x)
            moved += PixelOf(g_asteroidImages[2][0], x, y) != PixelOf(g_asteroidImages[2][7], x, y);
    EXPECT_GT(moved, 50);
}

}  // namespace

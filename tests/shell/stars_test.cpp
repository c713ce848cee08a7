/*
 * Checks the angle helper and the star field: how stars are scattered, how many are drawn, and how
 * far each one moves with the camera. The star tests replace the star pictures with single
 * coloured pixels, so drawn stars can be counted or located by reading pixels back. The star list,
 * pictures, camera and quality setting are globals, so the fixture sets them up before each test
 * and clears the list and frees the pictures after it.
 */
#include "shell/stars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frontend/settings.h"
#include "resource_fixture.h"
#include "shell/geometry.h"
#include "shell/image_sets_space.h"
#include "shell/random.h"

namespace {

using namespace test_resources;

// Screen y grows downwards, so a target above gives a positive angle: (0,-10) is pi/2. Directions
// to the left continue below -pi/2 instead of jumping to positive values: up-left is -5pi/4, one
// full turn under 3pi/4. Two equal points give -pi/2, the same as straight down.
TEST(AngleBetween, DirectionsCountCounterClockwiseWithScreenYDown) {
    const double pi = std::numbers::pi;
    const struct {
        int32_t x1, y1, x2, y2;
        double expected;
    } cases[] = {
        {0, 0, 10, 0, 0.0},     {0, 0, 0, -10, pi / 2}, {0, 0, 10, 10, -pi / 4},       {0, 0, -10, 0, -pi},
        {0, 0, 0, 10, -pi / 2}, {5, 5, 5, 5, -pi / 2},  {0, 0, -10, -10, -5 * pi / 4}, {3, 7, 13, 7, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AngleBetween(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-6)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

class StarsTest : public DisplayFixture {
  protected:
    StarsTest() {
        for (Star& star : g_stars) star = Star{};
        for (int32_t i = 0; i < 4; ++i) {
            // Each picture has its own non-zero colour, so a pixel differs from the empty
            // background and also tells which sprite drew it.
            g_starMiniImages[i] = Dot(static_cast<uint16_t>(0x1000 + i));
            g_menuStarImages[i] = Dot(static_cast<uint16_t>(0x2000 + i));
        }
        g_cameraX = 0.0f;
        g_cameraY = 0.0f;
        g_graphicsQuality = 100;
    }
    ~StarsTest() override {
        for (int32_t i = 0; i < 4; ++i) {
            FreeImage(&g_starMiniImages[i]);
            FreeImage(&g_menuStarImages[i]);
        }
        for (Star& star : g_stars) star = Star{};
        g_graphicsQuality = 100;
    }
    // Makes a picture of one pixel, so one star marks at most one place. The destructor frees
    // these through the global tables.
    Surface* Dot(uint16_t colour) {
        Surface* dot = m_display.CreateSurface(1, 1);
        dot->Row(0)[0] = colour;
        return dot;
    }
    // Draws the space field into a 256 x 512 target, where every star lands; returns the stars seen.
    int32_t CountSpaceStars() {
        Surface field;
        field.AllocatePixels(256, 512);
        m_display.SetRenderTarget(&field);
        DrawStars(&m_display);
        // The target has to be reset before field goes out of scope, or the display would keep
        // pointing at a destroyed surface.
        m_display.SetRenderTarget(nullptr);
        int32_t count = 0;
        for (int32_t y = 0; y < 512; ++y) {
            for (int32_t x = 0; x < 256; ++x) count += field.Row(y)[x] != 0;
        }
        // Stars that land on the same pixel count once, so the result can be lower than the number
        // drawn.
        return count;
    }
    int32_t CountScreenPixels() const {
        int32_t count = 0;
        for (int32_t y = 0; y < 320; ++y) {
            for (int32_t x = 0; x < 240; ++x) count += Pixel(x, y) != 0;
        }
        return count;
    }
};

TEST_F(StarsTest, BeforeTheFirstScatterNothingIsDrawn) {
    DrawStars(&m_display);
    DrawMenuStars(&m_display);
    EXPECT_EQ(CountScreenPixels(), 0);
}

TEST_F(StarsTest, ScatteringDrawsDepthThenYThenX) {
    SeedRandom(1234);
    // These declarators run from left to right, so they take the first three random numbers in the
    // order the scatter must use. Reseeding below then makes star 0 receive the same three. A
    // depth draw of 3 gives 3 / 5.0 + 0.5 = 1.1.
    const int32_t depth = Rand() % 4, y = Rand() % 511, x = Rand() % 255;
    SeedRandom(1234);
    ScatterStars(255, 511, 130);
    EXPECT_EQ(g_stars[0].m_active, 1);
    EXPECT_FLOAT_EQ(g_stars[0].m_depth, static_cast<float>(depth / 5.0 + 0.5));
    EXPECT_EQ(g_stars[0].m_y, y);
    EXPECT_EQ(g_stars[0].m_x, x);
    EXPECT_EQ(g_stars[129].m_active, 1);
    EXPECT_EQ(g_stars[130].m_active, 0);
    // Every depth gives its picture: the nearest 0, the farthest 2.
    const struct {
        float depth;
        int32_t sprite;
    } sprites[] = {{0.5f, 2}, {0.7f, 1}, {0.9f, 1}, {1.1f, 0}};
    for (int32_t i = 0; i < 130; ++i) {
        bool known = false;
        for (const auto& s : sprites) {
            if (g_stars[i].m_depth == s.depth) {
                EXPECT_EQ(g_stars[i].m_sprite, s.sprite) << s.depth;
                known = true;
            }
        }
        EXPECT_TRUE(known) << g_stars[i].m_depth;
    }
}

TEST_F(StarsTest, ScatteringAgainEmptiesTheListAndNeverPassesItsEnd) {
    ScatterStars(255, 511, 130);
    ScatterStars(255, 511, 10);
    EXPECT_EQ(g_stars[9].m_active, 1);
    EXPECT_EQ(g_stars[10].m_active, 0);
    // Asking for more stars than the list holds must fill it to its last slot and stop there.
    ScatterStars(255, 511, 1000);
    EXPECT_EQ(g_stars[kStarCount - 1].m_active, 1);
    // No x can be drawn from a width of 0, so the list ends up empty, with the earlier stars gone
    // too.
    ScatterStars(0, 511, 10);
    EXPECT_EQ(g_stars[0].m_active, 0);
}

TEST_F(StarsTest, LowQualityDrawsAtMost51SpaceStarsAndTheMenuFieldAll) {
    SeedRandom(7);
    ScatterStars(255, 511, 130);
    const int32_t all = CountSpaceStars();
    EXPECT_GT(all, 110);  // a few may share a place
    // Only the quality changes between the two counts, so both draw the same scattered stars. The
    // lower bound of 40 leaves room for some of the 51 to overlap.
    g_graphicsQuality = 0;
    const int32_t low = CountSpaceStars();
    EXPECT_LE(low, 51);
    EXPECT_GT(low, 40);
    // The menu field has no such limit.
    DrawMenuStars(&m_display);
    // Quality is still 0 here. At their plain places only about 76 of 130 stars spread over 255 x
    // 511 would fall on the 240 x 320 screen, so this count also needs the menu drawing to bring
    // the others into view.
    EXPECT_GT(CountScreenPixels(), 110);
}

TEST_F(StarsTest, AStarMovesByItsDepthWithTheCamera) {
    g_stars[0] = Star{1, 100, 100, 1.1f, 0};
    g_stars[1] = Star{1, 100, 200, 0.5f, 2};
    // Finds a star by the colour of its sprite and returns its x, or -1 if it wasn't drawn. The
    // two stars therefore need different sprites.
    const auto where = [&](int32_t star) {
        Surface field;
        field.AllocatePixels(256, 512);
        m_display.SetRenderTarget(&field);
        DrawStars(&m_display);
        m_display.SetRenderTarget(nullptr);
        for (int32_t y = 0; y < 512; ++y) {
            for (int32_t x = 0; x < 256; ++x) {
                if (field.Row(y)[x] == 0x1000 + g_stars[star].m_sprite) return x;
            }
        }
        return -1;
    };
    const int32_t near0 = where(0), far0 = where(1);
    g_cameraX = 20.0f;
    // The shift is camera times depth: 20 * 1.1 = 22 here and 20 * 0.5 = 10 for the far star.
    // Adding 256 before the remainder keeps a star that wrapped round the left edge correct: from
    // x 5 to 239 gives (5 - 239 + 256) % 256 = 22.
    EXPECT_EQ((near0 - where(0) + 256) % 256, 22);
    EXPECT_EQ((far0 - where(1) + 256) % 256, 10);
}

}  // namespace

// Drawing the shots on an off-screen back buffer.
#include <gtest/gtest.h>

#include "combat/bullet_draw.h"
#include "combat_fixture.h"
#include "frontend/settings.h"
#include "platform/rasterizer.h"
#include "shell/image_sets.h"
#include "shell/shared_images.h"

namespace {

// Draws shots onto a 240 x 320 surface in memory and reads single pixels back. Each test points
// the global picture slots at small one-colour surfaces, spawns with Shot, calls DrawBullets and
// looks at the pixels where the shots should be. The global slots hold bare pointers to surfaces
// owned by the fixture, so TearDown empties them before those surfaces go, and it also restores
// the graphics quality.
class Draw : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        ASSERT_TRUE(m_back.AllocatePixels(240, 320));
        // Pixels are RGB565: 0xFFFF is white and 0xF800 is full red.
        Solid(m_white, 0xFFFF);
        Solid(m_red, 0xF800);
        m_quality = g_graphicsQuality;
    }
    void TearDown() override {
        g_bulletMainGunImage = nullptr;
        g_gatlingLaserImage = nullptr;
        g_graphicsQuality = m_quality;
        for (Surface*& s : g_missileImages) s = nullptr;
        g_effectFrames[6][0] = nullptr;
        CombatTest::TearDown();
    }
    static void Solid(Surface& s, uint16_t colour) {
        ASSERT_TRUE(s.AllocatePixels(3, 3));
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 3; ++x) s.Row(y)[x] = colour;
    }
    static void Shot(int32_t type, int32_t x, int32_t y, float vx, int32_t target, int32_t sprite = -1) {
        SpawnBullet(type, kOwnerPlayer, x, y, vx, 0.0f, 0.0f, 1.0f, 0.0f, 0, target, sprite);
    }
    uint16_t Pixel(int32_t x, int32_t y) { return m_back.Row(y)[x]; }
    void Clear() {
        for (int32_t y = 0; y < 320; ++y)
            for (int32_t x = 0; x < 240; ++x) m_back.Row(y)[x] = 0;
    }

    Surface m_back;
    Surface m_white;
    Surface m_red;
    int32_t m_quality = 100;
};

TEST_F(Draw, StandardShotsStreakAboveLowQuality) {
    Rasterizer display(&m_back);
    g_bulletMainGunImage = &m_white;
    // With the camera at x 100, the shot at world x 200 lands on screen x 100.
    g_cameraX = 100.0f;
    // At 250 px/s the faint copy trails by 250 / 25 = 10 px, hence the look at x 90 below.
    Shot(kBulletStandard, 200, 100, 250.0f, 0);

    g_graphicsQuality = 20;
    DrawBullets(&display, 0.03f);
    EXPECT_EQ(Pixel(100, 100), 0xFFFF);
    EXPECT_EQ(Pixel(90, 100), 0) << "one copy at quality 20";

    // The buffer still holds the first drawing, which would hide what the second one adds.
    Clear();
    g_graphicsQuality = 21;
    DrawBullets(&display, 0.03f);
    EXPECT_EQ(Pixel(100, 100), 0xFFFF);
    const uint16_t streak = Pixel(90, 100);
    EXPECT_NE(streak, 0) << "a faint copy a twenty-fifth of the speed behind";
    EXPECT_NE(streak, 0xFFFF);
    // Drawing went back to opaque.
    display.FillRect(0, 0, 1, 1, 0x1234);
    EXPECT_EQ(Pixel(0, 0), 0x1234);
}

TEST_F(Draw, PictureByTarget) {
    Rasterizer display(&m_back);
    g_bulletMainGunImage = &m_white;
    g_gatlingLaserImage = &m_red;
    // At quality 0 there are no streaks, so each pixel comes from a single copy.
    g_graphicsQuality = 0;
    // For these shots the target field picks the picture: 9 gives the gatling laser, 0 the main
    // gun, and 42, which has no picture of its own, falls back to the main gun.
    Shot(kBulletStandard, 50, 50, 100.0f, 9);
    Shot(kBulletSpaceStandard, 80, 50, 100.0f, 0);
    Shot(kBulletStandard, 110, 50, 100.0f, 42);
    DrawBullets(&display, 0.03f);
    EXPECT_EQ(Pixel(50, 50), 0xF800);
    EXPECT_EQ(Pixel(80, 50), 0xFFFF);
    EXPECT_EQ(Pixel(110, 50), 0xFFFF);
}

TEST_F(Draw, EmptyPictureSlotsDrawNothing) {
    Rasterizer display(&m_back);
    g_missileImages[4] = &m_white;
    Shot(kBulletStandard, 50, 50, 100.0f, 3);                // its picture is not loaded
    Shot(kBulletAimingRocket, 80, 50, 100.0f, -1, 4);        // flame row not loaded, rocket drawn
    Shot(kBulletMiniRocketSimple, 110, 50, 100.0f, -1, 40);  // no such picture
    Shot(kBulletDebris, 140, 50, 0.0f, -1);
    Shot(kBulletBomb, 170, 50, 0.0f, -1);
    Shot(kBulletPulsonShard, 200, 50, 0.0f, 6);
    DrawBullets(&display, 0.03f);
    EXPECT_EQ(Pixel(80, 50), 0xFFFF);
    for (int32_t x : {50, 110, 140, 170, 200}) EXPECT_EQ(Pixel(x, 50), 0) << x;

    // A shard draws from its effect row once the row is there.
    g_effectFrames[6][0] = &m_red;
    // Drawing does not use the shots up, so the same shard is drawn again. Its target, 6, names
    // the effect row that was just filled.
    DrawBullets(&display, 0.03f);
    EXPECT_NE(Pixel(200, 50), 0);
}

TEST_F(Draw, NoDisplayNoDrawing) {
    g_bulletMainGunImage = &m_white;
    Shot(kBulletStandard, 50, 50, 100.0f, 0);
    DrawBullets(nullptr, 0.03f);
    SUCCEED();
}

}  // namespace

// The battle frame: a standing frame, the chopper spawner's limits, graphics quality and shake.
#include <array>

#include "battle_fixture.h"

namespace {

using namespace battle_test;

// Runs whole battle frames with the bot landed and the spawner set to known limits: at most 11
// choppers, one more for each 25 s, and a win at progress 100.
class FrameTest : public BattleTest {
  protected:
    FrameTest() {
        LandedBot();
        // This is the value a finished landing leaves behind, so no drop is running.
        g_botDropY = 5000.0f;
        g_chopperKindCount = 4;
        for (int32_t slot = 0; slot < 4; ++slot) {
            g_chopperKindRace[slot] = 0;
            g_chopperKindClass[slot] = slot;
        }
        g_maxChoppers = 11;
        g_chopperRampSeconds = 25.0f;
        g_requiredProgress = 100;
    }
    // Frames with time 0 at a fixed battle time: the spawner runs its test each frame.
    std::array<int32_t, 4> SpawnsAt(float battleTime, int32_t frames) {
        // Tallies spawned craft by class. Pool, active count and battle time are reset before each
        // frame, so no frame is held back by craft from an earlier one and the clock stays at the
        // tested value.
        std::array<int32_t, 4> byClass{};
        for (int32_t k = 0; k < frames; ++k) {
            ClearChoppers();
            g_choppersActive = 0;
            g_battleTime = battleTime;
            PlanetBattleFrame(0.0f);
            for (const Chopper& c : g_choppers)
                if (c.m_active) byClass[c.m_class] += 1;
        }
        return byClass;
    }
};

TEST_F(FrameTest, WithoutTimeNothingMovesButTheSpawnerRuns) {
    g_battleTime = 10.0f;
    SpawnChopper(100, 100, 0);
    Chopper& c = g_choppers[0];
    // The craft stands at x 120, so with any time passing it would move toward this destination.
    c.m_destX = 0;
    const float x = c.m_x;
    g_screenEffects[kScreenShake] = 4.0f;
    // The spawner draws by chance, so it gets many frames to show that it still runs with step 0.
    for (int32_t k = 0; k < 200; ++k) PlanetBattleFrame(0.0f);
    EXPECT_EQ(c.m_x, x);
    EXPECT_EQ(g_battleTime, 10.0f);
    EXPECT_EQ(g_screenEffects[kScreenShake], 4.0f);
    EXPECT_GT(g_choppersSpawned, 1) << "spawns while the picker pauses the game";
}

TEST_F(FrameTest, TheSpawnerWaitsThreeSecondsThenGrowsItsLimit) {
    const auto early = SpawnsAt(3.0f, 200);
    EXPECT_EQ(early[0] + early[1] + early[2] + early[3], 0);
    // The limit is 3 plus one for each full 25 s, capped at 11: 99 s gives 3 + 3 = 6, and 1000 s
    // would give 43 but stays at 11.
    struct Case {
        float time;
        int32_t limit;
    } cases[] = {{3.1f, 3}, {25.0f, 4}, {99.0f, 6}, {1000.0f, 11}};
    for (const Case& c : cases) {
        SpawnsAt(c.time, 30);
        EXPECT_EQ(g_chopperLimit, c.limit) << c.time;
    }
}

TEST_F(FrameTest, HeavierClassesWaitForTheLimitAndLightOnesStopAt250Seconds) {
    // Class 2 needs a limit above 11 - 3 = 8, so 126 s (3 + 5 = 8) is too early and 151 s (3 + 6 =
    // 9) is enough. Class 3 is still held back at 9 and comes at 11. Class 0 ends at exactly 250
    // s.
    struct Case {
        float time;
        bool class0, class1, class2, class3;
    } cases[] = {
        {10.0f, true, true, false, false},   // limit 3
        {126.0f, true, true, false, false},  // limit 8, not above 11 - 3
        {151.0f, true, true, true, false},   // limit 9
        {200.0f, true, true, true, true},    // limit 11
        {250.0f, false, true, true, true},
    };
    for (const Case& c : cases) {
        // 400 draws make it practically certain that each permitted class turns up at least once.
        const auto spawned = SpawnsAt(c.time, 400);
        EXPECT_EQ(spawned[0] > 0, c.class0) << c.time;
        EXPECT_EQ(spawned[1] > 0, c.class1) << c.time;
        EXPECT_EQ(spawned[2] > 0, c.class2) << c.time;
        EXPECT_EQ(spawned[3] > 0, c.class3) << c.time;
    }
}

TEST_F(FrameTest, NoChopperKindsNoSpawns) {
    g_chopperKindCount = 0;
    const auto spawned = SpawnsAt(100.0f, 100);
    EXPECT_EQ(spawned[0] + spawned[1] + spawned[2] + spawned[3], 0);
}

TEST_F(FrameTest, GraphicsQualityDecidesWeatherAndFlashes) {
    g_battleWeather = 1;
    g_battleWeatherKind = kWeatherSnow;
    // White pixels stand for snow here, so the flash must be off while they are counted.
    auto whitePixels = [this] {
        int32_t n = 0;
        for (int32_t y = 0; y < 320; ++y)
            for (int32_t x = 0; x < 240; ++x) n += m_backBuffer.Row(y)[x] == 0xFFFF ? 1 : 0;
        return n;
    };
    struct Case {
        // Weather needs a quality above 50 and the flash one above 20; the cases sit on both sides
        // of each limit.
        int32_t quality;
        bool weather, flash;
    } cases[] = {{50, false, true}, {51, true, true}, {21, false, true}, {20, false, false}};
    for (const Case& c : cases) {
        g_graphicsQuality = c.quality;
        g_screenEffects[kScreenWhiteFlash] = 0.0f;
        m_display.Clear(0);
        PlanetBattleFrame(0.0f);
        EXPECT_EQ(whitePixels() > 0, c.weather) << c.quality;
        // With the weather off, only the flash can light the centre pixel.
        g_battleWeather = 0;
        g_screenEffects[kScreenWhiteFlash] = 200.0f;
        m_display.Clear(0);
        PlanetBattleFrame(0.0f);
        EXPECT_EQ(m_backBuffer.Row(160)[120] != 0, c.flash) << c.quality;
        g_battleWeather = 1;
    }
}

TEST_F(FrameTest, AShakeBelowOnePixelLeavesTheViewStill) {
    Surface sky;
    sky.AllocatePixels(240, 320);
    // Each column has its own value, x + 1, so column 100 reads 101 and a sideways shift shows up.
    // All rows are alike, so a purely vertical shift does not.
    for (int32_t y = 0; y < 320; ++y)
        for (int32_t x = 0; x < 240; ++x) sky.Row(y)[x] = static_cast<uint16_t>(x + 1);
    g_environmentBg = &sky;
    struct Case {
        float shake;
        bool still;
    } cases[] = {{0.9f, true}, {4.0f, false}};
    for (const Case& c : cases) {
        bool still = true;
        for (int32_t k = 0; k < 20; ++k) {
            // Set again before each frame so that all 20 start with the same strength.
            g_screenEffects[kScreenShake] = c.shake;
            PlanetBattleFrame(0.001f);
            still = still && m_backBuffer.Row(100)[100] == 101;
        }
        EXPECT_EQ(still, c.still) << c.shake;
    }
    // The sky is a local, so the global must let go of it before the test returns.
    g_environmentBg = nullptr;
}

TEST_F(FrameTest, ABotWithoutItsPictureStillLands) {
    g_botImage = nullptr;
    g_botDropY = -100.0f;
    g_guns[0].m_hidden = 1;
    g_guns[0].m_cannotFire = 1;
    int32_t frames = 0;
    // The bot falls 30 px in each 0.1 s frame and has 421 px to go: 14 frames cover 420, so the
    // fifteenth ends the drop.
    while (g_guns[0].m_hidden && frames < 100) {
        PlanetBattleFrame(0.1f);
        frames += 1;
    }
    EXPECT_FALSE(g_guns[0].m_cannotFire);
    EXPECT_EQ(g_botDropY, 5000.0f);
    EXPECT_EQ(frames, 15) << "(281 + 40 + 100) / 30 px a frame";
}

TEST_F(FrameTest, AFullProgressBarWinsAndABrokenBotLoses) {
    g_battleProgress = 100;
    PlanetBattleFrame(0.0f);
    EXPECT_TRUE(g_planetWon);
    // The win and the full bar are taken back first, so the second frame can only be decided by
    // the bot's health.
    g_planetWon = 0;
    g_battleProgress = 0;
    g_guns[0].m_health = -1;
    PlanetBattleFrame(0.0f);
    EXPECT_TRUE(g_planetLost);
}

}  // namespace

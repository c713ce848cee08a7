// The effect pool: lifetimes, the refusals, the particle slot, the layers and the draw modes,
// and what the presets put into the pool.
#include "combat/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/battle_state.h"
#include "combat_fixture.h"
#include "frontend/settings.h"
#include "shell/image_sets.h"

namespace {

// Spawns effects through the presets or SpawnEffect, steps them with UpdateEffects, draws them
// with DrawEffects and checks the pool slots and the pixels. The effect pool is not part of the
// shared combat reset, so SetUp and TearDown clear it themselves, and SetUp also fixes the ground
// height and the graphics quality. Tests of drawing fill a spare picture row first, and TearDown
// empties that row because its pictures belong to the fixture. Tests of random presets replay the
// random draws from a known seed to learn which variant must appear.
class EffectsTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        ClearEffects();
        g_groundY = 281;
        g_graphicsQuality = 100;
    }
    void TearDown() override {
        ClearEffects();
        for (Surface*& slot : g_effectFrames[kTestRow]) slot = nullptr;
        CombatTest::TearDown();
    }

    static int32_t LiveEffects() {
        int32_t n = 0;
        for (const Effect& e : g_effects) n += e.m_active ? 1 : 0;
        return n;
    }
    // The pointers lead into the pool itself, in slot order, so they hold good only until the
    // slots are cleared or reused.
    static std::vector<const Effect*> Live() {
        std::vector<const Effect*> out;
        for (const Effect& e : g_effects) {
            if (e.m_active) out.push_back(&e);
        }
        return out;
    }
    // Updates until the pool is empty; the seconds that took.
    static float LifeOfPool(float dt, int32_t maxSteps = 100000) {
        int32_t steps = 0;
        // The step limit ends the loop even if some effect does not run out, so a failure shows as
        // a wrong time and not as a hang.
        while (LiveEffects() > 0 && steps < maxSteps) {
            UpdateEffects(dt);
            ++steps;
        }
        return static_cast<float>(steps) * dt;
    }

    // A 2 x 2 picture of one colour, keyed on black, as every frame of a spare effect row.
    void UseTestRow(uint16_t colour) {
        m_picture.AllocatePixels(2, 2);
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 2; ++x) m_picture.Row(y)[x] = colour;
        }
        // Black is the transparent colour, so a test colour must not be 0 if it is to show.
        m_picture.m_colorKey = 0;
        // All frames share one picture, so a change of pixels between frames can come only from
        // the draw mode.
        for (Surface*& slot : g_effectFrames[kTestRow]) slot = &m_picture;
    }
    static constexpr int32_t kTestRow = 59;

    Surface m_picture;
};

// Frame numbers in the order they are shown; a negative number ends the list.
constexpr int32_t kTenFrames[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};

TEST_F(EffectsTest, FramesStepAtTwiceTheirNominalRate) {
    // Four frames at 0.2 s live 0.4 s.
    SpawnFireSpark(10, 10, 0.0f, 0.0f);
    // Four frames of 0.2 s would nominally take 0.8 s, and the pool empties after half of that.
    // Steps of 1 ms keep the rounding well inside the tolerance.
    EXPECT_NEAR(LifeOfPool(0.001f), 0.4f, 0.01f);
    // A frame time of 0 advances one frame per update: fourteen frames, fourteen updates.
    SpawnRaceExplosion(1, 10, 10);
    // Thirteen updates bring up the last of the fourteen frames; the next one runs past it and
    // frees the slot.
    for (int32_t i = 0; i < 13; ++i) UpdateEffects(0.016f);
    EXPECT_EQ(LiveEffects(), 1);
    UpdateEffects(0.016f);
    EXPECT_EQ(LiveEffects(), 0);
}

TEST_F(EffectsTest, OnlyTheRightAndLowerSidesRefuse) {
    g_cameraX = 100.0f;
    g_cameraY = 50.0f;
    const struct {
        int32_t x, y;
        bool accepted;
    } cases[] = {{600, 60, false}, {-400, 60, true}, {580, 60, true}, {120, 700, false}, {120, -700, true}};
    // The limits are measured from the camera at (100, 50). An x of 580 is 480 from it and gets
    // in, while 600 is 500 from it and is refused, so the right limit lies between the two. The
    // points far to the left and far above are accepted.
    for (const auto& c : cases) {
        ClearEffects();
        SpawnEffect(c.x, c.y, 0.0f, 0.0f, 4, 0.0f, kTenFrames, 0.1f, kEffectDrawAdditive);
        EXPECT_EQ(LiveEffects(), c.accepted ? 1 : 0) << c.x << ", " << c.y;
    }
    ClearEffects();
    SpawnParticle(600, 60, 0, 0, 0, 255, 255, 255, 0.1f, 1.0f);
    EXPECT_EQ(LiveEffects(), 0);
    SpawnParticle(120, 2000, 0, 0, 0, 255, 255, 255, 0.1f, 1.0f);
    EXPECT_EQ(LiveEffects(), 1) << "a particle is only refused on the right";
}

TEST_F(EffectsTest, ASpawnAlwaysTakesTheFirstFreeSlot) {
    // Effects that end at different times leave holes; every spawn fills the lowest one, so the
    // pool's drawing order stays that of a scan from slot 0.
    const int32_t shortLife[] = {0, -1};
    // Effects 1, 4, 7 and so on get a single frame and the rest get ten, so one update can open
    // holes at known slots while their neighbours live on.
    for (int32_t i = 0; i < 255; ++i)
        SpawnEffect(i, 0, 0.0f, 0.0f, 4, 0.0f, i % 3 == 1 ? shortLife : kTenFrames, 0.1f, 1000);
    SpawnEffect(0, 0, 0.0f, 0.0f, 4, 0.0f, kTenFrames, 0.1f, 1000);
    EXPECT_EQ(LiveEffects(), 255) << "a full sprite pool refuses";
    // A frame of 0.1 s lasts 0.05 s in practice, so 0.06 s ends the one-frame effects, while those
    // with ten frames have about 0.5 s to live.
    UpdateEffects(0.06f);  // the one-frame effects in slots 1, 4, 7, ... end
    ASSERT_FALSE(g_effects[1].m_active);
    ASSERT_TRUE(g_effects[2].m_active);
    for (int32_t expected : {1, 4, 7}) {
        SpawnEffect(100 + expected, 0, 0.0f, 0.0f, 4, 0.0f, kTenFrames, 0.1f, 1000);
        ASSERT_TRUE(g_effects[expected].m_active);
        // The x position tells the new effect from the old one: slot 4 held x 4 before and must
        // now hold 104.
        EXPECT_FLOAT_EQ(g_effects[expected].m_x, static_cast<float>(100 + expected));
    }
    SpawnParticle(7, 0, 0, 0, 0, 255, 255, 255, 0.1f, 1.0f);
    EXPECT_TRUE(g_effects[10].m_isParticle) << "particles take the first free slot too";
    // A refused spawn (too far right) takes nothing, and the slot stays first in line.
    SpawnEffect(5000, 0, 0.0f, 0.0f, 4, 0.0f, kTenFrames, 0.1f, 1000);
    // Slots 1, 4, 7 and 10 are filled again by now, so 13 is the next hole, and the refused spawn
    // must leave it open.
    EXPECT_FALSE(g_effects[13].m_active);
    SpawnEffect(13, 0, 0.0f, 0.0f, 4, 0.0f, kTenFrames, 0.1f, 1000);
    EXPECT_TRUE(g_effects[13].m_active);
    ClearEffects();
    SpawnEffect(3, 0, 0.0f, 0.0f, 4, 0.0f, kTenFrames, 0.1f, 1000);
    EXPECT_TRUE(g_effects[0].m_active) << "an emptied pool starts again at slot 0";
}

TEST_F(EffectsTest, TheLastSlotTakesOnlyParticles) {
    // More spawns than the pool can hold: 255 succeed and the other 45 are refused, with slot 255
    // still free.
    for (int32_t i = 0; i < 300; ++i) SpawnEffect(0, 0, 0.0f, 0.0f, 4, 0.0f, kTenFrames, 0.1f, 1000);
    EXPECT_EQ(LiveEffects(), 255);
    EXPECT_FALSE(g_effects[255].m_active);
    SpawnBloodDrop(0, 5, 6);
    ASSERT_TRUE(g_effects[255].m_active);
    EXPECT_TRUE(g_effects[255].m_isParticle);
    // With all 256 slots in use even a particle is dropped, so the count stays the same.
    SpawnBloodDrop(0, 5, 6);
    EXPECT_EQ(LiveEffects(), 256);
}

TEST_F(EffectsTest, ParticlesFadeInPlaceAndDrawTwoToFourPixels) {
    SpawnBloodDrop(0, 30, 40);
    SpawnBloodDrop(1, 30, 40);
    ASSERT_EQ(LiveEffects(), 1) << "only kind 0 leaves a drop";
    const Effect& e = g_effects[0];
    EXPECT_EQ(e.m_red, 100);
    EXPECT_EQ(e.m_green, 255);
    UpdateEffects(0.05f);
    // The fade takes the same amount off each channel and is not a share of its level: 0.05 s
    // costs 20, from 100 to 80 and from 255 to 235.
    EXPECT_EQ(e.m_red, 80);
    EXPECT_EQ(e.m_green, 235);
    EXPECT_FLOAT_EQ(e.m_y, 40.0f) << "gravity does not move a particle";

    Surface back;
    back.AllocatePixels(64, 64);
    Rasterizer display(&back);
    // Both layers are drawn, so the check does not depend on which of them the particle is in.
    DrawEffects(&display, 1);
    DrawEffects(&display, 0);
    // Blue is expected to equal red, so the packed value is 10 << 11 | 58 << 5 | 10, or 0x574A.
    const uint16_t colour = (80 >> 3) << 11 | (235 >> 2) << 5 | (80 >> 3);
    EXPECT_EQ(back.Row(40)[30], colour);
    EXPECT_EQ(back.Row(41)[31], colour);
    // The window reaches beyond the particle on all sides, so stray pixels next to it would be
    // counted too.
    int32_t lit = 0;
    for (int32_t y = 38; y < 44; ++y) {
        for (int32_t x = 28; x < 34; ++x) lit += back.Row(y)[x] != 0 ? 1 : 0;
    }
    EXPECT_GE(lit, 2);
    EXPECT_LE(lit, 4);

    // Together with the first update this makes 0.11 s, just past the particle's life of 0.1 s.
    UpdateEffects(0.06f);
    EXPECT_EQ(LiveEffects(), 0) << "its 0.1 s are up";
}

TEST_F(EffectsTest, TheBattleFreesWhatFallsBelowTheGround) {
    for (GameMode mode : {kModePlanetBattle, kModeSpace}) {
        g_mode = mode;
        ClearEffects();
        // The effect starts 5 px below the ground and falls at 100 px/s. A frame time of 10 s
        // keeps the frames from running out first, so only the ground rule can end it.
        SpawnEffect(100, g_groundY + 5, 0.0f, 100.0f, 2, 0.0f, kTenFrames, 10.0f, 1000);
        UpdateEffects(0.04f);
        EXPECT_EQ(LiveEffects(), 1) << "9 px below the ground";
        // Now 5 + 4 + 3 = 12 px below the ground: the battle frees the effect, while space has no
        // such rule and keeps it.
        UpdateEffects(0.03f);
        EXPECT_EQ(LiveEffects(), mode == kModePlanetBattle ? 0 : 1) << mode;
    }
}

TEST_F(EffectsTest, DrawModeThreeTurnsSubtractiveAtItsFourthFrame) {
    UseTestRow(0x8410);
    Surface back;
    back.AllocatePixels(16, 16);
    Rasterizer display(&back);
    // Frame time 0: one frame per update.
    SpawnEffect(8, 8, 0.0f, 0.0f, kTestRow, 0.0f, kTenFrames, 0.0f, 3);
    for (int32_t frame = 0; frame < 6; ++frame) {
        // The background has the picture's own colour, so adding saturates to 0xFFFE and
        // subtracting leaves exactly 0.
        display.Clear(0x8410);
        // The effect moves from layer 0 to layer 1 when it turns subtractive, so both layers are
        // drawn for each frame.
        DrawEffects(&display, 1);
        DrawEffects(&display, 0);
        const uint16_t expected = frame < 3 ? 0xFFFE : 0x0000;
        EXPECT_EQ(back.Row(8)[8], expected) << "frame " << frame;
        EXPECT_EQ(g_effects[0].m_layer, frame < 3 ? 0 : 1) << "frame " << frame;
        UpdateEffects(0.01f);
    }
}

TEST_F(EffectsTest, EachDrawModeUsesItsBlit) {
    UseTestRow(0x8410);
    Surface back;
    back.AllocatePixels(16, 16);
    Rasterizer display(&back);
    // Each row gives the mode, the quality, the colour behind and the colour expected. The masked
    // row mixes 0x8410 at half opacity with black, which halves each channel to 0x4208. The last
    // row has the same picture and background as the additive one, so only the quality can explain
    // the different result: 0x8410 OR 0x8410 is unchanged.
    const struct {
        int32_t mode;
        int32_t quality;
        uint16_t background;
        uint16_t expected;
    } cases[] = {
        {kEffectDrawPlain, 100, 0x0000, 0x8410},
        {kEffectDrawMasked, 100, 0x0000, 0x4208},  // the picture's own green (16 of 32) is its opacity
        {1000, 100, 0x8410, 0xFFFE},               // additive, saturating
        {1000, 10, 0x8410, 0x8410},                // OR at low quality
    };
    for (const auto& c : cases) {
        ClearEffects();
        g_graphicsQuality = c.quality;
        SpawnEffect(8, 8, 0.0f, 0.0f, kTestRow, 0.0f, kTenFrames, 1.0f, c.mode);
        display.Clear(c.background);
        // Layer 0 alone is enough here, as these modes are drawn in it from their first frame.
        DrawEffects(&display, 0);
        // A picture 2 px wide centred on 8 starts at 8 - 2/2 = 7, so it covers 7 and 8 in both
        // directions.
        EXPECT_EQ(back.Row(7)[7], c.expected) << c.mode << " at quality " << c.quality;
        EXPECT_EQ(back.Row(8)[8], c.expected);
        EXPECT_EQ(back.Row(6)[6], c.background) << "a 2 x 2 picture centred on (8, 8)";
        EXPECT_EQ(back.Row(9)[9], c.background);
    }
}

TEST_F(EffectsTest, EmptyPictureSlotsAndRowsOutOfRangeDrawNothing) {
    Surface back;
    back.AllocatePixels(16, 16);
    Rasterizer display(&back);
    display.Clear(0x1234);
    // The row used with this list is real, but frame 99 has no picture, which tests the frame
    // number separately from the row number.
    const int32_t badFrames[] = {99, -1};
    SpawnEffect(8, 8, 0.0f, 0.0f, 58, 0.0f, kTenFrames, 1.0f, 1000);  // empty row
    SpawnEffect(8, 8, 0.0f, 0.0f, 500, 0.0f, kTenFrames, 1.0f, 1000);
    SpawnEffect(8, 8, 0.0f, 0.0f, -3, 0.0f, kTenFrames, 1.0f, kEffectDrawPlain);
    SpawnEffect(8, 8, 0.0f, 0.0f, kTestRow, 0.0f, badFrames, 1.0f, kEffectDrawMasked);
    DrawEffects(&display, 0);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(back.Row(y)[x], 0x1234);
    }
}

TEST_F(EffectsTest, PresetsFillThePoolAsTheyShould) {
    // Kinds outside 0 to 3 must be ignored quietly, because weapons without a flash still make
    // this call.
    SpawnFlash(0, 0, 200);
    SpawnFlash(0, 0, -1);
    EXPECT_EQ(LiveEffects(), 0) << "weapons without a muzzle flash carry kind 200";
    for (int32_t kind = 0; kind < 4; ++kind) SpawnFlash(0, 0, kind);
    const int32_t flashRows[] = {8, 8, 9, 9};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(g_effects[i].m_imageSet, flashRows[i]);

    ClearEffects();
    const struct {
        int32_t type, row;
    } smoke[] = {{kBulletMiniRocketSimple, 44}, {kBulletSimpleRocket, 42}, {kBulletMirvRocket, 41}, {3, 40}};
    for (const auto& s : smoke) {
        ClearEffects();
        SpawnRocketSmoke(s.type, 0, 0);
        EXPECT_EQ(g_effects[0].m_imageSet, s.row);
        EXPECT_FLOAT_EQ(g_effects[0].m_gravity, 10.0f);
    }

    for (int32_t race = 0; race < 5; ++race) {
        ClearEffects();
        SpawnRaceExplosion(race, 0, 0);
        // Each race has its own picture row, two apart: race 0 uses row 26 and race 4 row 34.
        EXPECT_EQ(g_effects[0].m_imageSet, 26 + 2 * race);
        EXPECT_EQ(g_effects[0].m_drawMode,
                  (race == 2 || race == 3) ? kEffectDrawAdditive : kEffectDrawMasked);
    }
    ClearEffects();
    // One past the last race and one before the first: neither may reach the picture rows.
    SpawnRaceExplosion(5, 0, 0);
    SpawnRaceDeathEffect(-1, 0, 0);
    EXPECT_EQ(LiveEffects(), 0);

    // Race 0's death throws four drops of blood, which the type makes inert.
    SpawnRaceDeathEffect(0, 50, 50);
    EXPECT_EQ(g_effects[0].m_imageSet, 25);
    // The drops are shots in the bullet pool, not effects, so they are counted there.
    EXPECT_EQ(LiveShots(), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(g_bullets[i].m_owner, kOwnerInert);

    // A big explosion is two explosions of two effects each.
    ClearEffects();
    SpawnBigExplosion(100, 100, 20.0f);
    // Slots 0 and 1 hold the first explosion and slots 2 and 3 the second, which is why the checks
    // below look at 0 and 2. Of the speed of 20 passed in, the first gets 10 and the second 15.
    ASSERT_EQ(LiveEffects(), 4);
    EXPECT_FLOAT_EQ(g_effects[0].m_x, 115.0f);
    EXPECT_FLOAT_EQ(g_effects[0].m_vx, 10.0f);
    EXPECT_EQ(g_effects[0].m_drawMode, kEffectDrawPlain);
    EXPECT_EQ(g_effects[1].m_imageSet, 8);
    EXPECT_FLOAT_EQ(g_effects[2].m_y, 109.0f);
    EXPECT_FLOAT_EQ(g_effects[2].m_vx, 15.0f);
}

TEST_F(EffectsTest, AnExplosionPicksOneOfThreeFrameOrders) {
    const std::vector<int32_t> quick = {0, 2, 4, 6, 8, 10};
    const std::vector<int32_t> shortOrder = {0, 1, 2, 3, 5, 8};
    const std::vector<int32_t> full = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    bool seen[3] = {};
    for (uint32_t seed = 1; seed < 60; ++seed) {
        SeedRandom(seed);
        // These repeat the draws SpawnExplosion makes, in the same order; seeding again below then
        // gives the call the same numbers. A draw added, removed or moved ahead of these in
        // SpawnExplosion changes what this test must expect.
        const int32_t time = Rand() % 40;
        const int32_t first = Rand() % 3;
        const int32_t second = Rand() % 3;
        // A first draw of 0 gives the quick order, one time in three. Otherwise the second draw
        // decides, so the short order comes up two times in nine and the full one four times in
        // nine.
        const std::vector<int32_t>& expected = first == 0 ? quick : second == 0 ? shortOrder : full;
        seen[first == 0 ? 0 : second == 0 ? 1 : 2] = true;
        SeedRandom(seed);
        ClearEffects();
        SpawnExplosion(0, 0, 0.0f);
        const Effect& e = g_effects[0];
        std::vector<int32_t> frames;
        for (int32_t f : e.m_frames) {
            if (f < 0) break;
            frames.push_back(f);
        }
        EXPECT_EQ(frames, expected) << seed;
        // The first draw is in milliseconds, so the frame time runs from 0 to 0.039 s.
        EXPECT_FLOAT_EQ(e.m_frameTime, time / 1000.0f);
    }
    // Guards the loop itself: with too few seeds an order might never come up and would go
    // untested.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(EffectsTest, ASpaceExplosionIsOneOfThreeRings) {
    bool seen[3] = {};
    for (uint32_t seed = 1; seed < 40; ++seed) {
        SeedRandom(seed);
        // The sound is drawn before the ring, so one number must be thrown away to reach the draw
        // that matters.
        Rand();  // the sound
        const int32_t roll = Rand() % 3;
        seen[roll] = true;
        SeedRandom(seed);
        ClearEffects();
        SpawnSpaceExplosion(200, 100);
        const auto live = Live();
        const int32_t rows[] = {10, 9, 8};
        const float speeds[] = {220.0f, 180.0f, 280.0f};
        // Ring 1 has eight effects and the other two have twelve. The count is asserted because
        // the code below reads the second entry.
        ASSERT_EQ(live.size(), roll == 1 ? 8u : 12u) << seed;
        for (const Effect* e : live) {
            EXPECT_EQ(e->m_imageSet, rows[roll]);
            EXPECT_NEAR(std::hypot(e->m_vx, e->m_vy), speeds[roll], 0.01f);
        }
        // Twelve effects are 30 degrees apart and eight are 45. For ring 0 the second effect
        // therefore has a vertical speed of 220 * 0.5 = 110.
        EXPECT_NEAR(live[1]->m_vy, speeds[roll] * std::sin(roll == 1 ? 0.785398f : 0.523599f), 0.01f)
            << "the second effect a step round the circle";
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(EffectsTest, PulsonShardsStartATwentyFifthOfTheirVelocityOut) {
    SpawnPulsonExplosion(100, 100);
    EXPECT_EQ(LiveEffects(), 13) << "two rings of six and a rocket explosion";
    ASSERT_EQ(LiveShots(), 10);
    for (int32_t i = 0; i < 10; ++i) {
        const Bullet& b = g_bullets[i];
        EXPECT_EQ(b.m_type, kBulletPulsonShard);
        EXPECT_FLOAT_EQ(b.m_life, 0.8f);
        // The speed is cut to an integer and then divided as one, so both fractions are lost. For
        // the first shard 260 / 25 gives 10, not 10.4, and y becomes 110.
        EXPECT_FLOAT_EQ(b.m_x, 100.0f + static_cast<int32_t>(b.m_vx) / 25);
        EXPECT_FLOAT_EQ(b.m_y, 100.0f + static_cast<int32_t>(b.m_vy) / 25);
    }
    EXPECT_FLOAT_EQ(g_bullets[0].m_vy, 260.0f) << "the first shard flies straight down";
    EXPECT_FLOAT_EQ(g_bullets[0].m_y, 110.0f);
}

}  // namespace

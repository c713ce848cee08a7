// The level set-up: difficulty values, the landing-weapon draws and a planet copy that a saved
// game may have damaged.
#include <set>

#include "battle_fixture.h"

namespace {

using namespace battle_test;

// Hand-made planets are passed through InitLevel and the resulting battle globals are compared
// with worked-out values. Init wraps that call to swallow the missing-picture messages, and
// PlanetOfLevel supplies a valid one-race planet that a test can then spoil. The weapon-pair tests
// skip InitLevel and call DrawLandingWeaponPair on the unlock flags directly. The screen-effect
// test at the end needs no fixture and sets up and clears its own global state.
class LevelTest : public BattleTest {
  protected:
    // InitLevel without a pack: every picture is missing, which is not what these tests look at.
    void Init(const Planet& planet) {
        testing::internal::CaptureStderr();
        InitLevel(planet);
        testing::internal::GetCapturedStderr();
    }
    // Only the first race is filled in here; the other entries keep whatever Planet's defaults
    // give them.
    static Planet PlanetOfLevel(int32_t level) {
        Planet p;
        p.m_races[0] = 0;
        p.m_background = p.m_mountain = p.m_ground = 2;
        p.m_level = level;
        return p;
    }
};

TEST_F(LevelTest, DifficultyValuesFollowLevelDifficultyAndOptions) {
    struct Case {
        int32_t level, difficulty;
        bool easy, hard, fast;
        int32_t required, maxChoppers;
        float ramp;
        int32_t odds;
    };
    // The required progress fits 15 * (level + 6) + 85 * difficulty, then x 1.5 for hard or x 0.75
    // for easy, cut to a whole number. Level 10 at difficulty 2 on hard: 240 + 170 = 410, and 410
    // x 1.5 = 615. The last case repeats the second with the fast option on: only the required
    // progress changes, from 78 to 0.
    const Case cases[] = {
        {10, 2, false, true, false, 615, 14, 12.75f, 33},
        {1, 0, true, false, false, 78, 5, 63.9f, 183},
        // The bounds hold before the factors: ramp 10 and odds 20, then x 1.5.
        {30, 2, true, false, false, 532, 13, 15.0f, 30},
        {1, 0, true, false, true, 0, 5, 63.9f, 183},
    };
    for (const Case& c : cases) {
        g_difficulty = c.difficulty;
        g_easyMode = c.easy;
        g_hardMode = c.hard;
        g_debugFastCompletition = c.fast;
        Init(PlanetOfLevel(c.level));
        EXPECT_EQ(g_requiredProgress, c.required) << c.level;
        EXPECT_EQ(g_maxChoppers, c.maxChoppers) << c.level;
        EXPECT_NEAR(g_chopperRampSeconds, c.ramp, 1e-4) << c.level;
        EXPECT_EQ(g_paratrooperOdds, c.odds) << c.level;
        // The starting limit is the same in every case, unlike g_maxChoppers, which varies with
        // level and options.
        EXPECT_EQ(g_chopperLimit, 3);
    }
}

TEST_F(LevelTest, TheBotLandsWithItsOwnWeaponAndSixEmptyLandingWeapons) {
    g_botType = 1;
    // Leftovers of an earlier battle: score, victory flag and an owned upgrade must all be gone
    // after InitLevel.
    g_battleScore = 500;
    g_planetWon = 1;
    g_upgradeOwned[kUpgradeLuck] = 1;
    Init(PlanetOfLevel(3));
    const Gun& bot = g_guns[0];
    ASSERT_TRUE(bot.m_active);
    EXPECT_EQ(bot.m_kind, 1);
    EXPECT_EQ(bot.m_maxHealth, 1500);
    EXPECT_TRUE(bot.m_hidden && bot.m_cannotFire);
    // The landing weapons already count as carried although their slots hold no ammunition yet.
    EXPECT_EQ(bot.m_weaponCount, 7);
    EXPECT_GT(bot.m_weapons[0].m_ammo, 0.0f);
    for (int32_t slot = 1; slot < kGunWeaponSlots; ++slot)
        EXPECT_EQ(bot.m_weapons[slot].m_ammo, 0.0f) << slot;
    // Entries 0 and 3 from group 2, 1 and 4 from group 0, 2 and 5 from group 1.
    const int32_t groupOfEntry[6] = {2, 0, 1, 2, 0, 1};
    for (int32_t e = 0; e < 6; ++e) {
        const int32_t* group = kLandingWeaponGroups[groupOfEntry[e]];
        // std::find returns the end pointer for a weapon that is not in the group, so inequality
        // means membership.
        EXPECT_NE(std::find(group, group + kUnlockEntries, g_landingWeapons[e]), group + kUnlockEntries) << e;
    }
    EXPECT_EQ(g_battleScore, 0);
    EXPECT_FALSE(g_planetWon);
    EXPECT_FALSE(g_upgradeOwned[kUpgradeLuck]);
}

TEST_F(LevelTest, StartingUnlocksGiveTwoDifferentWeaponsFromEachGroupsFirstEntries) {
    std::set<int32_t> groupZero;
    // Fixed seeds make the draws repeatable, and 399 of them give each permitted pair many chances
    // to appear.
    for (uint32_t seed = 1; seed < 400; ++seed) {
        SeedRandom(seed);
        for (int32_t group = 0; group < kLandingWeaponGroupCount; ++group) {
            int32_t low = -1;
            int32_t high = -1;
            DrawLandingWeaponPair(group, &low, &high);
            // Both start at -1, so a draw that wrote nothing fails here, before the values are
            // used as indices.
            ASSERT_LT(low, high);
            EXPECT_TRUE(g_weaponUnlocked[group][low] && g_weaponUnlocked[group][high]);
            if (group == 0) {
                // The draw returns positions within the group; the table turns them into weapon
                // numbers.
                groupZero.insert(kLandingWeaponGroups[0][low]);
                groupZero.insert(kLandingWeaponGroups[0][high]);
            }
            if (group == 1) {
                // Positions 1 and 3 of group 1 are the one pair the draw refuses, even when both
                // are unlocked.
                EXPECT_FALSE(low == 1 && high == 3);
            }
        }
    }
    // Comparing whole sets checks two things: all three weapons turned up, and no other one did.
    EXPECT_EQ(groupZero, (std::set<int32_t>{11, 13, 14}));
}

TEST_F(LevelTest, UnlockFlagsWithoutAnAcceptedPairTakeTheFirstTwo) {
    std::memset(g_weaponUnlocked, 0, sizeof(g_weaponUnlocked));
    g_weaponUnlocked[1][1] = g_weaponUnlocked[1][3] = 1;  // the one refused pair
    g_weaponUnlocked[2][5] = g_weaponUnlocked[2][6] = 1;  // both past the first entries
    g_weaponUnlocked[0][4] = 1;                           // a single weapon
    for (int32_t group = 0; group < kLandingWeaponGroupCount; ++group) {
        int32_t low = -1;
        int32_t high = -1;
        DrawLandingWeaponPair(group, &low, &high);
        // Entry 0 is locked in all three groups here, so the fallback pair is given without regard
        // to the flags.
        EXPECT_EQ(low, 0) << group;
        EXPECT_EQ(high, 1) << group;
    }
}

TEST_F(LevelTest, ADamagedPlanetCopyIsFoughtWithinTheTables) {
    // Unbounded, 15 times this level would overflow 32 bits; it is held at 1000 instead.
    Planet p = PlanetOfLevel(2000000000);
    p.m_races[0] = 7;
    p.m_races[1] = -1;
    p.m_races[2] = 3;
    p.m_races[3] = 4;
    p.m_background = 0;
    p.m_mountain = 21;
    p.m_ground = -3;
    Init(p);
    // Races 7 and -1 are dropped and the valid 3 and 4 move up to the front, with -1 marking the
    // end.
    EXPECT_EQ(g_battleRaces[0], 3);
    EXPECT_EQ(g_battleRaces[1], 4);
    EXPECT_EQ(g_battleRaces[2], -1);
    // Picture sets are numbered from 1, so 0, 21 and -3 all fall back to the first.
    EXPECT_EQ(g_environmentBgIndex, 1);
    EXPECT_EQ(g_environmentMountIndex, 1);
    EXPECT_EQ(g_environmentGroundIndex, 1);
    // Level 1000 at normal difficulty: every value stays a plain positive number.
    EXPECT_EQ(g_requiredProgress, 15 * 1006 + 85);
    EXPECT_EQ(g_maxChoppers, 14);
    EXPECT_EQ(g_chopperRampSeconds, 10.0f);
    EXPECT_EQ(g_paratrooperOdds, 20);

    for (int32_t& race : p.m_races) race = -1;
    p.m_level = -5;
    Init(p);
    EXPECT_EQ(g_battleRaces[0], 0) << "a planet without races is fought by the first";
    // A negative level counts as 0, giving 15 * 6 + 85 = 175.
    EXPECT_EQ(g_requiredProgress, 15 * 6 + 85);
}

TEST(ScreenEffectsTest, LevelsDecayAndSpentOnesFallBackToTheDefaultRates) {
    const float start[4] = {3.0f, 100.0f, 50.0f, 120.0f};
    std::copy(start, start + 4, g_screenEffectDecay);
    for (float& level : g_screenEffects) level = 0.0f;
    g_screenEffects[kScreenShake] = 5.0f;
    g_screenEffects[kScreenWhiteFlash] = 255.0f;
    // Each level loses rate x seconds: the shake goes 5 - 3 x 0.5 = 3.5, the flash 255 - 100 x 0.5
    // = 205.
    UpdateScreenEffects(0.5f);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenShake], 3.5f) << "the slow start rate";
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenWhiteFlash], 205.0f);
    EXPECT_EQ(g_screenEffectDecay[kScreenShake], 3.0f);
    // The shake drops to 3.5 - 3 = 0.5, which counts as spent: the level becomes 0 and its rate
    // changes from 3 to the default 6.
    UpdateScreenEffects(1.0f);
    EXPECT_EQ(g_screenEffects[kScreenShake], 0.0f) << "0.5 has no whole part";
    EXPECT_EQ(g_screenEffectDecay[kScreenShake], 6.0f);
    g_screenEffects[kScreenShake] = 1.5f;
    // With no time passing, 1.5 survives because its whole part is still 1.
    UpdateScreenEffects(0.0f);
    EXPECT_EQ(g_screenEffects[kScreenShake], 1.5f);
    for (float& level : g_screenEffects) level = 0.0f;
}

}  // namespace

// The space-object pool: creation by kind, the random spawner, the update with its zone, mines
// and deaths, the scores and drops of a death, and the high mark.
#include <gtest/gtest.h>

#include <limits>

#include "combat/detonation.h"
#include "space_fixture.h"

namespace {

using space_test::ResetSpaceState;
using space_test::SpaceTest;

// Follows space objects through their life in a fixed pool: creation with stats by kind and
// variant, random spawning around the ship, the per-frame update, and the death that scores and
// drops things. Damage only lowers health; the next update ends the object, and ending it adjusts
// the live count, the worm count and the high mark. The count is a global kept beside the active
// flags, so several tests compare the two or set the count by hand. Tests that loop over cases or
// seeds mostly reset this state first, as score, drops and leftover objects would carry over.
class Objects : public SpaceTest {};

TEST_F(Objects, KindsAndVariantsGetTheirStats) {
    struct Case {
        int32_t kind, variant;
        int32_t variantAfter, health, radius, lastFrame, mineDamage, mineRange;
    };
    // A -1 in the mine columns means the value is not checked. Drifts and mines have two variants,
    // so a higher request is held at 1, as with 2 and 3 here. lastFrame is also the index of the
    // last picture in the frame list.
    const Case cases[] = {
        {kSpaceObjectAsteroid, 0, 0, 50, 5, 9, -1, -1},    {kSpaceObjectAsteroid, 1, 1, 150, 5, 9, -1, -1},
        {kSpaceObjectAsteroid, 2, 2, 300, 13, 13, -1, -1}, {kSpaceObjectDrift, 0, 0, 150, 12, 7, 450, 30},
        {kSpaceObjectDrift, 2, 1, 400, 20, 4, 800, 60},    {kSpaceObjectMine, 0, 0, 150, 12, 7, 450, 30},
        {kSpaceObjectMine, 3, 1, 400, 20, 4, 800, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " variant " + std::to_string(c.variant));
        SpaceObject& o = Spawn(c.kind, c.variant, -1, 300, 0);
        EXPECT_EQ(o.m_variant, c.variantAfter);
        EXPECT_EQ(o.m_health, c.health);
        EXPECT_EQ(o.m_maxHealth, c.health);
        EXPECT_EQ(o.m_radius, c.radius);
        EXPECT_EQ(o.m_radiusSq, c.radius * c.radius);
        EXPECT_EQ(o.m_animated, 1);
        EXPECT_EQ(o.m_frames[c.lastFrame], c.lastFrame);
        // The list ends with -1 directly after the last frame, so a wrong length shows up here.
        EXPECT_EQ(o.m_frames[c.lastFrame + 1], -1);
        if (c.mineRange > 0) {
            EXPECT_EQ(o.m_mineDamage, c.mineDamage);
            EXPECT_EQ(o.m_mineRange, c.mineRange);
        }
        if (c.kind == kSpaceObjectMine) {
            EXPECT_FLOAT_EQ(o.m_vx, 0.0f);
        } else {
            EXPECT_EQ(o.m_passive, 1);
        }
    }
}

TEST_F(Objects, EnemyShipsTakeTheirVariantShapeAndTheLevel) {
    g_level = 0;
    SpaceObject& five = Spawn(kSpaceObjectEnemyShip, 5, kBehaviourAttack, 300, 0);
    EXPECT_EQ(five.m_radius, 26);
    EXPECT_EQ(five.m_muzzleDistance, 30);
    EXPECT_EQ(five.m_engineOffset, 22) << "radius - 4 where the variant gives none";
    // At level 0 the variants share a base of 200 and add their own amount: 200 + 300 = 500 here,
    // and 200 - 30 = 170 for variant 3 below.
    EXPECT_EQ(five.m_maxHealth, 20 * 10 + 30 * 10);
    EXPECT_EQ(five.m_armed, 1);
    EXPECT_LE(five.m_turnRate, 8.0f);

    SpaceObject& plain = Spawn(kSpaceObjectEnemyShip, 3, kBehaviourAttack, 300, 0);
    EXPECT_EQ(plain.m_radius, 15);
    EXPECT_EQ(plain.m_muzzleDistance, 180 / 18);
    EXPECT_EQ(plain.m_maxHealth, 200 - 30);

    SpaceObject& heavy = Spawn(kSpaceObjectEnemyShip, 6, kBehaviourAttack, 300, 0);
    EXPECT_EQ(heavy.m_radius, 27);
    EXPECT_EQ(heavy.m_maxSpeed, 0) << "55 + at most 9 - 8 x 11 holds at 0";

    // The requested variant 1 is replaced by one drawn from 26 to 29. Radius, speed and turn rate
    // come from the behaviour, and health is half the usual sum: 230 / 2 = 115.
    SpaceObject& kamikaze = Spawn(kSpaceObjectEnemyShip, 1, kBehaviourKamikaze, 300, 0);
    EXPECT_GE(kamikaze.m_variant, 26);
    EXPECT_LE(kamikaze.m_variant, 29);
    EXPECT_EQ(kamikaze.m_radius, 8);
    EXPECT_EQ(kamikaze.m_engineOffset, 22) << "the drawn variant's own offset stays";
    EXPECT_EQ(kamikaze.m_health, (200 + 30) / 2);
    EXPECT_GE(kamikaze.m_maxSpeed, 120);
    EXPECT_LT(kamikaze.m_maxSpeed, 170);
    EXPECT_FLOAT_EQ(kamikaze.m_turnRate, 5.0f);
    EXPECT_EQ(kamikaze.m_passive, 1);
    EXPECT_EQ(kamikaze.m_dash, 1);

    SpaceObject& worm = Spawn(kSpaceObjectWorm, -1, -1, 300, 0);
    EXPECT_TRUE(worm.m_wormLength == 25 || worm.m_wormLength == 30 || worm.m_wormLength == 35);
    // Health goes with the length drawn, 120 for each unit, so lengths 25, 30 and 35 give 3000,
    // 3600 and 4200.
    EXPECT_EQ(worm.m_maxHealth, 120 * worm.m_wormLength);
    EXPECT_EQ(worm.m_behaviour, kBehaviourAttack);
    EXPECT_EQ(g_wormCount, 1);
    EXPECT_FLOAT_EQ(worm.m_trailX[39], worm.m_x) << "a new worm's trail starts at its head";
    EXPECT_EQ(g_spaceObjectCount, 5);
    // The mark is the highest used slot, not a count, so five objects in a fresh pool leave it at
    // 4.
    EXPECT_EQ(g_spaceObjectHighMark, 4);
}

TEST_F(Objects, TheSpawnerKeepsThePopulationOneAFrame) {
    for (int32_t frame = 0; frame < 40; ++frame) {
        const int32_t before = g_spaceObjectCount;
        UpdateSpaceObjects(0.03f);
        if (before < kSpaceObjectTargetDefault) {
            // Greater than, not exactly one more, because a single spawn may be a mine pattern
            // that adds several objects. At one or more a frame, 40 frames are enough to reach the
            // target.
            EXPECT_GT(g_spaceObjectCount, before) << "frame " << frame;
        } else {
            EXPECT_EQ(g_spaceObjectCount, before) << "frame " << frame;
        }
        // The running count must agree with the active flags, since the spawner decides by the
        // count.
        EXPECT_EQ(g_spaceObjectCount, LiveObjects());
    }
    EXPECT_GE(g_spaceObjectCount, kSpaceObjectTargetDefault);
    for (const SpaceObject& o : g_spaceObjects) {
        if (!o.m_active || o.m_kind == kSpaceObjectMine) continue;
        const float dx = std::abs(o.m_x - g_playerShip.m_x);
        const float dy = std::abs(o.m_y - g_playerShip.m_y);
        // The minimum holds on both axes separately, so an object directly above or beside the
        // ship at any distance would fail here.
        EXPECT_GE(dx, 479.0f);
        EXPECT_GE(dy, 479.0f);
        EXPECT_LT(dx, 2881.0f);
    }
}

TEST_F(Objects, ARandomObjectWithNoRoomInTheWorldIsSkipped) {
    // The ship stands in the middle, so no point is more than 300 px away on either axis, while a
    // spawn needs about 480. The spawner must give up without taking a slot.
    g_worldWidth = g_worldHeight = 600;
    g_playerShip.m_x = g_playerShip.m_y = 300.0f;
    SpawnRandomSpaceObject();
    EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(Objects, MinePatternsAreRefusedAbove35) {
    // Mine patterns add several objects in one call; above the target plus five none come.
    int32_t most = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        ResetSpaceState();
        SeedRandom(seed);
        // Only the counter is raised; no objects stand behind it. LiveObjects therefore counts
        // just what this one call added.
        g_spaceObjectCount = 36;
        SpawnRandomSpaceObject();
        most = std::max(most, LiveObjects());
    }
    // Single objects still come at 36; only the patterns are held back. The 400 seeds make it very
    // likely that a pattern is drawn, and the second loop shows this by finding one at 35.
    EXPECT_EQ(most, 1);
    most = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        ResetSpaceState();
        SeedRandom(seed);
        g_spaceObjectCount = 35;
        SpawnRandomSpaceObject();
        most = std::max(most, LiveObjects());
    }
    EXPECT_GE(most, 2);
}

TEST_F(Objects, TheActiveZoneEndsAt720And960) {
    struct Case {
        float dx, dy;
        uint8_t far;
    };
    // Both limits are inclusive and work on whole pixels: -720.5 is cut to -720 and stays near,
    // while 721 is far.
    const Case cases[] = {{720, 0, 0}, {721, 0, 1}, {-720.5f, 0, 0}, {0, 960, 0}, {0, -961, 1}};
    for (const Case& c : cases) {
        SpaceObject& o = Spawn(kSpaceObjectAsteroid, 0, -1, 0, 0);
        o.m_x = g_playerShip.m_x + c.dx;
        o.m_y = g_playerShip.m_y + c.dy;
        o.m_vx = 10.0f;
        const float x = o.m_x;
        UpdateSpaceObject(o, 0.1f);
        EXPECT_EQ(o.m_far, c.far) << c.dx << "," << c.dy;
        EXPECT_EQ(o.m_x != x, c.far == 0) << "a far object does not move";
        // A silent end clears the object away before the next case.
        KillSpaceObject(o, true, true);
    }
}

TEST_F(Objects, RecyclingUsesTheSumOfTheAxisDistances) {
    g_spaceObjectTarget = 0;
    // 2400 + 2400 = 4800 stays and 2400 + 2401 = 4801 goes. The straight-line distances differ by
    // less than a pixel.
    SpaceObject& kept = Spawn(kSpaceObjectAsteroid, 0, -1, 2400, 2400);
    SpaceObject& gone = Spawn(kSpaceObjectAsteroid, 0, -1, -2400, 2401);
    const float goneX = gone.m_x;
    g_frameCounter = 10;
    UpdateSpaceObjects(0.03f);
    EXPECT_EQ(kept.m_active, 1);
    // The position can be compared exactly because an object this far out is outside the active
    // zone and does not move.
    EXPECT_FLOAT_EQ(kept.m_x, g_playerShip.m_x + 2400);
    // The slot may be active again with a new object by the time this is read, so a changed
    // position also counts as gone.
    EXPECT_TRUE(!gone.m_active || gone.m_x != goneX) << "ended, its slot perhaps refilled";
    EXPECT_EQ(LiveBonuses(), 0) << "recycling drops nothing";
}

// Each axis is compared with the range on its own. At 29, 29 the mine is about 41 px away and
// fires, while at 30, 0 it is nearer and does not.
TEST_F(Objects, AMineGoesOffInsideItsSquareBox) {
    struct Case {
        int32_t variant;
        float dx, dy;
        bool fires;
    };
    const Case cases[] = {
        {0, 29, 29, true}, {0, 30, 0, false}, {0, 0, -29.5f, true}, {1, 59, -59, true}, {1, 60, 10, false}};
    for (const Case& c : cases) {
        ResetSpaceState();
        const int32_t hull = g_playerShip.m_hull;
        SpaceObject& mine = Spawn(kSpaceObjectMine, c.variant, -1, c.dx, c.dy);
        // Written exactly after the spawn, since the cases differ by as little as half a pixel
        // around the limit.
        mine.m_x = g_playerShip.m_x + c.dx;
        mine.m_y = g_playerShip.m_y + c.dy;
        UpdateSpaceObject(mine, 0.03f);
        EXPECT_EQ(mine.m_active, c.fires ? 0 : 1) << c.dx << "," << c.dy;
        EXPECT_EQ(g_playerShip.m_hull, c.fires ? hull - (c.variant ? 800 : 450) : hull);
        EXPECT_EQ(g_score, 0) << "a mine scores nothing";
    }
}

// Variant 1 has 150 health. The first hit brings it to exactly 0, which still counts as alive; one
// more point makes it -1, and the next update ends it.
TEST_F(Objects, AnObjectAtZeroHealthLivesAndTheNextHitKills) {
    SpaceObject& o = Spawn(kSpaceObjectAsteroid, 1, -1, 300, 0);
    DamageSpaceObject(o, 150);
    UpdateSpaceObject(o, 0.03f);
    EXPECT_EQ(o.m_active, 1);
    DamageSpaceObject(o, 1);
    UpdateSpaceObject(o, 0.03f);
    EXPECT_EQ(o.m_active, 0);
    EXPECT_EQ(g_score, 10);
}

TEST_F(Objects, HealthHoldsAtTheEndsOfTheRange) {
    SpaceObject& o = Spawn(kSpaceObjectAsteroid, 0, -1, 300, 0);
    DamageSpaceObject(o, std::numeric_limits<int32_t>::max());
    // The first hit leaves 50 - 2147483647 = -2147483597. Subtracting as much again would overflow
    // a signed integer, which C++ leaves undefined, so the result is held at the minimum.
    DamageSpaceObject(o, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(o.m_health, std::numeric_limits<int32_t>::min());
    UpdateSpaceObject(o, 0.03f);
    EXPECT_EQ(o.m_active, 0);
}

TEST_F(Objects, AWormOf30LeavesFiveCapsulesAndTenDebris) {
    SpaceObject& worm = Spawn(kSpaceObjectWorm, -1, -1, 300, 0);
    // The length is normally drawn from three values, so it is fixed here. The trail is then laid
    // out in 5 px steps, because a new worm's trail lies entirely at its head.
    worm.m_wormLength = 30;
    for (int32_t i = 0; i < kWormTrailLength; ++i) {
        worm.m_trailX[i] = worm.m_x + 5.0f * i;
        worm.m_trailY[i] = worm.m_y;
    }
    KillSpaceObject(worm, false, false);
    EXPECT_EQ(LiveBonuses(), 5);
    EXPECT_EQ(LiveShots(kBulletDebris), 10);
    EXPECT_EQ(g_score, 100 * (g_difficulty + 1));
    EXPECT_EQ(g_wormCount, 0);
    EXPECT_EQ(g_spaceObjectCount, 0);
}

TEST_F(Objects, DeathsScoreAndDropByKind) {
    struct Case {
        int32_t kind, behaviour;
        bool noDrop;
        int32_t score, debris, maxCapsules;
    };
    // The debris count is exact and the capsule count an upper limit, since a drift may or may not
    // drop one. A kamikaze leaves debris but neither score nor capsule.
    const Case cases[] = {
        {kSpaceObjectEnemyShip, kBehaviourAttack, false, 40, 4, 1},
        {kSpaceObjectEnemyShip, kBehaviourAttack, true, 40, 4, 0},
        {kSpaceObjectEnemyShip, kBehaviourKamikaze, false, 0, 3, 0},
        {kSpaceObjectDrift, -1, false, 10, 0, 1},
        {kSpaceObjectMine, -1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResetSpaceState();
        SpaceObject& o = Spawn(c.kind, 0, c.behaviour, 300, 0);
        KillSpaceObject(o, false, c.noDrop);
        EXPECT_EQ(g_score, c.score) << c.kind << "/" << c.behaviour;
        EXPECT_EQ(LiveShots(kBulletDebris), c.debris);
        EXPECT_LE(LiveBonuses(), c.maxCapsules);
        // An ordinary enemy ship drops for certain when drops are allowed, so here the limit is
        // tightened to exactly one.
        if (c.kind == kSpaceObjectEnemyShip && c.maxCapsules) {
            EXPECT_EQ(LiveBonuses(), 1);
        }
    }
}

TEST_F(Objects, TheHighMarkFallsOneSlotPerDeath) {
    SpaceObject* o[4];
    for (auto& slot : o) slot = &Spawn(kSpaceObjectAsteroid, 0, -1, 300, 0);
    ASSERT_EQ(g_spaceObjectHighMark, 3);
    KillSpaceObject(*o[3], false, false);
    EXPECT_EQ(g_spaceObjectHighMark, 3) << "slot 2 still lives";
    KillSpaceObject(*o[2], true, true);
    EXPECT_EQ(g_spaceObjectHighMark, 3) << "a silent end leaves the mark";
    // Slots 1 to 3 are empty now and only slot 0 lives, yet the mark falls by a single step. It is
    // an upper bound for loops over the pool, not the exact last live slot, so code must still
    // test the active flag.
    KillSpaceObject(*o[1], false, false);
    EXPECT_EQ(g_spaceObjectHighMark, 2);
    Spawn(kSpaceObjectAsteroid, 0, -1, 300, 0);
    // The mark did not rise, so the new object reused a free slot at or below 2.
    EXPECT_EQ(g_spaceObjectHighMark, 2);
}

TEST_F(Objects, SplashLowersHealthWithoutAHitReaction) {
    g_mode = kModeSpace;
    SpaceObject& o = Spawn(kSpaceObjectEnemyShip, 3, kBehaviourWander, 300, 0);
    ASSERT_EQ(o.m_wandering, 1);
    const int32_t health = o.m_health;
    SplashDamageSpace(50, 40, static_cast<int32_t>(o.m_x), static_cast<int32_t>(o.m_y));
    EXPECT_LT(o.m_health, health);
    EXPECT_EQ(o.m_wandering, 1);
    EXPECT_EQ(o.m_passive, 1);
    // A direct hit of a single point ends the wandering and the passive state, which the stronger
    // splash above left untouched. Splash and direct damage must therefore stay separate paths.
    DamageSpaceObject(o, 1);
    EXPECT_EQ(o.m_wandering, 0);
    EXPECT_EQ(o.m_passive, 0);
}

}  // namespace

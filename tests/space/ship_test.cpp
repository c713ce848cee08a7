// The player ship: hull and death, the return, the flight's edges, firing, ramming and the
// money lost with the ship.
#include <gtest/gtest.h>

#include <limits>

#include "space/space_shop.h"
#include "space_fixture.h"

namespace {

using space_test::ResetSpaceState;
using space_test::SpaceTest;

// The tests set up the shared player ship, run one step of it or several frames with a chosen
// frame time, and read the outcome from the ship and from globals such as the score, the money and
// the live shots. An update that finds the hull below zero destroys the ship and ends there; later
// updates count a timer up until the ship returns. A frame time of zero stands for a halted game,
// in which some movement still goes on.
class Ship : public SpaceTest {};

TEST_F(Ship, AHullOfZeroLivesAndMinusOneDies) {
    PlayerShip& ship = g_playerShip;
    ship.m_hull = 0;
    UpdatePlayerShip(ship, 0.03f);
    EXPECT_EQ(ship.m_active, 1);
    ship.m_hull = -1;
    UpdatePlayerShip(ship, 0.03f);
    EXPECT_EQ(ship.m_active, 0);
    // The timer starts at -5 and runs upwards, which gives the five seconds before the return.
    EXPECT_FLOAT_EQ(ship.m_stateTimer, -5.0f);
    // The penalty isn't stopped at zero, so the score can be negative.
    EXPECT_EQ(g_score, -500);
    EXPECT_EQ(LiveShots(kBulletDebris), 8);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenShake], 5.0f);
}

TEST_F(Ship, HullByArmourEasyModeAndDifficulty) {
    struct Case {
        uint8_t easy;
        int32_t difficulty, armour, hull;
    };
    // Easy mode doubles the hull only at difficulty 0: 6000 against 3000 there, but 3000 at
    // difficulty 1.
    const Case cases[] = {
        {1, 0, 0, 6000}, {0, 0, 0, 3000}, {1, 1, 0, 3000}, {0, 2, 3, 10000}, {0, 1, 1, 2500}};
    for (const Case& c : cases) {
        // These have to be set before InitPlayerShip, which works out the hull from them.
        g_easyMode = c.easy;
        g_difficulty = c.difficulty;
        g_armourKind = c.armour;
        InitPlayerShip(g_playerShip, 500, 500, 17);
        EXPECT_EQ(g_playerShip.m_hull, c.hull) << int(c.easy) << "/" << c.difficulty << "/" << c.armour;
        EXPECT_EQ(g_playerShip.m_maxHull, c.hull);
    }
}

TEST_F(Ship, WithBothKeysHeldOnlyThePrimaryFires) {
    // A different shot type in entry 45 lets the shot counts tell which slot fired. The ids are
    // set before InitPlayerShip because it fills the slots from them.
    g_weaponSets[0].m_weapons[45].m_shotType = kBulletGauss;
    g_primaryWeaponId = 44;
    g_secondaryWeaponId = 45;
    InitPlayerShip(g_playerShip, 12000, 12000, 17);
    PlayerShip& ship = g_playerShip;
    ASSERT_EQ(ship.m_hasSecondWeapon, 1);
    // Both slots are ready, so the secondary's silence comes from the primary's precedence and not
    // from a reload.
    ship.m_weapons[0].m_reloadTimer = ship.m_weapons[1].m_reloadTimer = -1.0f;
    g_firePrimary = g_fireSecondary = 1;
    UpdatePlayerShip(ship, 0.03f);
    EXPECT_EQ(LiveShots(kBulletStandard), 1);
    EXPECT_EQ(LiveShots(kBulletGauss), 0);
    EXPECT_EQ(ship.m_activeSlot, 0);
    // Released, the secondary waits for the primary's reload to run out, then fires.
    g_firePrimary = 0;
    // 40 frames of 0.03 make 1.2 seconds, long enough for the wait and one secondary shot but not
    // for a second.
    for (int32_t frame = 0; frame < 40; ++frame) UpdatePlayerShip(ship, 0.03f);
    EXPECT_EQ(LiveShots(kBulletGauss), 1);
    EXPECT_EQ(ship.m_activeSlot, 1);
}

TEST_F(Ship, RammingAShipCostsTwiceItsHealthAndScoresWithoutACapsule) {
    PlayerShip& ship = g_playerShip;
    const int32_t hull = ship.m_hull;
    SpaceObject& enemy = Spawn(kSpaceObjectEnemyShip, 3, kBehaviourAttack, 10, 0);
    enemy.m_health = 50;
    CollidePlayerShip(ship);
    EXPECT_EQ(enemy.m_active, 0);
    // Twice the enemy's health of 50.
    EXPECT_EQ(ship.m_hull, hull - 100);
    EXPECT_EQ(g_score, 20 * (g_difficulty + 1));
    EXPECT_EQ(LiveBonuses(), 0);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenShake], 4.0f);

    // Shot below 0 this frame, it costs nothing and mends nothing.
    SpaceObject& wreck = Spawn(kSpaceObjectAsteroid, 0, -1, -10, 0);
    // Twice -30 is -60, and taking that from the hull would add 60 to it; the check below makes
    // sure it doesn't.
    wreck.m_health = -30;
    CollidePlayerShip(ship);
    EXPECT_EQ(wreck.m_active, 0);
    EXPECT_EQ(ship.m_hull, hull - 100);
}

TEST_F(Ship, EachTouchingWormSegmentCostsAHundred) {
    PlayerShip& ship = g_playerShip;
    SpaceObject& worm = Spawn(kSpaceObjectWorm, -1, -1, 300, 0);
    worm.m_wormLength = 30;
    // Points 1 to 5 lie 2 to 10 pixels away and would touch as well, but only every sixth point is
    // tested, so the cost is 200 and not far more.
    for (int32_t i = 0; i < kWormTrailLength; ++i) {
        worm.m_trailX[i] = ship.m_x + 2.0f * i;
        worm.m_trailY[i] = ship.m_y;
    }
    const int32_t hull = ship.m_hull;
    CollidePlayerShip(ship);
    // Radii 12 and 17 touch below 144 + 289 squared pixels: points 0 (0 px) and 6 (12 px), not
    // 12 (24 px).
    EXPECT_EQ(ship.m_hull, hull - 200);
    EXPECT_EQ(worm.m_active, 1);
}

TEST_F(Ship, AStandingGameNeitherRamsNorFiresButStillSlides) {
    PlayerShip& ship = g_playerShip;
    SpaceObject& enemy = Spawn(kSpaceObjectEnemyShip, 3, kBehaviourAttack, 5, 0);
    ship.m_weapons[0].m_reloadTimer = -1.0f;
    g_firePrimary = 1;
    // A target 200 pixels to the right gives the ship something to thrust towards, so the speed
    // check can see whether thrust was applied.
    ship.m_steerX = static_cast<int32_t>(ship.m_x) + 200;
    ship.m_menuSpeed = 400.0f;
    const float menuX = ship.m_menuX;
    UpdatePlayerShip(ship, 0.0f);
    EXPECT_EQ(enemy.m_active, 1);
    EXPECT_EQ(LiveShots(kBulletStandard), 0);
    // The menu moves although no time passes, so its slide doesn't depend on the frame time.
    EXPECT_FLOAT_EQ(ship.m_menuX, menuX + 24.0f);
    EXPECT_GT(ship.m_vx, 0.0f) << "thrust runs per frame";
}

TEST_F(Ship, TheDeathFrameEndsTheUpdate) {
    PlayerShip& ship = g_playerShip;
    ship.m_hull = -1;
    // The gun is ready, the key is held and the steering target is off to one side, so any step
    // run after the death would leave a shot or a speed.
    ship.m_weapons[0].m_reloadTimer = -1.0f;
    g_firePrimary = 1;
    ship.m_steerX = static_cast<int32_t>(ship.m_x) + 200;
    UpdatePlayerShip(ship, 0.03f);
    EXPECT_EQ(ship.m_active, 0);
    EXPECT_EQ(LiveShots(kBulletStandard), 0);
    EXPECT_FLOAT_EQ(ship.m_vx, 0.0f);
}

TEST_F(Ship, TheWorldEdgesStopTheShip) {
    struct Case {
        float x, y, vx, vy;
        float wantX, wantY, wantVx, wantVy;
    };
    // The low edges are 120 and 160, the high ones 24000. A ship beyond an edge is put back on it
    // with half its speed: -50 becomes -25. One exactly on the edge is left alone.
    const Case cases[] = {{100, 150, -50, -40, 120, 160, -25, -20},
                          {24010, 24500, 60, 80, 24000, 24000, 30, 40},
                          {120, 160, 0, 0, 120, 160, 0, 0}};
    for (const Case& c : cases) {
        PlayerShip& ship = g_playerShip;
        ship.m_x = c.x;
        ship.m_y = c.y;
        ship.m_vx = c.vx;
        ship.m_vy = c.vy;
        // Steering at the ship's own position keeps thrust out of the speeds compared below.
        ship.m_steerX = static_cast<int32_t>(c.x);
        ship.m_steerY = static_cast<int32_t>(c.y);
        FlyPlayerShip(ship, 0.0f);
        EXPECT_FLOAT_EQ(ship.m_x, c.wantX);
        EXPECT_FLOAT_EQ(ship.m_y, c.wantY);
        // Drag takes 8 % before the edge halves the speed.
        EXPECT_NEAR(ship.m_vx, c.wantVx * 0.92f, 0.01f);
        EXPECT_NEAR(ship.m_vy, c.wantVy * 0.92f, 0.01f);
    }
}

TEST_F(Ship, ADestroyedShipReturnsInsideTheWorld) {
    for (uint32_t seed = 0; seed < 30; ++seed) {
        ResetSpaceState();
        SeedRandom(seed);
        PlayerShip& ship = g_playerShip;
        // Even seeds die near the low corner and odd ones near the high corner, so the random
        // return is tried against all four edges.
        const bool low = seed % 2 == 0;
        ship.m_x = low ? 130.0f : 23990.0f;
        ship.m_y = low ? 170.0f : 23990.0f;
        ship.m_hull = -1;
        UpdatePlayerShip(ship, 0.03f);
        ASSERT_EQ(ship.m_active, 0);
        // Up to 60 frames of 0.1 allow six seconds, one more than the wait, and the loop stops as
        // soon as the ship is back.
        for (int32_t frame = 0; frame < 60 && !ship.m_active; ++frame) UpdatePlayerShip(ship, 0.1f);
        ASSERT_EQ(ship.m_active, 1) << "back after five seconds";
        // The ship must return at least 240 and 320 pixels inside the world, twice as far in as
        // the edges that stop its flight.
        EXPECT_GE(ship.m_x, 240.0f);
        EXPECT_GE(ship.m_y, 320.0f);
        EXPECT_LE(ship.m_x, 24000.0f - 240.0f);
        EXPECT_LE(ship.m_y, 24000.0f - 320.0f);
        EXPECT_EQ(ship.m_hull, ship.m_maxHull);
    }
}

TEST_F(Ship, MoneyLostWithTheShip) {
    g_hardMode = 1;
    // So little money is lost entirely, and the balance must stop at 0.
    g_money = 150;
    DestroyPlayerShip(g_playerShip);
    EXPECT_EQ(g_money, 0);
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SeedRandom(seed);
        g_money = 1000;
        DestroyPlayerShip(g_playerShip);
        // In hard mode 224 to 360 of 1000 is lost; without it, as checked below, 29 to 200. Each
        // seed gives another draw within that range.
        EXPECT_GE(g_money, 640);
        EXPECT_LE(g_money, 776);
    }
    g_hardMode = 0;
    g_money = 1000;
    DestroyPlayerShip(g_playerShip);
    EXPECT_GE(g_money, 800);
    EXPECT_LE(g_money, 971);
}

TEST_F(Ship, HullDamageHoldsAtTheEndOfTheRange) {
    DamagePlayerShip(g_playerShip, std::numeric_limits<int32_t>::max());
    // The first hit leaves a positive hull far below zero but in range; the second would overflow,
    // so the hull stops at the smallest int32_t.
    DamagePlayerShip(g_playerShip, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(g_playerShip.m_hull, std::numeric_limits<int32_t>::min());
}

TEST_F(Ship, SteeringFollowsTheCameraAndStopsWhilePaused) {
    PlayerShip& ship = g_playerShip;
    SetShipSteerTarget(ship, 10, 20);
    EXPECT_EQ(ship.m_steerX, static_cast<int32_t>(10 + g_cameraX));
    EXPECT_EQ(ship.m_steerY, static_cast<int32_t>(20 + g_cameraY));
    // The axes are judged separately: x is off the screen and keeps its old target, while y takes
    // the new 40.
    SetShipSteerTarget(ship, 999999, 40);
    EXPECT_EQ(ship.m_steerX, static_cast<int32_t>(10 + g_cameraX));
    EXPECT_EQ(ship.m_steerY, static_cast<int32_t>(40 + g_cameraY));
    g_paused = 1;
    SetShipSteerTarget(ship, 200, 200);
    EXPECT_EQ(ship.m_steerY, static_cast<int32_t>(40 + g_cameraY));
}

}  // namespace

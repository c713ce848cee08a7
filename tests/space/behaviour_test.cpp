// Steering, firing and the behaviours of enemy ships.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/geometry.h"
#include "space_fixture.h"

namespace {

using space_test::SpaceTest;

// The tests set up one ship by hand and call a single step on it, such as SteerSpaceObject,
// UpdateBehaviour or FireSpaceObjectWeapon, so a result can be traced to that step and its time
// step.
class Behaviour : public SpaceTest {
  protected:
    // An armed ship 300 px right of the player ship, its weapon ready.
    static SpaceObject& Ship(int32_t behaviour) {
        SpaceObject& o = Spawn(kSpaceObjectEnemyShip, 3, behaviour, 300, 0);
        // With bursts and dodging off, a shot depends on heading and reload alone; the burst test
        // switches m_burst back on after this.
        o.m_burst = 0;
        o.m_dodge = 0;
        o.m_weapon.m_reloadTimer = -1.0f;
        return o;
    }
};

TEST_F(Behaviour, AShipFiresOnlyWhenPointingWithin01RadOfItsTarget) {
    struct Case {
        float offset;
        bool fires;
    };
    // The ship lies to the right: the angle to it is pi, brought to -pi.
    const Case cases[] = {{0.0f, true}, {0.05f, true}, {-0.09f, true}, {0.5f, false}, {-0.3f, false}};
    for (const Case& c : cases) {
        // Shots of the previous case would otherwise be counted again.
        ClearBullets();
        SpaceObject& o = Ship(kBehaviourAttack);
        o.m_heading = static_cast<float>(-3.1415926535 + c.offset);
        // The short step lets the ship turn only slightly, so an offset of 0.5 or -0.3 is still
        // outside 0.1 when the weapon is checked.
        SteerSpaceObject(o, 0.01f);
        EXPECT_EQ(LiveShots(kBulletStandard), c.fires ? 1 : 0) << c.offset;
        KillSpaceObject(o, true, true);
    }
}

TEST_F(Behaviour, TheDeathFrameEndsTheUpdate) {
    SpaceObject& o = Ship(kBehaviourAttack);
    o.m_heading = static_cast<float>(-3.1415926535);
    // The ship is aimed and loaded, so it would shoot if the update went on to steering after the
    // death.
    o.m_health = -1;
    UpdateSpaceObject(o, 0.03f);
    EXPECT_EQ(o.m_active, 0);
    EXPECT_EQ(LiveShots(kBulletStandard), 0) << "a wreck does not fire";
}

TEST_F(Behaviour, AFleeingShipNeverFires) {
    SpaceObject& o = Ship(kBehaviourShy);
    ASSERT_EQ(o.m_fleeing, 1);
    // Facing straight away from the ship: the direction it flees in.
    o.m_heading = 0.0f;
    for (int32_t frame = 0; frame < 30; ++frame) SteerSpaceObject(o, 0.03f);
    EXPECT_EQ(LiveShots(kBulletStandard), 0);
    DamageSpaceObject(o, 1);
    EXPECT_EQ(o.m_fleeing, 0) << "the first hit turns it";
    EXPECT_EQ(o.m_braking, 1);
}

TEST_F(Behaviour, TheTurnTakesTheShorterWayThroughZero) {
    float heading = -0.2f;
    // -6.0 rad lies 0.28 rad above 0: the short way grows the heading.
    TurnHeading(heading, -6.0, 3.3, 0.01f);
    EXPECT_NEAR(heading, -0.167f, 1e-4f);
    // Steps of 3.3 * 0.01 = 0.033 rad: eleven in all take -0.2 to 0.163, past zero, which is
    // stored as 0.163 - 2 pi = -6.12.
    for (int32_t i = 0; i < 10; ++i) TurnHeading(heading, -6.0, 3.3, 0.01f);
    EXPECT_LT(heading, -6.0f) << "wrapped to just above -2 pi";
    EXPECT_GT(heading, -6.3f);
    float other = -1.0f;
    TurnHeading(other, -2.0, 3.3, 0.01f);
    EXPECT_LT(other, -1.0f);
}

TEST_F(Behaviour, ADriftingShipSpinsAndNeitherSteersNorFires) {
    SpaceObject& o = Ship(kBehaviourDrift);
    const float vx = o.m_vx;
    const float vy = o.m_vy;
    const float heading = o.m_heading;
    for (int32_t frame = 0; frame < 10; ++frame) SteerSpaceObject(o, 0.1f);
    // Ten steps of 0.1 s make one second, so the spin is 1 rad per second whatever the player
    // does.
    EXPECT_NEAR(o.m_heading, heading + 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(o.m_vx, vx);
    EXPECT_FLOAT_EQ(o.m_vy, vy);
    EXPECT_EQ(LiveShots(kBulletStandard), 0);
}

TEST_F(Behaviour, BurstsFireLengthPlusOneShotsThenPauseTwiceTheReload) {
    SpaceObject& o = Ship(kBehaviourAttack);
    o.m_burst = 1;
    o.m_burstLength = 2.0f;
    o.m_burstInterval = 0.05f;
    o.m_heading = static_cast<float>(-3.1415926535);
    // A burst length of 2 gives three shots: the first two set the 0.05 interval, the third sets
    // the long pause of 2.0, and the fourth opens a new burst.
    const float expected[] = {0.05f, 0.05f, 2.0f, 0.05f};
    for (float timer : expected) {
        // Setting the timer by hand skips the wait. After the loop it is left at 0.05, which
        // blocks the fifth call below.
        o.m_weapon.m_reloadTimer = -1.0f;
        FireSpaceObjectWeapon(o);
        EXPECT_FLOAT_EQ(o.m_weapon.m_reloadTimer, timer);
    }
    EXPECT_EQ(LiveShots(kBulletStandard), 4);
    FireSpaceObjectWeapon(o);
    EXPECT_EQ(LiveShots(kBulletStandard), 4) << "no shot while reloading";
}

TEST_F(Behaviour, AKamikazeOnTheShipAimsAtIt) {
    SpaceObject& o = Spawn(kSpaceObjectEnemyShip, 3, kBehaviourKamikaze, 0, 0);
    // At distance zero there is no direction to the target, and dividing by that distance would
    // spread NaN into heading and velocity.
    o.m_x = g_playerShip.m_x;
    o.m_y = g_playerShip.m_y;
    SteerSpaceObject(o, 0.03f);
    EXPECT_TRUE(std::isfinite(o.m_heading));
    EXPECT_TRUE(std::isfinite(o.m_vx));
    EXPECT_TRUE(std::isfinite(o.m_vy));
    // From afar it aims 100 px beyond the ship: straight through it.
    o.m_x = g_playerShip.m_x + 400.0f;
    o.m_heading = static_cast<float>(-3.1415926535);
    SteerSpaceObject(o, 0.03f);
    EXPECT_LT(o.m_vx, 0.0f);
}

TEST_F(Behaviour, HitAndRunFleesForAHundredUpdatesAndAHitDoesNotRestartIt) {
    SpaceObject& o = Ship(kBehaviourHitAndRun);
    DamageSpaceObject(o, 1);
    ASSERT_EQ(o.m_fleeing, 1);
    for (int32_t i = 0; i < 50; ++i) UpdateBehaviour(o);
    DamageSpaceObject(o, 1);
    // Fifty updates use up half the flight, 0.01 each. A restart by the second hit would have put
    // the timer back to its starting value.
    EXPECT_NEAR(o.m_fleeTimer, 0.5f, 1e-4f);
    int32_t updates = 50;
    // The cap of 200 ends the loop if the flight never does; the range below leaves room for
    // rounding in the repeated 0.01 steps.
    while (o.m_fleeing && updates < 200) {
        UpdateBehaviour(o);
        ++updates;
    }
    EXPECT_GE(updates, 100);
    EXPECT_LE(updates, 102);
}

TEST_F(Behaviour, CloseInAndCowardChangeWithDistanceAndHealth) {
    SpaceObject& close = Ship(kBehaviourCloseIn);
    // The limit is 60 px on each axis, not a straight distance: 59 and 59 lie 83 px apart and
    // still brake, while 60 on x alone releases the brake.
    close.m_targetX = static_cast<int32_t>(close.m_x) + 59;
    close.m_targetY = static_cast<int32_t>(close.m_y) - 59;
    UpdateBehaviour(close);
    EXPECT_EQ(close.m_braking, 1);
    close.m_targetX += 1;
    UpdateBehaviour(close);
    EXPECT_EQ(close.m_braking, 0);

    SpaceObject& coward = Ship(kBehaviourCoward);
    // Integer division gives the threshold: with a maximum of 100 the two values tried are 34 and
    // 32.
    coward.m_health = coward.m_maxHealth / 3 + 1;
    UpdateBehaviour(coward);
    EXPECT_EQ(coward.m_fleeing, 0);
    coward.m_health = coward.m_maxHealth / 3 - 1;
    UpdateBehaviour(coward);
    EXPECT_EQ(coward.m_fleeing, 1);
    // Full health again shows that fleeing latches and is not worked out anew from health.
    coward.m_health = coward.m_maxHealth;
    UpdateBehaviour(coward);
    EXPECT_EQ(coward.m_fleeing, 1) << "for good";
}

TEST_F(Behaviour, AWandererRoamsUntilHit) {
    SpaceObject& o = Ship(kBehaviourWander);
    EXPECT_LE(std::abs(o.m_targetX - static_cast<int32_t>(o.m_x)), 300);
    EXPECT_LE(std::abs(o.m_targetY - static_cast<int32_t>(o.m_y)), 300);
    o.m_targetX = static_cast<int32_t>(o.m_x) + 10;
    o.m_targetY = static_cast<int32_t>(o.m_y) + 200;
    UpdateBehaviour(o);
    // One coordinate of the new point may match the old by chance, so only an unchanged pair
    // fails.
    EXPECT_FALSE(o.m_targetX == static_cast<int32_t>(o.m_x) + 10 &&
                 o.m_targetY == static_cast<int32_t>(o.m_y) + 200)
        << "within 30 px on one axis it picks a new point";
    SteerSpaceObject(o, 0.03f);
    EXPECT_NE(o.m_targetX, static_cast<int32_t>(g_playerShip.m_x)) << "its own point, not the ship";
}

}  // namespace

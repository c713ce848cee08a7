// Flying the shots: motion, expiry, the ground line, animation, bouncing, homing and the mark.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/battle_state.h"
#include "combat/bullet_flight.h"
#include "combat_fixture.h"
#include "shell/geometry.h"
#include "shell/input.h"

namespace {

// Flies shots by calling UpdateBullets with a chosen frame time, then reads the shot's record, the
// high-water mark or the health of whatever stood in reach. Spawn puts a shot into the pool and
// hands back its slot by reference, so a test can alter fields between frames and see what the
// next frame makes of them. The mode, the aim point and the target records are globals, so they
// have to be set before the call that reads them. The homing tests build on the same helper with a
// rocket that already steers.
class Flight : public CombatTest {
  protected:
    // The lowest free slot is worked out before the call, because afterwards it is no longer free,
    // and it must be the one SpawnBullet takes. The pool needs a free slot, since the search ends
    // only on one.
    static Bullet& Spawn(int32_t type, int32_t x, int32_t y, float vx, float vy, float life,
                         int32_t target = -1, int32_t owner = kOwnerPlayer) {
        int32_t slot = 0;
        while (g_bullets[slot].m_active) ++slot;
        SpawnBullet(type, owner, x, y, vx, vy, 0.0f, life, 0.0f, 0, target, -1);
        return g_bullets[slot];
    }
};

TEST_F(Flight, AFrameWithoutTimeChangesNothing) {
    Bullet& b = Spawn(kBulletNuke, 100, 100, 50.0f, 0.0f, 0.0f);
    // The life is already negative, which ends a standard shot in a frame that has time in it;
    // with a zero step it must still be counted.
    Spawn(kBulletStandard, 10, 10, 50.0f, 20.0f, -1.0f);
    UpdateBullets(0.0f);
    EXPECT_EQ(LiveShots(), 2);
    EXPECT_FLOAT_EQ(b.m_x, 100.0f);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenShake], 0.0f);
}

// Gravity goes into the speed before the speed goes into the position: vy = -20 + 100 * 0.1 = -10,
// then y = 100 - 10 * 0.1 = 99. Moving by the old speed first would give 98. The second frame
// takes the life from 0.05 to -0.05 and ends the shot.
TEST_F(Flight, MotionLifeAndExpiry) {
    Bullet& b = Spawn(kBulletStandard, 100, 100, 50.0f, -20.0f, 0.15f);
    b.m_gravity = 100.0f;
    UpdateBullets(0.1f);
    EXPECT_FLOAT_EQ(b.m_vy, -10.0f);
    EXPECT_FLOAT_EQ(b.m_x, 105.0f);
    EXPECT_FLOAT_EQ(b.m_y, 99.0f);
    EXPECT_NEAR(b.m_life, 0.05f, 1e-6);
    EXPECT_NEAR(b.m_age, 0.1f, 1e-6);
    UpdateBullets(0.1f);
    EXPECT_EQ(b.m_active, 0);
}

TEST_F(Flight, NukesDetonateOnTheirFirstUpdateOnce) {
    Spawn(kBulletNuke, 100, 100, 0.0f, 0.0f, 0.0f);
    UpdateBullets(0.03f);
    EXPECT_EQ(LiveShots(), 0);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenShake], 5.0f);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenWhiteFlash], 175.0f);
}

TEST_F(Flight, ARocketReachingTheGroundEndsOnce) {
    g_weaponSets[0].m_simpleRocketSplashDamage = 100;
    g_weaponSets[0].m_simpleRocketSplashRange = 50;
    ActiveObject& u = g_activeObjects[0];
    u.m_active = 1;
    u.m_hittable = 1;
    u.m_health = 1000;
    u.m_x = 100.0f;
    u.m_y = static_cast<float>(g_groundY);
    g_activeObjectCount = 1;
    // One pixel above the ground at 100 px/s, a 0.01 s frame brings the rocket exactly onto the
    // line. The unit stands at that point, so one splash leaves 900 and a second one would leave
    // 800.
    Spawn(kBulletSimpleRocket, 100, g_groundY - 1, 0.0f, 100.0f, 5.0f);
    UpdateBullets(0.01f);
    EXPECT_EQ(LiveShots(), 0);
    EXPECT_EQ(u.m_health, 900);
}

TEST_F(Flight, PlasmaAnimationAlternates) {
    Bullet& b = Spawn(kBulletPlasma, 100, 100, 0.0f, 0.0f, 5.0f);
    int32_t seen[4];
    for (int32_t& f : seen) {
        UpdateBullets(0.02f);
        f = b.m_frameIndex;
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(seen[3], 0);
}

TEST_F(Flight, IonSphereBouncesOffTheTopAndTheSides) {
    g_mode = kModeSpace;
    // Each sphere starts a pixel short of its turning line and would move 2 px in the frame: 21 to
    // 19 at the top, -19 to -21 on the left, 259 to 261 on the right.
    Bullet& top = Spawn(kBulletIonSphere, 100, 21, 0.0f, -100.0f, 5.0f);
    Bullet& left = Spawn(kBulletIonSphere, -19, 100, -100.0f, 0.0f, 5.0f);
    Bullet& right = Spawn(kBulletIonSphere, 259, 100, 100.0f, 0.0f, 5.0f);
    UpdateBullets(0.02f);
    EXPECT_FLOAT_EQ(top.m_vy, 100.0f);
    EXPECT_FLOAT_EQ(left.m_vx, 100.0f);
    EXPECT_FLOAT_EQ(right.m_vx, -100.0f);
}

// The turn maps (vx, vy) to (-vy, vx): (0, 50) becomes (-50, 0) and then (0, -50), so two frames
// on the ground point the sphere upwards. It splashes in both frames and stays live.
TEST_F(Flight, IonSphereTurnsAQuarterOnTheGroundEveryFrame) {
    g_weaponSets[0].m_ionSphereSplashDamage = 10;
    g_weaponSets[0].m_ionSphereSplashRange = 30;
    Chopper& c = g_choppers[0];
    c.m_active = 1;
    c.m_health = 500.0f;
    c.m_x = 100.0f;
    c.m_y = static_cast<float>(g_groundY);
    Bullet& b = Spawn(kBulletIonSphere, 100, g_groundY, 0.0f, 50.0f, 5.0f);
    UpdateBullets(0.01f);
    EXPECT_EQ(b.m_active, 1);
    EXPECT_FLOAT_EQ(b.m_vx, -50.0f);
    EXPECT_FLOAT_EQ(b.m_vy, 0.0f);
    const float afterOne = c.m_health;
    EXPECT_LT(afterOne, 500.0f);
    UpdateBullets(0.01f);
    EXPECT_EQ(b.m_active, 1);
    EXPECT_FLOAT_EQ(b.m_vx, 0.0f);
    EXPECT_FLOAT_EQ(b.m_vy, -50.0f);
    EXPECT_LT(c.m_health, afterOne);
}

TEST_F(Flight, IonSphereFadesWhenItsLifeRunsOut) {
    g_weaponSets[0].m_ionSphereSplashDamage = 10;
    g_weaponSets[0].m_ionSphereSplashRange = 30;
    Chopper& c = g_choppers[0];
    c.m_active = 1;
    c.m_health = 500.0f;
    c.m_x = 100.0f;
    c.m_y = 100.0f;
    // The life is half a frame long, and the chopper sits on the sphere with a splash configured,
    // so a splash on expiry would show in its health.
    Bullet& b = Spawn(kBulletIonSphere, 100, 100, 0.0f, 0.0f, 0.005f);
    UpdateBullets(0.01f);
    EXPECT_EQ(b.m_active, 0);
    EXPECT_FLOAT_EQ(c.m_health, 500.0f) << "a fading sphere deals no splash";
}

TEST_F(Flight, NearestTarget) {
    g_mode = kModePlanetBattle;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetNotFound);
    for (int32_t i : {3, 5, 9}) {
        g_choppers[i].m_active = 1;
        g_choppers[i].m_x = 100.0f;
        g_choppers[i].m_y = 100.0f;
    }
    // One pixel nearer gives 99 * 99 + 100 * 100 = 19801 against 20000, enough for the last slot
    // to win over the earlier ones.
    g_choppers[9].m_x = 99.0f;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetObject + 9);
    g_choppers[9].m_x = 100.0f;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetObject + 3) << "the first of equals wins";

    // The three choppers are still active, yet in space they are no candidates.
    g_mode = kModeSpace;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetNotFound);
    g_spaceObjects[4].m_active = 1;
    g_spaceObjects[4].m_x = 500.0f;
    g_spaceObjectHighMark = 3;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetNotFound) << "past the high mark";
    // The mark is the last index in use, not a count, so a mark of 4 includes object 4.
    g_spaceObjectHighMark = 4;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetObject + 4);
    g_alienBases[2].m_active = 1;
    g_alienBases[2].m_x = 300.0f;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetAlienBase + 2);
    g_alienBases[2].m_far = 1;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetObject + 4);
    // Beyond the starting best nothing is found.
    g_spaceObjects[4].m_x = 4000.0f;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetNotFound);

    g_mode = kModeMainMenu;
    EXPECT_EQ(FindNearestTarget(0, 0), kTargetNone);
}

// A rocket past its straight flight, steering to the aim point.
class Homing : public Flight {
  protected:
    // The negative straight time lets the rocket steer from its first update, and its zero speed
    // keeps it at the start point unless a test sets one.
    Bullet& Rocket(float angle) {
        g_stylusX = 200;
        g_stylusY = 200;
        Bullet& b = Spawn(kBulletAimingRocket, 100, 100, 0.0f, 0.0f, 5.0f, kTargetAimPoint);
        b.m_straightTime = -1.0f;
        b.m_angle = angle;
        return b;
    }
    // The aim point is global and outlasts the test, so it is put back before the base fixture's
    // own clean-up.
    void TearDown() override {
        g_stylusX = 120;
        g_stylusY = 160;
        Flight::TearDown();
    }
};

TEST_F(Homing, DeadZoneAndTurnRate) {
    const float d = AngleBetween(100, 100, 200, 200);  // -pi/4
    Bullet& steady = Rocket(d + 0.05f);
    // The rocket is 0.2 rad off and turns at 5 rad/s, so a 0.02 s frame takes 0.1 off. The steady
    // one is only 0.05 off, inside the dead zone, and keeps its angle.
    Bullet& turning = Rocket(d + 0.2f);
    // Short way round across the wrap: 0.3 rad is the same as 0.3 - 2 pi.
    Bullet& across = Rocket(0.3f);
    UpdateBullets(0.02f);
    EXPECT_FLOAT_EQ(steady.m_angle, d + 0.05f);
    EXPECT_NEAR(turning.m_angle, d + 0.2f - 5.0f * 0.02f, 1e-5);
    EXPECT_NEAR(across.m_angle, 0.3f - 6.283185307f - 5.0f * 0.02f, 1e-5);
}

TEST_F(Homing, SpeedCapsAndTheSecondMove) {
    Bullet& b = Rocket(AngleBetween(100, 100, 200, 200));
    b.m_vx = 1000.0f;
    b.m_vy = -1000.0f;
    UpdateBullets(0.02f);
    EXPECT_FLOAT_EQ(b.m_vx, 60.0f);
    EXPECT_FLOAT_EQ(b.m_vy, -30.0f);
    // First move by the old speed, second by the capped one.
    EXPECT_NEAR(b.m_x, 100.0f + 20.0f + 1.2f, 1e-4);
    EXPECT_NEAR(b.m_y, 100.0f - 20.0f - 0.6f, 1e-4);

    g_mode = kModeSpace;
    Bullet& s = Rocket(0.0f);
    s.m_vx = -1000.0f;
    s.m_vy = 1000.0f;
    // In space both components are capped at 80, while the earlier update limited the rightward
    // speed to 60 and the upward speed to 30.
    UpdateBullets(0.02f);
    EXPECT_FLOAT_EQ(s.m_vx, -80.0f);
    EXPECT_FLOAT_EQ(s.m_vy, 80.0f);
}

TEST_F(Homing, BurnsOutAndFalls) {
    Bullet& b = Rocket(1.0f);
    b.m_life = 0.01f;
    UpdateBullets(0.02f);
    EXPECT_EQ(b.m_active, 1) << "a spent rocket keeps flying";
    EXPECT_EQ(b.m_burntOut, 1);
    EXPECT_EQ(b.m_owner, kOwnerNone);
    EXPECT_FLOAT_EQ(b.m_gravity, kBurntOutGravity);
    EXPECT_FLOAT_EQ(b.m_angle, 0.98f);
    // Speed and gravity are zeroed so that the height set here is the height tested: four pixels
    // above the ground the spent rocket survives, three pixels above it ends.
    b.m_y = static_cast<float>(g_groundY - 4);
    b.m_vy = 0.0f;
    b.m_gravity = 0.0f;
    UpdateBullets(0.001f);
    EXPECT_EQ(b.m_active, 1);
    b.m_y = static_cast<float>(g_groundY - 3);
    UpdateBullets(0.001f);
    EXPECT_EQ(b.m_active, 0);
}

TEST_F(Homing, ATargetThatDiesBurnsTheRocketOut) {
    g_mode = kModeSpace;
    SpaceObject& o = g_spaceObjects[2];
    o.m_active = 1;
    o.m_x = 400.0f;
    o.m_y = 100.0f;
    g_spaceObjectHighMark = 2;
    Bullet& b = Spawn(kBulletAimingRocket, 100, 100, 0.0f, 0.0f, 5.0f, kTargetObject + 2);
    b.m_straightTime = -1.0f;
    UpdateBullets(0.02f);
    EXPECT_EQ(b.m_burntOut, 0);
    o.m_active = 0;
    UpdateBullets(0.02f);
    // Losing the target only sets the life to -1 in this frame; the burnt-out state is looked for
    // one frame later.
    EXPECT_FLOAT_EQ(b.m_life, -1.0f);
    UpdateBullets(0.02f);
    EXPECT_EQ(b.m_burntOut, 1);
    EXPECT_EQ(b.m_active, 1);

    // A target id naming no record burns it out as well.
    Bullet& lost = Spawn(kBulletAimingRocket, 100, 100, 0.0f, 0.0f, 5.0f, kTargetAlienBase + 30);
    lost.m_straightTime = -1.0f;
    UpdateBullets(0.02f);
    EXPECT_LT(lost.m_life, 0.0f);
}

TEST_F(Homing, WithNoChopperABattleMiniRocketClimbsOverTheMiddle) {
    Bullet& b = Spawn(kBulletMiniRocketAiming, 120, 200, 0.0f, 0.0f, 5.0f, 1004);
    EXPECT_EQ(b.m_target, kTargetNone);
    b.m_straightTime = -1.0f;
    // Straight up is pi/2, and at x 120 the rocket is already under the middle, so there is
    // nothing to turn. The angle comes back a whole turn lower, which is the same heading.
    b.m_angle = static_cast<float>(3.1415926535 / 2);
    UpdateBullets(0.02f);
    EXPECT_EQ(b.m_target, kTargetNotFound);
    EXPECT_NEAR(b.m_angle, 3.1415926535 / 2 - 6.283185307, 1e-5) << "already pointing straight up";
    EXPECT_LT(b.m_vy, 0.0f);
}

TEST_F(Flight, HighWaterComesDownOneStepAFrame) {
    for (int32_t i = 0; i < 5; ++i) Spawn(kBulletStandard, 0, 0, 0.0f, 0.0f, 10.0f);
    // The mark is one past the last used slot, so it starts at 5. Each frame looks at the slot
    // just below it and steps down once if that is free: 4, 3, 2, 1.
    for (int32_t i = 1; i < 5; ++i) g_bullets[i].m_active = 0;
    UpdateBullets(0.01f);
    EXPECT_EQ(g_bulletHighWater, 4);
    UpdateBullets(0.01f);
    EXPECT_EQ(g_bulletHighWater, 3);
    UpdateBullets(0.01f);
    UpdateBullets(0.01f);
    EXPECT_EQ(g_bulletHighWater, 1);
    UpdateBullets(0.01f);
    EXPECT_EQ(g_bulletHighWater, 1) << "slot 0 is still live";
}

TEST_F(Flight, AFullPoolLowersItsMarkPastTheLastSlot) {
    for (int32_t i = 0; i < kBulletCount; ++i) Spawn(kBulletStandard, 0, 0, 0.0f, 0.0f, 10.0f);
    ASSERT_EQ(g_bulletHighWater, 256);
    UpdateBullets(0.01f);
    EXPECT_EQ(g_bulletHighWater, 256);
    g_bullets[255].m_active = 0;
    UpdateBullets(0.01f);
    EXPECT_EQ(g_bulletHighWater, 255);
}

}  // namespace

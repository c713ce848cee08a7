// The end of a shot: splash damage and what each type leaves behind.
#include "combat/detonation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"

namespace {

// Kills shots with KillBullet, or calls the splash functions directly, and checks the damage and
// the shots left behind. Spawn puts a player's shot at (100, 100) and returns its slot, which goes
// straight to KillBullet; the tests then read the pools. A killed shot frees its slot before its
// children are spawned, which is why the children are looked for from slot 0 on.
class Detonation : public CombatTest {
  protected:
    static int32_t Spawn(int32_t type, float life = 1.0f, float angle = 0.0f) {
        // The slot is worked out before the spawn, relying on SpawnBullet to take the lowest free
        // one. At least one slot must be free, as the search has no other end.
        int32_t slot = 0;
        while (g_bullets[slot].m_active) ++slot;
        SpawnBullet(type, kOwnerPlayer, 100, 100, 40.0f, 30.0f, 0.0f, life, angle, 0, -1, -1);
        return slot;
    }
    static int32_t Count(int32_t type) {
        int32_t n = 0;
        for (const Bullet& b : g_bullets) n += (b.m_active && b.m_type == type) ? 1 : 0;
        return n;
    }
};

// The expected healths fit a loss of damage * (1 - d*d / (r*r)). At (10, 0) that is 100 * (1 -
// 100/1600) = 93.75, which leaves 906 in whole numbers. At (30, 30) d*d is 1800, more than 1600,
// so the formula would turn negative and heal the unit if it were not cut off.
TEST_F(Detonation, SplashFallsFromTheCentreToTheRadius) {
    struct Case {
        float dx, dy;
        int32_t expected;
    };
    // Radius 40, damage 100, against ground units of health 1000.
    const Case cases[] = {
        {0, 0, 900},                    // the full damage at the centre
        {20, 20, 950},                  // (r/2, r/2): half
        {40, 0, 1000},                  // exactly the radius on one axis: nothing
        {0, -40, 1000}, {41, 0, 1000},  // outside the square
        {30, 30, 1000},                 // inside the square, outside the circle: no gain in health
        {10, 0, 906},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ActiveObject& u = g_activeObjects[i];
        u.m_active = 1;
        u.m_hittable = 1;
        u.m_health = 1000;
        u.m_x = 500.0f + cases[i].dx;
        u.m_y = 500.0f + cases[i].dy;
    }
    // The units were written straight into the array, so the count has to be raised by hand for
    // the pass to see them.
    g_activeObjectCount = static_cast<int32_t>(std::size(cases));
    SplashDamageGround(40, 100, 500, 500);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(g_activeObjects[i].m_health, cases[i].expected) << cases[i].dx << "," << cases[i].dy;
}

TEST_F(Detonation, SplashReachesWhatEachPassTakes) {
    // The chopper stands at (20, 20) from a splash of radius 40, so it loses half of 100 and goes
    // from 300 to 250.
    Chopper& c = g_choppers[14];
    c.m_active = 1;
    c.m_shielded = 1;
    c.m_health = 300.0f;
    c.m_x = 20.0f;
    c.m_y = 20.0f;
    ActiveObject& unhittable = g_activeObjects[0];
    unhittable.m_active = 1;
    unhittable.m_health = 50;
    ActiveObject& beyond = g_activeObjects[1];
    beyond.m_active = 1;
    beyond.m_hittable = 1;
    beyond.m_health = 50;
    g_activeObjectCount = 1;  // the pass stops below the count
    SplashDamageGround(40, 100, 0, 0);
    EXPECT_FLOAT_EQ(c.m_health, 250.0f) << "the shield does not keep the splash off";
    EXPECT_EQ(unhittable.m_health, 50);
    EXPECT_EQ(beyond.m_health, 50);

    SpaceObject& o = g_spaceObjects[63];
    o.m_active = 1;
    // The far flag does not spare an object: this one still loses its whole 100.
    o.m_far = 1;
    o.m_health = 100;
    AlienBase& base = g_alienBases[0];
    base.m_active = 1;
    base.m_health = 100;
    SplashDamageSpace(40, 100, 0, 0);
    EXPECT_EQ(o.m_health, 0);
    EXPECT_EQ(base.m_health, 100) << "bases take no splash";

    // A shot with no splash range deals none.
    SplashDamageSpace(0, 100, 0, 0);
    EXPECT_EQ(o.m_health, 0);
}

TEST_F(Detonation, SplashByModeFromTheShot) {
    // A grenade's splash is read from weapon set 0, here 50 damage within 30 px. The chopper
    // stands exactly where Spawn puts the shot, so a splash costs it the full 50.
    g_weaponSets[0].m_grenadeSplashDamage = 50;
    g_weaponSets[0].m_grenadeSplashRange = 30;
    Chopper& c = g_choppers[0];
    c.m_active = 1;
    c.m_health = 100.0f;
    c.m_x = 100.0f;
    c.m_y = 100.0f;
    g_mode = kModeMainMenu;
    // The second argument is the quiet flag. It is false here, so only the mode can hold the
    // splash back.
    KillBullet(Spawn(kBulletGrenade), false);
    EXPECT_FLOAT_EQ(c.m_health, 100.0f) << "no splash outside space and battle";
    g_mode = kModePlanetBattle;
    KillBullet(Spawn(kBulletGrenade), true);
    EXPECT_FLOAT_EQ(c.m_health, 100.0f) << "no splash when quiet";
    KillBullet(Spawn(kBulletGrenade), false);
    EXPECT_FLOAT_EQ(c.m_health, 50.0f);
}

// A life above zero stands for a shot stopped early, one below zero for a shot that ran out.
TEST_F(Detonation, MirvRocketReleasesItsRocketsOnlyWhenSpent) {
    KillBullet(Spawn(kBulletMirvRocket, 1.0f), false);
    EXPECT_EQ(LiveShots(), 0);

    const float heading = 0.5f;
    KillBullet(Spawn(kBulletMirvRocket, -0.01f, heading), false);
    ASSERT_EQ(Count(kBulletMiniRocketSimple), 3);
    // The three rockets leave 60 and 15 degrees to one side of the heading and 30 to the other, 45
    // degrees apart.
    const double offsets[3] = {-3.1415926535 / 3, -3.1415926535 / 12, 3.1415926535 / 6};
    for (int32_t k = 0; k < 3; ++k) {
        const Bullet& b = g_bullets[k];
        EXPECT_EQ(b.m_sprite, 5);
        EXPECT_EQ(b.m_target, 0);
        EXPECT_FLOAT_EQ(b.m_life, 3.0f);
        // Both speeds are cut to whole pixels. For the first rocket the angle is 0.5 - 1.047 -
        // 1.571 = -2.118, so (-170.8, -104.1) becomes (-170, -104).
        const double a = heading + offsets[k] - 3.1415926535 / 2;
        EXPECT_FLOAT_EQ(b.m_vx, static_cast<float>(static_cast<int32_t>(std::sin(a) * 200)));
        EXPECT_FLOAT_EQ(b.m_vy, static_cast<float>(static_cast<int32_t>(std::cos(a) * 200)));
        // 200 px/s against the heading turned by the offset.
        EXPECT_LT(b.m_vx * std::cos(heading + offsets[k]) - b.m_vy * std::sin(heading + offsets[k]), -190.0);
    }
}

TEST_F(Detonation, SplitPlasmaSplitsOnlyWhenSpent) {
    KillBullet(Spawn(kBulletSplitPlasma, 1.0f), false);
    EXPECT_EQ(LiveShots(), 0);
    KillBullet(Spawn(kBulletSplitPlasma, -0.5f), false);
    ASSERT_EQ(Count(kBulletSplitHalf), 2);
    EXPECT_FLOAT_EQ(g_bullets[0].m_vx, 80.0f);
    EXPECT_FLOAT_EQ(g_bullets[1].m_vx, -80.0f);
    EXPECT_FLOAT_EQ(g_bullets[1].m_gravity, 20.0f);
}

TEST_F(Detonation, PlasmaAlwaysBurstsIntoItsRing) {
    for (float life : {1.0f, -1.0f}) {
        // Without this the second round would count the first round's ring as well.
        ClearBullets();
        KillBullet(Spawn(kBulletPlasma, life), false);
        EXPECT_EQ(Count(kBulletPlasmaMini), 8);
        // Eight shots lie 45 degrees apart, so shot 2 is a quarter turn on from shot 0: (0, 140)
        // becomes (140, 0).
        EXPECT_FLOAT_EQ(g_bullets[0].m_vx, 0.0f);
        EXPECT_FLOAT_EQ(g_bullets[0].m_vy, 140.0f);
        EXPECT_FLOAT_EQ(g_bullets[2].m_vx, 140.0f);
        EXPECT_FLOAT_EQ(g_bullets[0].m_life, 3.0f);
    }
}

TEST_F(Detonation, IonSphereBouncesOrFades) {
    const int32_t i = Spawn(kBulletIonSphere);
    KillBullet(i, false);
    EXPECT_EQ(g_bullets[i].m_active, 1);
    // The bounce is a quarter turn that keeps the shot in its slot: (40, 30) becomes (-30, 40).
    EXPECT_FLOAT_EQ(g_bullets[i].m_vx, -30.0f);
    EXPECT_FLOAT_EQ(g_bullets[i].m_vy, 40.0f);
    g_bullets[i].m_vx = 12.7f;
    g_bullets[i].m_vy = 0.0f;
    KillBullet(i, false);
    EXPECT_FLOAT_EQ(g_bullets[i].m_vy, 12.0f) << "the old x speed in whole pixels";
    KillBullet(i, true);
    EXPECT_EQ(g_bullets[i].m_active, 0);
}

TEST_F(Detonation, NukesShakeTheScreen) {
    KillBullet(Spawn(kBulletNuke), true);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenShake], 0.0f);
    KillBullet(Spawn(kBulletNuke), false);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenShake], 5.0f);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenWhiteFlash], 175.0f);
    // Emptied so that the 175 below can come only from the heavy nuke, which flashes and shakes
    // even when killed quietly.
    g_screenEffects[kScreenWhiteFlash] = 0.0f;
    KillBullet(Spawn(kBulletHeavyNuke), true);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenShake], 10.0f);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenWhiteFlash], 175.0f);
}

}  // namespace

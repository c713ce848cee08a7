// Starting shots: the pool, the high-water mark and the rules each type brings.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "shell/geometry.h"

namespace {

// Fixture that gives the first weapon set known damage numbers, mostly different from one another,
// so that a shot taking the wrong field shows up in the expected value.
class Spawn : public CombatTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, so the numbers below are written over whatever it leaves in
        // the set.
        CombatTest::SetUp();
        WeaponSet& p = g_weaponSets[0];
        p.m_bombDamage = 100;
        p.m_bombSplashDamage = 35;
        p.m_bombSplashRange = 40;
        p.m_aimingRocketDamage = 10;
        p.m_aimingRocketSplashDamage = 30;
        p.m_aimingRocketSplashRange = 20;
        p.m_miniRocketAimingDamage = 7;
        p.m_miniRocketAimingSplashDamage = 9;
        p.m_miniRocketAimingSplashRange = 11;
        p.m_plasmaMiniDamage = 30;
        p.m_plasmaMiniSplashDamage = 5;
        p.m_plasmaMiniSplashRange = 6;
    }
    // Fires one shot with fixed position, speed, gravity and angle and returns its slot in the
    // pool. The slot is taken from the mark, so this works only while there is no freed slot below
    // it: a reused slot would leave the mark unmoved. The reference points into the pool, so it
    // stays usable across later spawns but not past ClearBullets.
    static const Bullet& Spawned(int32_t type, int32_t owner, int32_t target = -1, float life = 2.0f,
                                 int32_t sprite = -1) {
        const int32_t before = g_bulletHighWater;
        SpawnBullet(type, owner, 10, 20, 30.0f, -40.0f, 5.0f, life, 0.5f, 0, target, sprite);
        // Catches a shot that went to a reused slot or was dropped, in which case the returned
        // slot would hold another bullet. ASSERT_EQ cannot stand here, because it needs a function
        // returning void.
        EXPECT_EQ(g_bulletHighWater, before + 1);
        return g_bullets[g_bulletHighWater - 1];
    }
};

TEST_F(Spawn, AFullPoolDropsTheShot) {
    // Each shot gets its slot number as x, so the last one can be recognised by 255 below.
    for (int32_t i = 0; i < kBulletCount; ++i) SpawnBullet(kBulletStandard, 0, i, 0, 0, 0, 0, 1, 0, 0, 0, -1);
    EXPECT_EQ(g_bulletHighWater, 256);
    // A copy, not a reference; otherwise the type check below would compare the slot with itself.
    const Bullet last = g_bullets[255];
    EXPECT_EQ(SpawnBullet(kBulletBomb, 0, 999, 999, 0, 0, 0, 1, 0, 0, 0, -1), 1);
    EXPECT_EQ(g_bulletHighWater, 256);
    EXPECT_EQ(g_bullets[255].m_type, last.m_type);
    EXPECT_FLOAT_EQ(g_bullets[255].m_x, 255.0f);
}

TEST_F(Spawn, FreedSlotsAreReusedFirst) {
    for (int32_t i = 0; i < 3; ++i) SpawnBullet(kBulletStandard, 0, i, 0, 0, 0, 0, 1, 0, 0, 0, -1);
    // Clearing the flag is all it takes to free a slot. The mark stays at 3, the next shot fills
    // slot 1, and the one after that finds no gap and raises the mark to 4.
    g_bullets[1].m_active = 0;
    SpawnBullet(kBulletBomb, 0, 50, 0, 0, 0, 0, 1, 0, 0, 0, -1);
    EXPECT_EQ(g_bullets[1].m_type, kBulletBomb);
    EXPECT_EQ(g_bulletHighWater, 3);
    SpawnBullet(kBulletBomb, 0, 60, 0, 0, 0, 0, 1, 0, 0, 0, -1);
    EXPECT_EQ(g_bulletHighWater, 4);
    ClearBullets();
    EXPECT_EQ(g_bulletHighWater, 0);
    EXPECT_EQ(LiveShots(), 0);
}

TEST_F(Spawn, AMarkSetTooLowStillReachesNewShots) {
    for (int32_t i = 0; i < 10; ++i) SpawnBullet(kBulletStandard, 0, i, 0, 0, 0, 0, 1, 0, 0, 0, -1);
    g_bulletHighWater = -7;  // as a damaged saved game may leave it
    SpawnBullet(kBulletBomb, 0, 50, 0, 0, 0, 0, 1, 0, 0, 0, -1);
    // Slots 0 to 9 are still active, so the bomb lands in slot 10. The mark has to become the slot
    // plus one; merely counting up from -7 would give -6 and leave the shot above the mark.
    EXPECT_EQ(g_bulletHighWater, 11);
}

TEST_F(Spawn, CommonFields) {
    const Bullet& b = Spawned(1, kOwnerPlayer, 42, 1.5f);
    EXPECT_EQ(b.m_active, 1);
    EXPECT_FLOAT_EQ(b.m_x, 10.0f);
    // The previous position starts out equal to the spawn point.
    EXPECT_FLOAT_EQ(b.m_prevY, 20.0f);
    EXPECT_FLOAT_EQ(b.m_vx, 30.0f);
    EXPECT_FLOAT_EQ(b.m_gravity, 5.0f);
    EXPECT_FLOAT_EQ(b.m_life, 1.5f);
    EXPECT_FLOAT_EQ(b.m_angle, 0.5f);
    EXPECT_EQ(b.m_target, 42);
    // Type 1 knows no rules: a live shot without damage or picture.
    EXPECT_EQ(b.m_damage, 0);
    EXPECT_EQ(b.m_splashRange, 0);
    EXPECT_EQ(b.m_animated, 0);
    EXPECT_EQ(b.m_sprite, 0);
}

TEST_F(Spawn, AimPointRocket) {
    const Bullet& plain = Spawned(kBulletAimingRocket, kOwnerPlayer, -1, 2.0f);
    EXPECT_FLOAT_EQ(plain.m_straightTime, 0.6f);
    EXPECT_FLOAT_EQ(plain.m_life, 2.0f);
    EXPECT_EQ(plain.m_sprite, 0);
    EXPECT_FLOAT_EQ(plain.m_trailPeriod, -1.0f);
    // The aim point target changes the rules of the same rocket type: a shorter straight flight, a
    // life of 4 from the 2 passed in, and picture 7.
    const Bullet& aimed = Spawned(kBulletAimingRocket, kOwnerPlayer, kTargetAimPoint, 2.0f);
    EXPECT_FLOAT_EQ(aimed.m_straightTime, 0.1f);
    EXPECT_FLOAT_EQ(aimed.m_life, 4.0f);
    EXPECT_EQ(aimed.m_sprite, 7);
    // A sprite argument overrides the type's picture.
    EXPECT_EQ(Spawned(kBulletAimingRocket, kOwnerEnemy, 998, 2.0f, 12).m_sprite, 12);
}

TEST_F(Spawn, GroundEnemyPlasmaAlwaysDoesTwelve) {
    // The 30 set up for this plasma is ignored for ground enemies, and the shard below follows the
    // same rule.
    EXPECT_EQ(Spawned(kBulletPlasmaMini, kOwnerGroundEnemy).m_damage, 12);
    EXPECT_EQ(Spawned(kBulletPlasmaMini, kOwnerPlayer).m_damage, 30);
    EXPECT_EQ(Spawned(kBulletPulsonShard, kOwnerGroundEnemy).m_damage, 12);
}

TEST_F(Spawn, DamageUpgradeAndQuadDamageForThePlayerOnly) {
    g_upgradeOwned[kUpgradeDamage] = 1;
    g_powerUps[kPowerUpQuadDamage].m_on = 1;
    const Bullet& mine = Spawned(kBulletBomb, kOwnerPlayer);
    // The upgrade is applied and cut to a whole number first, then quadrupled: 100 becomes 120 and
    // then 480, 35 becomes 42 and then 168. The splash range stays at 40.
    EXPECT_EQ(mine.m_damage, static_cast<int32_t>(100 * 1.2f) * 4);
    EXPECT_EQ(mine.m_splashDamage, static_cast<int32_t>(35 * 1.2f) * 4);
    EXPECT_EQ(mine.m_splashDamage, 168);
    EXPECT_EQ(mine.m_splashRange, 40);
    const Bullet& theirs = Spawned(kBulletBomb, kOwnerEnemy);
    EXPECT_EQ(theirs.m_damage, 100);
    EXPECT_EQ(theirs.m_splashDamage, 35);

    // Each bonus by itself: quad damage alone turns 100 into 400, the upgrade alone turns 35 into
    // 42.
    g_upgradeOwned[kUpgradeDamage] = 0;
    EXPECT_EQ(Spawned(kBulletBomb, kOwnerPlayer).m_damage, 400);
    g_powerUps[kPowerUpQuadDamage].m_on = 0;
    g_upgradeOwned[kUpgradeDamage] = 1;
    EXPECT_EQ(Spawned(kBulletBomb, kOwnerPlayer).m_splashDamage, 42);

    // A parameter file's extreme values hold at the ends of the int range instead of wrapping.
    g_powerUps[kPowerUpQuadDamage].m_on = 1;
    g_weaponSets[0].m_bombDamage = INT32_MAX;
    g_weaponSets[0].m_bombSplashDamage = INT32_MIN;
    // Both bonuses are on, and either one would already leave the int range. The negative value
    // has to end at the lower limit, keeping its sign.
    const Bullet& extreme = Spawned(kBulletBomb, kOwnerPlayer);
    EXPECT_EQ(extreme.m_damage, INT32_MAX);
    EXPECT_EQ(extreme.m_splashDamage, INT32_MIN);
}

TEST_F(Spawn, SpaceMultipliers) {
    struct Case {
        int32_t type;
        int32_t damage, splashDamage, splashRange;
    };
    // From the numbers in SetUp, the aiming rocket's damage and range grow 2.1 times (10 to 21, 20
    // to 42), the mini rocket's double, and plasma damage goes from 30 to 75, or to 90 for the
    // storm. Splash damage is unchanged throughout, and the bomb keeps all its values.
    const Case inSpace[] = {
        {kBulletAimingRocket, 21, 30, 42}, {kBulletMiniRocketAiming, 14, 9, 22},
        {kBulletPlasmaMini, 75, 5, 6},     {kBulletShipPlasma, 75, 5, 6},
        {kBulletPlasmaStorm, 90, 5, 6},    {kBulletPulsonShard, 75, 5, 6},
        {kBulletBomb, 100, 35, 40},
    };
    g_mode = kModeSpace;
    for (const Case& c : inSpace) {
        // An enemy owner keeps the player's upgrade and quad damage out of these numbers.
        const Bullet& b = Spawned(c.type, kOwnerEnemy, 4);
        EXPECT_EQ(b.m_damage, c.damage) << c.type;
        EXPECT_EQ(b.m_splashDamage, c.splashDamage) << c.type;
        EXPECT_EQ(b.m_splashRange, c.splashRange) << c.type;
    }
    ClearBullets();
    g_mode = kModePlanetBattle;
    const Bullet& rocket = Spawned(kBulletAimingRocket, kOwnerEnemy);
    EXPECT_EQ(rocket.m_damage, 10);
    EXPECT_EQ(rocket.m_splashRange, 20);
    // In battle a mini aiming rocket always looks for its own target.
    EXPECT_EQ(Spawned(kBulletMiniRocketAiming, kOwnerPlayer, 1003).m_target, kTargetNone);
}

TEST_F(Spawn, TypeRules) {
    g_mode = kModeSpace;
    const Bullet& debris = Spawned(kBulletDebris, kOwnerPlayer);
    // Debris and blood do not keep the owner passed in; each gets a fixed one from its type.
    EXPECT_EQ(debris.m_owner, kOwnerNone);
    EXPECT_EQ(debris.m_damage, 20);
    // The frame is checked as a range, 0 to 11, which matches what the bullet record reader
    // accepts: it refuses 12.
    EXPECT_GE(debris.m_debrisFrame, 0);
    EXPECT_LT(debris.m_debrisFrame, 12);
    EXPECT_FLOAT_EQ(debris.m_gravity, 0.0f) << "debris flies without gravity in space";
    g_mode = kModePlanetBattle;
    EXPECT_FLOAT_EQ(Spawned(kBulletDebris, kOwnerPlayer).m_gravity, 5.0f);

    const Bullet& blood = Spawned(kBulletAlienBlood, kOwnerPlayer);
    EXPECT_EQ(blood.m_owner, kOwnerInert);
    const Bullet& gauss = Spawned(kBulletGauss, kOwnerPlayer);
    EXPECT_EQ(gauss.m_piercing, 1);
    const Bullet& pulson = Spawned(kBulletPulson, kOwnerPlayer);
    EXPECT_EQ(pulson.m_damage, 100);
    EXPECT_EQ(pulson.m_splashDamage, 300);
    EXPECT_EQ(pulson.m_splashRange, 400);
    EXPECT_EQ(Spawned(kBulletMiniRocketSimple, kOwnerPlayer).m_sprite, 17);
    EXPECT_FLOAT_EQ(Spawned(kBulletMiniRocketSimple, kOwnerPlayer).m_trailPeriod, 0.045f);
    EXPECT_EQ(Spawned(kBulletGroundShell, kOwnerPlayer).m_damage, 10);

    const Bullet& storm = Spawned(kBulletPlasmaStorm, kOwnerPlayer, 24);
    EXPECT_EQ(storm.m_animated, 1);
    EXPECT_FLOAT_EQ(storm.m_frameTime, 0.015f);
    EXPECT_EQ(storm.m_frames[7], 7);
    EXPECT_EQ(storm.m_frames[8], -1);
    // For the plasma types the target argument also selects the effect set, and -1 falls back to
    // set 0.
    EXPECT_EQ(storm.m_effectSet, 24);
    EXPECT_EQ(Spawned(kBulletPlasma, kOwnerPlayer, -1).m_effectSet, 0);
    const Bullet& shower = Spawned(kBulletFireShower, kOwnerPlayer);
    EXPECT_FLOAT_EQ(shower.m_frameTime, 0.025f);
    // The list has four frames, so the end mark is in entry 4.
    EXPECT_EQ(shower.m_frames[3], 1);
    EXPECT_EQ(shower.m_frames[4], -1);

    // Shards face along their flight, a quarter turn from the usual angle.
    const Bullet& shard = Spawned(kBulletPulsonShard, kOwnerPlayer, 6);
    // The expected angle comes from the speed (30, -40) that Spawned passes, less a quarter turn;
    // the 0.5 given as the angle is not used for shards.
    EXPECT_NEAR(shard.m_angle, AngleBetween(0, 0, 30, -40) - 1.57079632675f, 1e-6);
    EXPECT_EQ(shard.m_effectSet, 6);
}

}  // namespace

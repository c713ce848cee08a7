// The guns: aiming, the added guns' rise, switching, damage and death, the special weapons,
// and the shots, rays and charge of Gun::Fire.
#include <cmath>

#include "battle_fixture.h"
#include "combat/bonuses.h"

namespace {

using namespace battle_test;

// Drives the guns through their own calls, such as Update, Fire, ReleaseTrigger and UpdateRays,
// and reads the outcome from the gun itself and from the global tables of bullets, effects,
// choppers and bonuses. The gun tests start from LandedBot, put a weapon, timer or flag into a
// known state, run a call or a counted number of frames, then check. Since shots and flashes land
// in shared tables, a test that fires repeatedly clears them before it looks for the new one. The
// segment and circle check at the end needs no battle.
constexpr float kFrame = 1.0f / 30.0f;

class GunTest : public BattleTest {
  protected:
    void Turn(Gun& gun, int32_t frames) {
        for (int32_t k = 0; k < frames; ++k) gun.Update(kFrame);
    }
    // The current weapon of the bot, made ready to fire.
    Weapon& Arm(Gun& bot, const Weapon& weapon) {
        // The slot holds a copy, so a later change to the caller's weapon has no effect until Arm
        // is called again. Callers that need to alter the armed weapon use the returned reference.
        bot.m_weapons[1] = weapon;
        bot.m_currentSlot = 1;
        bot.m_weapons[1].m_ammo = 50.0f;
        bot.m_weapons[1].m_reloadTimer = 0.0f;
        return bot.m_weapons[1];
    }
    static Weapon Plain() {
        // A copy of the catalogue entry, so tests can change its numbers without touching
        // g_weaponSets.
        Weapon w = g_weaponSets[0].m_weapons[0];
        w.m_reloadTimer = 0.0f;
        return w;
    }
    const Bullet* FirstShot() const {
        // Table order, not firing order: the result is the newest shot only if ClearBullets ran
        // before firing.
        for (const Bullet& b : g_bullets)
            if (b.m_active) return &b;
        return nullptr;
    }
    const Effect* FirstEffect() const {
        for (const Effect& e : g_effects)
            if (e.m_active) return &e;
        return nullptr;
    }
};

TEST_F(GunTest, TheBarrelConvergesOnTheAimPoint) {
    Gun& bot = LandedBot();
    bot.m_aimX = 120;
    bot.m_aimY = 0;
    // Five seconds of frames, enough for the turn to settle. Sine and cosine are checked instead
    // of the angle, which may carry a whole turn; sine alone would also accept straight down.
    Turn(bot, 150);
    // Within the pixel that the sway of the view leaves.
    EXPECT_NEAR(std::sin(bot.m_barrelAngle), 0.0, 0.01) << "straight up";
    EXPECT_NEAR(std::cos(bot.m_barrelAngle), 1.0, 1e-3);

    bot.m_aimX = 239;
    bot.m_aimY = static_cast<int32_t>(bot.m_y);
    Turn(bot, 300);
    // -pi/2: the barrel points right and shots fly right.
    EXPECT_NEAR(std::sin(bot.m_barrelAngle), -1.0, 0.01);
    ClearBullets();
    g_firePrimary = 1;
    // With the trigger held, a timer already below zero lets this single Update fire.
    bot.m_fireTimer = -1.0f;
    bot.Update(kFrame);
    const Bullet* shot = FirstShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(shot->m_vx, 290.0f);
    EXPECT_NEAR(shot->m_vy, 0.0f, 10.0f);
}

TEST_F(GunTest, TheSlowBarrelTurnsAQuarterAsFast) {
    Gun& bot = LandedBot();
    bot.m_aimX = 200;
    bot.m_aimY = 200;
    bot.Update(kFrame);
    // The aim lies to the right, which is a negative turn. The angle is kept just under a full
    // turn instead, so taking off 2 pi gives back the small signed step.
    const float normal = bot.m_barrelAngle - 2.0f * 3.1415926535f;
    // Upright again, so that the slow step is also measured from zero.
    bot.m_barrelAngle = 0.0f;
    g_alienEffects[kAlienSlowBarrel].m_on = 1;
    bot.Update(kFrame);
    const float slow = bot.m_barrelAngle - 2.0f * 3.1415926535f;
    EXPECT_NEAR(slow / normal, 0.25f, 1e-3);
}

TEST_F(GunTest, AnAddedGunFiresOnlyOnTheGroundLine) {
    LandedBot();
    g_powerUps[kPowerUpAddGuns].m_on = 1;
    AddGun(50, g_groundY + 50, 2);
    Gun& gun = g_guns[1];
    ASSERT_TRUE(gun.m_active);
    // The gun starts 50 pixels below the ground line and rises one pixel per Update: after 49 it
    // is one short and still blocked, and the 50th brings it level.
    for (int32_t k = 0; k < 49; ++k) gun.Update(kFrame);
    EXPECT_TRUE(gun.m_cannotFire);
    gun.Update(kFrame);
    EXPECT_EQ(gun.m_y, static_cast<float>(g_groundY));
    EXPECT_FALSE(gun.m_cannotFire);
    g_powerUps[kPowerUpAddGuns].m_on = 0;
    gun.Update(kFrame);
    EXPECT_TRUE(gun.m_cannotFire) << "sinking after its first pixel";
    // More updates than the 49 pixels left, which shows that the sinking stops at the starting
    // depth.
    for (int32_t k = 0; k < 100; ++k) gun.Update(kFrame);
    EXPECT_EQ(gun.m_y, static_cast<float>(g_groundY + 50));
}

TEST_F(GunTest, ASwitchBlocksFiringForItsDelay) {
    Gun& bot = LandedBot();
    bot.m_weapons[2].m_aimHeight = 0;
    // Choosing the slot already in use starts no switch, so the timer keeps its 100000.
    bot.SelectWeapon(0);
    EXPECT_EQ(bot.m_switchTimer, 100000.0f) << "the current slot";
    struct Case {
        bool release;
        // A running discharge doubles the delay. For 0.2 the first step reaches 0.19 and the old
        // slot stays; the next reaches 0.21 and the switch happens.
        float delay;
    } cases[] = {{false, 0.2f}, {true, 0.4f}};
    for (const Case& c : cases) {
        bot.m_currentSlot = 0;
        bot.m_blasterOn = c.release;
        // Reload time left over on the new weapon, which the switch has to clear.
        bot.m_weapons[2].m_reloadTimer = 5.0f;
        bot.SelectWeapon(2);
        EXPECT_TRUE(bot.m_cannotFire);
        bot.UpdateWeaponSwitch(c.delay - 0.01f);
        EXPECT_EQ(bot.m_currentSlot, 0);
        bot.UpdateWeaponSwitch(0.02f);
        EXPECT_EQ(bot.m_currentSlot, 2);
        EXPECT_FALSE(bot.m_cannotFire);
        EXPECT_EQ(bot.m_weapons[2].m_reloadTimer, 0.0f) << "the new weapon fires at once";
    }
}

TEST_F(GunTest, TheShieldAndADecidedBattleKeepTheBotSafe) {
    Gun& bot = LandedBot();
    g_powerUps[kPowerUpShield].m_on = 1;
    bot.Damage(100);
    ApplySpecialWeapon(kAlienMirroredAim);
    EXPECT_EQ(bot.m_health, bot.m_maxHealth);
    EXPECT_FALSE(g_alienEffects[kAlienMirroredAim].m_on);
    g_powerUps[kPowerUpShield].m_on = 0;
    bot.Damage(100);
    EXPECT_EQ(bot.m_health, bot.m_maxHealth - 100);
    EXPECT_EQ(g_screenEffects[kScreenRedFlash], 255.0f);
    // A won planet blocks special weapons even with the shield off; the same call works once the
    // flag is cleared.
    g_planetWon = 1;
    ApplySpecialWeapon(kAlienSlowBarrel);
    EXPECT_FALSE(g_alienEffects[kAlienSlowBarrel].m_on);
    g_planetWon = 0;
    ApplySpecialWeapon(kAlienSlowBarrel);
    EXPECT_TRUE(g_alienEffects[kAlienSlowBarrel].m_on);
    g_powerUps[kPowerUpQuadDamage] = PowerUp{1, 5.0f};
    ApplySpecialWeapon(kAlienPowerDrain);
    EXPECT_FALSE(g_powerUps[kPowerUpQuadDamage].m_on);
}

TEST_F(GunTest, TheBotLeavesARuinAnAddedGunGoes) {
    Gun& bot = LandedBot();
    AddGun(50, g_groundY, 2);
    bot.m_health = -1;
    g_guns[1].m_health = -1;
    // Both guns are below zero health in the same pass, so only their place in the table tells
    // them apart: index 0 stays active as a ruin, index 1 is freed.
    UpdateGuns(kFrame);
    EXPECT_TRUE(bot.m_active && bot.m_ruined);
    EXPECT_FALSE(g_guns[1].m_active);
}

TEST_F(GunTest, SpreadAlternatesAndTheFlashIsOffsetWithoutFlags) {
    Gun& bot = LandedBot();
    Weapon w = Plain();
    w.m_spread = 0.5f;
    w.m_flashSpread = 0.3f;
    w.m_flashKind = 0;
    w.m_muzzleDivisor = 10;
    Arm(bot, w);
    // Straight up from (120, 267).
    bot.Fire(120, 267, 120, -4733, kFrame);
    const Bullet* shot = FirstShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->m_vx, 0.0f, 1.0f) << "no alternation flag: straight";
    const Effect* flash = FirstEffect();
    ASSERT_NE(flash, nullptr);
    EXPECT_LT(flash->m_x, 120.0f - 5.0f) << "the flash still turns by its spread";

    w.m_alternatePair = 1;
    Arm(bot, w);
    // The counter picks the side of the spread, so it must start at 0 for the first shot to go
    // left.
    bot.m_shotCounter = 0;
    float vx[2] = {};
    for (float& v : vx) {
        ClearBullets();
        // The shot before started a reload, which would hold back the second one.
        bot.m_weapons[1].m_reloadTimer = 0.0f;
        bot.Fire(120, 267, 120, -4733, kFrame);
        ASSERT_NE(FirstShot(), nullptr);
        v = FirstShot()->m_vx;
    }
    // At a speed near 300, a turn of 0.5 gives about 300 * sin 0.5 = 144 sideways, well past the
    // limit of 100.
    EXPECT_LT(vx[0], -100.0f) << "the first shot turns by +spread (left)";
    EXPECT_GT(vx[1], 100.0f);
}

TEST_F(GunTest, AnEmptyWeaponSwitchesToOneWithRounds) {
    struct Case {
        bool autoSwitch;
        int32_t current;
        // Slots 3, 5 and 0 have rounds. Auto-switch from 2 takes 5 over the nearer 3. Without it
        // the search goes down: 4 finds 3, while 2 passes the empty 1 and ends at 0.
        int32_t expected;
    } cases[] = {{true, 2, 5}, {false, 4, 3}, {false, 2, 0}};
    for (const Case& c : cases) {
        Gun& bot = LandedBot();
        g_weaponAutoSwitch = c.autoSwitch;
        for (int32_t s = 1; s < kGunWeaponSlots; ++s) bot.m_weapons[s].m_ammo = 0.0f;
        bot.m_weapons[3].m_ammo = 4.0f;
        bot.m_weapons[5].m_ammo = 4.0f;
        bot.m_currentSlot = c.current;
        bot.m_weapons[c.current].m_reloadTimer = 0.0f;
        ClearBullets();
        bot.Fire(120, 267, 120, -4733, kFrame);
        // Only the next slot is set here, because the change itself waits for the switch delay.
        EXPECT_EQ(bot.m_nextSlot, c.expected) << c.current;
        EXPECT_EQ(FirstShot(), nullptr);
    }
}

TEST_F(GunTest, TheSpeedUpgradeMovesALaunchersMuzzleButNotTheFlash) {
    Gun& bot = LandedBot();
    Weapon w = g_weaponSets[0].m_weapons[30];  // a launcher
    w.m_muzzleDivisor = 10;
    w.m_flashKind = 0;
    float y[2] = {};
    float flashY[2] = {};
    for (int32_t upgraded = 0; upgraded < 2; ++upgraded) {
        g_upgradeOwned[kUpgradeBulletSpeed] = upgraded;
        ClearBullets();
        ClearEffects();
        Arm(bot, w);
        bot.Fire(120, 267, 120, -4733, kFrame);
        ASSERT_NE(FirstShot(), nullptr);
        y[upgraded] = FirstShot()->m_y;
        flashY[upgraded] = FirstEffect()->m_y;
    }
    // A shot length of 300 over the divisor 10 puts the muzzle 30 pixels up; the upgrade moves it
    // to about 37.
    EXPECT_NEAR(y[0], 267 - 30, 1.0f);
    EXPECT_NEAR(y[1], 267 - 37, 1.0f);
    EXPECT_EQ(flashY[0], flashY[1]);
}

TEST_F(GunTest, AChargeDischargesAtTheStrengthItGathered) {
    struct Case {
        float gathered;  // before the last call
        float dt;
        bool release;  // released by the key instead of filling up
        // The strengths fit eight times the charge, last step included, cut to a whole number:
        // 1.01 gives 8, 1.15 gives 9 and 0.5 gives 4.
        int32_t strength;
    } cases[] = {{0.95f, 0.06f, false, 8}, {0.9f, 0.25f, false, 9}, {0.5f, 0.0f, true, 4}};
    for (const Case& c : cases) {
        Gun& bot = LandedBot();
        Weapon& w = Arm(bot, g_weaponSets[0].m_weapons[19]);
        // The expected strengths hold only for a charge time of one second.
        ASSERT_EQ(w.m_chargeTime, 1.0f);
        w.m_charge = c.gathered;
        if (c.release) {
            bot.ReleaseTrigger();
        } else {
            bot.Fire(120, 267, 120, -4733, c.dt);
        }
        EXPECT_TRUE(bot.m_blasterOn);
        // The frame runs opposite to the strength: 9 starts at frame 0, 4 at frame 5.
        EXPECT_EQ(bot.m_blasterFrame, 9 - c.strength);
        EXPECT_EQ(bot.m_blasterPower, 330 * c.strength);
        EXPECT_EQ(bot.m_weapons[1].m_charge, 0.0f);
    }
}

// A saved game's catalogue may hold any numbers: a divisor of 0 or below puts the muzzle one
// shot length out, and pictures, sounds and flashes outside their tables show and play nothing.
TEST_F(GunTest, RawCatalogueNumbersStayWithinTheTables) {
    Gun& bot = LandedBot();
    for (const int32_t divisor : {0, -3}) {
        Weapon w = Plain();
        w.m_muzzleDivisor = divisor;
        w.m_displayIndex = 99;
        w.m_soundIndex = 500;
        w.m_flashKind = 9;
        w.m_muzzleFrames = 50;
        Arm(bot, w);
        ClearBullets();
        ClearEffects();
        bot.Fire(120, 267, 120, -4733, kFrame);
        const Bullet* shot = FirstShot();
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->m_y, 267.0f - 300.0f, 1.0f) << divisor;
        EXPECT_EQ(FirstEffect(), nullptr) << "no flash of kind 9";
        // Runs past the 50 muzzle frames, so that Draw also meets frame numbers beyond the
        // pictures. Nothing is compared; the calls only have to return.
        for (int32_t k = 0; k < 60; ++k) {
            bot.Update(kFrame);
            bot.Draw(&m_display);
        }
        // The other side of the range: an index below the table, after 99 above it.
        bot.m_weapons[1].m_displayIndex = -1;
        bot.Draw(&m_display);
    }
}

TEST_F(GunTest, AReleaseWithoutRoundsOrChargeDoesNothing) {
    Gun& bot = LandedBot();
    Weapon& w = Arm(bot, g_weaponSets[0].m_weapons[19]);
    w.m_ammo = 0.0f;
    // Each condition is tried alone: first a charge without rounds, then rounds without a charge.
    // Neither may change the round count or start a discharge.
    w.m_charge = 0.7f;
    bot.ReleaseTrigger();
    EXPECT_EQ(w.m_ammo, 0.0f);
    EXPECT_FALSE(bot.m_blasterOn);
    w.m_ammo = 3.0f;
    w.m_charge = 0.0f;
    bot.ReleaseTrigger();
    EXPECT_EQ(w.m_ammo, 3.0f);
    EXPECT_FALSE(bot.m_blasterOn);
}

TEST_F(GunTest, TheBeamDealsItsRateOfDamageAlongTheBarrel) {
    struct Case {
        bool upgrade, quad;
        // Damage comes in whole points, and quad damage multiplies the upgraded 10 after rounding,
        // giving 40.
        float damage;
    } cases[] = {{false, false, 9.0f}, {true, false, 10.0f}, {true, true, 40.0f}};
    for (const Case& c : cases) {
        Gun& bot = LandedBot();
        g_upgradeOwned[kUpgradeDamage] = c.upgrade;
        g_powerUps[kPowerUpQuadDamage].m_on = c.quad;
        Chopper& ch = g_choppers[0];
        ch = Chopper();
        ch.m_active = 1;
        // Straight above the bot, in the path of the upright barrel.
        ch.m_x = 120.0f;
        ch.m_y = 120.0f;
        ch.m_height = 40;
        ch.m_hitRadius = 15;
        ch.m_health = 100.0f;
        bot.m_beamOn = 1;
        bot.UpdateRays(0.033f);
        EXPECT_EQ(ch.m_health, 100.0f - c.damage);
        ch.m_shielded = 1;
        bot.UpdateRays(0.033f);
        EXPECT_EQ(ch.m_health, 100.0f - c.damage) << "the shield holds the beam off";
    }
}

TEST_F(GunTest, RaysCollectCapsulesOnceTheyAreOld) {
    Gun& bot = LandedBot();
    bot.m_gaussOn = 1;
    Bonus& bonus = g_bonuses[0];
    bonus = Bonus();
    bonus.m_active = 1;
    bonus.m_x = 121.0f;
    bonus.m_y = 100.0f;
    bonus.m_kind = kBonusBotRepair;
    // Too young at 0.85 and old enough at 0.9, so the age limit lies between the two.
    bonus.m_age = 0.85f;
    bot.UpdateRays(kFrame);
    EXPECT_TRUE(bonus.m_active);
    bonus.m_age = 0.9f;
    bot.UpdateRays(kFrame);
    EXPECT_FALSE(bonus.m_active);
}

TEST(SegmentHitsCircleTest, EndsAndZeroLength) {
    struct Case {
        int32_t cx, cy;
        float r;
        int32_t x1, y1, x2, y2;
        // The nearest point of the segment decides, ends included: a centre at 23 is 3 from the
        // end at 20 and hits, one at 30 is 10 away and misses. A zero-length segment counts as a
        // point: (3, 3) is about 4.2 from the centre, inside 5.
        bool hit;
    } cases[] = {
        {0, 0, 5.0f, -10, 3, 10, 3, true},   // passes within the radius
        {0, 0, 5.0f, -10, 6, 10, 6, false},  // passes outside
        {0, 0, 5.0f, 8, 0, 20, 0, false},    // the circle lies behind the start
        {0, 0, 5.0f, 4, 0, 20, 0, true},     // the start lies inside
        {30, 0, 5.0f, 0, 0, 20, 0, false},   // beyond the end
        {23, 0, 5.0f, 0, 0, 20, 0, true},    // the end lies inside
        {0, 0, 5.0f, 3, 3, 3, 3, true},      // zero length inside
        {0, 0, 5.0f, 9, 0, 9, 0, false},     // zero length outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentHitsCircle(c.cx, c.cy, c.r, c.x1, c.y1, c.x2, c.y2), c.hit) << c.x1 << "," << c.y1;
}

}  // namespace

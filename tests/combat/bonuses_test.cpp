// Bonus capsules: collection in the battle and in space, what each kind gives, the power-up
// timers, drawing, and the stored record.
#include "combat/bonuses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "battle/fly_bot.h"
#include "combat/effects.h"
#include "combat/record_bytes.h"
#include "combat_fixture.h"
#include "frontend/settings.h"
#include "shell/image_sets_battle.h"
#include "space/galaxy.h"
#include "space/space_frame.h"

namespace {

// Puts capsules into the global pool g_bonuses, steps UpdateBonuses and reads what changed in
// money, power-ups, guns, shots, fly texts, pixels or record bytes. Spawned capsules go the whole
// way through touching, shooting or flying into them, while a capsule handed straight to
// ApplyBonus checks the effect alone. Nearly all the state is global, so it is reset on both sides
// of a test, inside the base fixture's own set-up and tear-down. Many checks read slot 0 of a pool
// and so need that pool cleared first.
class BonusTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        Reset();
        // The hit boxes in the tests are worked out from this ground line. With the bot at x 120
        // its box covers x 96 to 142 and y 265 to 281.
        g_groundY = 281;
        g_botType = 0;
        AddGun(120, g_groundY, 1);  // the landing bot, hit box -24, -16, 22, 0
    }
    void TearDown() override {
        Reset();
        CombatTest::TearDown();
    }
    // Clearing the bonuses also switches the power-ups off. The difficulty flags and the level go
    // back to 0 because they scale the money, and automatic weapon switching goes back on.
    static void Reset() {
        ClearBonuses();
        ClearEffects();
        ClearFlyTexts();
        g_flyBot = FlyBot();
        g_money = 0;
        g_level = 0;
        g_easyMode = 0;
        g_hardMode = 0;
        g_weaponAutoSwitch = 1;
    }

    // Finds the new capsule by its kind and exact place, so two live capsules of one kind on one
    // spot would give the first. Comparing floats with == holds here because small whole numbers
    // are exact. The result refers to the pool slot itself, so later updates show through it.
    static Bonus& Spawned(int32_t x, int32_t y, int32_t kind, int32_t value = 0) {
        SpawnBonus(x, y, 10, value, 0, kind);
        for (Bonus& b : g_bonuses) {
            if (b.m_active && b.m_kind == kind && b.m_x == x && b.m_y == y) return b;
        }
        ADD_FAILURE() << "no capsule";
        // A reference must be returned even after the failure is recorded, so slot 0 stands in.
        return g_bonuses[0];
    }
    // Builds a capsule that is not in the pool, so UpdateBonuses does not see it. For ammunition
    // the value is the weapon slot.
    static Bonus Capsule(int32_t kind, int32_t value = 0) {
        Bonus b;
        b.m_kind = kind;
        b.m_value = value;
        b.m_x = 100.0f;
        b.m_y = 150.0f;
        return b;
    }
    static int32_t LiveTexts() {
        int32_t n = 0;
        for (const FlyText& t : g_flyTexts) n += t.m_active ? 1 : 0;
        return n;
    }
    // Gives the live text in the lowest slot, or null. To be sure it is the newest one, clear the
    // texts before the bonus is applied.
    static const FlyText* FirstText() {
        for (const FlyText& t : g_flyTexts) {
            if (t.m_active) return &t;
        }
        return nullptr;
    }
};

TEST_F(BonusTest, ShotsCollectOnlyOnceTheCapsuleIsArmed) {
    const struct {
        int32_t type, owner;
        bool collects;
    } shots[] = {{kBulletStandard, kOwnerPlayer, true},
                 {kBulletStandard, kOwnerEnemy, true},
                 {kBulletStandard, kOwnerInert, false},
                 {kBulletDebris, kOwnerNone, false}};
    for (const auto& s : shots) {
        ClearBonuses();
        ClearBullets();
        g_money = 0;
        // This spot is far above the guns' reach, which leaves the shot as the only way to
        // collect.
        Bonus& b = Spawned(60, 100, kBonusMoney);  // money does not fall
        // The shot is 4 px off on both axes: 16 + 16 = 32, well inside the capsule's squared
        // radius of 100.
        SpawnBullet(s.type, s.owner, 64, 104, 0.0f, 0.0f, 0.0f, 5.0f, 0.0f, 0, -1, -1);
        // The owner is written again after spawning, so the case tests exactly this owner whatever
        // the spawning stored.
        g_bullets[0].m_owner = s.owner;
        for (int32_t i = 0; i < 4; ++i) UpdateBonuses(0.2f);
        EXPECT_TRUE(b.m_active) << "0.8 s old";
        // The fifth step brings the age to about 1 s, past the age at which shots begin to count.
        // An inert or ownerless shot still collects nothing.
        UpdateBonuses(0.2f);
        EXPECT_EQ(b.m_active, s.collects ? 0 : 1) << s.type << " of owner " << s.owner;
        EXPECT_EQ(g_money > 0, s.collects);
    }
    // Just out of reach: dx^2 + dy^2 must stay below the squared radius.
    ClearBonuses();
    ClearBullets();
    Bonus& far = Spawned(60, 100, kBonusMoney);
    // Sets the age well past arming, so that distance alone decides.
    far.m_age = 2.0f;
    // The offsets are 6 and 8, and 36 + 64 = 100 is equal to the squared radius, not below it.
    SpawnBullet(kBulletStandard, kOwnerPlayer, 66, 108, 0.0f, 0.0f, 0.0f, 5.0f, 0.0f, 0, -1, -1);
    UpdateBonuses(0.01f);
    EXPECT_TRUE(far.m_active);
}

TEST_F(BonusTest, TouchingAGunCollectsAtOnce) {
    // The set-up has already placed gun 0, so these three become guns 1 to 3.
    AddGun(50, g_groundY, 2);   // gun 1, hit box -10, -13, 14, 2
    AddGun(190, g_groundY, 2);  // gun 2
    AddGun(230, g_groundY, 2);  // gun 3 never collects
    // The margin widens the box sideways only. For gun 0, 120 - 24 - 8 = 88 and 120 + 22 + 8 =
    // 150, while y keeps the plain box from 281 - 16 = 265 to 281. The lower bounds are included
    // and the upper ones are not.
    const struct {
        int32_t x, y;
        bool collected;
    } cases[] = {
        // Gun 0 with a margin of 8: x in [88, 150), y in [265, 281).
        {88, 270, true},
        {87, 270, false},
        {149, 270, true},
        {150, 270, false},
        {100, 265, true},
        {100, 264, false},
        {100, 280, true},
        {100, 281, false},
        // Gun 1 with a margin of 6: x in [34, 70), y in [268, 283).
        {34, 275, true},
        {33, 275, false},
        {69, 282, true},
        {40, 267, false},
        // Gun 2 the same round x 190.
        {174, 275, true},
        {173, 275, false},
        {230, 275, false},
    };
    for (const auto& c : cases) {
        ClearBonuses();
        Bonus& b = Spawned(c.x, c.y, kBonusMoney);
        // A step of 1 ms leaves the capsule far too young to be shot, so touching must work
        // without any arming time.
        UpdateBonuses(0.001f);
        EXPECT_EQ(b.m_active == 0, c.collected) << c.x << ", " << c.y;
    }
    // A sunk gun, or one that has died, collects nothing.
    g_guns[1].m_y = static_cast<float>(g_groundY + 10);
    ClearBonuses();
    // At y 285 the capsule is inside the gun's box both at 10 px below the ground line and at 9,
    // so only the depth limit separates the two results: 10 px down is too deep, 9 is not.
    Bonus& sunk = Spawned(50, 285, kBonusMoney);
    UpdateBonuses(0.001f);
    EXPECT_TRUE(sunk.m_active);
    g_guns[1].m_y = static_cast<float>(g_groundY + 9);
    UpdateBonuses(0.001f);
    EXPECT_FALSE(sunk.m_active);
    g_guns[2].m_active = 0;
    Bonus& dead = Spawned(190, 275, kBonusMoney);
    UpdateBonuses(0.001f);
    EXPECT_TRUE(dead.m_active);
}

// A damaged saved game's money at the top of the range: the bonus holds it there (the sum
// overflowed).
TEST_F(BonusTest, MoneyIsHeldAtTheTopOfTheRange) {
    for (const int32_t kind : {kBonusMoney, kBonusBigMoney}) {
        ClearBonuses();
        g_money = INT32_MAX - 1;
        // The capsule lies within gun 0's reach, so one short step collects it. There is room for
        // only 1 more, and any money bonus is larger than that.
        Bonus& b = Spawned(100, 270, kind);
        UpdateBonuses(0.001f);
        EXPECT_FALSE(b.m_active) << kind;
        EXPECT_EQ(g_money, INT32_MAX) << kind;
    }
    g_money = 0;
}

TEST_F(BonusTest, ACapsuleTouchedAndShotInOneFrameIsAppliedOnce) {
    Bonus& b = Spawned(120, 270, kBonusMoney);
    // Old enough to be shot and lying in the bot's box, the capsule can be collected in both ways
    // during the same update. One text and one sum of money show that the first way ends it.
    b.m_age = 1.0f;
    SpawnBullet(kBulletStandard, kOwnerPlayer, 120, 270, 0.0f, 0.0f, 0.0f, 5.0f, 0.0f, 0, -1, -1);
    UpdateBonuses(0.01f);
    EXPECT_FALSE(b.m_active);
    EXPECT_EQ(LiveTexts(), 1);
    const int32_t once = g_money;
    EXPECT_GT(once, 0);
    // A second update must not pay again for a capsule that is already gone.
    UpdateBonuses(0.01f);
    EXPECT_EQ(g_money, once);
}

TEST_F(BonusTest, TimedPowerUpsRestartRatherThanAddUp) {
    const struct {
        int32_t kind, powerUp;
        const char16_t* text;
    } cases[] = {{kBonusShield, kPowerUpShield, u"SHIELD"},
                 {kBonusQuadDamage, kPowerUpQuadDamage, u"QUAD DAMAGE"},
                 {kBonusFastReload, kPowerUpFastReload, u"FAST RELOAD"}};
    for (const auto& c : cases) {
        for (bool upgraded : {false, true}) {
            ClearBonuses();
            ClearFlyTexts();
            g_upgradeOwned[kUpgradePowerUpTime] = upgraded ? 1 : 0;
            // The upgrade stretches the time by 1.4: 15 s becomes 21 s.
            const float full = upgraded ? 21.0f : 15.0f;
            ApplyBonus(Capsule(c.kind));
            EXPECT_TRUE(g_powerUps[c.powerUp].m_on);
            EXPECT_FLOAT_EQ(g_powerUps[c.powerUp].m_secondsLeft, full);
            ASSERT_NE(FirstText(), nullptr);
            EXPECT_EQ(std::u16string(FirstText()->m_text), c.text);
            EXPECT_EQ(FirstText()->m_kind, kFlyTextBonus);
            // Running 5 s off first tells a restart from a sum: without the upgrade 10 s are left,
            // and adding would give 25 instead of 15.
            UpdateBonuses(5.0f);
            ApplyBonus(Capsule(c.kind));
            EXPECT_FLOAT_EQ(g_powerUps[c.powerUp].m_secondsLeft, full) << "restarted, not added";
            // Takes the timer to exactly 0. The power-up ends only below 0, so it needs one more
            // step.
            UpdateBonuses(full);
            EXPECT_TRUE(g_powerUps[c.powerUp].m_on) << "0 s left is not yet below 0";
            UpdateBonuses(0.01f);
            EXPECT_FALSE(g_powerUps[c.powerUp].m_on);
        }
    }
}

TEST_F(BonusTest, AFlyBotCapsuleWhileItFliesOnlyRefreshesTheTime) {
    ApplyBonus(Capsule(kBonusFlyBot));
    ASSERT_TRUE(g_flyBot.m_active);
    // The start is taken from the bot at 120, 281: 120 + 10 = 130 and 281 - 20 = 261.
    EXPECT_FLOAT_EQ(g_flyBot.m_x, 130.0f) << "10 px right of the landing bot";
    EXPECT_FLOAT_EQ(g_flyBot.m_y, 261.0f) << "20 px above it";
    EXPECT_EQ(g_flyBot.m_radiusSq, 400);
    EXPECT_FLOAT_EQ(g_powerUps[kPowerUpFlyBot].m_secondsLeft, 15.0f);

    // Moves the FlyBot away from its starting place, as a mark: a new one would be back at x 130.
    g_flyBot.m_x = 10.0f;
    UpdateBonuses(4.0f);
    g_upgradeOwned[kUpgradePowerUpTime] = 1;
    ApplyBonus(Capsule(kBonusFlyBot));
    EXPECT_FLOAT_EQ(g_flyBot.m_x, 10.0f) << "no second FlyBot";
    EXPECT_FLOAT_EQ(g_powerUps[kPowerUpFlyBot].m_secondsLeft, 21.0f);

    // Ending the FlyBot also switches its power-up off, so the next capsule starts afresh.
    g_flyBot.End();
    EXPECT_FALSE(g_powerUps[kPowerUpFlyBot].m_on);
    ApplyBonus(Capsule(kBonusFlyBot));
    EXPECT_FLOAT_EQ(g_flyBot.m_x, 130.0f) << "once it has ended a new one starts";
}

TEST_F(BonusTest, AddGunsRaisesTheMissingGunsForUnstretchedTime) {
    // The longer time is owned here to show that the added guns do not get it: they keep 15 s, not
    // 21.
    g_upgradeOwned[kUpgradePowerUpTime] = 1;
    ApplyBonus(Capsule(kBonusAddGuns));
    EXPECT_FLOAT_EQ(g_powerUps[kPowerUpAddGuns].m_secondsLeft, 15.0f);
    ASSERT_TRUE(g_guns[1].m_active && g_guns[2].m_active);
    EXPECT_FLOAT_EQ(g_guns[1].m_x, 50.0f);
    EXPECT_FLOAT_EQ(g_guns[2].m_x, 190.0f);
    // The new guns start 50 px below the ground line.
    EXPECT_FLOAT_EQ(g_guns[2].m_y, static_cast<float>(g_groundY + 50));
    EXPECT_EQ(g_guns[1].m_type, 2);

    // This runs out the 15 s, but the timer alone does not take the guns away. The second capsule
    // therefore switches the power-up on again and finds both places filled.
    UpdateBonuses(20.0f);
    EXPECT_FALSE(g_powerUps[kPowerUpAddGuns].m_on);
    ApplyBonus(Capsule(kBonusAddGuns));
    EXPECT_TRUE(g_powerUps[kPowerUpAddGuns].m_on);
    EXPECT_FALSE(g_guns[3].m_active) << "both guns stand: none is added";
}

// All three conditions must hold: the slot is higher than the current one, the weapon had no
// rounds before, and automatic switching is on. The change is only asked for through m_nextSlot,
// where -1 means that none is waiting.
TEST_F(BonusTest, AmmunitionSwitchesOnlyToAnEmptyWeaponInAHigherSlot) {
    const struct {
        int32_t current, slot;
        float before;
        uint8_t autoSwitch;
        bool switches;
    } cases[] = {{2, 4, 0.0f, 1, true},
                 {2, 1, 0.0f, 1, false},
                 {2, 4, 5.0f, 1, false},
                 {2, 4, 0.0f, 0, false},
                 {4, 4, 0.0f, 1, false}};
    for (const auto& c : cases) {
        Gun& bot = g_guns[0];
        bot.m_currentSlot = c.current;
        bot.m_nextSlot = -1;
        Weapon& w = bot.m_weapons[c.slot];
        // A blank weapon makes sure that m_available and the rounds come from the capsule and not
        // from the case before.
        w = Weapon();
        w.m_ammo = c.before;
        w.m_ammoPerPickup = 35;
        g_weaponAutoSwitch = c.autoSwitch;
        ApplyBonus(Capsule(kBonusAmmo, c.slot));
        EXPECT_EQ(w.m_available, 1);
        EXPECT_FLOAT_EQ(w.m_ammo, c.before + 35.0f);
        EXPECT_EQ(bot.m_nextSlot, c.switches ? c.slot : -1)
            << "current " << c.current << ", slot " << c.slot << ", before " << c.before;
    }
}

TEST_F(BonusTest, AmmunitionShowsItsRoundsOverTheWeaponBar) {
    Weapon& w = g_guns[0].m_weapons[3];
    w.m_ammoPerPickup = 35;
    w.m_ammoDivisor = 10;
    // The text shows rounds divided by the weapon's divisor, rounded down: 35 / 10 gives "+3". It
    // stands over the weapon's place in the bar, at 3 x 27 + 63 = 144, and drifts upwards.
    ApplyBonus(Capsule(kBonusAmmo, 3));
    const FlyText* t = FirstText();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::u16string(t->m_text), u"+3");
    EXPECT_EQ(t->m_kind, kFlyTextScreen);
    EXPECT_EQ(t->m_x, 3 * 27 + 63);
    EXPECT_EQ(t->m_y, 20);
    EXPECT_FLOAT_EQ(t->m_vy, -8.0f);

    ClearFlyTexts();
    g_upgradeOwned[kUpgradeAmmoPickup] = 1;
    w.m_ammo = 0.0f;
    // 35 x 1.33 = 46.55 is cut to 46, and 46 / 10 then shows as "+4".
    ApplyBonus(Capsule(kBonusAmmo, 3));
    EXPECT_FLOAT_EQ(w.m_ammo, 46.0f) << "35 x 1.33, truncated";
    EXPECT_EQ(std::u16string(FirstText()->m_text), u"+4");

    // A slot the bot does not have gives nothing (a saved or spawned value out of range).
    ClearFlyTexts();
    ApplyBonus(Capsule(kBonusAmmo, 20));
    ApplyBonus(Capsule(kBonusAmmo, -1));
    EXPECT_EQ(LiveTexts(), 0);

    // Rounds and divisor at the ends of their range (a catalogue a saved game carried): the
    // scaled count holds at the int range and the shown number needs no trap-prone division.
    g_upgradeOwned[kUpgradeLuck] = 1;
    // INT32_MIN / -1 would be 2147483648, one more than int32_t can hold, so the text keeps
    // INT32_MIN. The plus sign is put before the number whatever its sign, hence "+-".
    const struct {
        int32_t perPickup, divisor;
        const char16_t* shown;
    } extremes[] = {{INT32_MIN, -1, u"+-2147483648"}, {INT32_MAX, 1, u"+2147483647"}};
    for (const auto& c : extremes) {
        ClearFlyTexts();
        w.m_ammoPerPickup = c.perPickup;
        w.m_ammoDivisor = c.divisor;
        ApplyBonus(Capsule(kBonusAmmo, 3));
        ASSERT_NE(FirstText(), nullptr);
        EXPECT_EQ(std::u16string(FirstText()->m_text), c.shown) << c.perPickup;
    }
}

TEST_F(BonusTest, MoneyByLevelAndDifficulty) {
    // A seed whose first draw rolls 0 out of 5: the base is 25.
    uint32_t seed = 1;
    for (;; ++seed) {
        // Looks for a seed whose first number is a multiple of 5. This works only while ApplyBonus
        // makes the money roll its first draw.
        SeedRandom(seed);
        if (Rand() % 5 == 0) break;
    }
    // The sum is cut to a whole number before the difficulty factor: at level 3, 25 + 7.5 = 32.5
    // becomes 32, so easy pays 64 and not 65. Hard mode halves, and the result is cut again.
    const struct {
        int32_t kind, level;
        uint8_t easy, hard;
        int32_t money;
    } cases[] = {
        {kBonusMoney, 3, 0, 0, 32},      // 25 + 7.5
        {kBonusMoney, 3, 1, 0, 64},      //
        {kBonusMoney, 3, 0, 1, 16},      //
        {kBonusMoney, 1, 0, 1, 13},      // 27 x 0.5, truncated
        {kBonusMoney, 1, 1, 1, 54},      // easy wins
        {kBonusBigMoney, 3, 0, 0, 60},   // 2 x (int)(25 + 5.4)
        {kBonusBigMoney, 3, 1, 0, 120},  //
        {kBonusBigMoney, 5, 0, 1, 34},   // 2 x 34 x 0.5
    };
    for (const auto& c : cases) {
        // Starts the same sequence again for each case, since the case before has used up draws.
        SeedRandom(seed);
        ClearFlyTexts();
        // A start other than 0 shows that the bonus adds to the money and does not replace it.
        g_money = 1000;
        g_level = c.level;
        g_easyMode = c.easy;
        g_hardMode = c.hard;
        ApplyBonus(Capsule(c.kind));
        EXPECT_EQ(g_money, 1000 + c.money) << c.kind << " at level " << c.level;
        ASSERT_NE(FirstText(), nullptr);
        const std::string shown = "+" + std::to_string(c.money);
        EXPECT_EQ(std::u16string(FirstText()->m_text), std::u16string(shown.begin(), shown.end()));
        EXPECT_EQ(FirstText()->m_kind, kFlyTextStill);
    }
}

TEST_F(BonusTest, RepairsStopAtTheMaximum) {
    PlayerShip& ship = g_playerShip;
    ship.m_maxHull = 300;
    // A repair normally adds 100 up to the maximum, so 250 stops at 300. In easy mode it is much
    // larger and takes a hull of 10 to the full 300.
    const struct {
        int32_t hull;
        uint8_t easy;
        int32_t after;
    } ships[] = {{100, 0, 200}, {250, 0, 300}, {10, 1, 300}};
    for (const auto& s : ships) {
        ship.m_hull = s.hull;
        g_easyMode = s.easy;
        ApplyBonus(Capsule(kBonusShipRepair));
        EXPECT_EQ(ship.m_hull, s.after);
    }
    Gun& bot = g_guns[0];
    bot.m_health = 500;
    // The bot gains 400 per capsule; the second would reach 1300 and is held at its maximum.
    ApplyBonus(Capsule(kBonusBotRepair));
    EXPECT_EQ(bot.m_health, 900);
    ApplyBonus(Capsule(kBonusBotRepair));
    EXPECT_EQ(bot.m_health, bot.m_maxHealth);
}

TEST_F(BonusTest, BlastsAndRingsOfShots) {
    ApplyBonus(Capsule(kBonusNukeBlast));
    ASSERT_EQ(LiveShots(), 1);
    EXPECT_EQ(g_bullets[0].m_type, kBulletNuke);

    ClearBullets();
    ApplyBonus(Capsule(kBonusBulletRing));
    // The ring has 18 shots, 20 degrees apart, with the sine in vx and the cosine in vy. Shot 0
    // flies straight down the screen and shot 9, at 180 degrees, straight up.
    ASSERT_EQ(LiveShots(), 18);
    EXPECT_FLOAT_EQ(g_bullets[0].m_vy, 200.0f);
    EXPECT_FLOAT_EQ(g_bullets[0].m_vx, 0.0f);
    EXPECT_FLOAT_EQ(g_bullets[9].m_vy, -200.0f);
    // Shot 4 is at 80 degrees. The speed is cut to a whole number: 196.96 becomes 196.
    EXPECT_EQ(g_bullets[4].m_vx, static_cast<int32_t>(std::sin(80.0 * 3.1415926535 / 180.0) * 200.0));
    EXPECT_EQ(g_bullets[0].m_target, 8) << "the bonus-shot picture";
    EXPECT_FLOAT_EQ(g_bullets[0].m_life, 3.0f);

    ClearBullets();
    ApplyBonus(Capsule(kBonusRocketRing));
    // Six rockets stand 60 degrees apart, and 1.0471975512 is 60 degrees in radians. For rocket 1,
    // 140 x sin gives 121.24, cut to 121.
    ASSERT_EQ(LiveShots(), 6);
    EXPECT_EQ(g_bullets[1].m_type, kBulletSimpleRocket);
    EXPECT_FLOAT_EQ(g_bullets[1].m_vx,
                    static_cast<float>(static_cast<int32_t>(std::sin(1.0471975512) * 140.0)));
    EXPECT_FLOAT_EQ(g_bullets[1].m_gravity, 30.0f);
    EXPECT_FLOAT_EQ(g_bullets[1].m_life, 10.0f);
}

TEST_F(BonusTest, BattleCapsulesFallOffTheScreenUnapplied) {
    // Starts below the guns' boxes, so that nothing can touch it on the way down. At 45 px a
    // second it is at 339 after 0.2 s and at 343.5 after 0.3 s, where it is dropped without being
    // applied.
    Bonus& b = Spawned(20, 330, kBonusShield);
    EXPECT_FLOAT_EQ(b.m_vy, 45.0f);
    UpdateBonuses(0.2f);
    EXPECT_TRUE(b.m_active) << "y 339";
    UpdateBonuses(0.1f);
    EXPECT_FALSE(b.m_active);
    EXPECT_FALSE(g_powerUps[kPowerUpShield].m_on);
}

TEST_F(BonusTest, SpaceCapsulesAreFlownIntoNeverShotAndExpire) {
    g_mode = kModeSpace;
    g_playerShip.m_x = 0.0f;
    g_playerShip.m_y = 0.0f;
    g_playerShip.m_radiusSq = 100;
    Bonus& b = Spawned(500, 500, kBonusMoney);
    EXPECT_FLOAT_EQ(b.m_vy, 0.0f);
    // The shot lies right on the capsule and has a life of 50 s, so it is there for the whole wait
    // and would have collected the capsule if shots counted in space.
    SpawnBullet(kBulletSpaceStandard, kOwnerPlayer, 500, 500, 0.0f, 0.0f, 0.0f, 50.0f, 0.0f, 0, -1, -1);
    for (int32_t i = 0; i < 15; ++i) UpdateBonuses(1.0f);
    EXPECT_TRUE(b.m_active) << "15 s old";
    UpdateBonuses(1.0f);
    EXPECT_FALSE(b.m_active);
    EXPECT_EQ(g_money, 0);

    // Within the capsule's and the ship's radii together: (int)(dx^2) + (int)(dy^2) < 100 + 100.
    Bonus& near = Spawned(500, 500, kBonusMoney);
    g_playerShip.m_x = 485.0f;
    g_playerShip.m_y = 500.0f;
    UpdateBonuses(0.01f);
    EXPECT_TRUE(near.m_active) << "225 + 0 is not below 200";
    // Now 10 and 9 px away: 100 + 81 = 181 is below 200. The capsule is only a few hundredths of a
    // second old, so flying into it needs no arming time.
    g_playerShip.m_x = 490.0f;
    g_playerShip.m_y = 491.0f;
    UpdateBonuses(0.01f);
    EXPECT_FALSE(near.m_active);
    EXPECT_GT(g_money, 0);
}

TEST_F(BonusTest, ThePoolHoldsThirtyTwoAndClearingEndsThePowerUps) {
    // Eight capsules too many are spawned, and those beyond the pool's size are dropped.
    for (int32_t i = 0; i < 40; ++i) SpawnBonus(i, 0, 10, 0, 0, kBonusShield);
    int32_t live = 0;
    for (const Bonus& b : g_bonuses) live += b.m_active ? 1 : 0;
    EXPECT_EQ(live, kBonusCount);
    SpawnBonus(0, 0, 10, 0, 0, 12);
    ApplyBonus(Capsule(kBonusShield));
    ClearBonuses();
    for (const Bonus& b : g_bonuses) EXPECT_FALSE(b.m_active);
    for (const PowerUp& p : g_powerUps) {
        EXPECT_FALSE(p.m_on);
        // A cleared timer reads -1, which keeps it apart from one that has just reached 0 and is
        // still on.
        EXPECT_FLOAT_EQ(p.m_secondsLeft, -1.0f);
    }
    SpawnBonus(0, 0, 10, 0, 0, 12);
    SpawnBonus(0, 0, 10, 0, 0, -1);
    for (const Bonus& b : g_bonuses) EXPECT_FALSE(b.m_active) << "kinds without a picture spawn nothing";
}

// --- drawing ---

class BonusDrawTest : public BonusTest {
  protected:
    void SetUp() override {
        BonusTest::SetUp();
        m_back.AllocatePixels(240, 320);
        Fill(m_capsule, 4, 0x07E0);
        Fill(m_glow, 8, 0x001F);
        Fill(m_box, 4, 0xF800);
        for (int32_t f = 0; f < 5; ++f) g_bonusImages[7][f] = &m_capsule;  // the shield
        for (Surface*& s : g_bonusFrameImages) s = &m_glow;
        for (Surface*& s : g_weaponBoxUnderlayImages) s = &m_glow;
        g_bonusImages[kBoxRow][0] = &m_box;
    }
    void TearDown() override {
        // The tables point at members of this fixture, so they must be emptied before those
        // members are destroyed.
        for (int32_t f = 0; f < 5; ++f) g_bonusImages[7][f] = nullptr;
        for (Surface*& s : g_bonusFrameImages) s = nullptr;
        for (Surface*& s : g_weaponBoxUnderlayImages) s = nullptr;
        g_bonusImages[kBoxRow][0] = nullptr;
        BonusTest::TearDown();
    }
    static void Fill(Surface& s, int32_t size, uint16_t colour) {
        s.AllocatePixels(size, size);
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) s.Row(y)[x] = colour;
        }
        // None of the fill colours is 0, so no pixel of these pictures matches the colour key.
        s.m_colorKey = 0;
    }
    uint16_t At(int32_t x, int32_t y) const { return m_back.Row(y)[x]; }
    static constexpr int32_t kBoxRow = 15;

    Surface m_back;
    Surface m_capsule;
    Surface m_glow;
    Surface m_box;
};

TEST_F(BonusDrawTest, BattleCapsulesFadeInOverTheirGlow) {
    Rasterizer display(&m_back);
    // With the camera at 20 the capsule at x 120 is centred on column 100. Its 4 px picture covers
    // 98 to 101 and the 8 px glow 96 to 103, so 97 shows glow only and 95 nothing.
    g_cameraX = 20.0f;
    Bonus& b = Spawned(120, 100, kBonusShield);
    display.Clear(0);
    DrawBonuses(&display);
    EXPECT_NE(At(100, 100), 0x07E0) << "blended at 100 while younger than 0.9 s";
    EXPECT_NE(At(100, 100), 0);
    b.m_age = 1.0f;
    display.Clear(0);
    DrawBonuses(&display);
    EXPECT_EQ(At(100, 100), 0x07E0) << "the capsule over its glow";
    EXPECT_EQ(At(97, 97), 0x001F) << "the glow frame is larger";
    EXPECT_EQ(At(95, 95), 0);
    // The fade changes how the display blends. A plain rectangle afterwards shows that the
    // blending was put back.
    display.FillRect(0, 0, 1, 1, 0xFFFF);
    EXPECT_EQ(At(0, 0), 0xFFFF) << "opaque drawing afterwards";

    g_mode = kModeSpace;
    b.m_age = 0.0f;
    display.Clear(0);
    // At age 0 the battle would still fade the capsule in, but in space it is drawn solid from the
    // start.
    DrawBonuses(&display);
    EXPECT_EQ(At(100, 100), 0x07E0) << "in space: no fade";
    EXPECT_EQ(At(97, 97), 0) << "and no glow";
}

TEST_F(BonusDrawTest, AmmunitionShowsTheBoxOfTheBotsWeapon) {
    Rasterizer display(&m_back);
    // The box row is the weapon's display index plus 10, so 5 leads to row 15.
    g_guns[0].m_weapons[2].m_displayIndex = kBoxRow - 10;
    Bonus& b = Spawned(50, 50, kBonusAmmo, 2);
    b.m_age = 1.0f;
    display.Clear(0);
    DrawBonuses(&display);
    // Glow index 0 once armed: the box is drawn again additively.
    const uint16_t flashed = 0xF000;  // red added to itself saturates; its lowest bit is dropped
    EXPECT_EQ(At(50, 50), flashed);
    EXPECT_EQ(At(47, 47), 0x001F) << "the underlay round it";

    // A weapon whose box row lies past the table, and empty slots, draw nothing but the underlay.
    for (int32_t displayIndex : {500, -11, INT32_MAX}) {
        // These give row 510, row -1 and a sum that does not fit in int32_t. Each must be turned
        // down before the table is read.
        g_guns[0].m_weapons[2].m_displayIndex = displayIndex;
        display.Clear(0);
        DrawBonuses(&display);
        EXPECT_EQ(At(50, 50), 0x001F) << displayIndex;
    }
    // With the underlay pictures missing as well, nothing is drawn at all.
    for (Surface*& s : g_weaponBoxUnderlayImages) s = nullptr;
    display.Clear(0);
    DrawBonuses(&display);
    EXPECT_EQ(At(50, 50), 0);
}

TEST_F(BonusDrawTest, AnimationsWrapAtTheEndOfTheirLists) {
    Bonus& b = Spawned(50, 50, kBonusShipRepair);
    // Frame time 0: one picture per update, 6, 5, ..., 0, then 6 again.
    const int32_t expected[] = {6, 5, 4, 3, 2, 1, 0, 6, 5};
    for (int32_t e : expected) {
        // Checked before the step, so the first value is the picture a new capsule starts with.
        EXPECT_EQ(b.m_frames[b.m_frameIndex], e);
        UpdateBonuses(0.01f);
    }
    // The glow of ten frames at 0.1 s.
    Bonus& g = Spawned(60, 50, kBonusMoney);
    UpdateBonuses(0.01f);
    EXPECT_EQ(g.m_glowIndex, 1) << "the timer starts at 0";
    // From index 1, nine more steps lead past the tenth frame and back to 0. Steps of 0.11 s clear
    // the 0.1 s frame time each time, even with float rounding.
    for (int32_t i = 0; i < 9; ++i) UpdateBonuses(0.11f);
    EXPECT_EQ(g.m_glowIndex, 0);
}

// --- the stored record ---

Bonus SampleBonus() {
    Bonus b;
    SpawnBonus(33, 44, 12, 3, 15, kBonusAmmo);
    b = g_bonuses[0];
    b.m_age = 1.25f;
    b.m_vx = -2.5f;
    b.m_frameTimer = 0.05f;
    b.m_glowIndex = 4;
    b.m_glowTimer = 0.0625f;
    return b;
}

TEST_F(BonusTest, RecordFieldsAtTheirOffsetsAndRoundTrip) {
    EXPECT_EQ(kBonusRecordSize, 192u);
    const Bonus b = SampleBonus();
    // The filler shows up bytes that the writer leaves alone: the second buffer starts at zero, so
    // a skipped byte would differ when the two are compared.
    std::vector<uint8_t> bytes(kBonusRecordSize, 0xCD);
    WriteBonusRecord(b, bytes.data());
    EXPECT_EQ(GetI32(bytes.data(), 0), 0) << "the object header is not data";
    EXPECT_EQ(GetI32(bytes.data(), 4), 1);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 8), 1.25f);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 12), 33.0f);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 24), 45.0f);
    EXPECT_EQ(GetI32(bytes.data(), 28), 0);
    EXPECT_EQ(GetI32(bytes.data(), 32), -1);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 96), 0.15f);
    EXPECT_EQ(GetI32(bytes.data(), 100), kBonusAmmo);
    EXPECT_EQ(GetI32(bytes.data(), 104), 3);
    EXPECT_EQ(GetI32(bytes.data(), 108), 15);
    // The radius is stored squared: 12 x 12 = 144.
    EXPECT_EQ(GetI32(bytes.data(), 112), 144);
    EXPECT_EQ(GetI32(bytes.data(), 116 + 4 * 6), 6);
    // The list of glow frames begins at 116 with four bytes for each entry. It holds 0 to 6 here,
    // and -1 marks its end.
    EXPECT_EQ(GetI32(bytes.data(), 116 + 4 * 7), -1);
    EXPECT_EQ(GetI32(bytes.data(), 176), 4);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 180), 0.1f);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 184), 0.0625f);
    // An ammunition capsule has no picture row of its own, since its box is chosen by the bot's
    // weapon.
    EXPECT_EQ(GetI32(bytes.data(), 188), -1);

    Bonus back;
    ReadBonusRecord(back, bytes.data());
    std::vector<uint8_t> again(kBonusRecordSize);
    WriteBonusRecord(back, again.data());
    EXPECT_EQ(again, bytes);

    Bonus shield;
    SpawnBonus(1, 2, 10, 0, 0, kBonusShield);
    // The sample capsule still holds slot 0, so the shield went into slot 1. It has a picture row,
    // which must survive the trip.
    WriteBonusRecord(g_bonuses[1], bytes.data());
    ReadBonusRecord(shield, bytes.data());
    EXPECT_TRUE(shield.m_active);
    EXPECT_EQ(shield.m_imageRow, 7);
}

TEST_F(BonusTest, ARecordNothingCanUseComesBackInactive) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case damages one field of a record that is otherwise good, so a refusal can only come
    // from that field. The whole capsule is refused and the value is not corrected.
    const struct {
        const char* what;
        size_t offset;
        int32_t value;
        bool isFloat;
        float f;
    } cases[] = {
        {"unknown kind", 100, 12, false, 0},
        {"ammunition for slot 20", 104, 20, false, 0},
        {"ammunition for slot -1", 104, -1, false, 0},
        {"picture row past the table", 188, 45, false, 0},
        {"frame past the row", 28, 8, false, 0},
        {"frame index past the list", 88, 15, false, 0},
        {"glow frame past the table", 116, 10, false, 0},
        {"glow index below 0", 176, -1, false, 0},
        {"negative radius", 112, -4, false, 0},
        {"position not a number", 12, 0, true, nan},
        {"speed past all reason", 24, 0, true, 1.0e30f},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(kBonusRecordSize);
        WriteBonusRecord(SampleBonus(), bytes.data());
        if (c.isFloat) {
            PutF32(bytes.data(), c.offset, c.f);
        } else {
            PutI32(bytes.data(), c.offset, c.value);
        }
        Bonus b;
        ReadBonusRecord(b, bytes.data());
        EXPECT_FALSE(b.m_active) << c.what;
    }
    // A frame list without its end.
    std::vector<uint8_t> bytes(kBonusRecordSize);
    WriteBonusRecord(SampleBonus(), bytes.data());
    // Overwrites all 15 entries of the frame list, which takes out the -1 that ends it. Stepping
    // through such a list would find no place to wrap.
    for (int32_t i = 0; i < 15; ++i) PutI32(bytes.data(), 28 + 4 * i, 0);
    Bonus b;
    ReadBonusRecord(b, bytes.data());
    EXPECT_FALSE(b.m_active);
    // A non-ammunition capsule needs a picture row.
    WriteBonusRecord(SampleBonus(), bytes.data());
    // Changing only the kind leaves the picture row at -1, which is right for ammunition but gives
    // a shield nothing to draw.
    PutI32(bytes.data(), 100, kBonusShield);
    ReadBonusRecord(b, bytes.data());
    EXPECT_FALSE(b.m_active);
}

}  // namespace

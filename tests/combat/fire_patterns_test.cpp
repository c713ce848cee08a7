// The space fire patterns of enemy ships, worms, base turrets and the player ship.
#include "combat/fire_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "combat/record_bytes.h"
#include "combat_fixture.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fixtures.h"
#include "shell/sounds.h"

namespace {

// Gives a ship, base or player ship one weapon from the game's table, fires it once at a chosen
// point, and checks the type, target, speed and start of the shots in the pool. Enemy and Base
// build the shooters, and Shots copies out what was fired. The combat reset blanks the weapon
// sets, so InitGame must follow it before a weapon is taken, and tests that reset between cases
// repeat that pair. FireSounds adds a headless mixer to the same setup.
class FirePatterns : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        g_mode = kModeSpace;
        InitGame();
        // Set after InitGame, and a round number to work from: an expected 225 below is three
        // quarters of it.
        g_weaponSets[0].m_bulletBaseSpeed = 300;
    }

    // The shooter gets its own copy of the weapon, so a test can change timers and sprites without
    // touching the table. The index is a place in that table and not a shot type.
    static SpaceObject Enemy(WeaponIndex weapon, int32_t kind = kSpaceObjectEnemyShip) {
        SpaceObject o;
        o.m_active = 1;
        o.m_kind = kind;
        o.m_bulletOwner = kOwnerEnemy;
        o.m_muzzleDistance = 16;
        o.m_weapon = g_weaponSets[0].m_weapons[weapon];
        return o;
    }
    static AlienBase Base(WeaponIndex weapon) {
        AlienBase b;
        b.m_active = 1;
        b.m_bulletOwner = kOwnerEnemy;
        b.m_muzzleDistance = 15;
        b.m_weapon = g_weaponSets[0].m_weapons[weapon];
        return b;
    }
    // Copies in slot order, which is the firing order when the pool was empty before.
    static std::vector<Bullet> Shots() {
        std::vector<Bullet> shots;
        for (const Bullet& b : g_bullets)
            if (b.m_active) shots.push_back(b);
        return shots;
    }
};

TEST_F(FirePatterns, ReloadGate) {
    SpaceObject ship = Enemy(60);
    ship.m_weapon.m_reloadTimer = 0.0f;
    EXPECT_TRUE(FireEnemyWeapon(ship, 100, 100, 200, 100));
    EXPECT_FLOAT_EQ(ship.m_weapon.m_reloadTimer, 0.3f);
    EXPECT_EQ(LiveShots(), 1);

    // Any time left on the timer, however small, blocks the shot, and a blocked call leaves the
    // timer as it was.
    ship.m_weapon.m_reloadTimer = 0.001f;
    EXPECT_FALSE(FireEnemyWeapon(ship, 100, 100, 200, 100));
    EXPECT_FLOAT_EQ(ship.m_weapon.m_reloadTimer, 0.001f);

    // A timer below zero counts as ready, so only the passive flag can refuse this shot.
    ship.m_weapon.m_reloadTimer = -2.0f;
    ship.m_passive = 1;
    EXPECT_FALSE(FireEnemyWeapon(ship, 100, 100, 200, 100));

    AlienBase base = Base(41);
    base.m_passive = 1;
    FireAlienBaseWeapon(base, 100, 100, 200, 100);
    // The passive flag is lifted and the timer set, so the second refusal is down to the timer
    // alone. The single live shot is still the ship's first one.
    base.m_passive = 0;
    base.m_weapon.m_reloadTimer = 0.5f;
    FireAlienBaseWeapon(base, 100, 100, 200, 100);
    EXPECT_EQ(LiveShots(), 1);
    base.m_weapon.m_reloadTimer = 0.0f;
    FireAlienBaseWeapon(base, 100, 100, 200, 100);
    EXPECT_EQ(LiveShots(), 2);
    EXPECT_FLOAT_EQ(base.m_weapon.m_reloadTimer, 0.4f);
}

TEST_F(FirePatterns, EnemyAimsAlongItsHeadingFromItsMuzzle) {
    SpaceObject ship = Enemy(61);
    ship.m_heading = static_cast<float>(3.1415926535 / 2);  // straight up the screen
    // The target lies to the right while the ship points up, which separates the two directions:
    // the velocity follows the heading and the stored angle follows the target.
    ASSERT_TRUE(FireEnemyWeapon(ship, 100, 100, 300, 100));
    const Bullet& b = g_bullets[0];
    EXPECT_EQ(b.m_type, kBulletStandard);
    EXPECT_EQ(b.m_target, 6);
    EXPECT_EQ(static_cast<int32_t>(b.m_x), 100);
    // 16 * sin(pi/2) in single precision falls just short of 16 and truncates to 15.
    EXPECT_EQ(static_cast<int32_t>(b.m_y), 85);
    EXPECT_NEAR(b.m_vx, 0.0f, 1e-3);
    // Screen y grows downwards, so flying up at 300 px/s is a negative speed.
    EXPECT_NEAR(b.m_vy, -300.0f, 1e-3);
    EXPECT_NEAR(b.m_angle, 0.0f, 1e-6);  // the angle to the target point
    EXPECT_FLOAT_EQ(b.m_life, 2.0f);
    EXPECT_EQ(b.m_owner, kOwnerEnemy);

    // A base turret fires along its aim instead, and takes its own target argument.
    AlienBase base = Base(61);
    FireAlienBaseWeapon(base, 100, 100, 100, 300);
    const Bullet& c = g_bullets[1];
    EXPECT_EQ(c.m_target, 3);
    EXPECT_NEAR(c.m_vy, 300.0f, 1e-3);
    // The aim is straight down with a muzzle distance of 15, and the same truncation as above
    // gives 114, not 115.
    EXPECT_EQ(static_cast<int32_t>(c.m_y), 114);
}

TEST_F(FirePatterns, ShotCounts) {
    struct Case {
        const char* what;
        WeaponIndex weapon;
        bool base;
        int32_t kind;
        std::vector<int32_t> types;
        std::vector<int32_t> targets;
    };
    // The weapon field is the table index, and the two lists hold the expected types and targets
    // in slot order. The same weapon may fire differently by shooter: index 77 gives two shots of
    // 213 from a ship but three of 201 from a base. In the two plain-shot rows the weapon has no
    // pattern for that shooter and fires one shot of its own type with target -1.
    const Case cases[] = {
        {"327 enemy", 77, false, kSpaceObjectEnemyShip, {213, 213}, {22, 22}},
        {"327 base", 77, true, 0, {201, 201, 201}, {4, 4, 4}},
        {"328 enemy", 78, false, kSpaceObjectEnemyShip, {213, 213, 213}, {23, 23, 23}},
        {"329 ship", 79, false, kSpaceObjectEnemyShip, {213, 213, 213}, {15, 15, 13}},
        {"329 worm", 79, false, kSpaceObjectWorm, {213, 213, 213}, {9, 9, 13}},
        {"329 base", 79, true, 0, {201, 201, 201}, {0, 0, 0}},
        {"313 twin", 63, false, kSpaceObjectEnemyShip, {101, 101}, {7, 7}},
        {"319 twin and one", 69, false, kSpaceObjectEnemyShip, {101, 101, 101}, {4, 4, 1}},
        {"320 three", 70, false, kSpaceObjectEnemyShip, {101, 101, 101}, {2, 2, 2}},
        {"316 enemy", 66, false, kSpaceObjectEnemyShip, {213}, {21}},
        {"316 base", 66, true, 0, {201}, {2}},
        {"317 enemy", 67, false, kSpaceObjectEnemyShip, {214}, {24}},
        {"326 rockets", 76, false, kSpaceObjectEnemyShip, {12, 12, 12}, {998, 998, 998}},
        {"322 from a base is a plain shot", 72, true, 0, {322}, {-1}},
        {"10 from a ship is a plain shot", 40, false, kSpaceObjectEnemyShip, {10}, {-1}},
        {"305 rear rockets", 54, false, kSpaceObjectEnemyShip, {13, 13, 13, 13, 13}, {-1, -1, -1, -1, -1}},
        {"306 side plasma", 55, false, kSpaceObjectEnemyShip, {201, 201, 201, 201}, {0, 0, 0, 0}},
        {"330 fan", 80, false, kSpaceObjectEnemyShip, {201, 201, 201, 201, 201, 201}, {1, 1, 1, 1, 1, 1}},
        {"330 fan from a base", 80, true, 0, {201, 201, 201, 201, 201, 201}, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // The reset empties the bullet pool for this case but blanks the weapon sets too, so the
        // setup and the base speed have to be repeated.
        ResetCombatState(kModeSpace);
        InitGame();
        g_weaponSets[0].m_bulletBaseSpeed = 300;
        if (c.base) {
            AlienBase base = Base(c.weapon);
            FireAlienBaseWeapon(base, 500, 500, 500, 700);
        } else {
            SpaceObject o = Enemy(c.weapon, c.kind);
            FireEnemyWeapon(o, 500, 500, 500, 700);
        }
        const std::vector<Bullet> shots = Shots();
        // Asserted, not just expected, because the loop below indexes the expected lists by shot
        // number.
        ASSERT_EQ(shots.size(), c.types.size()) << c.what;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].m_type, c.types[i]) << c.what << " shot " << i;
            EXPECT_EQ(shots[i].m_target, c.targets[i]) << c.what << " shot " << i;
        }
    }
}

TEST_F(FirePatterns, BaseRocketsLiveSixSecondsAtThreeQuarterSpeed) {
    AlienBase base = Base(40);
    // The sprite belongs to the weapon record, so a value set here must turn up on the rocket.
    base.m_weapon.m_patternSprite = 13;
    FireAlienBaseWeapon(base, 0, 0, 100, 0);
    const Bullet& b = g_bullets[0];
    EXPECT_EQ(b.m_type, kBulletAimingRocket);
    EXPECT_EQ(b.m_target, kTargetPlayerShip);
    EXPECT_FLOAT_EQ(b.m_life, 6.0f);
    // Three quarters of the base speed: 300 * 0.75 = 225.
    EXPECT_NEAR(b.m_vx, 225.0f, 1e-3);
    EXPECT_EQ(b.m_sprite, 13);

    // An enemy ship's aimed rocket pattern.
    SpaceObject o = Enemy(72);
    o.m_weapon.m_patternSprite = 12;
    FireEnemyWeapon(o, 0, 0, 100, 0);
    const Bullet& r = g_bullets[1];
    EXPECT_EQ(r.m_type, kBulletAimingRocket);
    EXPECT_EQ(r.m_target, kTargetPlayerShip);
    // The ship's rocket lives 2 s, where the base's rocket above lives 6 s.
    EXPECT_FLOAT_EQ(r.m_life, 2.0f);
    EXPECT_EQ(r.m_sprite, 12);
}

TEST_F(FirePatterns, FanHasSixShotsWhateverTheHeading) {
    // The list has headings of both signs, some close to a half or a full turn, where wrapping or
    // rounding an angle could gain or lose a shot.
    for (float heading : {0.0f, 1.0f, -2.5f, 3.14159f, 6.0f, -6.2f}) {
        ResetCombatState(kModeSpace);
        InitGame();
        SpaceObject o = Enemy(80);
        o.m_heading = heading;
        FireEnemyWeapon(o, 0, 0, 10, 0);
        EXPECT_EQ(LiveShots(), 6) << heading;
    }
    // Heading 0: the first shot leaves at pi/3 (in single precision, a hair above), velocity
    // (trunc(350 sin), trunc(350 cos)).
    ResetCombatState(kModeSpace);
    InitGame();
    SpaceObject o = Enemy(80);
    FireEnemyWeapon(o, 1000, 1000, 0, 0);
    // 350 * sin(pi/3) is 303.1, cut to 303. The cosine part would be 175, but the angle is a hair
    // above pi/3, so it falls just short and is cut to 174.
    EXPECT_FLOAT_EQ(g_bullets[0].m_vx, 303.0f);
    EXPECT_FLOAT_EQ(g_bullets[0].m_vy, 174.0f);
    // Integer division again: 303 / 25 is 12, so the shot starts at x 1012.
    EXPECT_FLOAT_EQ(g_bullets[0].m_x, 1000.0f + 303 / 25);
    // The target lies up and to the left, so an aimed shot would have an angle other than 0; the
    // fan follows the heading alone.
    EXPECT_FLOAT_EQ(g_bullets[0].m_angle, 0.0f);
}

TEST_F(FirePatterns, ShipPatterns) {
    PlayerShip& ship = g_playerShip;
    ship.m_bulletOwner = kOwnerPlayer;
    // The ship is a reference to g_playerShip, which the reset blanks, so the slot and weapons are
    // filled in after it on each call.
    auto fire = [&](WeaponIndex weapon) {
        ResetCombatState(kModeSpace);
        InitGame();
        g_weaponSets[0].m_bulletBaseSpeed = 300;
        ship.m_activeSlot = 1;
        ship.m_weapons[1] = g_weaponSets[0].m_weapons[weapon];
        // The other slot is not looked at.
        ship.m_weapons[0].m_reloadTimer = 5.0f;
        // The target is 1000 px straight to the right, so an unspread shot has all its speed in x.
        FireShipWeapon(ship, 1000, 1000, 2000, 1000, 0.0f);
        return Shots();
    };

    std::vector<Bullet> s = fire(44);  // the starting gun: a launcher
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].m_type, kBulletStandard);
    EXPECT_EQ(s[0].m_target, -1);
    EXPECT_NEAR(s[0].m_vx, 225.0f, 1e-3);
    // The lead comes from the base speed: 300 / 20 = 15. The shot's own 225 would give only 11.
    EXPECT_EQ(static_cast<int32_t>(s[0].m_x), 1015);  // a twentieth of a second ahead

    s = fire(51);  // the missile launcher picks its own target later
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].m_type, kBulletAimingRocket);
    EXPECT_EQ(s[0].m_target, -1);
    EXPECT_NEAR(s[0].m_vx, 225.0f, 1e-3);

    s = fire(48);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].m_type, kBulletShipPlasma);
    EXPECT_EQ(s[0].m_target, 18);
    EXPECT_EQ(s[0].m_effectSet, 18);

    s = fire(52);  // four mini rockets mirrored about the aim
    ASSERT_EQ(s.size(), 4u);
    for (const Bullet& b : s) EXPECT_EQ(b.m_type, kBulletMiniRocketAiming);
    // Shots 0 and 1 form one mirrored pair and shots 2 and 3 another, and the second pair has less
    // speed along the aim.
    EXPECT_NEAR(s[0].m_vy, -s[1].m_vy, 1e-3);
    EXPECT_NEAR(s[2].m_vy, -s[3].m_vy, 1e-3);
    EXPECT_GT(s[0].m_vx, s[2].m_vx);

    s = fire(49);  // the pulson ring
    ASSERT_EQ(s.size(), 10u);
    for (const Bullet& b : s) {
        EXPECT_EQ(b.m_type, kBulletPulsonShard);
        EXPECT_EQ(b.m_target, 3);
        EXPECT_EQ(b.m_owner, kOwnerPlayer);
    }
    EXPECT_FLOAT_EQ(s[0].m_vx, 0.0f);
    EXPECT_FLOAT_EQ(s[0].m_vy, 350.0f);
    // Shots of the ring start a twenty-fifth of a second out: 350 / 25 = 14.
    EXPECT_FLOAT_EQ(s[0].m_y, 1014.0f);
    EXPECT_FLOAT_EQ(s[5].m_vx, 0.0f);
    // Ten shots are 36 degrees apart, so shot 5 is half a turn from shot 0. The cosine falls just
    // short of -1 in single precision, and truncation makes it -349, not -350.
    EXPECT_FLOAT_EQ(s[5].m_vy, -349.0f);

    s = fire(50);
    ASSERT_EQ(s.size(), 3u);
    for (const Bullet& b : s) EXPECT_EQ(b.m_target, 19);

    s = fire(46);
    ASSERT_EQ(s.size(), 3u);
    for (const Bullet& b : s) EXPECT_EQ(b.m_target, 5);

    s = fire(55);  // side plasma of the ship's own kind
    ASSERT_EQ(s.size(), 4u);
    for (const Bullet& b : s) {
        EXPECT_EQ(b.m_type, kBulletShipPlasma);
        EXPECT_EQ(b.m_target, 16);
    }

    s = fire(53);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].m_target, 9);
    // The length is compared and not the parts, so the check holds for any direction of the shot.
    EXPECT_NEAR(std::hypot(s[0].m_vx, s[0].m_vy), 510.0f, 0.1f);
}

TEST_F(FirePatterns, ShipReloadAndCharge) {
    PlayerShip& ship = g_playerShip;
    ship.m_activeSlot = 0;
    ship.m_weapons[0] = g_weaponSets[0].m_weapons[45];
    ship.m_weapons[0].m_reloadTimer = 0.0f;
    FireShipWeapon(ship, 0, 0, 10, 0, 0.0f);
    EXPECT_EQ(LiveShots(), 2);
    EXPECT_FLOAT_EQ(ship.m_weapons[0].m_reloadTimer, 0.3f);
    // The first call set the timer to 0.3, and firing does not count it down, so a second call at
    // once adds nothing.
    FireShipWeapon(ship, 0, 0, 10, 0, 0.0f);
    EXPECT_EQ(LiveShots(), 2);

    // A charge weapon gathers charge instead of firing; with no frame time nothing grows.
    ClearBullets();
    ship.m_weapons[0] = g_weaponSets[0].m_weapons[19];
    FireShipWeapon(ship, 0, 0, 10, 0, 0.0f);
    EXPECT_FLOAT_EQ(ship.m_weapons[0].m_charge, 0.0f);
    ship.m_weapons[0].m_reloadTimer = 0.0f;
    // The last argument is the frame time, and the charge grows by it: 0.25 s adds 0.25.
    FireShipWeapon(ship, 0, 0, 10, 0, 0.25f);
    EXPECT_FLOAT_EQ(ship.m_weapons[0].m_charge, 0.25f);
    EXPECT_EQ(LiveShots(), 0);

    // A slot number from a damaged record fires nothing.
    ship.m_activeSlot = 2;
    FireShipWeapon(ship, 0, 0, 10, 0, 0.0f);
    EXPECT_EQ(LiveShots(), 0);
}

// The fire sounds heard through the headless mixer.
class FireSounds : public FirePatterns {
  protected:
    void SetUp() override {
        FirePatterns::SetUp();
        // The headless output has to be chosen before the speaker is opened; it lets the mix be
        // read back without a sound device.
        SetAudioOutputKind(AudioOutputKind::kHeadless);
        ASSERT_TRUE(g_speaker.open(22050, 10, true, 10, 10));
        const std::vector<uint8_t> wav = audio_fixtures::MakeWav(22050, 16, 1, 4000, 16000);
        // Only these three slots hold a sound, so a shot that names any other one is silent. The
        // test of the alternative sound depends on that.
        for (int32_t s : {16, 41, 60})
            ASSERT_TRUE(LoadSoundFromMemory(g_weaponSounds[s], wav.data(), wav.size()));
    }
    void TearDown() override {
        // Playback is stopped and the speaker closed before the sounds it may be playing are
        // replaced.
        g_speaker.stopSounds();
        g_speaker.close();
        for (int32_t s : {16, 41, 60}) g_weaponSounds[s] = hssSound{};
        FirePatterns::TearDown();
    }
    // The loudest sample of the next stretch of the mix.
    int32_t Peak() {
        // Two samples, left and right, for each of the 512 frames.
        std::vector<int16_t> out(2 * 512);
        RenderSpeakerOutput(g_speaker, out.data(), 512);
        int32_t peak = 0;
        // Widened first, because the magnitude of -32768 does not fit in 16 bits.
        for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int32_t>(v)));
        // Silences what is still playing, so the next call hears only the shot fired after this
        // one.
        g_speaker.stopSounds();
        return peak;
    }
};

TEST_F(FireSounds, EnemiesAreHeardNearTheViewAtHalfLoudness) {
    g_cameraX = 1000.0f;
    g_cameraY = 1000.0f;
    // The view centre is (1120, 1160).
    SpaceObject o = Enemy(60);
    // One pixel inside the side limit. The shot is asserted to have been fired, so silence in the
    // cases below cannot come from a reload that is still running.
    ASSERT_TRUE(FireEnemyWeapon(o, 1120 + 239, 1160, 0, 0));
    const int32_t near = Peak();
    EXPECT_GT(near, 0);

    // The shot just fired has started the reload, so the timer must be cleared before the next
    // one.
    o.m_weapon.m_reloadTimer = 0.0f;
    ASSERT_TRUE(FireEnemyWeapon(o, 1120 + 240, 1160, 0, 0));
    EXPECT_EQ(Peak(), 0) << "240 px to the side of the view centre is silent";
    o.m_weapon.m_reloadTimer = 0.0f;
    ASSERT_TRUE(FireEnemyWeapon(o, 1120, 1160 - 320, 0, 0));
    EXPECT_EQ(Peak(), 0) << "320 px above it too";

    // A base is always heard, at full loudness.
    AlienBase base = Base(41);
    FireAlienBaseWeapon(base, 9000, 9000, 0, 0);
    const int32_t full = Peak();
    // The base is twice as loud as the ship; the tenth of slack leaves room for rounding in the
    // mixer.
    EXPECT_NEAR(full, 2 * near, full / 10);

    // The next enemy in view is at half loudness again: the sound's own volume came back.
    o.m_weapon.m_reloadTimer = 0.0f;
    ASSERT_TRUE(FireEnemyWeapon(o, 1120, 1160, 0, 0));
    // Equal to the first peak although this shot is at the view centre and that one was 239 px
    // away, so loudness inside the view does not depend on distance.
    EXPECT_EQ(Peak(), near);
}

TEST_F(FireSounds, AlternativeSoundWins) {
    // Weapon 73 names sound 0 (not loaded here) and the alternative 16.
    SpaceObject o = Enemy(73);
    // Makes sure the table still has the entry this test relies on; otherwise the peak below would
    // prove nothing.
    ASSERT_EQ(o.m_weapon.m_altSoundIndex, 16);
    ASSERT_TRUE(FireEnemyWeapon(o, 120, 160, 0, 0));
    EXPECT_GT(Peak(), 0);

    // A sound index no table has plays nothing and harms nothing.
    o.m_weapon.m_reloadTimer = 0.0f;
    o.m_weapon.m_altSoundIndex = 5000;
    ASSERT_TRUE(FireEnemyWeapon(o, 120, 160, 0, 0));
    EXPECT_EQ(Peak(), 0);
}

}  // namespace

// A ship weapon read back from a damaged saved game, with every float at its limit and the base
// speed at its largest, fires each pattern without an undefined conversion (the sanitized build
// stops at one).
TEST_F(FirePatterns, ExtremeStoredWeaponsFireSafely) {
    PlayerShip& ship = g_playerShip;
    ship.m_bulletOwner = kOwnerPlayer;
    // One weapon type for each branch to be tried; the type is written into the record below in
    // place of the weapon's own.
    const int32_t shotTypes[] = {
        kBulletSpaceStandard, 301, 302, 303, 304, 305, 306, kBulletMiniRocketAiming, kBulletPlasmaMini,
        kBulletShipPlasma};
    // Converting a float to an integer is undefined when the value does not fit, which takes in
    // both infinities and NaN. 3.0e38 is still finite but overflows as soon as it is multiplied by
    // a little more than 1.
    for (float extreme : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::nanf(""), 3.0e38f}) {
        for (int32_t speed : {INT32_MAX, INT32_MIN}) {
            for (int32_t type : shotTypes) {
                for (uint8_t launcher : {uint8_t{0}, uint8_t{1}}) {
                    ClearBullets();
                    std::vector<uint8_t> bytes(kWeaponRecordSize, 0);
                    // Starts from a real weapon's record and overwrites single fields by byte
                    // offset, so the values arrive through the same reader as a saved weapon.
                    WriteWeaponRecord(g_weaponSets[0].m_weapons[44], bytes.data());
                    for (size_t offset : {0x0C, 0x10, 0x14, 0x20, 0x34, 0x38, 0x3C, 0x40, 0xE0, 0xE4})
                        PutF32(bytes.data(), offset, extreme);
                    // Needed after the extremes: a timer above zero would refuse the shot, and
                    // none of the pattern code would run.
                    PutF32(bytes.data(), 0x18, 0.0f);  // ready to fire
                    PutI32(bytes.data(), 0x04, type);
                    // Tried with the launcher flag off and on, as launchers take their own way
                    // through the firing code.
                    PutU8(bytes.data(), 0x4C, launcher);
                    ship.m_activeSlot = 0;
                    ReadWeaponRecord(ship.m_weapons[0], bytes.data());
                    g_weaponSets[0].m_bulletBaseSpeed = speed;
                    // The huge frame time pushes the charge to extremes as well.
                    FireShipWeapon(ship, 1000, 1000, 2000, 1000, 1.0e7f);
                    for (const Bullet& b : g_bullets) {
                        if (!b.m_active) continue;
                        // How many shots are fired is left open; whatever does get into the pool
                        // must have a finite position.
                        EXPECT_TRUE(std::isfinite(b.m_x) && std::isfinite(b.m_y)) << type;
                    }
                }
            }
        }
    }
}

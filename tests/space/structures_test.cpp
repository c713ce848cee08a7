// The fixed structures of space: the alien bases (types, attacks, death, top-up placement), the
// shop stations (docking and its latch) and the teleporters (jumps, glow, placement).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "space_fixture.h"

namespace {

using space_test::SpaceTest;

// Checks the bases, stations and teleporters by placing them around the ship, running their update
// functions with chosen time steps and reading back the pools and globals. Bases fire, launch
// ships, freeze at a distance, pay on death and are topped up on certain frames. Stations and
// teleporters share one idea, a latch that is set when the ship is inside the trigger box and
// released when it leaves, so that one visit acts once. The time step, the frame counter and the
// ship's position are the inputs, so the tests set them by hand. The constant turns radians into
// degrees for the shot directions.
constexpr double kDegrees = 180.0 / 3.14159265358979;

class Bases : public SpaceTest {
  protected:
    void SetUp() override {
        SpaceTest::SetUp();
        // Distinct shot types show which catalogue weapon a base copied.
        g_weaponSets[0].m_weapons[40].m_shotType = kBulletStandard;
        // Types 0, 1 and 3 are expected to show this same shot type, so the turret's copy of
        // weapon 41 is recognised by the reload time of 0.7 instead.
        g_weaponSets[0].m_weapons[41].m_shotType = kBulletStandard;
        g_weaponSets[0].m_weapons[41].m_reloadTime = 0.7f;
        g_weaponSets[0].m_weapons[76].m_shotType = 322;
    }
    // A base of a type at an offset from the ship, made the way the game makes it.
    static AlienBase& Base(int32_t type, float dx, float dy) {
        // The new base is expected in the first free slot, so the slot is found before the spawn
        // and returned after it. The pool must have room, since the search has no end check.
        int32_t slot = 0;
        while (g_alienBases[slot].m_active) ++slot;
        SpawnAlienBase(static_cast<int32_t>(g_playerShip.m_x + dx),
                       static_cast<int32_t>(g_playerShip.m_y + dy), type);
        return g_alienBases[slot];
    }
    // Counts enemy ships with the kamikaze behaviour, so other live space objects do not disturb
    // the carrier test.
    static int32_t LiveKamikazes() {
        int32_t n = 0;
        for (const SpaceObject& o : g_spaceObjects)
            n += o.m_active && o.m_kind == kSpaceObjectEnemyShip && o.m_behaviour == kBehaviourKamikaze ? 1
                                                                                                        : 0;
        return n;
    }
    // The directions of the live shots in degrees from straight up, clockwise positive.
    static std::vector<double> ShotBearings() {
        std::vector<double> bearings;
        // Screen y grows downward, so -vy is the upward part and atan2 takes it as its second
        // argument. A shot with velocity (-1, -1) flies up and left: atan2(-1, 1) gives -45
        // degrees. The list follows the order of the pool, so the index tells the firing order
        // only when the pool was empty before.
        for (const Bullet& b : g_bullets)
            if (b.m_active) bearings.push_back(std::atan2(b.m_vx, -b.m_vy) * kDegrees);
        return bearings;
    }
};

TEST_F(Bases, EachTypeTakesItsRowOfTheTable) {
    g_level = 3;
    struct Case {
        int32_t type, radius, lastFrame, shotType, subCircles, subRadius;
        uint8_t passive;
    };
    // The frame list runs from 0 to lastFrame and then holds -1; the circle list likewise ends
    // with -1 right after its last circle. For type 0 that end mark is the very first entry.
    const Case cases[] = {
        {0, 56, 3, kBulletStandard, 0, 10, 0},
        {1, 22, 3, kBulletStandard, 3, 11, 0},
        {2, 31, 7, 322, 0, 11, 1},
        {3, 15, 2, kBulletStandard, 3, 11, 0},
    };
    // Health and the rocket picture are drawn at random, so they are checked as ranges under
    // several seeds, while the other columns must come out the same for each seed.
    for (uint32_t seed : {1u, 2u, 99u}) {
        for (const Case& c : cases) {
            SeedRandom(seed);
            const int32_t before = g_alienBaseCount;
            AlienBase& b = Base(c.type, 5000.0f, 0.0f);
            SCOPED_TRACE("type " + std::to_string(c.type));
            EXPECT_EQ(g_alienBaseCount, before + 1);
            EXPECT_EQ(b.m_active, 1);
            EXPECT_EQ(b.m_baseType, c.type);
            EXPECT_EQ(b.m_radius, c.radius);
            EXPECT_EQ(b.m_radiusSq, c.radius * c.radius);
            EXPECT_EQ(b.m_frames[c.lastFrame], c.lastFrame);
            EXPECT_EQ(b.m_frames[c.lastFrame + 1], -1);
            EXPECT_EQ(b.m_subCircles[c.subCircles][0], -1) << "the list ends after its circles";
            if (c.subCircles > 0) {
                EXPECT_NE(b.m_subCircles[c.subCircles - 1][0], -1);
            }
            EXPECT_EQ(b.m_subRadius, c.subRadius);
            EXPECT_EQ(b.m_subRadiusSq, c.subRadius * c.subRadius);
            EXPECT_EQ(b.m_weapon.m_shotType, c.shotType);
            EXPECT_EQ(b.m_passive, c.passive);
            EXPECT_EQ(b.m_muzzleDistance, 9) << "a twentieth of the shot speed 180";
            EXPECT_EQ(b.m_bulletOwner, kOwnerEnemy);
            EXPECT_FLOAT_EQ(b.m_heading, 0.0f);
            // Type 3 is left out because it takes over catalogue weapon 41 and with it that
            // weapon's own picture.
            if (c.type != 3) {
                // The turret's own weapon brings the catalogue's rocket picture.
                EXPECT_GE(b.m_weapon.m_patternSprite, 11);
                EXPECT_LE(b.m_weapon.m_patternSprite, 14);
            }
            // The random part lies between 5000 and 7999, and level 3 adds 900, so the health is
            // between 5900 and 8899.
            EXPECT_GE(b.m_maxHealth, 5000 + 900);
            EXPECT_LE(b.m_maxHealth, 7999 + 900);
            EXPECT_EQ(b.m_health, b.m_maxHealth);
        }
        // Frees the pool before the next seed, so that four bases per seed do not pile up in it.
        ClearAlienBases();
    }
    // The bases must change their own copy of the weapon, not the catalogue entry they took it
    // from.
    EXPECT_EQ(g_weaponSets[0].m_weapons[41].m_reloadTime, 0.7f);
    AlienBase& turret = Base(3, 5000.0f, 0.0f);
    EXPECT_FLOAT_EQ(turret.m_weapon.m_reloadTime, 0.7f) << "the turret copies weapon 41";

    AlienBase& odd = Base(7, 5000.0f, 900.0f);
    EXPECT_EQ(odd.m_baseType, 0) << "a type outside the table keeps the defaults";
    EXPECT_EQ(odd.m_radius, 12);
    EXPECT_EQ(odd.m_subCircles[0][0], -1);
}

TEST_F(Bases, AFortressFiresOnlySidewaysAndATowerOnlyUpward) {
    // The ship straight above the fortress, then straight below the tower: neither may hit it.
    Base(0, 0.0f, 150.0f);
    // The first update fires at once: a new base starts with its weapon ready. The timer then
    // reads 3.0 - 0.033 because the reload is set and the same frame's time is taken off it, and
    // the next short update adds no shots.
    UpdateAlienBases(0.033f);
    std::vector<double> bearings = ShotBearings();
    ASSERT_EQ(bearings.size(), 2u);
    EXPECT_NEAR(bearings[0], -90.0, 0.5) << "the first shot leaves to the left";
    EXPECT_NEAR(bearings[1], 90.0, 0.5);
    EXPECT_FLOAT_EQ(g_alienBases[0].m_weapon.m_reloadTimer, 3.0f - 0.033f) << "a pair every 3 s";
    UpdateAlienBases(0.033f);
    EXPECT_EQ(ShotBearings().size(), 2u);

    // Emptying the shots as well as the bases keeps the fortress pair out of the tower's bearings.
    // With the pool empty, entries 0 and 1 are the tower's two shots, 15 degrees to either side of
    // straight up.
    ClearBullets();
    ClearAlienBases();
    Base(1, 0.0f, -150.0f);
    UpdateAlienBases(0.033f);
    bearings = ShotBearings();
    ASSERT_EQ(bearings.size(), 2u);
    EXPECT_NEAR(bearings[0], 15.0, 0.5);
    EXPECT_NEAR(bearings[1], -15.0, 0.5);
}

TEST_F(Bases, ATurretFiresThreeShotsAtTheShipAndKeepsItsOwnReload) {
    // The base stands 100 px right of and below the ship, so the ship lies at -45 degrees from it.
    // The tolerance of 12 degrees leaves room for the spread of the three shots.
    Base(3, 100.0f, 100.0f);
    UpdateAlienBases(0.033f);
    const std::vector<double> bearings = ShotBearings();
    ASSERT_EQ(bearings.size(), 3u);
    for (double b : bearings) EXPECT_NEAR(b, -45.0, 12.0) << "up and to the left, toward the ship";
    EXPECT_FLOAT_EQ(g_alienBases[0].m_weapon.m_reloadTimer, 0.7f - 0.033f);
}

TEST_F(Bases, ACarrierLaunchesTwoKamikazesEveryFourSecondsWhateverThePopulation) {
    // With a target of 0 the population is already full before the first launch, so a carrier that
    // respected the limit would launch nothing.
    g_spaceObjectTarget = 0;
    Base(2, 200.0f, 0.0f);
    int32_t steps = 0;
    // The step count is captured by reference and carries on over the three calls, so the frame
    // counter goes 1, 3, 5 and stays odd. The launch comes in step 1; seven more steps of 0.5 s
    // bring the wait to its end, and step 9 launches again, 8 * 0.5 = 4 s after the first.
    const auto run = [&steps](int32_t n) {
        for (int32_t k = 0; k < n; ++k, ++steps) {
            g_frameCounter = 1 + 2 * steps;  // never on the top-up beat
            UpdateAlienBases(0.5f);
        }
    };
    run(1);
    EXPECT_EQ(LiveKamikazes(), 2);
    EXPECT_EQ(LiveShots(kBulletStandard), 0) << "a carrier never fires";
    run(7);
    EXPECT_EQ(LiveKamikazes(), 2);
    run(1);
    EXPECT_EQ(LiveKamikazes(), 4) << "four seconds after the first pair";
    EXPECT_GT(g_spaceObjectCount, g_spaceObjectTarget);
}

TEST_F(Bases, AFarBaseFreezesAndAttacksOnlyInsideTheNearBox) {
    // 721 px is just past the limit of the far box. Other tests place bases at 700 px when they
    // want them updated but out of firing range.
    AlienBase& far = Base(0, 721.0f, 0.0f);
    // A frozen base must keep exactly this value; an update that ran would leave 0.4.
    far.m_weapon.m_reloadTimer = 0.5f;
    UpdateAlienBases(0.1f);
    EXPECT_EQ(far.m_far, 1);
    EXPECT_FLOAT_EQ(far.m_weapon.m_reloadTimer, 0.5f);
    EXPECT_FLOAT_EQ(far.m_age, 0.0f);
    // At exactly 240 px the base is awake, so it ages and follows the ship's position, but it does
    // not attack yet: the edge of the near box does not count as inside.
    AlienBase& near = Base(0, 240.0f, 0.0f);
    UpdateAlienBases(0.1f);
    EXPECT_EQ(near.m_far, 0);
    EXPECT_FLOAT_EQ(near.m_age, 0.1f);
    EXPECT_EQ(ShotBearings().size(), 0u) << "240 px away is not yet in range";
    EXPECT_EQ(near.m_targetX, static_cast<int32_t>(g_playerShip.m_x));
}

TEST_F(Bases, ZeroHealthSurvivesAndTheDeathPaysByDifficulty) {
    for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        ClearBonuses();
        ClearAlienBases();
        g_difficulty = difficulty;
        g_score = 0;
        AlienBase& b = Base(0, 700.0f, 0.0f);
        // Death needs health below zero. At 0 the base lives through an update; one more point of
        // damage brings it to -1, and the next update removes it.
        b.m_health = 0;
        UpdateAlienBases(0.033f);
        EXPECT_EQ(b.m_active, 1);
        DamageAlienBase(b, 1);
        UpdateAlienBases(0.033f);
        EXPECT_EQ(b.m_active, 0);
        EXPECT_EQ(g_alienBaseCount, 0);
        // Difficulty 0, 1 and 2 pay 300, 600 and 900.
        EXPECT_EQ(g_score, 300 * (difficulty + 1));
        int32_t kinds[3] = {};
        int32_t total = 0;
        for (const Bonus& bonus : g_bonuses) {
            if (!bonus.m_active) continue;
            ++total;
            // The three money kinds are counted by their offset from kBonusMoney. As 5 + 1 + 5 =
            // 11 is also the total, no bonus of another kind can have dropped.
            if (bonus.m_kind >= kBonusMoney && bonus.m_kind <= kBonusBigMoney)
                ++kinds[bonus.m_kind - kBonusMoney];
            // The base's position is still readable here: death clears the active flag and leaves
            // the slot's coordinates in place.
            EXPECT_LE(std::fabs(bonus.m_x - b.m_x), 35.0f);
            EXPECT_LE(std::fabs(bonus.m_y - b.m_y), 35.0f);
        }
        EXPECT_EQ(total, 11);
        EXPECT_EQ(kinds[0], 5);
        EXPECT_EQ(kinds[1], 1);
        EXPECT_EQ(kinds[2], 5);
    }
    AlienBase& quiet = Base(1, 700.0f, 0.0f);
    g_score = 0;
    // Destroying with true removes the base without paying the score. The tests use this to take
    // bases away without side effects on the score they check.
    DestroyAlienBase(quiet, true);
    EXPECT_EQ(g_score, 0);
    EXPECT_EQ(g_alienBaseCount, 0);
}

TEST_F(Bases, TheTopUpKeepsTheCountAndPlacesClearOfEverything) {
    g_galaxySize = 0;
    g_worldWidth = g_worldHeight = 12000;
    // Crowd the small world: planets, stations and teleporters on a grid.
    for (int32_t i = 0; i < 11; ++i) {
        InitPlanet(g_planets[i], 1000 + 1000 * i, 1000 + 900 * (i % 5));
    }
    for (int32_t i = 0; i < 6; ++i) SpawnShopStation(500 + 2000 * i, 11000 - 1500 * (i % 3));
    for (int32_t i = 0; i < 6; ++i) InitTeleporter(g_teleporters[i], 11500 - 2000 * i, 6000 + 700 * i, i);
    for (int32_t k = 0; k < 10; ++k) PlaceAlienBase(g_worldWidth, g_worldHeight);
    ASSERT_EQ(g_alienBaseCount, 10);
    // 32 frame numbers in a row take in at least one beat of the top-up, so an unwanted extra base
    // would show up here.
    for (int32_t frame = 0; frame < 32; ++frame) {
        g_frameCounter = frame;
        UpdateAlienBases(0.033f);
    }
    EXPECT_EQ(g_alienBaseCount, 10) << "a full small galaxy adds none";

    // Opens a gap in the middle of the pool, so the replacement has to go into slot 4 and not
    // behind the last base.
    DestroyAlienBase(g_alienBases[4], true);
    int32_t frames = 0;
    // The loop ends as soon as the count is back at 10 and gives up after 16 frames, which bounds
    // how long a lost base may stay missing.
    for (int32_t frame = 33; g_alienBaseCount < 10 && frames < 16; ++frame, ++frames) {
        g_frameCounter = frame;
        UpdateAlienBases(0.033f);
    }
    ASSERT_EQ(g_alienBaseCount, 10);
    EXPECT_LE(frames, 16);
    const AlienBase& fresh = g_alienBases[4];
    ASSERT_EQ(fresh.m_active, 1) << "the first free slot";
    // The required clearance is 300 px from planets, stations and teleporters, but 1200 px from
    // another base. Planet coordinates are whole numbers, hence the casts where they are passed
    // in.
    const auto distance = [&fresh](float x, float y) { return std::hypot(fresh.m_x - x, fresh.m_y - y); };
    for (const Planet& p : g_planets) {
        if (p.m_active) {
            EXPECT_GE(distance(static_cast<float>(p.m_x), static_cast<float>(p.m_y)), 300.0f);
        }
    }
    for (const ShopStation& s : g_shopStations) {
        if (s.m_active) {
            EXPECT_GE(distance(s.m_x, s.m_y), 300.0f);
        }
    }
    for (const Teleporter& t : g_teleporters) {
        if (t.m_active) {
            EXPECT_GE(distance(t.m_x, t.m_y), 300.0f);
        }
    }
    for (int32_t k = 0; k < 4; ++k) EXPECT_GE(distance(g_alienBases[k].m_x, g_alienBases[k].m_y), 1200.0f);
}

TEST_F(Bases, APlacementWithNoFreePointGivesUpAndTriesAgainLater) {
    InitPlanet(g_planets[0], 300, 300);
    PlaceAlienBase(600, 600);
    EXPECT_EQ(g_alienBaseCount, 0) << "every point of the draw lies near the planet";
    // With the planet switched off, the same call in the same world succeeds, so the earlier
    // failure left nothing behind that blocks a later try.
    g_planets[0].m_active = 0;
    PlaceAlienBase(600, 600);
    EXPECT_EQ(g_alienBaseCount, 1);
}

TEST_F(Bases, BasesInHigherSlotsLiveOnAfterLowerOnesDie) {
    Base(0, 5000.0f, 0.0f);
    Base(1, 700.0f, 0.0f);
    AlienBase& third = Base(3, 100.0f, 0.0f);
    DestroyAlienBase(g_alienBases[0], true);
    DestroyAlienBase(g_alienBases[1], true);
    // One base is left but it stands in slot 2, so an update that ran over the first
    // g_alienBaseCount slots would miss it. The base pool has gaps and must be walked by the
    // active flag.
    UpdateAlienBases(0.033f);
    EXPECT_FLOAT_EQ(third.m_age, 0.033f);
    EXPECT_EQ(ShotBearings().size(), 3u);
}

class Stations : public SpaceTest {
  protected:
    // Stations are added at the end of the pool, so the newest one sits at count - 1. This holds
    // while the pool still has room.
    static ShopStation& Station(float dx, float dy) {
        SpawnShopStation(static_cast<int32_t>(g_playerShip.m_x + dx),
                         static_cast<int32_t>(g_playerShip.m_y + dy));
        return g_shopStations[g_shopStationCount - 1];
    }
    static void MoveShip(float dx, float dy) {
        g_playerShip.m_x = g_shopStations[0].m_x + dx;
        g_playerShip.m_y = g_shopStations[0].m_y + dy;
    }
};

// The trigger area is a box with both offsets below 20 px, not a circle: at (19, -19) the ship is
// about 26.9 px away and still docks. The latch is set on docking and released outside the box,
// and only after that can the ship dock again.
TEST_F(Stations, DockingOpensTheShopOnceUntilTheShipLeavesTheBox) {
    ShopStation& s = Station(19.0f, -19.0f);
    EXPECT_EQ(s.m_imageRow, 5);
    EXPECT_EQ(s.m_triggerDistance, 20);
    EXPECT_EQ(s.m_reserved, 400);
    UpdateShopStations(0.033f);
    EXPECT_EQ(g_mode, kModeSpaceShop);
    EXPECT_EQ(s.m_triggered, 1);

    // Back from the shop still inside the box: no second docking.
    g_mode = kModeSpace;
    // Without the latch the first of these updates would send the player straight back into the
    // shop on return.
    for (int32_t k = 0; k < 10; ++k) UpdateShopStations(0.033f);
    EXPECT_EQ(g_mode, kModeSpace);

    // Out along one axis only (20 px is outside), then back in.
    MoveShip(20.0f, 0.0f);
    UpdateShopStations(0.033f);
    EXPECT_EQ(s.m_triggered, 0);
    EXPECT_EQ(g_mode, kModeSpace);
    MoveShip(0.0f, -19.5f);
    UpdateShopStations(0.033f);
    EXPECT_EQ(g_mode, kModeSpaceShop);
}

TEST_F(Stations, OnlyPlacedSlotsAreUpdatedAndAFullPoolTakesNoMore) {
    for (int32_t k = 0; k < 13; ++k) SpawnShopStation(k * 1000, 0);
    EXPECT_EQ(g_shopStationCount, 12);
    // The twelve stations stay filled in and the first one stands at (0, 0), right where the ship
    // is put. Docking fails to happen only because the update stops at the count.
    g_shopStationCount = 0;
    g_playerShip.m_x = 0.0f;
    g_playerShip.m_y = 0.0f;
    UpdateShopStations(0.033f);
    EXPECT_EQ(g_mode, kModeSpace) << "slots beyond the count are left alone";
}

class Teleporters : public SpaceTest {
  protected:
    void SetUp() override {
        SpaceTest::SetUp();
        // Places three teleporters 3000 px apart along x, so the ship is in the trigger box of one
        // at most. The last argument is the slot number that fixes the order of the jumps.
        for (int32_t i = 0; i < 3; ++i) InitTeleporter(g_teleporters[i], 3000 + 3000 * i, 5000 + 100 * i, i);
    }
    static void ShipAt(const Teleporter& t, float dx = 0.0f) {
        g_playerShip.m_x = t.m_x + dx;
        g_playerShip.m_y = t.m_y;
    }
};

TEST_F(Teleporters, TheLastLeadsToTheFirstAndTheArrivalLatches) {
    // Slot 2 is the last of three, so the next one wraps round to slot 0. The arrival is latched
    // there at once; otherwise the next update would carry the ship on to slot 1.
    ShipAt(g_teleporters[2]);
    UpdateTeleporters(0.033f);
    EXPECT_FLOAT_EQ(g_playerShip.m_x, g_teleporters[0].m_x);
    EXPECT_FLOAT_EQ(g_playerShip.m_y, g_teleporters[0].m_y);
    EXPECT_FLOAT_EQ(g_cameraX, g_teleporters[0].m_x);
    EXPECT_EQ(g_teleporters[0].m_triggered, 1);
    EXPECT_EQ(g_teleporters[2].m_triggered, 0) << "the jumping teleporter does not latch";
    for (int32_t k = 0; k < 5; ++k) UpdateTeleporters(0.033f);
    EXPECT_FLOAT_EQ(g_playerShip.m_x, g_teleporters[0].m_x) << "the arrival does not jump on";

    // 25 px to the side is outside the trigger box, which releases the latch and lets teleporter 0
    // work again.
    ShipAt(g_teleporters[0], 25.0f);
    UpdateTeleporters(0.033f);
    EXPECT_EQ(g_teleporters[0].m_triggered, 0);
    ShipAt(g_teleporters[0]);
    // Sets the ship's speed and keeps a copy in one statement, to compare after the jump.
    const float vx = g_playerShip.m_vx = 33.0f;
    UpdateTeleporters(0.033f);
    EXPECT_FLOAT_EQ(g_playerShip.m_x, g_teleporters[1].m_x) << "0 leads to 1";
    EXPECT_FLOAT_EQ(g_playerShip.m_vx, vx) << "the jump keeps the speed";
    EXPECT_EQ(g_teleporters[1].m_triggered, 1);
}

TEST_F(Teleporters, ASingleTeleporterLandsTheShipOnItself) {
    ClearTeleporters();
    InitTeleporter(g_teleporters[0], 4000, 4000, 0);
    // Starting 5 px off the centre makes the jump visible: x goes from 4005 to 4000. The next
    // teleporter after slot 0 is slot 0 itself, and the latch stops it from firing again in the
    // second update.
    ShipAt(g_teleporters[0], 5.0f);
    UpdateTeleporters(0.033f);
    EXPECT_FLOAT_EQ(g_playerShip.m_x, 4000.0f);
    EXPECT_EQ(g_teleporters[0].m_triggered, 1);
    UpdateTeleporters(0.033f);
    EXPECT_EQ(g_teleporters[0].m_triggered, 1);
}

TEST_F(Teleporters, FramesWrapAfterFourPeriodsAndTheGlowFreezesFarAway) {
    Teleporter& t = g_teleporters[1];
    ShipAt(t, 700.0f);
    std::vector<int32_t> shown;
    // A step of 0.16 s moves the picture on by one, and after frame 3 it returns to 0. The glow
    // counter does not wrap with it: it counts the five updates.
    for (int32_t k = 0; k < 5; ++k) {
        UpdateTeleporters(0.16f);
        shown.push_back(t.m_frame);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 0, 1}));
    EXPECT_EQ(t.m_glowCounter, 5);
    ShipAt(t, 721.0f);
    UpdateTeleporters(0.16f);
    EXPECT_EQ(t.m_glowCounter, 5);
    EXPECT_EQ(t.m_frame, 1);
    EXPECT_EQ(t.m_far, 1);

    struct Case {
        int32_t counter, frame;
    };
    // The glow has 18 frames, and the result must stay within 0 to 17 for negative counters as
    // well. The C++ remainder keeps the sign, so -1 has to be moved up to 17. The smallest int
    // leaves -2, which becomes 16, and the largest leaves 1.
    const Case cases[] = {{0, 0},
                          {17, 17},
                          {18, 0},
                          {-1, 17},
                          {std::numeric_limits<int32_t>::min(), 16},
                          {std::numeric_limits<int32_t>::max(), 1}};
    for (const Case& c : cases) EXPECT_EQ(TeleporterGlowFrame(c.counter), c.frame) << c.counter;
    t.m_glowCounter = std::numeric_limits<int32_t>::max();
    ShipAt(t);
    // The time step of 0 shows that the counter moves once per update, not with time. Going from
    // the largest to the smallest value is required here, although overflow of a signed int is
    // undefined in C++, so a plain increment cannot be relied on for it.
    UpdateTeleporters(0.0f);
    EXPECT_EQ(t.m_glowCounter, std::numeric_limits<int32_t>::min()) << "the counter wraps";
}

TEST_F(Teleporters, PlacementKeepsThemApartAndTakesTheLastPointWhenCrowded) {
    ClearTeleporters();
    for (int32_t k = 0; k < 6; ++k) PlaceTeleporter(24000, 24000);
    EXPECT_EQ(g_teleporterCount, 6);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(g_teleporters[i].m_slot, i);
        // k stays below i, so a pair is compared once and no teleporter is measured against
        // itself.
        for (int32_t k = 0; k < i; ++k)
            EXPECT_GE(std::hypot(g_teleporters[i].m_x - g_teleporters[k].m_x,
                                 g_teleporters[i].m_y - g_teleporters[k].m_y),
                      2500.0f);
    }
    // A second one in a 600 px world cannot be 2500 px from the first: it stands anyway.
    ClearTeleporters();
    // The diagonal of a 600 px world is about 849 px, so the 2500 px distance cannot be met.
    // Teleporters are then placed regardless, unlike bases, which are left out when no point fits.
    PlaceTeleporter(600, 600);
    PlaceTeleporter(600, 600);
    EXPECT_EQ(g_teleporterCount, 2);
    EXPECT_EQ(g_teleporters[1].m_active, 1);
}

}  // namespace

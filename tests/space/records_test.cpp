// The stored records of space flight: sizes, field offsets, round trips, what a reader refuses,
// and the checks of a loaded space state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "combat/record_bytes.h"
#include "space/space_shop.h"
#include "space_fixture.h"

namespace {

using space_test::SpaceTest;

// The tests fill a space structure, pass it through its write function into a byte array of the
// record's size, and then either look at fixed offsets or read it back into a fresh structure. The
// damage tests start from a record the reader accepts, overwrite chosen bytes and expect the
// reader to clear m_active. The player ship is different: its reader holds bad values in range or
// moves the ship to planet 0. Two tests work without records of their own: one sets the shared
// space globals to impossible values and lets CheckLoadedSpaceState correct them, the others check
// shop prices and purchases, which change both the ship and those globals.
class Records : public SpaceTest {};

// Writes a record, reads it into a fresh one and writes that again: the bytes must agree.
template <typename Record, size_t Size, typename Write, typename Read>
std::vector<uint8_t> RoundTrip(const Record& record, Write write, Read read, Record* back) {
    // Both buffers start as zeros, so a byte the writer leaves alone compares equal. A field that
    // is never written therefore passes this comparison, which is why the callers also check
    // members of the structure read back.
    std::vector<uint8_t> first(Size), second(Size);
    write(record, first.data());
    read(*back, first.data());
    write(*back, second.data());
    EXPECT_EQ(first, second);
    return first;
}

// An asteroid the reader accepts, with values unlike each other so that mixed-up fields show. It
// has to stay acceptable: the damage cases start from it, and if it were refused as it stands they
// would all pass for the wrong reason.
SpaceObject SampleObject() {
    SpaceObject o;
    o.m_active = 1;
    o.m_x = 1234.5f;
    o.m_y = -20.25f;
    o.m_heading = -1.5f;
    o.m_variant = 1;
    o.m_kind = kSpaceObjectAsteroid;
    // Health below zero is legal in a record, and the round trip expects the -7 back unchanged.
    o.m_health = -7;
    o.m_maxHealth = 150;
    o.m_animated = 1;
    for (int32_t i = 0; i < 10; ++i) o.m_frames[i] = i;
    // The -1 closes the frame list after entries 0 to 9. The shown frame must lie before it, so 3
    // is accepted and 10, the marker's own index, is refused.
    o.m_frames[10] = -1;
    o.m_frame = 3;
    o.m_wormLength = 30;
    o.m_trailX[39] = 5.5f;
    o.m_behaviour = kBehaviourHitAndRun;
    o.m_fleeTimer = 0.5f;
    o.m_burstLength = 3.0f;
    o.m_mineRange = 60;
    o.m_weapon.m_shotType = 322;
    o.m_weapon.m_reloadTimer = 0.25f;
    return o;
}

// The offsets are written out as numbers because a round trip can't find a moved field: a writer
// and a reader that both use the same wrong place still agree with each other.
TEST_F(Records, SizesAndFieldOffsets) {
    EXPECT_EQ(kPlanetRecordSize, 76u);
    EXPECT_EQ(kSpaceObjectRecordSize, 812u);
    EXPECT_EQ(kPlayerShipRecordSize, 740u);
    EXPECT_EQ(kAlienBaseRecordSize, 1320u);
    EXPECT_EQ(kShopStationRecordSize, 116u);
    EXPECT_EQ(kTeleporterRecordSize, 124u);

    Planet p;
    p.m_level = 9;
    p.m_weather = 1;
    p.m_races[3] = 4;
    uint8_t planet[kPlanetRecordSize];
    WritePlanetRecord(p, planet);
    EXPECT_EQ(GetI32(planet, 0), 0) << "no dispatch word";
    EXPECT_EQ(GetI32(planet, 56), 9);
    EXPECT_EQ(GetI32(planet, 72), 1);
    // Entry 3 found at 32, with four bytes to an entry, puts the start of the list at 20, which is
    // one of the offsets damaged in the planet test below.
    EXPECT_EQ(GetI32(planet, 32), 4);

    uint8_t object[kSpaceObjectRecordSize];
    WriteSpaceObjectRecord(SampleObject(), object);
    EXPECT_EQ(GetI32(object, 764), kSpaceObjectAsteroid);
    EXPECT_FLOAT_EQ(GetF32(object, 12), 1234.5f);
    EXPECT_EQ(GetI32(object, 172 + 4), 322) << "the weapon at 172, its shot type 4 bytes in";
    // Trail x values start at 444, so entry 39 is at 444 + 4 * 39 = 600, directly before 604.
    EXPECT_FLOAT_EQ(GetF32(object, 604 - 4), 5.5f) << "the last trail x";
    EXPECT_FLOAT_EQ(GetF32(object, 808), 0.5f);

    PlayerShip s;
    InitPlayerShip(s, 100, 200, 17);
    // Set after InitPlayerShip, which could otherwise overwrite it, and to a value of its own so
    // that a neighbouring field can't satisfy the check at 156.
    s.m_steerCopyX = 77;
    s.m_menuSpeed = 400.0f;
    uint8_t ship[kPlayerShipRecordSize];
    WritePlayerShipRecord(s, ship);
    EXPECT_EQ(GetI32(ship, 44), s.m_hull);
    EXPECT_EQ(GetI32(ship, 136), 17);
    EXPECT_EQ(GetI32(ship, 156), 77);
    // The expected shot type is looked up in the weapon set, so the test pins where the first slot
    // is stored and that it came from entry 44, not what that entry holds.
    EXPECT_EQ(GetI32(ship, 176 + 4), g_weaponSets[0].m_weapons[44].m_shotType);
    EXPECT_EQ(GetI32(ship, 692), 90) << "the basic engine's thrust";
    EXPECT_FLOAT_EQ(GetF32(ship, 732), 400.0f);
    EXPECT_EQ(GetI32(ship, 736), 0) << "the radar pointer is never written";
}

// Each structure is changed after its Init call, because a reader that merely set up a default
// structure would otherwise give back the same values.
TEST_F(Records, RoundTripsKeepEveryField) {
    Planet p;
    InitPlanet(p, 4000, 5000);
    p.m_shipNear = 1;
    p.m_homeX = 3;
    Planet planetBack;
    RoundTrip<Planet, kPlanetRecordSize>(p, WritePlanetRecord, ReadPlanetRecord, &planetBack);
    EXPECT_EQ(planetBack.m_x, 4000);
    EXPECT_EQ(planetBack.m_ground, p.m_ground);
    EXPECT_EQ(planetBack.m_active, 1);

    SpaceObject objectBack;
    RoundTrip<SpaceObject, kSpaceObjectRecordSize>(SampleObject(), WriteSpaceObjectRecord,
                                                   ReadSpaceObjectRecord, &objectBack);
    EXPECT_EQ(objectBack.m_active, 1);
    EXPECT_EQ(objectBack.m_health, -7);
    EXPECT_FLOAT_EQ(objectBack.m_weapon.m_reloadTimer, 0.25f);

    PlayerShip s;
    InitPlayerShip(s, 100, 200, 17);
    s.m_vx = -3.5f;
    s.m_menuOpen = 1;
    PlayerShip shipBack;
    // The pointer is noted before the read because the record holds 0 in its place. A reader that
    // copied that 0 into the ship would lose the surface the ship already has; the width check
    // shows the surface can still be used.
    Surface* radar = shipBack.m_radar;
    RoundTrip<PlayerShip, kPlayerShipRecordSize>(s, WritePlayerShipRecord, ReadPlayerShipRecord, &shipBack);
    EXPECT_FLOAT_EQ(shipBack.m_vx, -3.5f);
    EXPECT_EQ(shipBack.m_radar, radar);
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->m_width, 58);

    AlienBase base;
    InitAlienBase(base, 700, 800, 3);
    base.m_launchTimer = 1.5f;
    base.m_health = -3;
    base.m_frame = 2;
    AlienBase baseBack;
    RoundTrip<AlienBase, kAlienBaseRecordSize>(base, WriteAlienBaseRecord, ReadAlienBaseRecord, &baseBack);
    EXPECT_EQ(baseBack.m_active, 1);
    // Type 3 uses at least three sub-circles, and an x of -1 in the fourth closes the list.
    // Checking both sides of the marker shows that the list keeps its length.
    EXPECT_EQ(baseBack.m_subCircles[2][0], 20);
    EXPECT_EQ(baseBack.m_subCircles[3][0], -1);
    EXPECT_EQ(baseBack.m_health, -3);
    EXPECT_FLOAT_EQ(baseBack.m_launchTimer, 1.5f);
    EXPECT_EQ(baseBack.m_weapon.m_shotType, base.m_weapon.m_shotType);
    ShopStation station;
    InitShopStation(station, -40, 50);
    station.m_triggered = 1;
    ShopStation stationBack;
    RoundTrip<ShopStation, kShopStationRecordSize>(station, WriteShopStationRecord, ReadShopStationRecord,
                                                   &stationBack);
    EXPECT_EQ(stationBack.m_active, 1);
    EXPECT_EQ(stationBack.m_triggered, 1);
    EXPECT_FLOAT_EQ(stationBack.m_x, -40.0f);
    Teleporter teleporter;
    InitTeleporter(teleporter, 10, 20, 7);
    teleporter.m_glowCounter = 17;
    Teleporter teleporterBack;
    RoundTrip<Teleporter, kTeleporterRecordSize>(teleporter, WriteTeleporterRecord, ReadTeleporterRecord,
                                                 &teleporterBack);
    EXPECT_EQ(teleporterBack.m_active, 1);
    EXPECT_EQ(teleporterBack.m_slot, 7);
    EXPECT_EQ(teleporterBack.m_glowCounter, 17);
}

// One four-byte field is damaged at a time on a freshly written good planet, so the result of a
// row depends on that field alone.
TEST_F(Records, APlanetThatPointsNowhereComesBackInactive) {
    struct Case {
        size_t offset;
        int32_t value;
        uint8_t active;
    };
    // Many rows sit on either side of a limit: at 12, 19 passes and 20 fails; at 24, -1 passes and
    // -2 fails; at 4, 9999999 passes and 10000000 fails. The rows that expect 1 matter as much as
    // the others, since they catch a reader that has become too strict.
    const Case cases[] = {{12, 19, 1},  {12, 20, 0},     {12, -1, 0},      {20, 5, 0},       {24, -1, 1},
                          {24, -2, 0},  {40, 0, 0},      {44, 21, 0},      {48, 20, 1},      {52, 99, 1},
                          {52, 100, 0}, {4, 9999999, 1}, {4, 10000000, 0}, {8, INT32_MIN, 0}};
    for (const Case& c : cases) {
        Planet p;
        InitPlanet(p, 10, 10);
        uint8_t bytes[kPlanetRecordSize];
        WritePlanetRecord(p, bytes);
        PutI32(bytes, c.offset, c.value);
        Planet back;
        ReadPlanetRecord(back, bytes);
        EXPECT_EQ(back.m_active, c.active) << "offset " << c.offset << " value " << c.value;
    }
}

TEST_F(Records, AnObjectThatCannotBeShownOrMovedComesBackInactive) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*spoil)(uint8_t*);
    };
    // Static storage lets the lambdas name the value without capturing it; the local nan would
    // need a capture and the conversion to a function pointer would fail.
    static float s_nan;
    s_nan = nan;
    // Each case changes as little as it needs. Those about ships or worms first switch the kind at
    // 764, because the sample is an asteroid and would be judged by the asteroid's rules. The
    // muzzle value 2147483594 is 53 below the largest int32_t, so adding more than 53 to it would
    // overflow.
    const Case cases[] = {
        {"nan x", [](uint8_t* b) { PutF32(b, 12, s_nan); }},
        {"infinite heading", [](uint8_t* b) { PutF32(b, 28, std::numeric_limits<float>::infinity()); }},
        {"x far beyond the world", [](uint8_t* b) { PutF32(b, 12, 3.0e9f); }},
        {"kind 1", [](uint8_t* b) { PutI32(b, 764, kSpaceObjectShopBase); }},
        {"kind 7", [](uint8_t* b) { PutI32(b, 764, 7); }},
        {"asteroid row 3", [](uint8_t* b) { PutI32(b, 32, 3); }},
        {"frame 20", [](uint8_t* b) { PutI32(b, 60 + 4 * 2, 20); }},
        {"no end to the frames",
         [](uint8_t* b) {
             // Fills all 15 entries from 60 to 116, stopping just before the shown frame at 120.
             // Picture 1 is used in the sample as well, so what is wrong here is the missing -1,
             // not a picture number.
             for (size_t i = 0; i < 15; ++i) PutI32(b, 60 + 4 * i, 1);
         }},
        {"shown frame past the end", [](uint8_t* b) { PutI32(b, 120, 10); }},
        {"ship shown frame -5",
         [](uint8_t* b) {
             PutI32(b, 764, kSpaceObjectEnemyShip);
             PutI32(b, 32, 3);
             PutI32(b, 120, -5);
         }},
        {"glow row 60", [](uint8_t* b) { PutI32(b, 436, 60); }},
        {"muzzle far beyond the world", [](uint8_t* b) { PutI32(b, 788, 2147483594); }},
        {"muzzle far behind", [](uint8_t* b) { PutI32(b, 788, -10000000); }},
        {"ship picture 30",
         [](uint8_t* b) {
             PutI32(b, 764, kSpaceObjectEnemyShip);
             PutI32(b, 32, 30);
         }},
        {"worm of 39",
         [](uint8_t* b) {
             // The trail has 40 points, yet 39 is already too long; the check after the loop shows
             // that 38 is the longest worm accepted.
             PutI32(b, 764, kSpaceObjectWorm);
             PutI32(b, 440, 39);
         }},
        {"worm trail nan",
         [](uint8_t* b) {
             PutI32(b, 764, kSpaceObjectWorm);
             // Point 12 lies within the sample's worm length of 30, so the bad number is in a part
             // of the trail the worm uses.
             PutF32(b, 444 + 4 * 12, s_nan);
         }},
    };
    for (const Case& c : cases) {
        // The record is written anew for each case, so damage from one never reaches the next.
        uint8_t bytes[kSpaceObjectRecordSize];
        WriteSpaceObjectRecord(SampleObject(), bytes);
        c.spoil(bytes);
        SpaceObject back;
        ReadSpaceObjectRecord(back, bytes);
        EXPECT_EQ(back.m_active, 0) << c.what;
    }
    // The counterpart to the refused worms: with length 38 the record must be accepted, which
    // shows that switching an asteroid's record to a worm is not itself the reason for a refusal.
    uint8_t bytes[kSpaceObjectRecordSize];
    WriteSpaceObjectRecord(SampleObject(), bytes);
    PutI32(bytes, 764, kSpaceObjectWorm);
    PutI32(bytes, 32, 4);
    PutI32(bytes, 440, 38);
    SpaceObject worm;
    ReadSpaceObjectRecord(worm, bytes);
    EXPECT_EQ(worm.m_active, 1) << "a worm of 38 keeps its spare trail point";
}

// A ship is repaired where other structures are switched off. Small fields are held at the nearest
// legal value and the ship stays where it was; a position or speed beyond use sends it to planet
// 0.
TEST_F(Records, AShipIsHeldInRangeAndALostOneReturnsToEarthAtRest) {
    // The planet lies far from the ship's 100, 200, so a return to it can't be mistaken for a
    // position that was kept.
    g_planets[0].m_active = 1;
    g_planets[0].m_x = 8400;
    g_planets[0].m_y = 8400;
    PlayerShip s;
    InitPlayerShip(s, 100, 200, 17);
    uint8_t bytes[kPlayerShipRecordSize];
    WritePlayerShipRecord(s, bytes);
    // Six fields are damaged in one record, and each must be held without disturbing the rest: 9
    // becomes 6, 5 becomes 2, 7 becomes 3, both negative values become 0 and the largest int
    // becomes 1000.
    PutI32(bytes, 32, 9);
    PutI32(bytes, 172, -3);
    PutI32(bytes, 688, 5);
    PutI32(bytes, 700, 7);
    PutI32(bytes, 704, -1);
    PutI32(bytes, 136, std::numeric_limits<int32_t>::max());
    PlayerShip back;
    ReadPlayerShipRecord(back, bytes);
    // 1000 squared is 1000000, which fits an int with ease, while the square of the stored value
    // would overflow.
    EXPECT_EQ(back.m_radius, 1000) << "the respawn squares it";
    EXPECT_EQ(back.m_bankFrame, 6);
    EXPECT_EQ(back.m_activeSlot, 0);
    EXPECT_EQ(back.m_weaponCount, 2);
    EXPECT_EQ(back.m_armourKind, 3);
    EXPECT_EQ(back.m_engineKind, 0);
    // Holding fields in range doesn't count as being lost, so the position is kept.
    EXPECT_FLOAT_EQ(back.m_x, 100.0f);

    // A speed that is not a number, a place no flight reaches or a speed far beyond any
    // flight (pixel sums on them would leave the int range).
    const struct {
        size_t offset;
        float value;
    } spoilt[] = {{20, std::numeric_limits<float>::quiet_NaN()}, {12, -4.0e9f}, {24, 2.0e7f}};
    for (const auto& c : spoilt) {
        // Writing the good ship again removes the damage of the round before, so each round tests
        // one bad number.
        WritePlayerShipRecord(s, bytes);
        PutF32(bytes, c.offset, c.value);
        ReadPlayerShipRecord(back, bytes);
        EXPECT_FLOAT_EQ(back.m_x, 8400.0f) << "offset " << c.offset;
        EXPECT_FLOAT_EQ(back.m_y, 8400.0f);
        // Both speeds end at zero even when only the position was bad; the ship doesn't keep
        // moving from its new place.
        EXPECT_FLOAT_EQ(back.m_vx, 0.0f);
        EXPECT_FLOAT_EQ(back.m_vy, 0.0f);
    }
}

TEST_F(Records, StructureFieldsSitAtTheirOffsets) {
    AlienBase& base = g_alienBases[0];
    InitAlienBase(base, 700, 900, 1);
    base.m_heading = 0.25f;
    uint8_t bytes[kAlienBaseRecordSize];
    WriteAlienBaseRecord(base, bytes);
    EXPECT_FLOAT_EQ(GetF32(bytes, 12), 700.0f);
    EXPECT_FLOAT_EQ(GetF32(bytes, 28), 0.25f) << "the heading the fire patterns read";
    EXPECT_EQ(GetI32(bytes, 32), 1);
    EXPECT_EQ(GetI32(bytes, 136), 22);
    // This value is worked out while writing: the 22 stored at 136 less 4 gives 18.
    EXPECT_EQ(GetI32(bytes, 432), 18) << "the radius less 4";
    // A sub-circle takes eight bytes, x and then y, so the third one's y is at 1260 + 16 + 4 =
    // 1280. Five of them fill the space up to 1300.
    EXPECT_EQ(GetI32(bytes, 1260 + 8 * 2 + 4), -56) << "the third sub-circle's y";
    EXPECT_EQ(GetI32(bytes, 1260 + 8 * 3), -1) << "the end marker";
    EXPECT_EQ(GetI32(bytes, 1300), 11);
    // Taking 4 from the smallest int32_t would overflow, so the writer has to stop at the limit.
    base.m_radius = std::numeric_limits<int32_t>::min();
    WriteAlienBaseRecord(base, bytes);
    EXPECT_EQ(GetI32(bytes, 432), std::numeric_limits<int32_t>::min()) << "held, not wrapped";

    InitShopStation(g_shopStations[0], 40, 50);
    g_shopStations[0].m_triggered = 1;
    uint8_t station[kShopStationRecordSize];
    WriteShopStationRecord(g_shopStations[0], station);
    EXPECT_EQ(GetI32(station, 16), 5);
    // Entry 4 of the list that starts at 32 is the end marker, leaving frames 0 to 3. That is why
    // a shown frame of 4 is refused in the next test.
    EXPECT_EQ(GetI32(station, 32 + 4 * 4), -1);
    EXPECT_EQ(GetI32(station, 104), 400);
    EXPECT_EQ(GetI32(station, 108), 20);
    // The flag is a single byte, so it is read directly; a four-byte read at 113 would mix in its
    // neighbours.
    EXPECT_EQ(station[113], 1);

    InitTeleporter(g_teleporters[3], 40, 50, 3);
    g_teleporters[3].m_glowCounter = 77;
    uint8_t teleporter[kTeleporterRecordSize];
    WriteTeleporterRecord(g_teleporters[3], teleporter);
    EXPECT_EQ(GetI32(teleporter, 16), 3);
    EXPECT_FLOAT_EQ(GetF32(teleporter, 104), 0.15f);
    EXPECT_EQ(GetI32(teleporter, 108), 77);
    EXPECT_EQ(GetI32(teleporter, 116), 20);
}

TEST_F(Records, StructuresThatCannotBeShownOrHitComeBackInactive) {
    static float s_nan;
    s_nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        void (*spoil)(uint8_t*);
    };
    // The three tables share one Case type, but their offsets belong to different records: 32 is
    // the type in a base and the first picture in a shop station.
    const Case bases[] = {
        {"type 4", [](uint8_t* b) { PutI32(b, 32, 4); }},
        {"type -1", [](uint8_t* b) { PutI32(b, 32, -1); }},
        {"nan x", [](uint8_t* b) { PutF32(b, 12, s_nan); }},
        {"infinite heading", [](uint8_t* b) { PutF32(b, 28, std::numeric_limits<float>::infinity()); }},
        {"nan launch timer", [](uint8_t* b) { PutF32(b, 1316, s_nan); }},
        {"muzzle far beyond the world", [](uint8_t* b) { PutI32(b, 1308, 2147483594); }},
        {"frame list without its end",
         [](uint8_t* b) {
             for (size_t i = 0; i < 15; ++i) PutI32(b, 60 + 4 * i, 1);
         }},
        {"picture 10", [](uint8_t* b) { PutI32(b, 60 + 4, 10); }},
        {"shown frame past the end", [](uint8_t* b) { PutI32(b, 120, 4); }},
        {"shown frame -1", [](uint8_t* b) { PutI32(b, 120, -1); }},
        {"sub-circles without their end",
         [](uint8_t* b) {
             // Only the x values are overwritten, which removes the -1 from the fourth pair and
             // leaves none in the fifth. A loop looking for the marker would then run past the
             // list.
             for (size_t i = 0; i < 5; ++i) PutI32(b, 1260 + 8 * i, 3);
         }},
    };
    for (const Case& c : bases) {
        AlienBase base;
        InitAlienBase(base, 100, 100, 1);
        uint8_t bytes[kAlienBaseRecordSize];
        WriteAlienBaseRecord(base, bytes);
        c.spoil(bytes);
        AlienBase back;
        ReadAlienBaseRecord(back, bytes);
        EXPECT_EQ(back.m_active, 0) << c.what;
    }
    const Case stations[] = {
        {"row 4", [](uint8_t* b) { PutI32(b, 16, 4); }},
        {"nan y", [](uint8_t* b) { PutF32(b, 12, s_nan); }},
        {"shown frame 4", [](uint8_t* b) { PutI32(b, 92, 4); }},
        {"picture 10", [](uint8_t* b) { PutI32(b, 32, 10); }},
        {"infinite frame period", [](uint8_t* b) { PutF32(b, 100, std::numeric_limits<float>::infinity()); }},
    };
    for (const Case& c : stations) {
        ShopStation station;
        InitShopStation(station, 100, 100);
        uint8_t bytes[kShopStationRecordSize];
        WriteShopStationRecord(station, bytes);
        c.spoil(bytes);
        ShopStation back;
        ReadShopStationRecord(back, bytes);
        EXPECT_EQ(back.m_active, 0) << c.what;
    }
    const Case teleporters[] = {
        {"slot 12", [](uint8_t* b) { PutI32(b, 16, 12); }},
        {"slot -1", [](uint8_t* b) { PutI32(b, 16, -1); }},
        {"picture 4", [](uint8_t* b) { PutI32(b, 36 + 4, 4); }},
        {"shown frame 4 on a long list",
         [](uint8_t* b) {
             // Makes the list five frames long, with picture 0 at entry 4 and the marker at entry
             // 5. Shown frame 4 now lies inside its own list, and the record must still be
             // refused.
             PutI32(b, 36 + 16, 0);
             PutI32(b, 36 + 20, -1);
             PutI32(b, 96, 4);
         }},
        {"nan frame timer", [](uint8_t* b) { PutF32(b, 100, s_nan); }},
        {"a list of five frames",
         [](uint8_t* b) {
             // The same long list with the shown frame left alone, so the length is what the
             // reader objects to.
             PutI32(b, 36 + 16, 0);
             PutI32(b, 36 + 20, -1);
         }},
        {"x far beyond the world", [](uint8_t* b) { PutF32(b, 8, 3.0e9f); }},
    };
    for (const Case& c : teleporters) {
        Teleporter teleporter;
        // Slot 11 is the last one accepted, next to the refused 12. The untouched record at the
        // end of the test uses it too and must come back active.
        InitTeleporter(teleporter, 100, 100, 11);
        uint8_t bytes[kTeleporterRecordSize];
        WriteTeleporterRecord(teleporter, bytes);
        c.spoil(bytes);
        Teleporter back;
        ReadTeleporterRecord(back, bytes);
        EXPECT_EQ(back.m_active, 0) << c.what;
    }
    // Untouched, each comes back as it went.
    Teleporter teleporter;
    InitTeleporter(teleporter, 100, 100, 11);
    teleporter.m_glowCounter = -5;
    uint8_t bytes[kTeleporterRecordSize];
    WriteTeleporterRecord(teleporter, bytes);
    Teleporter back;
    ReadTeleporterRecord(back, bytes);
    EXPECT_EQ(back.m_active, 1);
    EXPECT_EQ(back.m_glowCounter, -5) << "a negative counter is harmless";
}

TEST_F(Records, ALoadedStateIsRecountedAndHeldInRange) {
    // Two live objects, one of them made a worm, are the truth that the false counts 40 and -3
    // have to give way to.
    g_spaceObjects[5].m_active = 1;
    g_spaceObjects[9].m_active = 1;
    g_spaceObjects[9].m_kind = kSpaceObjectWorm;
    g_spaceObjectCount = 40;
    g_wormCount = -3;
    g_spaceObjectHighMark = 2;
    g_spaceObjectTarget = 1000;
    // A width of 5 is raised to 16800, while the height, already 16800, is left as it is.
    g_worldWidth = 5;
    g_worldHeight = 16800;
    g_galaxySize = 1;
    g_landingPlanet = 31;
    g_botSelection = -1;
    g_botsLeft[1] = -4;
    g_primaryWeaponId = 100;
    g_secondaryWeaponItem = 12;
    g_planetNameCounter = 50;
    g_planetCount = 0;
    // Bases are counted by their active flags, so the last entry must be included: 3 and 29 make
    // two, not the 30 set below.
    g_alienBases[3].m_active = 1;
    g_alienBases[29].m_active = 1;
    g_alienBaseCount = 30;
    // These two counts are held in range: 13 comes down to 12 and -2 comes up to 0.
    g_shopStationCount = 13;
    g_teleporterCount = -2;
    g_level = INT32_MIN;  // a damaged file's: the next money bonus overflowed
    g_money = -5;
    CheckLoadedSpaceState();
    EXPECT_EQ(g_spaceObjectCount, 2);
    EXPECT_EQ(g_wormCount, 1);
    EXPECT_EQ(g_spaceObjectHighMark, 9) << "the passes must reach the last live object";
    EXPECT_EQ(g_spaceObjectTarget, 64);
    EXPECT_EQ(g_worldWidth, 16800);
    EXPECT_EQ(g_worldHeight, 16800);
    EXPECT_EQ(g_landingPlanet, 30);
    EXPECT_EQ(g_botSelection, 0);
    EXPECT_EQ(g_botsLeft[1], 0);
    EXPECT_EQ(g_primaryWeaponId, 99);
    EXPECT_EQ(g_secondaryWeaponItem, 11);
    EXPECT_EQ(g_planetNameCounter, 49);
    EXPECT_EQ(g_planetCount, 1);
    EXPECT_EQ(g_alienBaseCount, 2) << "the live bases, whatever the file said";
    EXPECT_EQ(g_shopStationCount, 12);
    EXPECT_EQ(g_teleporterCount, 0);
    EXPECT_EQ(g_level, 0);
    EXPECT_EQ(g_money, 0);

    // The mark is held at 63, not lowered to the last live object at 9. The check only raises a
    // mark that is too low, as with 2 above, or cuts one beyond the array.
    g_spaceObjectHighMark = 70;
    g_level = 99;
    CheckLoadedSpaceState();
    EXPECT_EQ(g_spaceObjectHighMark, 63);
    EXPECT_EQ(g_level, 20) << "the hardest difficulty in hard mode";
    // Puts the global back so that the level of 20 isn't left behind by this test.
    g_level = 0;
}

TEST_F(Records, PricesAndOwnedItems) {
    const PlayerShip& ship = g_playerShip;
    // What is already owned decides the price. Weapon kinds count from 1 and the stored items from
    // 0, so item 3 is kind 4, which the table expects to cost 0.
    g_engineKind = 2;
    g_armourKind = 0;
    g_primaryWeaponItem = 3;
    g_secondaryWeaponItem = -1;
    struct Case {
        int32_t category, kind, price;
    };
    // A price of 0 marks something owned or basic, and -1 something that can't be bought: bot kind
    // 0, weapon 13, engine 4 and the unknown category 4.
    const Case cases[] = {{kShopBots, 1, 500},       {kShopBots, 3, 3000},
                          {kShopBots, 0, -1},        {kShopEngines, 0, 0},
                          {kShopEngines, 2, 0},      {kShopEngines, 3, 10000},
                          {kShopArmour, 0, 0},       {kShopArmour, 1, 2000},
                          {kShopWeapons, 4, 0},      {kShopWeapons, 0, 0},
                          {kShopWeapons, 12, 12000}, {kShopWeapons, 13, -1},
                          {kShopEngines, 4, -1},     {4, 1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetShopPrice(ship, c.category, c.kind), c.price) << c.category << "/" << c.kind;
}

TEST_F(Records, BuyingChangesTheShipAndTheCampaign) {
    PlayerShip& ship = g_playerShip;
    // The later purchase replaces the earlier one even though its number is lower; the ship
    // doesn't keep the better engine.
    BuyShopItem(ship, kShopEngines, 3);
    BuyShopItem(ship, kShopEngines, 1);
    EXPECT_EQ(ship.m_thrust, 135);
    EXPECT_EQ(g_engineKind, 1);
    BuyShopItem(ship, kShopArmour, 2);
    EXPECT_EQ(ship.m_maxHull, 5000);
    // Armour also fills the hull to its new maximum.
    EXPECT_EQ(ship.m_hull, 5000);
    EXPECT_EQ(ship.m_armourKind, 2);
    BuyShopItem(ship, kShopBots, 2);
    // Bot kinds count from 1, so kind 2 is added to entry 1.
    EXPECT_EQ(g_botsLeft[1], 1);

    // Gives entry 45 a shot type of its own, so that its arrival in the first slot can be seen.
    g_weaponSets[0].m_weapons[45].m_shotType = 301;
    // A leftover reload time in the other slot shows whether the purchase rebuilds that slot or
    // leaves it alone.
    ship.m_weapons[1].m_reloadTimer = 9.0f;
    BuyShopItem(ship, kShopWeapons, 1);
    EXPECT_EQ(g_primaryWeaponId, 45);
    EXPECT_EQ(g_primaryWeaponItem, 0);
    // The count is of slots, not of weapons bought: it is 2 while m_hasSecondWeapon is still 0.
    EXPECT_EQ(ship.m_weaponCount, 2);
    EXPECT_EQ(ship.m_weapons[0].m_shotType, 301);
    EXPECT_FLOAT_EQ(ship.m_weapons[1].m_reloadTimer, 0.0f)
        << "the other slot is a fresh copy of the basic gun";
    EXPECT_EQ(ship.m_hasSecondWeapon, 0);
    BuyShopItem(ship, kShopWeapons, 11);
    // Kind 1 gave id 45, but kind 11 gives 56 and not 55, so the id can't be had by adding 44 to
    // the kind. The item number does stay one below the kind.
    EXPECT_EQ(g_secondaryWeaponId, 56);
    EXPECT_EQ(g_secondaryWeaponItem, 10);
    EXPECT_EQ(ship.m_hasSecondWeapon, 1);
}

}  // namespace

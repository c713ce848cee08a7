// The new campaign's galaxy, the planet names and the arrival test that opens the attack panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "platform/temp_folder.h"
#include "program_folder.h"
#include "shell/game_app.h"
#include "space_fixture.h"

namespace {

using space_test::SpaceTest;

// Starts campaigns, places planets, loads planet names and moves the ship about, then checks the
// global tables that result. The fixtures build on one another: one adds a temporary program
// folder for the name files, another puts a single planet at a known point. All tests work on
// shared globals, so inputs such as the galaxy size, the seed or the ship's position must be
// written before the call that reads them. The arrival tests run the proximity update repeatedly
// and depend on what the previous call left in the planet's near flag and the panel flag.
class Galaxy : public SpaceTest {};

// Counts flags over the whole table instead of trusting g_planetCount, so a planet left active
// above the count would show as a difference.
int32_t ActivePlanets() {
    int32_t n = 0;
    for (const Planet& p : g_planets) n += p.m_active ? 1 : 0;
    return n;
}

TEST_F(Galaxy, NewCampaignOverSizesAndSeeds) {
    struct Case {
        int32_t size;
        int32_t planets;
        int32_t side;
        // Planets 4 up to lastGuarded must have a base near them. The base count is a separate
        // figure: size 0 expects 4 bases, while planets 4 to 6 are only three.
        int32_t stations, teleporters, bases, lastGuarded;
    };
    // Difficulty 1: planets 7 and 8 have two guards each.
    const Case cases[] = {
        {0, 11, 12000, 2, 3, 4, 6}, {1, 16, 16800, 6, 6, 8, 8}, {2, 31, 24000, 6, 6, 11, 10}};
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 7u, 4242u}) {
            SCOPED_TRACE("size " + std::to_string(c.size) + " seed " + std::to_string(seed));
            g_galaxySize = c.size;
            // A score other than 0 going in, so the check for 0 below proves a reset.
            g_score = 777;
            SeedRandom(seed);
            StartNewGame();
            EXPECT_EQ(g_mode, kModeSpace);
            EXPECT_EQ(g_planetCount, c.planets);
            EXPECT_EQ(ActivePlanets(), c.planets);
            EXPECT_EQ(g_worldWidth, c.side);
            EXPECT_EQ(g_worldHeight, c.side);
            EXPECT_EQ(g_score, 0) << "a new campaign is scored from 0";
            EXPECT_EQ(g_botsLeft[0], 1);
            EXPECT_EQ(g_gameInProgress, 1);

            const Planet& earth = g_planets[0];
            EXPECT_EQ(earth.m_x, c.side / 2);
            EXPECT_EQ(earth.m_y, c.side / 2);
            EXPECT_EQ(earth.m_kovraned, 1);
            EXPECT_EQ(earth.m_level, 25);
            EXPECT_EQ(earth.m_picture, 0);
            EXPECT_EQ(earth.m_nameIndex, kEarthNameSlot);
            EXPECT_EQ(earth.m_races[0], 0);
            EXPECT_EQ(earth.m_races[1], 1);
            EXPECT_FLOAT_EQ(g_playerShip.m_x, static_cast<float>(earth.m_x));
            EXPECT_FLOAT_EQ(g_playerShip.m_y, static_cast<float>(earth.m_y));
            EXPECT_EQ(g_playerShip.m_active, 1);
            // The camera is the top left corner of a 240 x 320 view centred on the ship. In the
            // smallest world Earth is at 6000, 6000 and the camera at 5880, 5840.
            EXPECT_FLOAT_EQ(g_cameraX, static_cast<float>(earth.m_x - 120));
            EXPECT_FLOAT_EQ(g_cameraY, static_cast<float>(earth.m_y - 160));

            // The scripted first target.
            const Planet& six = g_planets[6];
            EXPECT_EQ(six.m_races[0], 1);
            for (int32_t slot = 1; slot < 4; ++slot) EXPECT_EQ(six.m_races[slot], -1);
            EXPECT_GE(six.m_level, 7);
            EXPECT_LE(six.m_level, 10);

            const int32_t first = g_planets[1].m_nameIndex;
            EXPECT_LT(first, kPlanetNameWrap);
            for (int32_t i = 1; i < c.planets; ++i) {
                const Planet& p = g_planets[i];
                // The modulus is one more than kPlanetNameWrap, so the last index is used before
                // the cycle restarts. With first = 48, planets 1, 2 and 3 get the indices 48, 49
                // and 0. Earth stays out of the cycle with its own slot.
                EXPECT_EQ(p.m_nameIndex, (first + i - 1) % (kPlanetNameWrap + 1))
                    << "names cycle through 0-49";
                EXPECT_EQ(p.m_kovraned, 0);
                EXPECT_GE(p.m_picture, 1);
                EXPECT_LE(p.m_picture, 19);
                EXPECT_EQ(p.m_background, p.m_picture + 1);
                EXPECT_GT(p.m_ground, 0);
                EXPECT_GT(p.m_mountain, 0);
                EXPECT_GE(p.m_level, 1);
                EXPECT_LE(p.m_level, 10);
                // Holds for a planet with one race too, because its second slot is -1.
                EXPECT_NE(p.m_races[0], p.m_races[1]);
                EXPECT_EQ(p.m_races[2], -1);
                EXPECT_EQ(p.m_races[3], -1);
                // Comparing with lower indices covers each pair once, and starting from 0 includes
                // Earth.
                for (int32_t k = 0; k < i; ++k) {
                    const double dx = p.m_x - g_planets[k].m_x;
                    const double dy = p.m_y - g_planets[k].m_y;
                    EXPECT_GE(std::sqrt(dx * dx + dy * dy), 3000.0) << "planets " << k << " and " << i;
                }
            }
            EXPECT_EQ(g_planets[4].m_level, 10);

            EXPECT_EQ(g_shopStationCount, c.stations);
            EXPECT_EQ(g_teleporterCount, c.teleporters);
            EXPECT_EQ(g_alienBaseCount, c.bases);
            // Runs over the whole pool, not just the counted part, so the slots past the count are
            // proved inactive.
            for (int32_t i = 0; i < kShopStationCount; ++i)
                EXPECT_EQ(g_shopStations[i].m_active, i < c.stations ? 1 : 0);
            // The station beside planet 1 sits at half the count: slot 1 of 2, or slot 3 of 6.
            const ShopStation& beside = g_shopStations[size_t(c.stations / 2)];
            EXPECT_FLOAT_EQ(beside.m_x, static_cast<float>(g_planets[1].m_x + 200))
                << "after the random ones";
            for (int32_t i = 0; i < c.teleporters; ++i) {
                EXPECT_EQ(g_teleporters[i].m_slot, i);
                for (int32_t k = 0; k < i; ++k)
                    EXPECT_GE(std::hypot(g_teleporters[i].m_x - g_teleporters[k].m_x,
                                         g_teleporters[i].m_y - g_teleporters[k].m_y),
                              2500.0f);
            }
            // The guards: every scripted planet and no other has a base within the guard radius.
            for (int32_t i = 1; i < c.planets; ++i) {
                bool guarded = false;
                // The active flag is tested along with the distance because an unused slot still
                // holds coordinates, which must not count as a guard.
                for (const AlienBase& b : g_alienBases)
                    guarded = guarded || (b.m_active && std::hypot(b.m_x - g_planets[i].m_x,
                                                                   b.m_y - g_planets[i].m_y) < 126.0f);
                EXPECT_EQ(guarded, i >= 4 && i <= c.lastGuarded) << "planet " << i;
            }
        }
    }
}

TEST_F(Galaxy, AStartedGameWithAnUnknownGalaxySizeBuildsTheLargestWorld) {
    g_galaxySize = 9;
    StartNewGame();
    EXPECT_EQ(g_worldWidth, 24000);
    EXPECT_EQ(g_planetCount, 31);
}

// Earth takes slot 0, so the placed planet has to appear in slot 1. The expected range is the 600
// px side less 250 px at each edge, 250 to 350, which shows that the fallback point is still an
// ordinary draw within the margins.
TEST_F(Galaxy, PlacementGivesUpAfterItsDrawsAndTakesTheLastPoint) {
    ClearPlanets();
    InitHomePlanet(g_planets[0], 300, 300);
    // No point of a 600 px world lies 3000 px from Earth.
    PlacePlanet(600, 600);
    EXPECT_EQ(g_planets[1].m_active, 1);
    EXPECT_GE(g_planets[1].m_x, 250);
    EXPECT_LE(g_planets[1].m_x, 350);
}

class PlanetNames : public Galaxy {
  protected:
    void SetUp() override {
        Galaxy::SetUp();
        // The name table is global, so it is zeroed before each test. Otherwise names from an
        // earlier load could pass for freshly read ones.
        std::memset(g_planetNames, 0, sizeof(g_planetNames));
        test_support::PointProgramFolderAt(m_folder.GamePath(""));
    }
    TempFolder m_folder;
};

// The bytes C3 84 are UTF-8 for U+00C4, so the file is decoded and not copied byte by byte. Two
// spaces in a row make no empty name, and tab, carriage return and newline separate as well. Of
// the 120 Qs, 99 are kept and 21 dropped without spilling into the next slot.
TEST_F(PlanetNames, TokensFillSlotsInOrderAndLongNamesKeepTheirFirst99Units) {
    const std::string longName(120, 'Q');
    const std::string text = "KELA  \xC3\x84RA\n" + longName + "\tZETA5\r\n";
    m_folder.Write("names.txt", std::vector<uint8_t>(text.begin(), text.end()));
    LoadPlanetNames(u"names.txt");
    EXPECT_EQ(std::u16string(g_planetNames[0]), u"KELA");
    EXPECT_EQ(std::u16string(g_planetNames[1]), u"\u00C4RA");
    EXPECT_EQ(std::u16string(g_planetNames[2]), std::u16string(99, u'Q'));
    EXPECT_EQ(std::u16string(g_planetNames[3]), u"ZETA5") << "the rest of the long token is skipped";
    EXPECT_EQ(g_planetNames[4][0], 0);
    EXPECT_EQ(std::u16string(g_planetNames[kEarthNameSlot]), u"THE EARTH");
}

TEST_F(PlanetNames, AMissingFileLeavesTheTableButEarthIsNamed) {
    // A marker that survives only if a failed load leaves the table alone.
    g_planetNames[0][0] = u'X';
    LoadPlanetNames(u"none.txt");
    EXPECT_EQ(g_planetNames[0][0], u'X');
    EXPECT_EQ(std::u16string(g_planetNames[kEarthNameSlot]), u"THE EARTH");
}

// The file has 120 tokens, more than the table takes. N98 in slot 98 shows that the order holds to
// the end, and the surplus must not replace Earth's name.
TEST_F(PlanetNames, AHundredNamesFillSlots0To98) {
    std::string text;
    for (int32_t i = 0; i < 120; ++i) text += "N" + std::to_string(i) + " ";
    m_folder.Write("names.txt", std::vector<uint8_t>(text.begin(), text.end()));
    LoadPlanetNames(u"names.txt");
    EXPECT_EQ(std::u16string(g_planetNames[98]), u"N98");
    EXPECT_EQ(std::u16string(g_planetNames[kEarthNameSlot]), u"THE EARTH");
}

class Proximity : public Galaxy {
  protected:
    void SetUp() override {
        Galaxy::SetUp();
        Planet& p = g_planets[3];
        InitPlanet(p, 5000, 5000);
        // Set to another planet, so a 3 seen later must come from the update.
        g_landingPlanet = 0;
    }
    static void ShipAt(float dx, float dy) {
        g_playerShip.m_x = 5000.0f + dx;
        g_playerShip.m_y = 5000.0f + dy;
    }
};

// The offset counts in whole pixels, cut toward zero. 28, 28 gives 1568, below 40 squared (1600),
// and opens; 29, 28 gives 1625 and does not. 28.9, 28.9 would give about 1670 as floats, yet opens
// because it is cut to 28, 28.
TEST_F(Proximity, ThePanelOpensInsideTheBoxAndTheCircle) {
    struct Case {
        float dx, dy;
        bool opens;
    };
    const Case cases[] = {{0, 0, true},   {39, 0, true},   {40, 0, false},  {-39.9f, 0, true},
                          {28, 28, true}, {29, 28, false}, {0, -41, false}, {28.9f, 28.9f, true}};
    for (const Case& c : cases) {
        g_attackPanelOpen = 0;
        // Clears the memory of the previous case. With the flag still set, the ship would count as
        // hovering and the panel would stay shut.
        g_planets[3].m_shipNear = 0;
        ShipAt(c.dx, c.dy);
        UpdatePlanetProximity();
        EXPECT_EQ(g_attackPanelOpen, c.opens ? 1 : 0) << c.dx << "," << c.dy;
        if (c.opens) {
            EXPECT_EQ(g_landingPlanet, 3);
        }
    }
}

TEST_F(Proximity, AClosedPanelReopensOnlyAfterTheShipHasLeft) {
    ShipAt(5, 5);
    UpdatePlanetProximity();
    ASSERT_EQ(g_attackPanelOpen, 1);
    g_attackPanelOpen = 0;
    UpdatePlanetProximity();
    EXPECT_EQ(g_attackPanelOpen, 0) << "hovering in place";
    ShipAt(35, 35);
    // This update is what notices the departure. Without it the ship would be back at 5, 5 with
    // the near flag still set, and the panel would stay closed.
    UpdatePlanetProximity();
    EXPECT_EQ(g_attackPanelOpen, 0) << "in the box but out of the circle counts as gone";
    ShipAt(5, 5);
    UpdatePlanetProximity();
    EXPECT_EQ(g_attackPanelOpen, 1);
}

TEST_F(Proximity, AKovranedPlanetOpensOnlyWithTheDebugSwitch) {
    g_planets[3].m_kovraned = 1;
    ShipAt(0, 0);
    UpdatePlanetProximity();
    EXPECT_EQ(g_attackPanelOpen, 0);
    g_debugLandKovraned = 1;
    // The ship has not moved since the refusal, so a refused visit must not mark it as near;
    // otherwise the switch would have no effect until it left and came back.
    UpdatePlanetProximity();
    EXPECT_EQ(g_attackPanelOpen, 1);
}

TEST_F(Proximity, ALiveBaseWithin126PxGuards) {
    struct Case {
        float dx;
        uint8_t active;
        bool opens;
    };
    // The reach is 126 whole pixels inclusive: -126.9 is cut to -126 and still guards, 127 does
    // not, and an inactive base at 126 is ignored.
    const Case cases[] = {{126.0f, 1, false}, {127.0f, 1, true}, {126.0f, 0, true}, {-126.9f, 1, false}};
    for (const Case& c : cases) {
        g_attackPanelOpen = 0;
        g_planets[3].m_shipNear = 0;
        g_alienBases[7].m_active = c.active;
        g_alienBases[7].m_x = 5000.0f + c.dx;
        g_alienBases[7].m_y = 5000.0f;
        ShipAt(0, 0);
        UpdatePlanetProximity();
        EXPECT_EQ(g_attackPanelOpen, c.opens ? 1 : 0) << c.dx;
    }
    // The guard dies while the ship waits: the panel opens at once.
    g_alienBases[7].m_x = 5100.0f;
    g_attackPanelOpen = 0;
    g_planets[3].m_shipNear = 0;
    UpdatePlanetProximity();
    ASSERT_EQ(g_attackPanelOpen, 0);
    // Only the base changes here. The near flag is not cleared, so the panel opens only if the
    // blocked update left that flag unset.
    g_alienBases[7].m_active = 0;
    UpdatePlanetProximity();
    EXPECT_EQ(g_attackPanelOpen, 1);
}

}  // namespace

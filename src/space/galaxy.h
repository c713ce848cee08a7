// The galaxy: the 31 planets (0 is Earth), the planet names, and the campaign that StartNewGame
// resets and the saved game carries.
#pragma once

#include <cstdint>

// One planet of the galaxy; the planet battle receives a copy.
struct Planet {
    int32_t m_x = 0;  // world position of the picture's centre
    int32_t m_y = 0;
    int32_t m_picture = 0;
    uint8_t m_active = 0;
    uint8_t m_kovraned = 0;  // the planet belongs to the player
    int32_t m_races[4] = {-1, -1, -1, -1};
    int32_t m_raceSlots = 0;
    int32_t m_background = 0;
    int32_t m_ground = 0;
    int32_t m_mountain = 0;
    int32_t m_nameIndex = 0;
    int32_t m_level = 0;  // defence level
    int32_t m_homeX = 0;
    int32_t m_homeY = 0;
    uint8_t m_shipNear = 0;
    uint8_t m_hasWeather = 0;
    int32_t m_weather = 0;
};

constexpr int32_t kPlanetCount = 31;
extern Planet g_planets[kPlanetCount];
// Planets generated, Earth included.
extern int32_t g_planetCount;
// The planet of the attack panel and the landing; the planet of a battle just won (-1 none).
extern int32_t g_landingPlanet;
extern int32_t g_currentPlanet;

// The campaign.
extern int32_t g_money;
extern int32_t g_score;  // 0 only at program start; it carries over into a new campaign
extern int32_t g_level;
extern int32_t g_victories;
extern int32_t g_botsLeft[3];  // landing bots by type
constexpr int32_t kUnlockGroups = 3;
constexpr int32_t kUnlockEntries = 10;
extern uint8_t g_weaponUnlocked[kUnlockGroups][kUnlockEntries];
// A campaign is running.
extern uint8_t g_gameInProgress;

// Reads the planet names of the program folder's name file.
void LoadPlanetNames(const char16_t* name);
// Resets the campaign and builds a fresh galaxy; requests space flight.
void StartNewGame();

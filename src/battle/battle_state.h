// The planet battle's shared state: the ground line, the level's difficulty values and the
// running state that the level set-up resets.
#pragma once

#include <cstdint>

// The five alien races by index.
enum AlienRace : int32_t {
    kRaceXognara = 0,
    kRaceKelavr = 1,
    kRaceHialimus = 2,
    kRaceZordak = 3,
    kRaceCrionorg = 4,
};
constexpr int32_t kAlienRaceCount = 5;

// The ground line: screen y on which the bot, the guns and the ground units stand.
extern int32_t g_groundY;

// The level's difficulty values, derived by InitLevel from the planet's level and the campaign
// difficulty (the start values only matter before the first battle).
extern int32_t g_requiredProgress;  // progress points that win the battle
extern float g_ammoDropInterval;    // seconds per further weapon slot that killed choppers refill
extern int32_t g_maxChoppers;       // most choppers ever allowed at once
extern float g_chopperRampSeconds;  // seconds of battle per extra allowed chopper
extern int32_t g_paratrooperOdds;   // one in N per chopper and frame drops a paratrooper
extern int32_t g_chopperLimit;      // choppers allowed at once right now (raised by the spawner)

// The battle's running state.
extern int32_t g_battleScore;
extern int32_t g_battleKills;
extern int32_t g_battleProgress;
extern uint8_t g_battleMusicStarted;

// The races of the planet's first three slots (-1 none), the weather and its WeatherKind.
extern int32_t g_battleRaces[3];
extern uint8_t g_battleWeather;
extern int32_t g_battleWeatherKind;

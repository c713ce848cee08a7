/*
 * Gives the planet battle's shared globals their definitions and start values, which hold until
 * other code writes them; it contains no logic.
 */
#include "battle/battle_state.h"

int32_t g_groundY = 281;

int32_t g_requiredProgress = 100;
float g_ammoDropInterval = 45.0f;
int32_t g_maxChoppers = 11;
float g_chopperRampSeconds = 25.0f;
int32_t g_paratrooperOdds = 40;
int32_t g_chopperLimit = 3;

int32_t g_battleScore = 0;
int32_t g_battleKills = 0;
int32_t g_battleProgress = 0;
uint8_t g_battleMusicStarted = 0;

int32_t g_battleRaces[3] = {-1, -1, -1};
uint8_t g_battleWeather = 0;
int32_t g_battleWeatherKind = 2;

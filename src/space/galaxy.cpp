#include "space/galaxy.h"

#include "shell/mode_machine.h"

Planet g_planets[kPlanetCount];
int32_t g_planetCount = 0;
int32_t g_landingPlanet = 0;
int32_t g_currentPlanet = -1;

int32_t g_money = 0;
int32_t g_score = 0;
int32_t g_level = 0;
int32_t g_victories = 0;
int32_t g_botsLeft[3] = {};
uint8_t g_weaponUnlocked[kUnlockGroups][kUnlockEntries] = {};
uint8_t g_gameInProgress = 0;

// The names and the generation come with space flight; until then a new campaign is an empty
// galaxy that still leads into space.
void LoadPlanetNames(const char16_t*) {}

void StartNewGame() {
    g_mode = kModeSpace;
    g_currentPlanet = -1;
    g_gameInProgress = 1;
}

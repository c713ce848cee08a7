#include "battle/battle_outcome.h"

#include "space/galaxy.h"

uint8_t g_planetWon = 0;
uint8_t g_planetLost = 0;
float g_victoryTime = 0.0f;
float g_defeatTime = 0.0f;
int32_t g_planetReward = 0;
int32_t g_lastUnlock[2] = {};

// The reward, the unlocked weapon and the overlays come with the outcome screens; until then a
// victory only marks the planet won so that the return to space books it.
void StartVictory() {
    g_planetWon = 1;
    g_victoryTime = 0.0f;
    g_currentPlanet = g_landingPlanet;
}

void StartDefeat() {
    g_planetLost = 1;
    g_defeatTime = 0.0f;
}

void DrawVictoryScreen() {}
void DrawDefeatScreen() {}

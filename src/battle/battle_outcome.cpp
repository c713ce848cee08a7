#include "battle/battle_outcome.h"

uint8_t g_planetWon = 0;
uint8_t g_planetLost = 0;
float g_victoryTime = 0.0f;
float g_defeatTime = 0.0f;
int32_t g_planetReward = 0;
int32_t g_lastUnlock[2] = {};

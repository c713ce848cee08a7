// How a planet battle ends: victory or defeat, and what the return to space books.
#pragma once

#include <cstdint>

// The battle was won or lost; the return to space books it and clears the flag.
extern uint8_t g_planetWon;
extern uint8_t g_planetLost;
// Seconds since the victory (also the seconds since the campaign was won, in space) and since
// the defeat.
extern float g_victoryTime;
extern float g_defeatTime;
// Money (and score, times difficulty + 1) a won planet pays.
extern int32_t g_planetReward;
// The weapon a victory unlocks: group and index in g_weaponUnlocked.
extern int32_t g_lastUnlock[2];

// The progress bar is full: the planet is won.
void StartVictory();
// The landing bot is destroyed.
void StartDefeat();
// The outcome overlays, every frame once the battle is decided.
void DrawVictoryScreen();
void DrawDefeatScreen();

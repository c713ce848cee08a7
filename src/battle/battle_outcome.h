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
// The weapon a victory unlocks: group and index in g_weaponUnlocked; (-1, -1) for none.
extern int32_t g_lastUnlock[2];

// The closing curtain: one line per entry, even lines growing in from the far end, odd lines
// from 0.
constexpr int32_t kCurtainLines = 320;
extern int32_t g_curtainPos[kCurtainLines];
extern int32_t g_curtainSpeed[kCurtainLines];

// The victory panel's counters: the targets and the values counted up so far.
struct VictoryTally {
    int32_t kills = 0;
    int32_t shownKills = 0;
    int32_t upgradesBonus = 0;
    int32_t shownBonus = 0;
    int32_t shownScore = 0;
    int32_t reward = 0;
    int32_t shownReward = 0;
};
extern VictoryTally g_victoryTally;
// Offset of the victory or defeat panel, rising to 0.
extern int32_t g_outcomePanelY;
// The catalogue weapon the victory unlocked, -1 for none.
extern int32_t g_unlockedWeaponShown;

// Sets every line of the curtain back to its start, off the screen.
void StartCurtain();
// Draws the curtain in black at alpha 100 and moves its lines: as columns (vertical) or rows.
void DrawCurtain(bool vertical);

// A locked landing weapon of a random group becomes unlocked and is remembered in g_lastUnlock;
// its catalogue index, or -1 (on Earth, or when every weapon is unlocked) with g_lastUnlock
// (-1, -1).
int32_t PickWeaponToUnlock();

// The progress bar is full: the planet is won.
void StartVictory();
// The landing bot is destroyed.
void StartDefeat();
// The outcome overlays, every frame once the battle is decided.
void DrawVictoryScreen();
void DrawDefeatScreen();

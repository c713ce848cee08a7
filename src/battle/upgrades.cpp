#include "battle/upgrades.h"

#include "battle/battle_outcome.h"
#include "shell/mode_machine.h"

uint8_t g_upgradeOwned[kUpgradeCount] = {};
float g_damageUpgradeFactor = 1.2f;
int32_t g_upgradesTaken = 0;
int32_t g_upgradesEarned = 0;
uint8_t g_pickerOpen = 0;
int32_t g_pickerCursor = 0;

// The picker's panel and curtain come with the upgrade screen; until then it only opens.
void OpenUpgradeScreen() {
    if (g_planetWon || g_planetLost) return;
    g_pickerOpen = 1;
    g_paused = 1;
    g_pickerCursor = 0;
    while (g_pickerCursor < kUpgradeCount && g_upgradeOwned[g_pickerCursor]) g_pickerCursor += 1;
}

void DrawUpgradeScreen() {}

// The eight battle upgrades that score earns, and the picker that takes them.
#pragma once

#include <cstdint>

enum UpgradeKind : int32_t {
    kUpgradeReloadTime = 0,
    kUpgradeBulletSpeed = 1,
    kUpgradeMissileSupport = 2,
    kUpgradeLuck = 3,
    kUpgradeAmmoPickup = 4,
    kUpgradeArmour = 5,
    kUpgradeDamage = 6,
    kUpgradePowerUpTime = 7,
    kUpgradeCount = 8,
};

extern uint8_t g_upgradeOwned[kUpgradeCount];
// Damage of the player's shots and rays with kUpgradeDamage.
extern float g_damageUpgradeFactor;
// Upgrades taken in this battle, and earned by its score (the HUD recomputes it every frame).
extern int32_t g_upgradesTaken;
extern int32_t g_upgradesEarned;
// The picker is open (the game stands still), and the cell under its cursor (8: none left).
extern uint8_t g_pickerOpen;
extern int32_t g_pickerCursor;
// Fade-in alpha of the picker, growing every frame it is drawn.
extern int32_t g_pickerAlpha;

// Opens the picker (the game stands still) with the cursor on the first upgrade not owned and a
// curtain closing; nothing once the battle is decided.
void OpenUpgradeScreen();
// Draws the picker while it is open.
void DrawUpgradeScreen();

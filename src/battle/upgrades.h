// The eight battle upgrades that score earns.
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

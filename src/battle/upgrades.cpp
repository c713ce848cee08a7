#include "battle/upgrades.h"

uint8_t g_upgradeOwned[kUpgradeCount] = {};
float g_damageUpgradeFactor = 1.2f;

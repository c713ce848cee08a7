/*
 * Defines the variables that shell_links.h declares, so that the combat code links even without
 * the shell. Replacement works variable by variable: one with a strong definition elsewhere uses
 * that, and the others keep the start values below.
 */
#include "combat/shell_links.h"

// Weak: the shell's own definitions take their place when they are linked in.
#define KOVRANE_STAND_IN __attribute__((weak))

KOVRANE_STAND_IN GameMode g_mode = kModePreamble;
KOVRANE_STAND_IN int32_t g_stylusX = 120;
KOVRANE_STAND_IN int32_t g_stylusY = 160;

// The empty braces make every entry a null pointer, like the single pictures below.
KOVRANE_STAND_IN Surface* g_missileImages[kMissileImageCount] = {};
KOVRANE_STAND_IN Surface* g_flinderImages[kFlinderImageCount] = {};
KOVRANE_STAND_IN Surface* g_bombImage = nullptr;
KOVRANE_STAND_IN Surface* g_grenadeImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletMainGunImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletAddGunImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletFlyBotImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletDualGunImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletDualApartImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletTriImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletTriApartImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletShootgunImage = nullptr;
KOVRANE_STAND_IN Surface* g_bulletBonusImage = nullptr;
KOVRANE_STAND_IN Surface* g_gatlingLaserImage = nullptr;
KOVRANE_STAND_IN Surface* g_targeterImages[2] = {};

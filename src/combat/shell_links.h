// What the combat code takes from the game shell that the shell's headers do not carry yet: the
// mode, the stylus point and the shared pictures loaded at start-up. shell_links.cpp gives them
// stand-in definitions that the shell's real ones replace at link time.
#pragma once

#include <cstdint>

#include "platform/surface.h"

enum GameMode : int32_t {
    kModePlanetBattle = 0,
    kModeSpace = 1,
    kModeSpaceShop = 4,
    kModeControls = 5,
    kModeMainMenu = 6,
    kModeNewGame = 7,
    kModeSaveGame = 8,
    kModeLoadGame = 9,
    kModeOptions = 10,
    kModeNameEntry = 11,
    kModeInstructions = 12,
    kModeCredits = 13,
    kModeHallOfFame = 14,
    kModeQuit = 15,
    kModeLandingScene = 16,
    kModePreamble = 17,
    kModeBriefing = 18,
    kModeOutro = 20,
};

extern GameMode g_mode;
extern int32_t g_stylusX;
extern int32_t g_stylusY;

// Shared pictures loaded at start-up.
constexpr int32_t kMissileImageCount = 19;
extern Surface* g_missileImages[kMissileImageCount];
constexpr int32_t kFlinderImageCount = 12;
extern Surface* g_flinderImages[kFlinderImageCount];
extern Surface* g_bombImage;
extern Surface* g_grenadeImage;
extern Surface* g_bulletMainGunImage;
extern Surface* g_bulletAddGunImage;
extern Surface* g_bulletFlyBotImage;
extern Surface* g_bulletDualGunImage;
extern Surface* g_bulletDualApartImage;
extern Surface* g_bulletTriImage;
extern Surface* g_bulletTriApartImage;
extern Surface* g_bulletShootgunImage;
extern Surface* g_bulletBonusImage;
extern Surface* g_gatlingLaserImage;
extern Surface* g_targeterImages[2];

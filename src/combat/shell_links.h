// What the combat code takes from the game shell: the program folder, the mode and camera, the
// stylus point, the display, the sound output, the shared pictures and two drawing helpers.
//
// Until the shell's own headers carry these names, the combat code declares them here and
// shell_links.cpp gives them stand-in definitions that the shell's real ones replace at link time.
#pragma once

#include <cstdint>

#include "platform/audio/hss_audio.h"
#include "platform/rasterizer.h"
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

extern char16_t g_programFolder[260];
extern GameMode g_mode;
extern float g_cameraX;
extern float g_cameraY;
extern int32_t g_stylusX;
extern int32_t g_stylusY;
extern Rasterizer* g_display;
extern int32_t g_graphicsQuality;

// The one mixer the game plays its effects through.
hssSpeaker& CombatSpeaker();
bool LoadSound(hssSound& sound, const char16_t* name);

// Shared pictures loaded at start-up.
constexpr int32_t kEffectFrameRows = 60;
constexpr int32_t kEffectFramesPerRow = 15;
extern Surface* g_effectFrames[kEffectFrameRows][kEffectFramesPerRow];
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

// The direction from one whole-pixel point to another, radians counter-clockwise on the screen.
float AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The whole picture centred on the point.
void DrawCentered(int32_t x, int32_t y, Rasterizer* display, const Surface* picture);

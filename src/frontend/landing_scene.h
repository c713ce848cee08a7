// The landing cut-scene between space flight and the planet battle: the ship drops the capsule,
// it falls through the atmosphere and opens above the ground to show the chosen bot.
#pragma once

#include <cstdint>

#include "platform/audio/hss_audio.h"
#include "platform/rasterizer.h"

// Descent past the planet (7 s), the fall through the atmosphere (3 s), touchdown (5 s).
enum BotLandPhase : int32_t {
    kBotLandDescent = 0,
    kBotLandAtmosphere = 1,
    kBotLandTouchdown = 2,
};

// The film's pictures, freed together.
enum BotLandImage : int32_t {
    kBotLandShip0 = 0,
    kBotLandShip1,
    kBotLandBot,
    kBotLandFireLarge0,
    kBotLandFireLarge1,
    kBotLandFireSmall0,
    kBotLandFireSmall1,
    kBotLandCapsule0,
    kBotLandCapsule1,
    kBotLandPlateUpLeft,
    kBotLandPlateUpRight,
    kBotLandPlateLowLeft,
    kBotLandPlateLowRight,
    kBotLandPlanet,
    kBotLandBackdrop,
    kBotLandPlanetZoom,
    kBotLandFog,
    kBotLandGroundInFog,
    kBotLandImageCount,
};

constexpr int32_t kBotLandPlates = 4;

// The film's state; nothing of it is saved. g_botLandTime is also the clock of the story films.
extern int32_t g_botLandPhase;
extern float g_botLandTime;
extern float g_botLandScrollX;
extern float g_botLandScrollY;
extern float g_botLandShipX;
extern float g_botLandShipY;
extern float g_botLandShipAngle;
extern float g_botLandShipScale;
extern float g_botLandCapsuleX;
extern float g_botLandCapsuleY;
extern float g_botLandCapsuleAngle;
extern float g_botLandCapsuleScale;
extern float g_botLandShipClock;
extern float g_botLandCapsuleClock;
extern int32_t g_botLandFogAlpha;
extern int32_t g_botLandFrameCounter;
extern int32_t g_botLandPlateX[kBotLandPlates];
extern int32_t g_botLandPlateY[kBotLandPlates];
extern float g_botLandPlateAngle[kBotLandPlates];

extern Surface* g_botLandImages[kBotLandImageCount];
extern hssMusic g_botLandMusic;

// The pictures, the bot by the chosen bot type.
void LoadBotLandImages();
// Reloads the space backdrop, resets the film to its start and plays its music.
void StartAnimationBotLand();
// One frame: the current phase, and the next ones within the same frame when it ends; at the end
// of the last it requests the planet battle.
void UpdateAnimationBotLand(Rasterizer* display, float dt);
// Positions, scroll, phase time, fog and plates back to their start; the picture clocks and the
// frame counter run on.
void ResetAnimationBotLand();
void DeleteBotLandImages();

// The planet battle's level: its set-up from the attacked planet, its landscape pictures and
// its running state.
#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "space/galaxy.h"

// Picture numbers of background, mountains and ground strip.
extern int32_t g_environmentBgIndex;
extern int32_t g_environmentMountIndex;
extern int32_t g_environmentGroundIndex;
// The landscape; a background present means a level is loaded.
extern Surface* g_environmentBg;
extern Surface* g_environmentMount;
extern Surface* g_environmentGround;

// Releases the three landscape pictures and loads "s%i_bg.gif", "s%i_mount.gif", "s%i_gr.gif".
void LoadEnvironment(int32_t background, int32_t mountains, int32_t ground);
// Releases the three landscape pictures.
void DeleteEnvironment();

// The catalogue weapons of the landing bot's six extra slots.
extern int32_t g_landingWeapons[6];

// Seconds since the battle began, and the height of the dropping bot.
extern float g_battleTime;
extern float g_botDropY;

// Builds the battle on a copy of the attacked planet.
void InitLevel(Planet planet);

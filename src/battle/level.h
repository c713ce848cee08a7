// The planet battle's level: its landscape pictures.
#pragma once

#include <cstdint>

#include "platform/surface.h"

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

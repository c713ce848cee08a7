// The player's choices kept in "settings.cfg".
#pragma once

#include <cstdint>

// Volumes 0-100.
extern int32_t g_musicVolume;
extern int32_t g_soundVolume;
// 0 LOW, 50 MEDIUM, 100 HIGH; drawing code tests it against 20 and 50.
extern int32_t g_graphicsQuality;

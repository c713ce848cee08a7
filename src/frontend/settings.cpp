#include "frontend/settings.h"

int32_t g_musicVolume = 50;
int32_t g_soundVolume = 65;
int32_t g_graphicsQuality = 100;

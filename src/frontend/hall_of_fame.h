// The hall of fame: the ten best finished campaigns, "hallfame.hi", and its screen.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

// Reads the ten rows over the table; a missing file leaves it unchanged.
void LoadHallFromFile(const char16_t* name);
void DrawHallOfFameScreen(int32_t ox, int32_t oy, Rasterizer* display);

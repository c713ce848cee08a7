// The OPTIONS screen of the menu plane: volumes, graphics quality, the switches, SETUP CONTROLS.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

// Drawn by the menu frame at the camera offset (ox, oy).
void DrawOptionsScreen(int32_t ox, int32_t oy, Rasterizer* display);
// A stylus press (dragging false) or drag (dragging true) in the options mode.
void OptionsTap(int32_t x, int32_t y, bool dragging);

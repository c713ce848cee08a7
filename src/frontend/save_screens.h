// The SAVE GAME and LOAD GAME screens of the menu plane: the five slots "save1.kv" .. "save5.kv".
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

// Reads the header line of every slot file.
void ReadSaveSlots();
void DrawSaveScreen(int32_t ox, int32_t oy, Rasterizer* display);
void DrawLoadScreen(int32_t ox, int32_t oy, Rasterizer* display);
void SaveScreenTap(int32_t x, int32_t y);
void LoadScreenTap(int32_t x, int32_t y);

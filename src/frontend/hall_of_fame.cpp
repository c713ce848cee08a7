#include "frontend/hall_of_fame.h"

// The table and its screen come with the hall of fame; until then it stays empty.
void LoadHallFromFile(const char16_t*) {}
void DrawHallOfFameScreen(int32_t, int32_t, Rasterizer*) {}

#include "frontend/save_screens.h"

// The screens come with the save slots; until then they draw nothing and take no taps.
void ReadSaveSlots() {}
void DrawSaveScreen(int32_t, int32_t, Rasterizer*) {}
void DrawLoadScreen(int32_t, int32_t, Rasterizer*) {}
void SaveScreenTap(int32_t, int32_t) {}
void LoadScreenTap(int32_t, int32_t) {}

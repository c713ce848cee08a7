#include "frontend/options_screen.h"

// The screen comes with the options; until then it draws nothing and takes no taps.
void DrawOptionsScreen(int32_t, int32_t, Rasterizer*) {}
void OptionsTap(int32_t, int32_t, bool) {}

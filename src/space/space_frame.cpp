#include "space/space_frame.h"

uint8_t g_attackPanelOpen = 0;
uint8_t g_botChoiceOpen = 0;
uint8_t g_noBotsMessage = 0;
int32_t g_botSelection = 0;
int32_t g_botType = 0;
uint8_t g_returnToGame = 0;
int32_t g_savedCamera[2] = {};

// Flight comes with space flight; until then the frame leaves the screen as it is.
void SpaceFrame(float) {}
void SpaceStylusInput(int32_t, int32_t, bool) {}

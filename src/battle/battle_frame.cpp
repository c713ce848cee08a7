#include "battle/battle_frame.h"

uint8_t g_comingCaptionShown = 0;

// The battle comes with the planet battle; until then the frame leaves the screen as it is.
void PlanetBattleFrame(float) {}

#include "battle/battle_hud.h"

// The panels, bars and weapon slots come with the battle HUD.
void DrawLandingHud(int32_t, int32_t) {}

#include "battle/battle_input.h"

// Aiming comes with the planet battle.
void PlanetStylusInput(int32_t, int32_t, bool) {}

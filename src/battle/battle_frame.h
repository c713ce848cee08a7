// One frame of the planet battle.
#pragma once

#include <cstdint>

// "They Are Coming" has been shown in this battle.
extern uint8_t g_comingCaptionShown;

void PlanetBattleFrame(float dt);

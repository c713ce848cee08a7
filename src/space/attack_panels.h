// The planet-attack panel with its bot choice, drawn over the frozen space scene.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

// fadeIn: the panel fades in by g_panelFade; otherwise it is drawn opaque. Either way the fade
// rises by 15 (at most 255) on every call.
void DrawPlanetAttackPanel(int32_t x, int32_t y, bool fadeIn, Rasterizer* display);
// The three bot types with the selected one bright and the bots owned of each.
void DrawBotChoicePanel(int32_t x, int32_t y, Rasterizer* display);
// The grade beside a planet's level: "a" from 8, "b" from 4, else "c".
const char16_t* PlanetLevelGrade(int32_t level);

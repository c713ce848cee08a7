// The planet-attack panel with its bot choice, drawn over the frozen space scene.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

// fadeIn: the panel fades in by g_panelFade; otherwise it is drawn opaque.
void DrawPlanetAttackPanel(int32_t x, int32_t y, bool fadeIn, Rasterizer* display);
void DrawBotChoicePanel(int32_t x, int32_t y, Rasterizer* display);

// The planet battle's head-up display.
#pragma once

#include <cstdint>

// The HUD over the battle scene, moved by the frame's shake offset.
void DrawLandingHud(int32_t shakeX, int32_t shakeY);

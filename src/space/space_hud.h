// The space HUD with the radar, the galaxy map and the barrier at the world's edge.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

struct PlayerShip;

void DrawSpaceHud(int32_t shakeX, int32_t shakeY, float dt);
// The map panel slides in and pauses the game; any tap closes it again.
void OpenGalaxyMap(PlayerShip& ship);
void CloseGalaxyMap(PlayerShip& ship);
void DrawGalaxyMap(const PlayerShip& ship, Rasterizer* display);
void DrawWorldBorder(const PlayerShip& ship, Rasterizer* display);

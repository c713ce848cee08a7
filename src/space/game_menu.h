// The game menu, one panel held in the player ship and shared by space flight and the planet
// battle; open, it pauses the game.
#pragma once

#include "platform/rasterizer.h"

struct PlayerShip;

void OpenGameMenu(PlayerShip& ship);
void CloseGameMenu(PlayerShip& ship);
void DrawGameMenu(const PlayerShip& ship, Rasterizer* display);

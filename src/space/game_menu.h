// The game menu: the pause panel of space flight and the planet battle, held in the player ship.
#pragma once

#include "space/player_ship.h"

// Closes the menu (it slides out from where it is) and lets the game run again. The save, load
// and options screens call it on their way back into the game.
void CloseGameMenu(PlayerShip& ship);

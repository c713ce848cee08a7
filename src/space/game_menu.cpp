#include "space/game_menu.h"

#include "shell/mode_machine.h"
#include "space/player_ship.h"

// The menu's picture and rows come with the rest of the space screens; until then only its slide
// state and the pause it holds are kept.
void OpenGameMenu(PlayerShip& ship) {
    ship.m_menuX = -250.0f;
    ship.m_menuOpen = 1;
    ship.m_menuSpeed = 400.0f;
    g_paused = 1;
}

void CloseGameMenu(PlayerShip& ship) {
    ship.m_menuOpen = 0;
    ship.m_menuSpeed = -400.0f;
    g_paused = 0;
}

void DrawGameMenu(const PlayerShip&, Rasterizer*) {}

#include "space/game_menu.h"

#include "shell/mode_machine.h"

// The panel and its slide come with the game menu; until then closing only ends the pause.
void OpenGameMenu(PlayerShip&) {}
void CloseGameMenu(PlayerShip&) {
    g_paused = 0;
}
void DrawGameMenu(const PlayerShip&, Rasterizer*) {}

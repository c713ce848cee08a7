#include "space/space_hud.h"

#include "shell/mode_machine.h"
#include "space/player_ship.h"

// The HUD's pictures come with the rest of the space screens; until then its strip below the
// scene is kept dark, and only the map's slide state and the pause it holds are kept.
void DrawSpaceHud(int32_t, int32_t, float) {
    if (g_display) g_display->FillRect(0, 281, 240, 320, 0);
}

void OpenGalaxyMap(PlayerShip& ship) {
    ship.m_mapY = -250.0f;
    ship.m_mapOpen = 1;
    ship.m_mapSpeed = 400.0f;
    g_paused = 1;
}

void CloseGalaxyMap(PlayerShip& ship) {
    ship.m_mapOpen = 0;
    ship.m_mapSpeed = -400.0f;
    g_paused = 0;
}

void DrawGalaxyMap(const PlayerShip&, Rasterizer*) {}
void DrawWorldBorder(const PlayerShip&, Rasterizer*) {}

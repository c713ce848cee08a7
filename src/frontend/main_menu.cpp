#include "frontend/main_menu.h"

int32_t g_galaxySize = 2;
int32_t g_difficulty = 0;
int32_t g_playerPortrait = 0;

// The screens come with the menu plane; until then they draw nothing and take no taps.
void DrawMainMenu(int32_t, int32_t, Rasterizer*) {}
void MainMenuTap(int32_t, int32_t) {}
void DrawNewGameScreen(int32_t, int32_t, Rasterizer*) {}
void NewGameTap(int32_t, int32_t) {}
void DrawNameEntryScreen(int32_t, int32_t, Rasterizer*) {}
void NameEntryTap(int32_t, int32_t) {}

#include "shell/game_app.h"

Game* g_game = nullptr;
char16_t g_programFolder[260] = {};

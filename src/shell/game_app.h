// The one game object and the program folder every file name starts from.
#pragma once

#include "platform/game.h"

// The game object, for code that must fetch the display again (set before the kit runs).
extern Game* g_game;

// The folder of the program file in the game's convention, ending with its backslash.
extern char16_t g_programFolder[260];

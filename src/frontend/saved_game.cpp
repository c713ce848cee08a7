#include "frontend/saved_game.h"

// The file comes with the save and load screens; until then nothing is written or read.
void SaveGame(const char16_t*) {}
void LoadGame(const char16_t*) {}

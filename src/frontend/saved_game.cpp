#include "frontend/saved_game.h"

// The file comes with the space records; until then nothing is written or read.
bool SaveGame(const char16_t*) {
    return false;
}
bool LoadGame(const char16_t*) {
    return false;
}

// The saved-game file: the save slots, the suspend file and the automatic space save taken when
// a planet battle begins.
#pragma once

#include <cstddef>

// The header line the slot list reads, then the state.
constexpr size_t kSavedGameHeaderBytes = 200;
constexpr size_t kSavedGameBytes = 202690;

// Writes the campaign to g_programFolder + name; true when the whole file was written (a failed
// write leaves the old file as it was).
bool SaveGame(const char16_t* name);
// Reads it back over the live state; true when it loaded. A missing file, or one of another size
// than a saved game, changes nothing.
bool LoadGame(const char16_t* name);

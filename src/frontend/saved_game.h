// The saved-game file: the save slots, the suspend file and the automatic space save taken when
// a planet battle begins.
#pragma once

// Writes the campaign to g_programFolder + name; a file that cannot be created is skipped.
void SaveGame(const char16_t* name);
// Reads it back over the live state; a missing file changes nothing.
void LoadGame(const char16_t* name);

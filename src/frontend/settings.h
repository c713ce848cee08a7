// The player's choices kept in "settings.cfg": volumes, graphics quality, the game switches and
// the pilot's name.
#pragma once

#include <cstddef>
#include <cstdint>

// Volumes 0-100.
extern int32_t g_musicVolume;
extern int32_t g_soundVolume;
// 0 LOW, 50 MEDIUM, 100 HIGH; drawing code tests it against 20 and 50.
extern int32_t g_graphicsQuality;
// Picked-up ammunition switches the bot to its best weapon.
extern uint8_t g_weaponAutoSwitch;
// The frames-per-second number in space and in battle.
extern uint8_t g_showFps;
// The easier and the harder game (never both from the options screen).
extern uint8_t g_easyMode;
extern uint8_t g_hardMode;
// The adviser's tutorial hints.
extern uint8_t g_hintsEnabled;

constexpr int32_t kPlayerNameUnits = 15;
// The pilot's name, zero-terminated, at most 10 typed characters.
extern char16_t g_playerName[kPlayerNameUnits];

constexpr size_t kSettingsFileBytes = 51;

// Reads "settings.cfg" into the globals; a missing file leaves the initial values, a short one
// the fields it does not hold in full. Volumes are held to 0-100, switches to 0/1.
void LoadSettings();
// Writes "settings.cfg"; false (and the old file untouched) when it cannot be written.
bool SaveSettings();

// The name as every file and the name screen take it: cut at the first unit outside 33-126 and
// after 14 units, zero-filled to kPlayerNameUnits; an empty name becomes "Player".
void TidyPlayerName(const char16_t* units, int32_t count, char16_t* out);
// The 15 units of a name as 30 little-endian bytes, and back (through TidyPlayerName).
void WritePlayerNameUnits(const char16_t* name, uint8_t* out);
void ReadPlayerNameUnits(const uint8_t* in, char16_t* name);

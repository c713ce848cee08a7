// The player's choices kept in "settings.cfg": volumes, graphics quality, the game switches and
// the pilot's name.
#pragma once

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

// Reads "settings.cfg" into the globals; a missing file leaves the initial values.
void LoadSettings();
// Writes "settings.cfg"; nothing when it cannot be created.
void SaveSettings();

// The game's sound effects and music tracks: fixed global objects of the sound library, one
// global or array per family of files. Effects lie in "sound" and "sound1", music in "music".
#pragma once

#include <cstdint>

#include "platform/audio/hss_audio.h"

// The one mixer.
extern hssSpeaker g_speaker;

// Effects loaded at start-up (unlisted elements stay empty).
extern hssSound g_explosionSounds[10];
extern hssSound g_splatSounds[10];
extern hssSound g_switchSound;
extern hssSound g_teleportSound;
extern hssSound g_envSounds[5];
extern hssSound g_bonusSounds[10];
extern hssSound g_ammoSound;
extern hssSound g_rocketStrikeSound;
extern hssSound g_menuShowSound;
extern hssSound g_buySound;
extern hssSound g_dziinSounds[5];
extern hssSound g_bipSounds[5];
extern hssSound g_spaceTeleportSound;

// Music loaded at start-up: the menu track and the space intro (0) and cycle (1).
extern hssMusic g_menuMusic;
extern hssMusic g_spaceMusic[2];

// Loaded by the modes and scenes that use them.
extern hssSound g_weaponSounds[100];
extern hssMusic g_shopMusic;
extern hssMusic g_landingMusic;
extern hssMusic g_victoryMusic;
extern hssMusic g_outroMusic;

// Loads the file g_programFolder + name into the object; no name (nullptr) releases its data.
// Returns the library's result.
bool LoadSound(hssSound& sound, const char16_t* name);
bool LoadMusic(hssMusic& music, const char16_t* name);

// The start-up effects and music, in their fixed order.
void LoadSoundsAndMusic();

#include "frontend/settings.h"

int32_t g_musicVolume = 50;
int32_t g_soundVolume = 65;
int32_t g_graphicsQuality = 100;
uint8_t g_weaponAutoSwitch = 1;
uint8_t g_showFps = 0;
uint8_t g_easyMode = 0;
uint8_t g_hardMode = 0;
uint8_t g_hintsEnabled = 1;
char16_t g_playerName[kPlayerNameUnits] = u"Player";

// The file comes with the options screen; until then the initial values hold.
void LoadSettings() {}
void SaveSettings() {}

#include "frontend/hint_triggers.h"

uint8_t g_campaignWon = 0;
uint8_t g_landingHintsOff = 0;

// The rules come with the adviser.
void UpdateSpaceHints(float) {}
void UpdateLandingHints(float) {}

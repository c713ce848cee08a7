// The adviser's rules that decide when hint dialogs open: one set for space flight, one for the
// planet battle. The space rules also find the final victory of the campaign.
#pragma once

#include <cstdint>

// Every planet but Earth is taken; set once per campaign.
extern uint8_t g_campaignWon;
// The battle rules are never run while set (no rule of the game sets it).
extern uint8_t g_landingHintsOff;

void UpdateSpaceHints(float dt);
void UpdateLandingHints(float dt);

// The adviser's rules that decide when hint dialogs open: one set for space flight, one for the
// planet battle. Most fire at random with a fixed chance per call once their conditions hold,
// so the hints come at irregular moments. The space rules also find the final victory of the
// campaign.
#pragma once

#include <cstdint>

// Every planet but Earth is taken; set once per campaign (its clock is g_victoryTime).
extern uint8_t g_campaignWon;
// The battle rules are never run while set (no rule of the game sets it).
extern uint8_t g_landingHintsOff;

// Milestone thresholds (planets won) by galaxy size, small, medium, large.
constexpr int32_t kMilestoneThresholds[4][3] = {
    {3, 3, 5},     // 50
    {6, 7, 10},    // 51
    {20, 10, 16},  // 52
    {8, 13, 27},   // 53: Earth is lost behind the player's back
};

// Space flight; nothing when dt is 0.
void UpdateSpaceHints(float dt);
// The planet battle; nothing when dt is 0 or hints are off.
void UpdateLandingHints(float dt);

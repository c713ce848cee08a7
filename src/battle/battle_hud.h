// The planet battle's head-up display.
#pragma once

#include <cstdint>

// Offset of each power-up icon below the top panel's edge, between 5 (hidden) and 35.
extern int32_t g_powerUpIconOffsets[5];
// Which pair of the planet's races the race icon cross-fades, and the fade's counter.
extern int32_t g_raceIconPair;
extern int32_t g_raceIconFade;
// Phase 0-6 of the border that flashes while quad damage lasts.
extern int32_t g_quadBorderPhase;
// Battle scores past which an upgrade is earned; the last entry is never counted.
constexpr int32_t kUpgradeThresholdCount = 8;
extern const int32_t g_upgradeThresholds[kUpgradeThresholdCount];

// A bar's length in pixels for value out of full: held within 0 and length, full when there is
// nothing to fill (full 0).
int32_t HudBarLength(float value, float full, int32_t length);

// The HUD over the battle scene, moved by the frame's shake offset; it also counts the
// upgrades the battle score has earned.
void DrawLandingHud(int32_t shakeX, int32_t shakeY);

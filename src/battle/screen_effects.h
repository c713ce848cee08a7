// Whole-screen effects: levels that any part raises and that decay each at its own rate.
#pragma once

enum ScreenEffect : int {
    kScreenShake = 0,
    kScreenWhiteFlash = 1,
    kScreenBlackFade = 2,
    kScreenRedFlash = 3,
};

// Shake in pixels, white flash, black fade and red flash.
extern float g_screenEffects[4];
// The decay rates per second in use, and the ones a spent level falls back to. The shake starts
// slower (3) than its default (6): space flight shakes with that rate until a battle or the
// ending first runs the update.
extern float g_screenEffectDecay[4];
extern const float g_screenEffectDecayDefault[4];

// Every level decays by its rate; a level whose whole part is below 1 becomes 0 and its rate
// the default.
void UpdateScreenEffects(float dt);

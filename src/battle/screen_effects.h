// Whole-screen effects: levels that any part raises and that decay each at its own rate.
#pragma once

enum ScreenEffect : int {
    kScreenShake = 0,
    kScreenWhiteFlash = 1,
    kScreenBlackFade = 2,
    kScreenRedFlash = 3,
};

extern float g_screenEffects[4];

/*
 * Fades the four screen effect levels over time; a changed rate lasts only until its level is
 * spent.
 */
#include "battle/screen_effects.h"

float g_screenEffects[4] = {};
float g_screenEffectDecay[4] = {3.0f, 100.0f, 50.0f, 120.0f};
const float g_screenEffectDecayDefault[4] = {6.0f, 100.0f, 50.0f, 120.0f};

void UpdateScreenEffects(float dt) {
    for (int i = 0; i < 4; ++i) {
        g_screenEffects[i] -= g_screenEffectDecay[i] * dt;
        // 0.9 truncates to 0 and counts as spent, as does a negative level.
        if (static_cast<int>(g_screenEffects[i]) < 1) {
            g_screenEffects[i] = 0.0f;
            g_screenEffectDecay[i] = g_screenEffectDecayDefault[i];
        }
    }
}

#include "combat/fly_text.h"

FlyText g_flyTexts[kFlyTextCount + 1];

void SpawnFlyText(int32_t x, int32_t y, int32_t vx, int32_t vy, const char16_t* text, int32_t kind) {
    for (int32_t i = 0; i < kFlyTextCount; ++i) {
        FlyText& t = g_flyTexts[i];
        if (t.m_active) continue;
        t = FlyText{};
        t.m_active = 1;
        t.m_x = x;
        t.m_y = y;
        t.m_vx = static_cast<float>(vx);
        t.m_vy = static_cast<float>(vy);
        int32_t n = 0;
        for (; text && text[n] && n < kFlyTextLength - 1; ++n) t.m_text[n] = text[n];
        t.m_text[n] = 0;
        t.m_alpha = 500.0f;
        t.m_kind = kind;
        return;
    }
}

void ClearFlyTexts() {
    for (int32_t i = 0; i < kFlyTextCount; ++i) g_flyTexts[i].m_active = 0;
}

// Floating texts: short texts that rise, wobble and fade over the action (scores, pick-ups, the
// combo digit of a kill streak), in a pool of 24.
#pragma once

#include <cstdint>

constexpr int32_t kFlyTextCount = 24;
constexpr int32_t kFlyTextLength = 31;

struct FlyText {
    uint8_t m_active = 0;
    char16_t m_text[kFlyTextLength] = {};
    int32_t m_x = 0;
    int32_t m_y = 0;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_wobbleX = 0.0f;
    float m_wobbleY = 0.0f;
    float m_alpha = 0.0f;
    float m_time = 0.0f;
    int32_t m_kind = 0;
};

// One more record than is ever used.
extern FlyText g_flyTexts[kFlyTextCount + 1];

// Starts a text in the first free record (none free: nothing); at most 30 characters are kept.
void SpawnFlyText(int32_t x, int32_t y, int32_t vx, int32_t vy, const char16_t* text, int32_t kind);
void ClearFlyTexts();

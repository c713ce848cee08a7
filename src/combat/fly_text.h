// Floating texts: short texts that rise, wobble and fade over the action (scores, pick-ups, the
// combo digit of a kill streak), in a pool of 24.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kFlyTextCount = 24;
constexpr int32_t kFlyTextLength = 31;

// What a text looks like and how it moves:
// 0 sways sideways, small text font, in the world;
// 1 bobs up and down, digital font, in the world;
// 2 at a fixed screen point, digital font, straight up at its own speed, lives longest;
// 3 stands still, text font 1, in the world, short-lived;
// 5 no sway, text font 8, in the world.
// Any other kind fades unseen.
enum FlyTextKind : int32_t {
    kFlyTextScore = 0,
    kFlyTextCombo = 1,
    kFlyTextScreen = 2,
    kFlyTextStill = 3,
    kFlyTextBonus = 5,
};

struct FlyText {
    uint8_t m_active = 0;
    char16_t m_text[kFlyTextLength] = {};
    int32_t m_x = 0;  // whole pixels: world, except kind 2 (screen)
    int32_t m_y = 0;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_wobbleX = 0.0f;
    float m_wobbleY = 0.0f;
    float m_alpha = 0.0f;  // opacity and remaining life
    float m_time = 0.0f;
    int32_t m_kind = 0;
};

// One more record than is ever used.
extern FlyText g_flyTexts[kFlyTextCount + 1];
// Opacity lost per second.
extern int32_t g_flyTextFadeRate;

// Starts a text in the first free record (none free: nothing); at most 30 characters are kept.
// A few px/s of random sideways drift are added to vx.
void SpawnFlyText(int32_t x, int32_t y, int32_t vx, int32_t vy, const char16_t* text, int32_t kind);
void UpdateFlyTexts(float dt);
void DrawFlyTexts(Rasterizer* display);
void ClearFlyTexts();

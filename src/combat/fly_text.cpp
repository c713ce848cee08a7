/*
 * Keeps a fixed pool of short texts that drift, sway and fade over the game view. Spawning fills
 * the first free slot, the update moves and fades each active text and frees its slot once it is
 * faint, and drawing picks font and position by kind. The active flag alone decides whether a slot
 * is in use, and all functions here share the one array.
 */
#include "combat/fly_text.h"

#include <cmath>

#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/mode_machine.h"
#include "shell/random.h"

FlyText g_flyTexts[kFlyTextCount + 1];
// Opacity lost per second. At 300, a text starting at 500 stays solid for about 0.8 seconds and
// ends after about 1.5.
int32_t g_flyTextFadeRate = 300;

namespace {

// A text ends once it has faded below this opacity.
constexpr float kFlyTextEndAlpha = 40.0f;

}  // namespace

// With no free slot the text is dropped. A null text still takes a slot, as an empty string.
void SpawnFlyText(int32_t x, int32_t y, int32_t vx, int32_t vy, const char16_t* text, int32_t kind) {
    for (int32_t i = 0; i < kFlyTextCount; ++i) {
        FlyText& t = g_flyTexts[i];
        if (t.m_active) continue;
        t.m_active = 1;
        t.m_x = x;
        t.m_y = y;
        // Between -5 and 9 px/s, so the drift leans to the right. Screen and still texts lose it
        // again below, where their vx is zeroed.
        const int32_t drift = Rand() % 15 - 5;
        t.m_vx = static_cast<float>(vx + drift);
        t.m_vy = static_cast<float>(vy);
        int32_t n = 0;
        // Stops one short of the buffer, which leaves room for the closing zero; longer texts are
        // cut.
        for (; text && text[n] && n < kFlyTextLength - 1; ++n) t.m_text[n] = text[n];
        t.m_text[n] = 0;
        t.m_kind = kind;
        t.m_alpha = 500.0f;
        t.m_time = 0.0f;
        t.m_wobbleX = 0.0f;
        t.m_wobbleY = 0.0f;
        switch (kind) {
            case kFlyTextScore:
                t.m_wobbleX = 15.0f;
                break;
            case kFlyTextCombo:
                t.m_wobbleY = 15.0f;
                break;
            case kFlyTextScreen:
                t.m_vx = 0.0f;
                t.m_alpha = 450.0f;
                break;
            case kFlyTextStill:
                t.m_vx = 0.0f;
                t.m_vy = 0.0f;
                t.m_alpha = 300.0f;
                break;
            default:
                break;
        }
        return;
    }
}

void UpdateFlyTexts(float dt) {
    for (int32_t i = 0; i < kFlyTextCount; ++i) {
        FlyText& t = g_flyTexts[i];
        if (!t.m_active) continue;
        t.m_time += dt;
        // The sway is added once per frame, whatever the frame time.
        if (t.m_wobbleX != 0.0f) t.m_vx += t.m_wobbleX * std::cos(t.m_time * 10.0f);
        if (t.m_wobbleY != 0.0f) t.m_vy += t.m_wobbleY * std::sin(t.m_time * 10.0f);
        // Positions are whole pixels, so the fraction is cut towards zero every frame: from 100, a
        // step of 0.4 stays at 100 and a step of -0.4 gives 99.
        t.m_x = static_cast<int32_t>(static_cast<float>(t.m_x) + t.m_vx * dt);
        t.m_y = static_cast<int32_t>(static_cast<float>(t.m_y) + t.m_vy * dt);
        t.m_alpha -= static_cast<float>(g_flyTextFadeRate) * dt;
        if (t.m_alpha < kFlyTextEndAlpha) t.m_active = 0;
    }
}

void DrawFlyTexts(Rasterizer* display) {
    for (int32_t i = 0; i < kFlyTextCount; ++i) {
        const FlyText& t = g_flyTexts[i];
        if (!t.m_active) continue;
        // Opacity starts above 255, and until it falls below that the text is drawn solid.
        if (t.m_alpha < 255.0f) display->SetBlending(static_cast<int32_t>(static_cast<uint32_t>(t.m_alpha)));
        const int32_t x = static_cast<int32_t>(static_cast<float>(t.m_x) - g_cameraX);
        const int32_t y = static_cast<int32_t>(static_cast<float>(t.m_y) - g_cameraY);
        switch (t.m_kind) {
            case kFlyTextScore:
                DrawText(g_fontText7, x, y, t.m_text, kNoTint, true, false, display);
                break;
            case kFlyTextCombo:
                DrawGlyphTableText(x, y, g_fontDigital5, t.m_text, kNoTint, true, display);
                break;
            case kFlyTextScreen:
                // Uses the stored position as screen coordinates, so this kind does not scroll
                // with the camera.
                DrawGlyphTableText(t.m_x, t.m_y, g_fontDigital4, t.m_text, kNoTint, true, display);
                break;
            case kFlyTextStill:
                DrawGlyphTableText(x, y, g_fontText1, t.m_text, kNoTint, true, display);
                break;
            case kFlyTextBonus:
                DrawText(g_fontText8, x, y, t.m_text, kNoTint, true, false, display);
                break;
            default:
                break;
        }
        // Blending is state of the display, so it goes back to full before the next text or any
        // later drawing.
        display->SetBlending(255);
    }
}

void ClearFlyTexts() {
    // Clearing the flag is enough, since a spawn sets the other fields afresh.
    for (int32_t i = 0; i < kFlyTextCount; ++i) g_flyTexts[i].m_active = 0;
}

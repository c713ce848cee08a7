#include "frontend/caption.h"

#include "shell/font.h"
#include "shell/mode_machine.h"

Caption g_caption;

namespace {

// The letters fly in from the middle of the screen.
constexpr int32_t kFlightStartX = 120;
constexpr int32_t kFlightStartY = 160;

// The height of a line of the caption's font.
int32_t LineHeight() {
    return g_fontBase2.m_stripHeight - 3;
}

int32_t Length(const char16_t* text) {
    int32_t n = 0;
    while (n < kCaptionUnits - 1 && text[n]) ++n;
    return n;
}

// The first count letters of the text, for the drawers that take a whole string.
void CopyPrefix(char16_t* out, const char16_t* text, int32_t count) {
    int32_t i = 0;
    for (; i < count && text[i]; ++i) out[i] = text[i];
    out[i] = 0;
}

int32_t ClampAlpha(int32_t alpha) {
    return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

}  // namespace

void Caption::Show(const char16_t* text, int32_t homeX, int32_t homeY, float startScale, float letterTime,
                   float holdTime, float eraseTime) {
    m_active = 1;
    m_letterX = m_homeX = homeX;
    m_letterY = m_homeY = homeY;
    m_phase = kCaptionTyping;
    m_letterIndex = 0;
    m_timer = 0.0f;
    m_letterTime = letterTime;
    m_holdTime = holdTime;
    m_eraseTime = eraseTime;
    m_startScale = startScale;
    m_scale = startScale;
    int32_t n = 0;
    for (; text && n < kCaptionUnits - 1 && text[n]; ++n) m_text[n] = text[n];
    m_text[n] = 0;
    m_targetX = homeX + GlyphWidth(g_fontBase2, m_text[0]) / 2;
    m_targetY = homeY + LineHeight() / 2;
}

void Caption::Update(float dt) {
    if (m_letterIndex == -1) return;
    const int32_t length = Length(m_text);
    // Every phase ends once the index reaches or passes the text's end, so an empty caption (or
    // one never shown) cannot read past its letters; an empty one is finished at once.
    if (m_phase >= kCaptionTyping && length == 0) {
        m_letterIndex = -1;
        m_phase = kCaptionFinished;
        return;
    }
    m_timer += dt;
    if (m_letterIndex < length && m_text[m_letterIndex] == u' ') m_timer = m_letterTime + 1.0f;

    // The hold's clock runs on into the erasing, so the first letter may go in the same call.
    if (m_phase == kCaptionHolding && m_timer > m_holdTime) {
        m_letterIndex = 0;
        m_phase = kCaptionErasing;
    }

    if (m_phase == kCaptionTyping) {
        if (m_timer > m_letterTime) {
            m_targetX += GlyphWidth(g_fontBase2, m_text[m_letterIndex]);
            m_timer = 0.0f;
            ++m_letterIndex;
            if (m_letterIndex >= length) {
                m_letterIndex = 0;
                m_phase = kCaptionHolding;
                m_letterX = m_homeX;
                m_letterY = m_homeY;
                return;
            }
        }
        // A straight flight from the middle of the screen, shrinking to the letter's own size.
        const float progress = m_letterTime > 0.0f ? m_timer / m_letterTime : 1.0f;
        m_scale = m_startScale - m_startScale * progress;
        if (m_scale < 1.0f) m_scale = 1.0f;
        const int32_t fromX = kFlightStartX + m_flightOffsetX;
        const int32_t fromY = kFlightStartY + m_flightOffsetY;
        m_letterX = static_cast<int32_t>(fromX - (fromX - m_targetX) * progress);
        m_letterY = static_cast<int32_t>(fromY - (fromY - m_targetY) * progress);
    }

    if (m_phase == kCaptionErasing && m_timer > m_eraseTime) {
        m_timer = 0.0f;
        ++m_letterIndex;
        if (m_letterIndex >= length) {
            m_letterIndex = -1;
            m_phase = kCaptionFinished;
        }
    }
}

void Caption::Draw(Rasterizer* display) {
    if (!m_active || m_letterIndex == -1) return;
    if (!display) display = g_display;
    if (!display) return;
    const int32_t length = Length(m_text);
    if (m_letterIndex > length) return;
    char16_t part[kCaptionUnits];

    if (m_phase == kCaptionTyping) {
        CopyPrefix(part, m_text, m_letterIndex);
        DrawText(g_fontBase2, m_homeX, m_homeY, part, kNoTint, false, false, display);
        // Faint as it leaves the middle (alpha 75), nearly solid as it lands.
        display->SetBlending(ClampAlpha(static_cast<int32_t>(255.0f - 180.0f / m_startScale * m_scale)));
        DrawGlyphScaled(g_fontBase2, static_cast<float>(m_letterX), static_cast<float>(m_letterY), m_scale,
                        m_text[m_letterIndex], display);
        display->SetOpaque();
    } else if (m_phase == kCaptionHolding) {
        DrawText(g_fontBase2, m_homeX, m_homeY, m_text, kNoTint, false, false, display);
    } else if (m_phase == kCaptionErasing) {
        CopyPrefix(part, m_text, m_letterIndex);
        m_letterX = m_homeX + DrawText(g_fontBase2, 0, 0, part, kNoTint, true, true, display);
        if (m_letterIndex > 0) {
            // The last erased letter fades out where it stood.
            const char16_t gone = m_text[m_letterIndex - 1];
            const int32_t alpha =
                m_eraseTime > 0.0f ? static_cast<int32_t>(255.0f - m_timer * 250.0f / m_eraseTime) : 0;
            display->SetBlending(ClampAlpha(alpha));
            DrawGlyphScaled(g_fontBase2, static_cast<float>(m_letterX - GlyphWidth(g_fontBase2, gone) / 2),
                            static_cast<float>(m_homeY + LineHeight() / 2), 1.0f, gone, display);
            display->SetOpaque();
        }
        DrawText(g_fontBase2, m_letterX, m_homeY, m_text + m_letterIndex, kNoTint, false, false, display);
    }
}

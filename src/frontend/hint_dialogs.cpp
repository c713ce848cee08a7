#include "frontend/hint_dialogs.h"

#include "shell/sounds.h"

uint8_t g_hintShown[kHintIdCount] = {};
uint8_t g_hintShownLanding[kHintIdCount] = {};
float g_hintTimer = 0.0f;
HintDialog g_hintDialogs[kHintDialogCount];

namespace {
// A dialog takes no press in its first moments, so a tap meant for the screen below does not
// close it unread.
constexpr float kCloseAfterSeconds = 1.1f;
}  // namespace

void HintDialog::Open(int32_t x, int32_t y, int32_t w, int32_t h, const char16_t*) {
    m_open = 1;
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
    m_age = 0.0f;
    g_hintTimer = 0.0f;
    g_speaker.playSound(g_menuShowSound, hssSpeaker::kUnityGain);
}

void HintDialog::Close() {
    m_open = 0;
    g_hintTimer = 0.0f;
}

void HintDialog::Update(float dt) {
    m_age += dt;
}

void HintDialog::StylusDown() {
    Close();
}

// The hint table, the texts and the drawing come with the adviser; until then no hint opens.
void ShowHint(int32_t) {}

bool UpdateHintDialogs(float dt) {
    bool anyOpen = false;
    for (HintDialog& dialog : g_hintDialogs) {
        if (!dialog.m_open) continue;
        dialog.Update(dt);
        anyOpen = true;
    }
    return anyOpen;
}

void DrawHintDialogs(Rasterizer*) {}

bool HintDialogsStylusDown(int32_t x, int32_t y) {
    bool anyOpen = false;
    for (int32_t i = kHintDialogCount - 1; i >= 0; --i) {
        HintDialog& dialog = g_hintDialogs[i];
        if (!dialog.m_open) continue;
        anyOpen = true;
        if (dialog.m_age > kCloseAfterSeconds && x >= dialog.m_x && x < dialog.m_x + dialog.m_w &&
            y >= dialog.m_y && y < dialog.m_y + dialog.m_h) {
            dialog.StylusDown();
            return true;
        }
    }
    return anyOpen;
}

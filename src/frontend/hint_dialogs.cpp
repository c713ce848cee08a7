#include "frontend/hint_dialogs.h"

uint8_t g_hintShown[kHintIdCount] = {};
uint8_t g_hintShownLanding[kHintIdCount] = {};
float g_hintTimer = 0.0f;

// The dialogs themselves come with the adviser; until then no hint opens.
void ShowHint(int32_t) {}
bool UpdateHintDialogs(float) {
    return false;
}
void DrawHintDialogs(Rasterizer*) {}
bool HintDialogsStylusDown(int32_t, int32_t) {
    return false;
}

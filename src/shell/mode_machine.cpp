#include "shell/mode_machine.h"

#include "shell/game_app.h"

Rasterizer* g_display = nullptr;
uint8_t g_framePresented = 0;

float g_cameraX = 0.0f;
float g_cameraY = 0.0f;
float g_cameraTargetX = 0.0f;
float g_cameraTargetY = 0.0f;

void RefreshDisplay(Game* game) {
    if (game) g_display = game->GetDisplay();
}

void ReacquireBackBuffer() {
    if (g_framePresented) {
        RefreshDisplay(g_game);
        g_framePresented = 0;
    }
}

void PresentFrame() {
    if (!g_framePresented) {
        if (g_game) g_game->Present();
        g_framePresented = 1;
    }
}

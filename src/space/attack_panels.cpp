#include "space/attack_panels.h"

#include "shell/image_sets_space.h"
#include "space/space_frame.h"

// The panels' emblems, bars and texts come with the rest of the space screens; until then the
// bare panel pictures show where to tap.
void DrawPlanetAttackPanel(int32_t x, int32_t y, bool fadeIn, Rasterizer* display) {
    if (!display || !g_planetAttackPanelImage) return;
    g_panelFade = g_panelFade + 15 > 255 ? 255 : g_panelFade + 15;
    if (fadeIn) display->SetBlending(g_panelFade);
    display->Blit(x, y, g_planetAttackPanelImage);
    display->SetOpaque();
}

void DrawBotChoicePanel(int32_t x, int32_t y, Rasterizer* display) {
    if (!display || !g_botChoicePanelImage) return;
    display->Blit(x, y, g_botChoicePanelImage);
}

/*
 * Opens the upgrade picker over a paused battle and draws it as a panel with ticks, coloured cells
 * and the picture of the upgrade under the cursor. Opening resets the fade and places the cursor;
 * each draw then raises g_pickerAlpha, so the fade runs by drawn frames, not by time.
 */
#include "battle/upgrades.h"

#include "battle/battle_outcome.h"
#include "shell/image_sets.h"
#include "shell/mode_machine.h"

uint8_t g_upgradeOwned[kUpgradeCount] = {};
float g_damageUpgradeFactor = 1.2f;
int32_t g_upgradesTaken = 0;
int32_t g_upgradesEarned = 0;
uint8_t g_pickerOpen = 0;
int32_t g_pickerCursor = 0;
int32_t g_pickerAlpha = 0;

namespace {

// The picker's cells: four columns of 39 px and two rows of 40 px.
void FillCell(Rasterizer* display, int32_t cell, uint16_t colour) {
    // Cell 5 is column 1, row 1, and fills from (82, 136) to (119, 174).
    const int32_t k = cell % 4;
    const int32_t r = cell / 4;
    display->FillRect(43 + 39 * k, 96 + 40 * r, 80 + 39 * k, 134 + 40 * r, colour);
}

int32_t CellAlpha() {
    // A third of the picker's alpha, so the tint reaches its cap of 85 just as the panel reaches
    // 255.
    const int32_t alpha = g_pickerAlpha / 3;
    return alpha < 85 ? alpha : 85;
}

}  // namespace

void OpenUpgradeScreen() {
    if (g_planetWon || g_planetLost) return;
    g_pickerAlpha = 0;
    g_pickerOpen = 1;
    g_paused = 1;
    g_pickerCursor = 0;
    while (g_pickerCursor < kUpgradeCount && g_upgradeOwned[g_pickerCursor]) g_pickerCursor += 1;
    StartCurtain();
}

void DrawUpgradeScreen() {
    if (!g_pickerOpen) return;
    Rasterizer* display = g_display;
    if (!display) return;
    DrawCurtain(true);

    const int32_t alpha = g_pickerAlpha < 255 ? g_pickerAlpha : 255;
    display->SetBlending(alpha);
    if (g_upgradePanelImage) display->Blit(42, 70, g_upgradePanelImage);
    // Raised after the panel is drawn but before the cells: on the first draw the panel has alpha
    // 0 and the cells 20 / 3 = 6.
    g_pickerAlpha += 20;

    for (int32_t cell = 0; cell < kUpgradeCount; ++cell) {
        if (!g_upgradeOwned[cell]) continue;
        // Set again for each cell, because the previous owned cell ended with SetOpaque.
        display->SetBlending(alpha);
        if (g_tickImage) display->Blit(47 + 39 * (cell % 4), 97 + 40 * (cell / 4), g_tickImage);
        display->SetBlending(CellAlpha());
        FillCell(display, cell, 0x0780);
        display->SetOpaque();
    }
    display->SetOpaque();

    // With every upgrade owned the cursor rests past the cells: no picture, no cell.
    if (g_pickerCursor < 0 || g_pickerCursor >= kUpgradeCount) return;
    if (g_upgradeImages[g_pickerCursor]) display->Blit(42, 177, g_upgradeImages[g_pickerCursor]);
    display->SetBlending(CellAlpha());
    FillCell(display, g_pickerCursor, 0xF000);
    display->SetOpaque();
}

#include "space/game_menu.h"

#include "platform/trace.h"
#include "shell/font.h"
#include "shell/mode_machine.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/player_ship.h"

namespace {

constexpr int32_t kMenuTop = 50;
constexpr int32_t kRowCentreOffset = 98;

struct MenuRow {
    int32_t y;
    const char16_t* text;
};

// The battle has no saving: its menu offers abandoning the bot instead and one row less.
constexpr MenuRow kBattleRows[] = {
    {80, u"Resume"}, {105, u"Abandon Bot"}, {123, u"Abort Game"}, {141, u"Load Game"}, {159, u"Settings"},
};
constexpr MenuRow kSpaceRows[] = {
    {80, u"Resume"},     {105, u"Suspend & Quit"}, {123, u"Abort Game"},
    {141, u"Save Game"}, {159, u"Load Game"},      {177, u"Settings"},
};

}  // namespace

// A headless run's trace shows the menu opening and closing: it covers the screen as a mode does.
void OpenGameMenu(PlayerShip& ship) {
    if (!ship.m_menuOpen) TracePrintf("game menu open");
    ship.m_menuX = -250.0f;
    ship.m_menuOpen = 1;
    ship.m_menuSpeed = 400.0f;
    g_paused = 1;
    g_speaker.playSound(g_dziinSounds[1], hssSpeaker::kUnityGain);
}

void CloseGameMenu(PlayerShip& ship) {
    if (ship.m_menuOpen) TracePrintf("game menu closed");
    ship.m_menuOpen = 0;
    ship.m_menuSpeed = -400.0f;
    g_paused = 0;
}

void DrawGameMenu(const PlayerShip& ship, Rasterizer* display) {
    if (!display) return;
    // A closed menu keeps sliding left for ever; once it is past any picture's width nothing of
    // it can show, and the slide position is never turned into an integer out of range.
    const float left = ship.m_menuX + 7.0f;
    if (!(left > -1000.0f)) return;
    const int32_t px = static_cast<int32_t>(left);
    display->Blit(px, kMenuTop, g_gameMenuImage);
    const int32_t cx = px + kRowCentreOffset;
    if (g_mode == kModePlanetBattle) {
        for (const MenuRow& row : kBattleRows)
            DrawText(g_fontNormBlue, cx, row.y, row.text, kNoTint, true, false, display);
    } else {
        for (const MenuRow& row : kSpaceRows)
            DrawText(g_fontNormBlue, cx, row.y, row.text, kNoTint, true, false, display);
    }
}

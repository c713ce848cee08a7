/*
 * Turns a stylus event in the planet battle into a weapon choice, a menu or upgrade-picker action,
 * and a new aim. PlanetStylusInput tests the on-screen buttons in a fixed order and hands a press
 * to the game menu or the picker while one is open. It then goes on to the aiming, unless the menu
 * button took the press or a menu row left the battle. The menu and the picker both clear the
 * pause flag as they close.
 */
#include "battle/battle_input.h"

#include "battle/battle_outcome.h"
#include "battle/battle_state.h"
#include "battle/fly_bot.h"
#include "battle/guns.h"
#include "battle/upgrades.h"
#include "platform/trace.h"
#include "shell/geometry.h"
#include "shell/mode_machine.h"
#include "space/galaxy.h"
#include "space/game_menu.h"
#include "space/player_ship.h"
#include "space/space_frame.h"

namespace {

// The battle camera is stored, cut to whole pixels, before the new screen's position overwrites
// it; swapping these steps would lose it.
void LeaveForScreen(GameMode mode, float cameraX, float cameraY) {
    g_savedCamera[0] = static_cast<int32_t>(g_cameraX);
    g_savedCamera[1] = static_cast<int32_t>(g_cameraY);
    g_mode = mode;
    g_cameraX = cameraX;
    g_cameraY = cameraY;
    g_returnToGame = 1;
}

// The game menu's rows; true when the press leaves the battle.
bool PressGameMenu(int32_t x, int32_t y) {
    // Closing and unpausing come before the row tests, so a press outside the rows simply resumes
    // the battle.
    CloseGameMenu(g_playerShip);
    g_paused = 0;
    if (InsideTapArea(x, y, 52, 104, 185, 121)) {  // "Abandon Bot": the return to space books the loss
        g_mode = kModeSpace;
        g_planetLost = 1;
        TracePrintf("battle abandoned");
        return true;
    }
    if (InsideTapArea(x, y, 52, 122, 185, 139)) {  // "Abort Game"
        g_gameInProgress = 0;
        g_returnToGame = 0;
        g_mode = kModeMainMenu;
        g_cameraX = 270.0f;
        g_cameraY = 0.0f;
        return true;
    }
    if (InsideTapArea(x, y, 52, 140, 185, 157)) {  // "Load Game"
        LeaveForScreen(kModeLoadGame, -300.0f, 700.0f);
        return true;
    }
    if (InsideTapArea(x, y, 52, 158, 185, 175)) {  // "Settings"
        LeaveForScreen(kModeOptions, -300.0f, -700.0f);
        return true;
    }
    return false;
}

void TakeUpgrade() {
    // The cursor rests past the last cell when every upgrade is owned.
    const int32_t kind = g_pickerCursor;
    if (kind < 0 || kind >= kUpgradeCount || g_upgradeOwned[kind]) return;
    g_upgradeOwned[kind] = 1;
    Gun& bot = g_guns[0];
    if (kind == kUpgradeMissileSupport) bot.StartMissileSupport();
    // Maximum and current health grow by the same factor, so a damaged bot keeps its share of
    // health instead of being repaired.
    if (kind == kUpgradeArmour) {
        bot.m_maxHealth = static_cast<int32_t>(bot.m_maxHealth * g_armourUpgradeFactor);
        bot.m_health = static_cast<int32_t>(bot.m_health * g_armourUpgradeFactor);
    }
    g_upgradesTaken += 1;
    g_pickerOpen = 0;
    g_paused = 0;
}

void PressPicker(int32_t x, int32_t y) {
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t k = 0; k < 4; ++k) {
            if (!InsideTapArea(x, y, 42 + 39 * k, 95 + 40 * r, 80 + 39 * k, 134 + 40 * r)) continue;
            // Column 1 of row 1 spans x 81-119 and y 135-174 and gives cell 5; an owned cell
            // leaves the cursor where it was.
            const int32_t cell = k + 4 * r;
            if (!g_upgradeOwned[cell]) g_pickerCursor = cell;
        }
    }
    if (InsideTapArea(x, y, 134, 218, 190, 234)) TakeUpgrade();
}

}  // namespace

void PlanetStylusInput(int32_t x, int32_t y, bool isPress) {
    const bool decided = g_planetWon || g_planetLost;
    if (isPress && InsideTapArea(x, y, 49, 1, 237, 31)) g_guns[0].SelectWeapon((x - 49) / 27);
    if (isPress && InsideTapArea(x, y, 186, 291, 206, 303) && !decided && !g_pickerOpen) {
        if (!g_playerShip.m_menuOpen) OpenGameMenu(g_playerShip);
        return;
    }
    // The press that closes the menu is not also taken by the upgrade button below it.
    const bool menuOpen = g_playerShip.m_menuOpen != 0;
    if (isPress && menuOpen && PressGameMenu(x, y)) return;
    if (isPress && !g_pickerOpen) {
        if (g_upgradesTaken < g_upgradesEarned && InsideTapArea(x, y, 6, 300, 21, 315) && !menuOpen &&
            !decided)
            OpenUpgradeScreen();
    } else if (isPress) {
        PressPicker(x, y);
    }

    // Mirroring comes after the button tests, so buttons answer at their true place while an aim
    // at x 60 becomes 180.
    if (g_alienEffects[kAlienMirroredAim].m_on) x = 240 - x;
    g_flyBot.SetTarget(x, y);
    if (y >= g_groundY) return;
    for (Gun& gun : g_guns) {
        const int32_t height = gun.m_weapons[gun.m_currentSlot].m_aimHeight;
        gun.m_aimX = static_cast<int32_t>(static_cast<float>(x) - g_cameraX);
        // A weapon's non-zero aim height overrides the stylus; otherwise the aim stays at least 14
        // pixels above the ground, at most 267 for a ground line of 281.
        gun.m_aimY = height != 0 ? height : (y < g_groundY - 14 ? y : g_groundY - 14);
    }
}

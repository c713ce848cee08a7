#include "shell/input.h"

#include "battle/battle_input.h"
#include "battle/battle_outcome.h"
#include "battle/guns.h"
#include "combat/parameters.h"
#include "frontend/hint_dialogs.h"
#include "frontend/key_bindings.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "frontend/save_screens.h"
#include "platform/key_list.h"
#include "shell/game_app.h"
#include "shell/geometry.h"
#include "shell/mode_machine.h"
#include "space/space_frame.h"
#include "space/space_shop.h"

int32_t g_stylusX = 120;
int32_t g_stylusY = 160;
uint8_t g_firePrimary = 0;
uint8_t g_fireSecondary = 0;
uint8_t g_reverse = 0;
uint8_t g_strafeLeft = 0;
uint8_t g_strafeRight = 0;

namespace {

// The films and text screens can be left with a key only after their first moments, so that a
// key still held from the screen before does not skip them.
constexpr float kSkipAfterSeconds = 1.5f;
// The battle's victory or defeat panel takes a key after this long.
constexpr float kOutcomeKeySeconds = 5.0f;
void HalveOnVga(int32_t* x, int32_t* y) {
    if (g_vga) {
        *x >>= 1;
        *y >>= 1;
    }
}

// A press that the adviser's dialogs took (closing one, or only swallowed) owns its release too:
// the battle handles a release as a press, so the release of the tap that closed a dialog over
// the game menu would otherwise work the menu row under it (Abort Game among them).
bool g_releaseSwallowed = false;

void StorePoint(int32_t x, int32_t y) {
    g_stylusX = x;
    g_stylusY = y;
}

// A press on a text page: the page scrolls by the press's distance from the middle, and BACK
// returns to the main menu.
void TextPagePress(int32_t x, int32_t y) {
    g_cameraTargetY += static_cast<float>(y - 160);
    if (InsideTapArea(x, y, 16, 286, 86, 315)) {
        g_mode = kModeMainMenu;
        g_cameraY = 100.0f;
    }
}

// Code 0 means "none" in the bindings and the key list, so it never matches either.
bool Bound(int32_t key, int32_t binding) {
    return binding != 0 && key == binding;
}

bool InKeyList(const KeyList& keys, int32_t key) {
    for (int32_t code : keys.m_keys) {
        if (Bound(key, code)) return true;
    }
    return false;
}

// The space bindings, tested in order against the same key.
void ApplySpaceKeys(int32_t key) {
    if (Bound(key, g_keyFirePrimary)) {
        g_firePrimary = 1;
        g_fireSecondary = 0;
    }
    if (Bound(key, g_keyFireSecondary)) {
        g_fireSecondary = 1;
        g_firePrimary = 0;
    }
    if (Bound(key, g_keyToggleAutofire1)) {
        if (g_firePrimary) {
            g_firePrimary = 0;
        } else {
            g_firePrimary = 1;
            g_fireSecondary = 0;
        }
    }
    if (Bound(key, g_keyToggleAutofire2)) {
        if (g_fireSecondary) {
            g_fireSecondary = 0;
        } else {
            g_fireSecondary = 1;
            g_firePrimary = 0;
        }
    }
    if (Bound(key, g_keyReverse)) g_reverse = 1;
    if (Bound(key, g_keyStrafeLeft)) g_strafeLeft = 1;
    if (Bound(key, g_keyStrafeRight)) g_strafeRight = 1;
}

void ReleaseAllTriggers() {
    for (Gun& gun : g_guns) gun.ReleaseTrigger();
}

// The landing bot's weapon slots the keys step through: its own weapon in slot 0, which always
// holds ammunition, and the landing weapons after it.
constexpr int32_t kKeyWeaponSlots = 12;
constexpr int32_t kBestWeaponSlot = 6;

bool WeaponEligible(const Gun& bot, int32_t slot) {
    return slot == 0 || bot.m_weapons[slot].m_ammo > 0.0f;
}

// The weapon keys pick a slot of the landing bot and start the switch. Each search ends at slot
// 0 at the latest, and no search takes more than one round.
void ApplyWeaponKeys(int32_t key) {
    Gun& bot = g_guns[0];
    if (!bot.m_active) return;
    const int32_t current =
        bot.m_currentSlot >= 0 && bot.m_currentSlot < kKeyWeaponSlots ? bot.m_currentSlot : 0;
    if (Bound(key, g_keyNextWeapon)) {
        int32_t slot = current;
        for (int32_t step = 0; step < kKeyWeaponSlots; ++step) {
            slot = (slot + 1) % kKeyWeaponSlots;
            if (WeaponEligible(bot, slot)) break;
        }
        bot.SelectWeapon(slot);
    }
    if (Bound(key, g_keyPreviousWeapon)) {
        int32_t slot = current;
        for (int32_t step = 0; step < kKeyWeaponSlots; ++step) {
            slot = slot == 0 ? kBestWeaponSlot : slot - 1;
            if (WeaponEligible(bot, slot)) break;
        }
        bot.SelectWeapon(slot);
    }
    if (Bound(key, g_keySwitchToBest)) {
        int32_t slot = kBestWeaponSlot;
        while (!WeaponEligible(bot, slot)) --slot;
        bot.SelectWeapon(slot);
    }
}

// The battle bindings; true when the key also left the battle and so counts for space flight.
bool ApplyBattleKeys(int32_t key) {
    bool leftBattle = false;
    if ((g_planetWon && g_victoryTime > kOutcomeKeySeconds) ||
        (g_planetLost && g_defeatTime > kOutcomeKeySeconds)) {
        g_mode = kModeSpace;
        leftBattle = true;
    }
    ApplyWeaponKeys(key);
    if (Bound(key, g_keyFire)) {
        // A second press without a release fires a charged weapon's charge and keeps firing.
        if (g_firePrimary) ReleaseAllTriggers();
        g_firePrimary = 1;
    }
    if (Bound(key, g_keyToggleAutofire)) {
        if (g_firePrimary) {
            g_firePrimary = 0;
            ReleaseAllTriggers();
        } else {
            g_firePrimary = 1;
        }
    }
    return leftBattle;
}

}  // namespace

void GameApp::StylusDown(int32_t x, int32_t y) {
    if (!g_inputEnabled) return;
    HalveOnVga(&x, &y);
    g_releaseSwallowed = HintDialogsStylusDown(x, y);
    if (g_releaseSwallowed) return;
    StorePoint(x, y);
    switch (g_mode) {
        case kModePlanetBattle:
            PlanetStylusInput(x, y, true);
            break;
        case kModeSpace:
            SpaceStylusInput(x, y, true);
            break;
        case kModeSpaceShop:
            SpaceShopStylusInput(x, y);
            break;
        case kModeControls:
            ControlsScreenTap(x, y);
            break;
        case kModeMainMenu:
            MainMenuTap(x, y);
            break;
        case kModeNewGame:
            NewGameTap(x, y);
            break;
        case kModeSaveGame:
            SaveScreenTap(x, y);
            break;
        case kModeLoadGame:
            LoadScreenTap(x, y);
            break;
        case kModeOptions:
            OptionsTap(x, y, false);
            break;
        case kModeNameEntry:
            NameEntryTap(x, y);
            break;
        case kModeInstructions:
        case kModeCredits:
        case kModeHallOfFame:
            TextPagePress(x, y);
            break;
        default:
            break;
    }
    PresentFrame();
}

void GameApp::StylusMove(int32_t x, int32_t y) {
    HalveOnVga(&x, &y);
    StorePoint(x, y);
    switch (g_mode) {
        case kModePlanetBattle:
            PlanetStylusInput(x, y, false);
            break;
        case kModeSpace:
            SpaceStylusInput(x, y, false);
            break;
        case kModeSpaceShop:
            if (InsideTapArea(x, y, 222, 113, 239, 246)) g_shopScroll = y - 115;
            if (g_shopScroll < 0) g_shopScroll = 0;
            if (g_shopScroll > kShopScrollMax) g_shopScroll = kShopScrollMax;
            break;
        case kModeOptions:
            OptionsTap(x, y, true);
            break;
        default:
            break;
    }
    PresentFrame();
}

void GameApp::StylusUp(int32_t x, int32_t y) {
    if (!g_inputEnabled) return;
    if (g_releaseSwallowed) {
        g_releaseSwallowed = false;
        return;
    }
    HalveOnVga(&x, &y);
    StorePoint(x, y);
    switch (g_mode) {
        case kModePlanetBattle:
            PlanetStylusInput(x, y, true);
            break;
        case kModeSpace:
            SpaceStylusInput(x, y, false);
            break;
        default:
            break;
    }
    PresentFrame();
}

void GameApp::ButtonDown(int32_t key) {
    const KeyList keys = GetKeyList();

    switch (g_mode) {
        case kModeBriefing:
            if (g_sceneTime > kSkipAfterSeconds) {
                g_mode = kModeSpace;
                return;
            }
            break;
        case kModePreamble:
            if (g_sceneTime > kSkipAfterSeconds) {
                g_mode = kModeMainMenu;
                return;
            }
            break;
        case kModeLandingScene:
            g_mode = kModePlanetBattle;
            return;
        case kModeOutro:
            g_mode = kModeHallOfFame;
            return;
        case kModeInstructions:
        case kModeHallOfFame:
            g_mode = kModeMainMenu;
            return;
        case kModeControls:
            if (g_keyCaptureActive && InKeyList(keys, key)) {
                g_capturedKey = key;
                BindCapturedKey();
            }
            return;
        case kModePlanetBattle:
            if (ApplyBattleKeys(key)) ApplySpaceKeys(key);
            break;
        case kModeSpace:
            ApplySpaceKeys(key);
            break;
        default:
            break;
    }

    if (g_instantQuitEnabled &&
        (Bound(key, keys.m_keys[kInstantQuitKeyA]) || Bound(key, keys.m_keys[kInstantQuitKeyB])))
        g_mode = kModeQuit;
    PresentFrame();
}

void GameApp::ButtonUp(int32_t key) {
    if (g_mode == kModePlanetBattle) {
        if (Bound(key, g_keyFire)) {
            g_firePrimary = 0;
            ReleaseAllTriggers();
        }
    } else if (g_mode == kModeSpace) {
        if (Bound(key, g_keyFirePrimary) || Bound(key, g_keyFireSecondary)) {
            g_firePrimary = 0;
            g_fireSecondary = 0;
        }
        if (Bound(key, g_keyReverse)) g_reverse = 0;
        if (Bound(key, g_keyStrafeLeft)) g_strafeLeft = 0;
        if (Bound(key, g_keyStrafeRight)) g_strafeRight = 0;
    }
    PresentFrame();
}

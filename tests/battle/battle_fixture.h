// A clean planet-battle state for one test over an off-screen display: empty pools, the
// catalogue filled, shot speed 300, normal difficulty, no options, no pictures unless a test
// opens the generated program folder.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "battle/battle_frame.h"
#include "battle/battle_outcome.h"
#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/fly_bot.h"
#include "battle/guns.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "battle/upgrades.h"
#include "combat/combat_fixture.h"
#include "combat/effects.h"
#include "combat/parameters.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "platform/files.h"
#include "platform/launch_options.h"
#include "platform/rasterizer.h"
#include "program_folder.h"
#include "shell/game_app.h"
#include "shell/image_pack.h"
#include "shell/image_sets_battle.h"
#include "shell/input.h"
#include "shell/resource_fixture.h"
#include "space/galaxy.h"
#include "space/space_frame.h"

namespace battle_test {

inline void ResetBattleState() {
    ResetCombatState(kModePlanetBattle);
    InitGame();
    g_weaponSets[0].m_bulletBaseSpeed = 300;
    g_weaponSets[0].m_chopper1Score = 100;
    g_weaponSets[0].m_chopper2Score = 250;
    g_weaponSets[0].m_chopper3Score = 450;
    g_weaponSets[0].m_chopper4Score = 800;
    g_difficulty = 1;
    g_easyMode = g_hardMode = 0;
    g_weaponAutoSwitch = 0;
    g_graphicsQuality = 100;
    g_debugFastCompletition = 0;
    g_debugNoWeaponsClear = 0;
    g_botType = 0;
    g_groundY = 281;
    g_paused = 0;
    g_planetWon = g_planetLost = 0;
    g_firePrimary = 0;
    g_battleTime = 0.0f;
    g_botDropY = -100.0f;
    g_battleProgress = 0;
    g_requiredProgress = 100;
    g_battleScore = g_battleKills = 0;
    g_upgradesTaken = g_upgradesEarned = 0;
    g_pickerOpen = 0;
    g_pickerCursor = 0;
    g_stylusX = 120;
    g_stylusY = 160;
    g_flyBot = FlyBot();
    for (AlienEffect& e : g_alienEffects) e = AlienEffect{};
    std::copy(g_screenEffectDecayDefault, g_screenEffectDecayDefault + 4, g_screenEffectDecay);
    g_chopperKindCount = 0;
    g_choppersActive = 0;
    g_choppersSpawned = 0;
    ClearEffects();
    std::memcpy(g_weaponUnlocked, kLandingWeaponDefaults, sizeof(g_weaponUnlocked));
}

class BattleTest : public ::testing::Test {
  protected:
    BattleTest() : m_display(&m_backBuffer) {
        LaunchOptions options;
        options.headless = true;
        SetLaunchOptions(options);
        m_backBuffer.AllocatePixels(240, 320);
        m_display.ResetToBackBuffer();
        g_display = &m_display;
        g_loadingCallback = nullptr;
        ResetBattleState();
    }
    ~BattleTest() override {
        // Whatever a test loaded goes, and the pack closes, so that no later test meets a level
        // already built.
        DeleteLandingResources();
        FreeImage(&g_botImage);
        g_packFile.Close();
        g_packIndexCount = 0;
        ResetBattleState();
        ResetCombatState(kModePreamble);
        g_display = nullptr;
    }

    // The landing bot as InitLevel places it, standing and able to fire.
    Gun& LandedBot() {
        ClearGuns();
        AddGun(120, g_groundY, 1);
        Gun& bot = g_guns[0];
        bot.m_cannotFire = 0;
        bot.m_hidden = 0;
        return bot;
    }

    Surface m_backBuffer;
    Rasterizer m_display;
};

// The generated program folder with its pack open; false when the build has not made one.
inline bool UseGeneratedPack() {
    return test_support::UseGeneratedProgramFolder();
}

}  // namespace battle_test

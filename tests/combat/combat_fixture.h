// A clean combat state for one test: empty pools, zero tuning, no upgrades or power-ups, the
// given mode.
#pragma once

#include <gtest/gtest.h>

#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/guns.h"
#include "battle/screen_effects.h"
#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/fly_text.h"
#include "combat/weapons.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "space/alien_bases.h"
#include "space/player_ship.h"
#include "space/space_objects.h"

// Puts the shared combat globals back to a known start, so tests that write straight into the
// pools do not see each other's leftovers. CombatTest runs it before and after each test, and
// tests that loop over cases call it again between them. It covers just the state listed here, so
// effects, graphics quality and image slots are left to the fixtures that use them.
inline void ResetCombatState(GameMode mode) {
    g_mode = mode;
    g_cameraX = 0.0f;
    g_cameraY = 0.0f;
    ClearBullets();
    ClearFlyTexts();
    for (WeaponSet& set : g_weaponSets) set = WeaponSet{};
    for (PowerUp& p : g_powerUps) p = PowerUp{};
    for (uint8_t& u : g_upgradeOwned) u = 0;
    for (float& e : g_screenEffects) e = 0.0f;
    for (Gun& g : g_guns) g = Gun{};
    for (Chopper& c : g_choppers) c = Chopper{};
    for (ActiveObject& u : g_activeObjects) u = ActiveObject{};
    g_activeObjectCount = 0;
    for (SpaceObject& o : g_spaceObjects) o = SpaceObject{};
    g_spaceObjectHighMark = 0;
    for (AlienBase& b : g_alienBases) b = AlienBase{};
    g_playerShip = PlayerShip{};
    // The fixed seed gives each test the same random draws, whichever tests ran before it.
    SeedRandom(1);
}

class CombatTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetCombatState(kModePlanetBattle); }
    void TearDown() override { ResetCombatState(kModePreamble); }

    static int32_t LiveShots() {
        int32_t n = 0;
        for (const Bullet& b : g_bullets) n += b.m_active ? 1 : 0;
        return n;
    }
};

// A clean space state for one test: empty pools, a small weapon catalogue that fires plain
// shots, the ship alive at the centre of a 24000 px world, the frame counter off the staggered
// beats.
#pragma once

#include <gtest/gtest.h>

#include "battle/screen_effects.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "combat/weapons.h"
#include "frontend/hint_triggers.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "platform/launch_options.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"
#include "space/space_frame.h"
#include "space/space_objects.h"
#include "space/teleporters.h"

namespace space_test {

// Puts the globals of the space mode into one known state, so that tests can change them freely
// without depending on the order they run in. ResetSpaceState empties the pools, sets the options
// and then builds the ship, and SpaceTest calls it both before and after a test body. The static
// helpers count live pool entries and place objects relative to the ship. A derived test class
// calls SpaceTest::SetUp first and adds its own state on top.
constexpr float kCentre = 12000.0f;

// The order matters near the end: InitPlayerShip takes the hull from the easy mode, the difficulty
// and the armour kind, so these must be set before it runs.
inline void ResetSpaceState() {
    LaunchOptions options;
    options.headless = true;  // message boxes of missing pictures go to stderr only
    SetLaunchOptions(options);
    g_mode = kModeSpace;
    g_paused = 0;
    g_frameCounter = 1;
    g_display = nullptr;
    for (WeaponSet& set : g_weaponSets) set = WeaponSet{};
    // The muzzle distance that the base tests expect is a twentieth of this: 180 / 20 = 9.
    g_weaponSets[0].m_bulletBaseSpeed = 180;
    // Every catalogue entry fires single plain shots once a second.
    for (Weapon& w : g_weaponSets[0].m_weapons) {
        w.m_shotType = kBulletStandard;
        w.m_reloadTime = 1.0f;
        w.m_bulletLife = 2.0f;
    }
    ClearBullets();
    ClearEffects();
    ClearBonuses();
    ClearFlyTexts();
    // Entries are replaced whole, not just switched off, so no timer or health value from an
    // earlier test survives in a reused slot.
    for (SpaceObject& o : g_spaceObjects) o = SpaceObject{};
    g_spaceObjectCount = g_wormCount = g_spaceObjectHighMark = 0;
    g_spaceObjectTarget = kSpaceObjectTargetDefault;
    for (AlienBase& b : g_alienBases) b = AlienBase{};
    g_alienBaseCount = 0;
    for (ShopStation& s : g_shopStations) s = ShopStation{};
    for (Teleporter& t : g_teleporters) t = Teleporter{};
    g_shopStationCount = g_teleporterCount = 0;
    for (Planet& p : g_planets) p = Planet{};
    for (float& e : g_screenEffects) e = 0.0f;
    g_attackPanelOpen = g_botChoiceOpen = g_noBotsMessage = 0;
    g_panelFade = 0;
    g_botSelection = g_botType = 0;
    g_botsLeft[0] = 1;
    g_botsLeft[1] = g_botsLeft[2] = 0;
    g_firePrimary = g_fireSecondary = g_reverse = g_strafeLeft = g_strafeRight = 0;
    g_debugLandKovraned = 0;
    g_debugGiveMoney = 0;
    g_easyMode = g_hardMode = 0;
    g_difficulty = 1;
    g_galaxySize = 2;
    g_level = 0;
    g_money = 0;
    g_score = 0;
    g_campaignWon = 0;
    g_worldWidth = g_worldHeight = 24000;
    g_primaryWeaponId = g_secondaryWeaponId = 44;
    // -1 means no shop weapon. 0 would already be the first row of the weapon list and would make
    // that row owned.
    g_primaryWeaponItem = g_secondaryWeaponItem = -1;
    g_engineKind = g_armourKind = 0;
    g_cameraX = kCentre - 120.0f;
    g_cameraY = kCentre - 160.0f;
    g_playerShip = PlayerShip{};
    InitPlayerShip(g_playerShip, static_cast<int32_t>(kCentre), static_cast<int32_t>(kCentre), 17);
    g_playerShip.m_steerX = static_cast<int32_t>(kCentre);
    g_playerShip.m_steerY = static_cast<int32_t>(kCentre);
    // Seeded last, so a test body starts from the same random sequence whatever the steps above
    // have drawn.
    SeedRandom(1);
}

class SpaceTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetSpaceState(); }
    // The second reset keeps changed globals from leaking into tests that do not use this fixture.
    void TearDown() override { ResetSpaceState(); }

    static int32_t LiveShots(int32_t type) {
        int32_t n = 0;
        // The conditional binds more loosely than the &&, so a shot adds 1 when it is both live
        // and of the wanted type.
        for (const Bullet& b : g_bullets) n += b.m_active && b.m_type == type ? 1 : 0;
        return n;
    }
    static int32_t LiveBonuses() {
        int32_t n = 0;
        for (const Bonus& b : g_bonuses) n += b.m_active ? 1 : 0;
        return n;
    }
    static int32_t LiveObjects() {
        int32_t n = 0;
        for (const SpaceObject& o : g_spaceObjects) n += o.m_active ? 1 : 0;
        return n;
    }
    // An object of a kind at an offset from the ship, made the way the game makes it.
    static SpaceObject& Spawn(int32_t kind, int32_t variant, int32_t behaviour, float dx, float dy) {
        // Finds the first free slot beforehand, because the spawn call's result is not used here.
        // This relies on the spawn filling that same slot, and on the pool having a free one, as
        // the search has no end check.
        int32_t slot = 0;
        while (g_spaceObjects[slot].m_active) ++slot;
        SpawnSpaceObject(static_cast<int32_t>(g_playerShip.m_x + dx),
                         static_cast<int32_t>(g_playerShip.m_y + dy), kind, variant, behaviour);
        return g_spaceObjects[slot];
    }
};

}  // namespace space_test

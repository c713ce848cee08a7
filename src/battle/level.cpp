#include "battle/level.h"

#include <cstdio>

#include "battle/battle_outcome.h"
#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/fly_bot.h"
#include "battle/ground_units.h"
#include "battle/guns.h"
#include "battle/scenery.h"
#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "combat/weapons.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "shell/image_pack.h"
#include "shell/image_sets_battle.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "space/space_frame.h"

int32_t g_environmentBgIndex = 1;
int32_t g_environmentMountIndex = 1;
int32_t g_environmentGroundIndex = 1;
Surface* g_environmentBg = nullptr;
Surface* g_environmentMount = nullptr;
Surface* g_environmentGround = nullptr;
Surface* g_botImage = nullptr;
int32_t g_landingWeapons[6] = {};
float g_battleTime = 0.0f;
float g_botDropY = 0.0f;

namespace {

constexpr int32_t kRaceCount = 5;
constexpr int32_t kLandscapeCount = 20;
constexpr int32_t kMaxPlanetLevel = 1000;
// The battle tracks alternate; the first battle plays the second.
int32_t g_battleMusicCounter = 1;

// Per group: how many of a pair may lie past the group's first entries.
constexpr int32_t kFirstEntries[kLandingWeaponGroupCount] = {2, 3, 3};

bool PairAccepted(int32_t group, int32_t i, int32_t j) {
    if (i == j) return false;
    if (!g_weaponUnlocked[group][i] || !g_weaponUnlocked[group][j]) return false;
    if (i >= kFirstEntries[group] && j >= kFirstEntries[group]) return false;
    // Two of the second group's weapons never land together.
    if (group == 1 && ((i == 1 && j == 3) || (i == 3 && j == 1))) return false;
    return true;
}

int32_t ValidLandscape(int32_t number) {
    return number >= 1 && number <= kLandscapeCount ? number : 1;
}

}  // namespace

void LoadEnvironment(int32_t background, int32_t mountains, int32_t ground) {
    DeleteEnvironment();
    char name[32];
    std::snprintf(name, sizeof(name), "s%d_bg.gif", background);
    LoadPackedImage(g_display, &g_environmentBg, name, kNoColourKey);
    std::snprintf(name, sizeof(name), "s%d_mount.gif", mountains);
    LoadPackedImage(g_display, &g_environmentMount, name, 0x7BCF);
    std::snprintf(name, sizeof(name), "s%d_gr.gif", ground);
    LoadPackedImage(g_display, &g_environmentGround, name, 0xFFFF);
}

void DeleteEnvironment() {
    FreeImage(&g_environmentBg);
    FreeImage(&g_environmentMount);
    FreeImage(&g_environmentGround);
}

void DrawLandingWeaponPair(int32_t group, int32_t* low, int32_t* high) {
    const int32_t size = kLandingWeaponGroupSize[group];
    // Saved unlock flags may hold no pair the draw accepts; it would never end.
    bool possible = false;
    for (int32_t i = 0; i < size && !possible; ++i)
        for (int32_t j = i + 1; j < size && !possible; ++j) possible = PairAccepted(group, i, j);
    int32_t i = 0;
    int32_t j = 1;
    if (possible) {
        do {
            i = Rand() % size;
            j = Rand() % size;
        } while (!PairAccepted(group, i, j));
    }
    *low = i < j ? i : j;
    *high = i < j ? j : i;
}

void InitLevel(Planet planet) {
    // Kill times of an earlier battle (or of a saved game's run) never join this battle's chains.
    ClearKillTimes(g_weaponSets[0]);

    // The planet copy may come from a saved game: unknown races count as none, the present ones
    // close up to the front (the HUD and the chopper loader read the slots in order), and a planet
    // without any is fought by the first race.
    int32_t races[4] = {-1, -1, -1, -1};
    int32_t raceCount = 0;
    for (int32_t race : planet.m_races) {
        if (race >= 0 && race < kRaceCount) races[raceCount++] = race;
    }
    if (raceCount == 0) races[0] = 0;
    const int32_t level = planet.m_level < 0                 ? 0
                          : planet.m_level > kMaxPlanetLevel ? kMaxPlanetLevel
                                                             : planet.m_level;
    const int32_t difficulty = g_difficulty < 0 ? 0 : g_difficulty > 2 ? 2 : g_difficulty;

    // 1. Pools: only the active flags (the ground-unit count shrinks by itself).
    for (ActiveObject& unit : g_activeObjects) unit.m_active = 0;
    for (SceneryObject& object : g_sceneryObjects) object.m_active = 0;
    for (Effect& effect : g_effects) effect.m_active = 0;
    ClearFlyTexts();
    g_choppersSpawned = 0;

    // 2. Landscape.
    g_environmentBgIndex = ValidLandscape(planet.m_background);
    g_environmentMountIndex = ValidLandscape(planet.m_mountain);
    g_environmentGroundIndex = ValidLandscape(planet.m_ground);
    LoadEnvironment(g_environmentBgIndex, g_environmentMountIndex, g_environmentGroundIndex);

    // 3. The races' units, choppers and particles.
    for (int32_t slot = 0; slot < 3; ++slot) LoadMapActiveObjects(races[slot], false);
    LoadChoppers(races[0], races[1], races[2]);
    for (int32_t slot = 0; slot < 3; ++slot) LoadRaceParticles(races[slot]);

    // 4. The dropping bot.
    FreeImage(&g_botImage);
    const char* botName = g_botType == 0 ? "z1_bot_1.gif" : g_botType == 1 ? "z1_bot_2.gif" : "z1_bot_3.gif";
    LoadPackedImage(g_display, &g_botImage, botName, 0xF81E);

    // 5.
    for (int32_t slot = 0; slot < 3; ++slot) g_battleRaces[slot] = races[slot];

    // 6. Music: started by the frame or the first shot.
    const char16_t* track = g_battleMusicCounter % 2 == 0 ? u"music\\land01.mus" : u"music\\land02.mus";
    g_battleMusicCounter = (g_battleMusicCounter + 1) % 2;
    LoadMusic(g_landingMusic, track);

    // 7.
    g_battleWeather = planet.m_hasWeather;
    g_battleWeatherKind = planet.m_weather;

    // 8. Running state.
    g_battleScore = 0;
    g_battleKills = 0;
    g_battleProgress = 0;
    g_battleMusicStarted = 0;
    g_firePrimary = 0;
    g_fireSecondary = 0;
    g_upgradesTaken = 0;
    g_upgradesEarned = 0;
    for (uint8_t& owned : g_upgradeOwned) owned = 0;
    g_pickerOpen = 0;
    g_pickerCursor = 0;
    g_pickerAlpha = 0;
    g_paused = 0;
    g_planetWon = 0;
    g_cameraX = 0.0f;
    g_cameraY = 0.0f;
    // An alien effect still running when the last battle was left would carry over.
    for (AlienEffect& effect : g_alienEffects) effect = AlienEffect{0, -1.0f};

    // 9. Difficulty values, in floats, truncated where an int is stored.
    const float L = static_cast<float>(level);
    const float D = static_cast<float>(difficulty);
    float required = 15.0f * (L + 6.0f) + 85.0f * D;
    if (g_debugFastCompletition) required = 1.0f;
    g_ammoDropInterval = 33.0f + 3.0f * L + 12.0f * D;
    int32_t maxChoppers = static_cast<int32_t>(6.0f + 2.0f * D + 0.5f * L);
    if (maxChoppers > 14) maxChoppers = 14;
    float ramp = 44.0f - 1.4f * L - 6.5f * D;
    if (ramp < 10.0f) ramp = 10.0f;
    float odds = 125.0f - 25.0f * D - 3.0f * L;
    if (odds < 20.0f) odds = 20.0f;
    if (g_easyMode) {
        required *= 0.75f;
        ramp *= 1.5f;
        odds *= 1.5f;
        maxChoppers -= 1;
    }
    if (g_hardMode) {
        required *= 1.5f;
        ramp *= 0.75f;
        odds *= 0.75f;
    }
    g_requiredProgress = static_cast<int32_t>(required);
    g_maxChoppers = maxChoppers;
    g_chopperRampSeconds = ramp;
    g_paratrooperOdds = static_cast<int32_t>(odds);
    g_chopperLimit = 3;

    // 10. The six landing weapons: group 2 into entries 0 and 3, group 0 into 1 and 4, group 1
    // into 2 and 5.
    constexpr int32_t kDrawOrder[3] = {2, 0, 1};
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t group = kDrawOrder[k];
        int32_t low = 0;
        int32_t high = 0;
        DrawLandingWeaponPair(group, &low, &high);
        g_landingWeapons[k] = kLandingWeaponGroups[group][low];
        g_landingWeapons[k + 3] = kLandingWeaponGroups[group][high];
    }

    // 11.
    ClearEffects();
    ClearBullets();
    ClearBonuses();
    ClearChoppers();
    ClearGuns();

    // 12. The landing bot: its own weapon in slot 0, the landing weapons in 1 to 6.
    AddGun(120, g_groundY, 1);

    // 13. The extra weapons start empty; ammunition capsules fill them.
    if (!g_debugNoWeaponsClear) {
        for (int32_t slot = 1; slot < kGunWeaponSlots; ++slot) g_guns[0].m_weapons[slot].m_ammo = 0.0f;
    }
}

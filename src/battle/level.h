// The planet battle's level: its set-up from the attacked planet, its landscape pictures and
// its running state.
#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "space/galaxy.h"

// Picture numbers of background, mountains and ground strip.
extern int32_t g_environmentBgIndex;
extern int32_t g_environmentMountIndex;
extern int32_t g_environmentGroundIndex;
// The landscape; a background present means a level is loaded.
extern Surface* g_environmentBg;
extern Surface* g_environmentMount;
extern Surface* g_environmentGround;
// The dropping landing bot of the battle's bot type.
extern Surface* g_botImage;

// Releases the three landscape pictures and loads "s%i_bg.gif", "s%i_mount.gif", "s%i_gr.gif".
void LoadEnvironment(int32_t background, int32_t mountains, int32_t ground);
// Releases the three landscape pictures.
void DeleteEnvironment();

// The landing weapons by unlock group and index (group sizes 5, 9 and 7; -1 past the end), and
// the unlock flags a new campaign starts with.
constexpr int32_t kLandingWeaponGroupCount = 3;
constexpr int32_t kLandingWeaponGroupSize[kLandingWeaponGroupCount] = {5, 9, 7};
constexpr int32_t kLandingWeaponGroups[kLandingWeaponGroupCount][kUnlockEntries] = {
    {11, 13, 14, 12, 15, -1, -1, -1, -1, -1},
    {17, 19, 21, 20, 24, 22, 16, 18, 23, -1},
    {28, 32, 29, 27, 31, 33, 30, -1, -1, -1}};
constexpr uint8_t kLandingWeaponDefaults[kLandingWeaponGroupCount][kUnlockEntries] = {
    {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}};

// The catalogue weapons of the landing bot's six extra slots.
extern int32_t g_landingWeapons[6];

// Seconds since the battle began, and the height of the dropping bot.
extern float g_battleTime;
extern float g_botDropY;

// Builds the battle on a copy of the attacked planet.
void InitLevel(Planet planet);
// Two different unlocked weapon indices of the group that the draw accepts, lower first; the
// numbers come from the game's generator. Unlock flags with no acceptable pair (a saved game's)
// give the group's indices 0 and 1.
void DrawLandingWeaponPair(int32_t group, int32_t* low, int32_t* high);

// The image sets of the planet battle: bonuses, guns, weapon pictures, the ground units of a
// race, choppers and race effects.
#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "shell/image_sets.h"
#include "shell/image_sets_space.h"

// Battle bonuses (LoadBonuses; DeleteBonuses also empties the space capsules of g_bonusImages).
extern Surface* g_bonusFrameImages[10];
extern Surface* g_weaponBoxUnderlayImages[10];

// Guns (LoadGuns, DeleteGuns): row K - 1 of the tops holds the frames of gun top K.
extern Surface* g_gunBaseImages[4];
extern Surface* g_gunRuinedImages[4];
extern Surface* g_gunTopImages[25][10];
extern Surface* g_alienEffectImages[5][5];

// Battle weapon pictures (LoadWeaponImages; never freed).
extern Surface* g_weaponImages[50];
extern Surface* g_weaponIcons[24];
extern Surface* g_victoryWeaponImages[30];

// Ground-unit animations: row = 10 x race + the animation's unit type; plain frames in columns
// [0, count), the same frames mirrored in [count, 2 x count).
constexpr int32_t kActiveObjectRows = 100;
constexpr int32_t kActiveObjectFrames = 30;
extern Surface* g_mapActiveObjectFrames[kActiveObjectRows][kActiveObjectFrames];

// Choppers: six kind slots, each a table of 5 rows of 10 pictures (row x 10 + column), with the
// race and class loaded into it.
constexpr int32_t kChopperKindSlots = 6;
constexpr int32_t kChopperSlotImages = 50;
extern Surface* g_chopperSlot0Images[kChopperSlotImages];
extern Surface* g_chopperSlot1Images[kChopperSlotImages];
extern Surface* g_chopperSlot2Images[kChopperSlotImages];
extern Surface* g_chopperSlot3Images[kChopperSlotImages];
extern Surface* g_chopperSlot4Images[kChopperSlotImages];
extern Surface* g_chopperSlot5Images[kChopperSlotImages];
extern int32_t g_chopperKindRace[kChopperKindSlots];
extern int32_t g_chopperKindClass[kChopperKindSlots];
extern int32_t g_chopperKindCount;

// Per race x 4 + class: level-flight frames, one-row types, banking pictures (never set).
extern const int32_t g_chopperFramesPerRow[20];
extern const uint8_t g_chopperSingleRow[20];
extern const uint8_t g_chopperHasBanking[20];

void LoadBonuses();
void DeleteBonuses();
void LoadGuns();
void DeleteGuns();
void LoadWeaponImages();

// The prefix followed by 1 .. count and ".gif" into columns [0, count) of the row, mirrored into
// [count, 2 x count).
void LoadUnitAnimation(int32_t row, const char* prefix, int32_t count, int32_t colourKey);
// The ground units of a race; with infantryOnly only its infantry row.
void LoadMapActiveObjects(int32_t race, bool infantryOnly);
void DeleteMapActiveObjects();

// The chopper kinds of a planet's races (none = -1).
void LoadChoppers(int32_t raceA, int32_t raceB, int32_t raceC);
void LoadChopper(Surface** table, int32_t race, int32_t chopperClass, int32_t slot);
void LoadChopperFrames(Surface** table, const char* name, int32_t frames, bool repeatRows, bool plainOnly,
                       int32_t colourKey);
void DeleteChoppers();

// The troop and explosion rows of a race (nothing while they are loaded).
void LoadRaceParticles(int32_t race);
void DeleteRaceParticles();

// Everything a planet battle loaded: bonuses, guns, landscape, race effects, ground units and
// choppers, in this order.
void DeleteLandingResources();

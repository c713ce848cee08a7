// The image sets of space flight and the space shop.
#pragma once

#include <cstdint>

#include "platform/surface.h"

// Space weapon icons (LoadSpaceWeaponIcons; never freed).
extern Surface* g_spaceWeaponIconImages[13];

// Bonus capsules: 45 rows of 8 frames. Rows 35-37 are the space capsules (LoadBonusesSpace),
// the others the battle bonuses (LoadBonuses); DeleteBonuses empties them all.
constexpr int32_t kBonusRows = 45;
constexpr int32_t kBonusFrames = 8;
extern Surface* g_bonusImages[kBonusRows][kBonusFrames];

// The space background of the difficulty (LoadSpaceBackground).
extern Surface* g_starMiniImages[4];
extern Surface* g_spaceBackgroundImage;

// Space enemies (InitSpaceEnemies, DeleteSpaceEnemies).
extern Surface* g_mineImages[5][10];
extern Surface* g_teleporterImages[4];
extern Surface* g_teleporterGlowImages[20];
extern Surface* g_enemyShipImages[45];
extern Surface* g_spaceStructureImages[10][10];
extern Surface* g_wormHeadImages[10];
extern Surface* g_wormBodyImages[10];
extern Surface* g_wormTailImages[10];
extern Surface* g_asteroidImages[10][20];
extern Surface* g_driftImages[10][20];

// Planets (LoadPlanets, DeletePlanets); slot 0 is Earth.
extern Surface* g_planetAtmosphereImage;
extern Surface* g_planetImages[30];

// Planet-attack panels (LoadPlanetAttackInterface, DeletePlanetAttackInterface).
extern Surface* g_planetAttackPanelImage;
extern Surface* g_raceImages[5];
extern Surface* g_noRaceImage;
extern Surface* g_botChoicePanelImage;
extern Surface* g_botTypeImages[3];
extern Surface* g_noLandBotsImage;

// The space shop (InitSpaceShopInterface, DeleteSpaceShopInterFace). The sentinel only marks
// the set as loaded and is never drawn.
extern Surface* g_shopSentinelImage;
extern Surface* g_shopBackgroundImage;
extern Surface* g_shopTabImages[4];
extern Surface* g_shopArmorImage;
extern Surface* g_shopWeaponImage;
extern Surface* g_shopBotsImage;
extern Surface* g_shopEnginesImage;
extern Surface* g_shopBuyButtonImage;
extern Surface* g_shopScrollbarImage;
extern Surface* g_shopGreetingImage;
extern Surface* g_shopNoMoneyImage;
extern Surface* g_shopConfirmImage;
extern Surface* g_shopItemOwnedImage;

// Loaders with a test slot load nothing while that slot holds a picture (the set is loaded);
// freers with one do nothing while it is empty.
void LoadSpaceWeaponIcons();
void LoadBonusesSpace();
// Frees the old background pictures, then loads those of g_difficulty (none outside 0-2).
void LoadSpaceBackground();
void InitSpaceEnemies();
void DeleteSpaceEnemies();
void LoadPlanets();
void DeletePlanets();
void LoadPlanetAttackInterface();
void DeletePlanetAttackInterface();
void InitSpaceShopInterface();
void DeleteSpaceShopInterFace();

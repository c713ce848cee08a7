// The pictures shared by every screen: loaded once at start-up, in a fixed order, never freed.
#pragma once

#include <cstdint>

#include "platform/surface.h"

// The start-up picture under the loading box; freed when the main menu is first entered.
extern Surface* g_splashImage;

// Galaxy map and radar.
extern Surface* g_starMapImage;
extern Surface* g_radarImage;
// Planet, kovraned planet, space shop, teleporter, the ship.
extern Surface* g_mapIconImages[5];

// Shots and their flashes.
extern Surface* g_bombImage;
extern Surface* g_rocketImage;
extern Surface* g_rocket2Image;
extern Surface* g_controlledMissileImage;
extern Surface* g_grenadeImage;
extern Surface* g_nukeImage;
extern Surface* g_clusterImage;
extern Surface* g_rocketSmallImage;
extern Surface* g_rocketSmall2Image;
extern Surface* g_gaussImages[10];
extern Surface* g_bulletMainGunImage;
extern Surface* g_bulletAddGunImage;
extern Surface* g_bulletFlyBotImage;
extern Surface* g_bulletDualGunImage;
extern Surface* g_bulletDualApartImage;
extern Surface* g_bulletTriImage;
extern Surface* g_bulletTriApartImage;
extern Surface* g_bulletShootgunImage;
extern Surface* g_bulletBonusImage;
extern Surface* g_gatlingLaserImage;
extern Surface* g_blasterImages[10];
extern Surface* g_lightningImages[8];
extern Surface* g_shieldImages[2];
// Shield, quad damage, fast reload, FlyBot, add guns.
extern Surface* g_powerUpIcons[5];
extern Surface* g_missileSupportImage;
extern Surface* g_fillWhiteImage;
extern Surface* g_fillRedImage;
extern Surface* g_fillBlackImage;
extern Surface* g_flashBonusImage;
extern Surface* g_flyBotImage;

// The player ship: seven bank frames (4 is level flight), with armour and engine overlays per
// kind (rows) and frame (columns).
extern Surface* g_shipImages[7];
extern Surface* g_shipArmourImages[3][7];
extern Surface* g_shipEngineImages[3][7];

constexpr int32_t kMissileImageCount = 19;
extern Surface* g_missileImages[kMissileImageCount];
constexpr int32_t kFlinderImageCount = 12;
extern Surface* g_flinderImages[kFlinderImageCount];
extern Surface* g_targeterImages[2];

// The menu plane.
extern Surface* g_difficultyImages[3];
extern Surface* g_galaxySizeImages[3];
extern Surface* g_menuSelectFrameImage;
extern Surface* g_keyboardImage;
extern Surface* g_saveSlotBarImage;
extern Surface* g_saveSlotBarActiveImage;
extern Surface* g_menuPartImages[3];
extern Surface* g_volumeBarImage;
extern Surface* g_optionBoxImage;
extern Surface* g_optionOffImage;
extern Surface* g_optionOnImage;
extern Surface* g_menuPlanetImage;

// Portraits: pilots 0-7, the adviser 15, the government 16, the aliens 20-25; the small ones of
// the hall of fame (pilots 0-7) and of the ending (races 20-24).
constexpr int32_t kPortraitCount = 26;
extern Surface* g_portraitImages[kPortraitCount];
extern Surface* g_smallPortraitImages[kPortraitCount];
extern Surface* g_arrowImages[2];
extern Surface* g_portraitFrameImage;

// Panels.
extern Surface* g_planetAttackBarImage;
extern Surface* g_gameMenuImage;
extern Surface* g_hallPanelImage;
extern Surface* g_hallOfFameButtonImage;
extern Surface* g_pageDownImage;
extern Surface* g_pageUpImage;
extern Surface* g_pageScrollerImage;

// Loads every shared picture above but the splash, in the start-up order.
void LoadSharedImages();

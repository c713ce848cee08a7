/*
 * Holds the picture pointers that several screens share and fills them from GIF files in one pass.
 * Every pointer starts null, so LoadSharedImages has to run before anything draws from them. Each
 * load ties a file name and a colour key to a fixed global or array slot, which makes the order of
 * names in a list the meaning of the index. Lists that share one key go through LoadNamedImages,
 * numbered files through LoadNumberedImages, and single pictures or odd keys through LoadSetImage.
 */
#include "shell/shared_images.h"

#include <cstdio>

#include "shell/image_pack.h"
#include "shell/image_sets.h"
#include "shell/image_sets_space.h"
#include "shell/stars.h"

// The one pointer defined here that LoadSharedImages does not assign.
Surface* g_splashImage = nullptr;
Surface* g_starMapImage = nullptr;
Surface* g_radarImage = nullptr;
Surface* g_mapIconImages[5] = {};
Surface* g_bombImage = nullptr;
Surface* g_rocketImage = nullptr;
Surface* g_rocket2Image = nullptr;
Surface* g_controlledMissileImage = nullptr;
Surface* g_grenadeImage = nullptr;
Surface* g_nukeImage = nullptr;
Surface* g_clusterImage = nullptr;
Surface* g_rocketSmallImage = nullptr;
Surface* g_rocketSmall2Image = nullptr;
// Five pairs: slot 2 * i is a picture and slot 2 * i + 1 its flash, so the fifth pair sits in
// slots 8 and 9. g_blasterImages is laid out the same way.
Surface* g_gaussImages[10] = {};
Surface* g_bulletMainGunImage = nullptr;
Surface* g_bulletAddGunImage = nullptr;
Surface* g_bulletFlyBotImage = nullptr;
Surface* g_bulletDualGunImage = nullptr;
Surface* g_bulletDualApartImage = nullptr;
Surface* g_bulletTriImage = nullptr;
Surface* g_bulletTriApartImage = nullptr;
Surface* g_bulletShootgunImage = nullptr;
Surface* g_bulletBonusImage = nullptr;
Surface* g_gatlingLaserImage = nullptr;
Surface* g_blasterImages[10] = {};
// Slots 0 to 3 hold the lightning files and slots 4 to 7 the zone_lightning files.
Surface* g_lightningImages[8] = {};
Surface* g_shieldImages[2] = {};
Surface* g_powerUpIcons[5] = {};
Surface* g_missileSupportImage = nullptr;
Surface* g_fillWhiteImage = nullptr;
Surface* g_fillRedImage = nullptr;
Surface* g_fillBlackImage = nullptr;
Surface* g_flashBonusImage = nullptr;
Surface* g_flyBotImage = nullptr;
Surface* g_shipImages[7] = {};
// The first index picks the overlay set and the second the ship frame. The second size must stay
// equal to that of g_shipImages and to the 7 in LoadShipRow, or a row would load past its end or
// stay partly empty.
Surface* g_shipArmourImages[3][7] = {};
Surface* g_shipEngineImages[3][7] = {};
Surface* g_missileImages[kMissileImageCount] = {};
Surface* g_flinderImages[kFlinderImageCount] = {};
Surface* g_targeterImages[2] = {};
Surface* g_difficultyImages[3] = {};
Surface* g_galaxySizeImages[3] = {};
Surface* g_menuSelectFrameImage = nullptr;
Surface* g_keyboardImage = nullptr;
Surface* g_saveSlotBarImage = nullptr;
Surface* g_saveSlotBarActiveImage = nullptr;
Surface* g_menuPartImages[3] = {};
Surface* g_volumeBarImage = nullptr;
Surface* g_optionBoxImage = nullptr;
Surface* g_optionOffImage = nullptr;
Surface* g_optionOnImage = nullptr;
Surface* g_menuPlanetImage = nullptr;
// Indexed with gaps: LoadSharedImages fills slots 0 to 7, 15, 16 and 20 to 25, and leaves the
// others null. kPortraitCount must therefore be at least 26.
Surface* g_portraitImages[kPortraitCount] = {};
// Uses the same numbering as the large portraits, but only slots 0 to 7 and 20 to 24 are filled,
// so a number with a large portrait may have no small one.
Surface* g_smallPortraitImages[kPortraitCount] = {};
Surface* g_arrowImages[2] = {};
Surface* g_portraitFrameImage = nullptr;
Surface* g_planetAttackBarImage = nullptr;
Surface* g_gameMenuImage = nullptr;
Surface* g_hallPanelImage = nullptr;
Surface* g_hallOfFameButtonImage = nullptr;
Surface* g_pageDownImage = nullptr;
Surface* g_pageUpImage = nullptr;
Surface* g_pageScrollerImage = nullptr;

namespace {
// The ship's seven frames of one overlay row: prefix01.gif .. prefix07.gif.
void LoadShipRow(Surface** row, const char* prefix, int32_t colourKey) {
    char format[64];
    // The name is formatted in two stages. The doubled percent sign survives this call as a single
    // one, so "alienator" becomes "alienator%02d.gif", and LoadNumberedImages then puts in the
    // frame number.
    std::snprintf(format, sizeof(format), "%s%%02d.gif", prefix);
    LoadNumberedImages(row, 7, format, 1, colourKey);
}
}  // namespace

void LoadSharedImages() {
    // Ordered from near to very far, so a higher index means a more distant star.
    LoadNamedImages(
        g_menuStarImages,
        {"menu_star_01_near.gif", "menu_star_02_med.gif", "menu_star_03_far.gif", "menu_star_04_veryfar.gif"},
        kNoColourKey);
    LoadSpaceWeaponIcons();
    // Colour keys are written as 5-6-5 pixels: 0xF800 is full red without green or blue.
    LoadSetImage(&g_starMapImage, "starmap250x250.gif", 0xF800);
    LoadSetImage(&g_radarImage, "radarblitter.gif", kNoColourKey);
    LoadNamedImages(g_mapIconImages,
                    {"map_planet.gif", "map_planetkovraned.gif", "map_spaceshop.gif", "map_teleport.gif"}, 0);
    // Loaded apart from the four icons above because LoadNamedImages applies one key to its whole
    // list, and this picture needs 2 instead of 0.
    LoadSetImage(&g_mapIconImages[4], "map_yourship01.gif", 2);
    LoadSetImage(&g_bombImage, "bomb.gif", 0);
    LoadSetImage(&g_rocketImage, "rocket.gif", 0xFFFF);
    LoadSetImage(&g_rocket2Image, "rocket2.gif", 0xFFFF);
    LoadSetImage(&g_controlledMissileImage, "controlled_missile.gif", 0xFFFF);
    // The key here is 0x07E0, full green, while the neighbouring rocket pictures use white,
    // 0xFFFF.
    LoadSetImage(&g_grenadeImage, "grenade.gif", 0x07E0);
    LoadSetImage(&g_nukeImage, "nuke.gif", 0xFFFF);
    LoadSetImage(&g_clusterImage, "cluster.gif", 0xFFFF);
    LoadSetImage(&g_rocketSmallImage, "rocketsmall.gif", 0xFFFF);
    LoadSetImage(&g_rocketSmall2Image, "rocketsmall2.gif", 0xFFFF);
    // Each gauss and blaster picture is followed by its flash: gauss1, gauss11, gauss2, gauss21..
    for (int32_t i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "gauss%d.gif", i + 1);
        LoadSetImage(&g_gaussImages[2 * i], name, 0);
        // The 1 after %d is a literal character: i = 0 gives gauss11.gif for slot 1, and i = 4
        // gives gauss51.gif for slot 9.
        std::snprintf(name, sizeof(name), "gauss%d1.gif", i + 1);
        LoadSetImage(&g_gaussImages[2 * i + 1], name, 0);
    }
    // Paired by position with bulletNames below: entry i of one list is loaded from entry i of the
    // other. A new bullet needs an entry at the same place in both, and the loop's bound of 10
    // raised.
    Surface** bullets[] = {&g_bulletMainGunImage,  &g_bulletAddGunImage,    &g_bulletFlyBotImage,
                           &g_bulletDualGunImage,  &g_bulletDualApartImage, &g_bulletTriImage,
                           &g_bulletTriApartImage, &g_bulletShootgunImage,  &g_bulletBonusImage,
                           &g_gatlingLaserImage};
    const char* bulletNames[] = {"bullet1_maingun.gif",  "bullet2_addgun.gif",    "bullet3_flybot.gif",
                                 "bullet4_dualgun.gif",  "bullet5_dualapart.gif", "bullet6_tri.gif",
                                 "bullet7_triapart.gif", "bullet8_shootgun.gif",  "bullet9_bonus.gif",
                                 "gatling_laser.gif"};
    for (int32_t i = 0; i < 10; ++i) LoadSetImage(bullets[i], bulletNames[i], 0);
    for (int32_t i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "blaster%d.gif", i + 1);
        LoadSetImage(&g_blasterImages[2 * i], name, 0);
        std::snprintf(name, sizeof(name), "blaster%d1.gif", i + 1);
        LoadSetImage(&g_blasterImages[2 * i + 1], name, 0);
    }
    // Two runs of four share one array. The second starts at slot 4, so changing the length of the
    // first run means moving that offset too.
    LoadNumberedImages(g_lightningImages, 4, "lightning%d.gif", 1, 0);
    LoadNumberedImages(g_lightningImages + 4, 4, "zone_lightning%d.gif", 1, 0);
    LoadNamedImages(g_shieldImages, {"shield1.gif", "shield2.gif"}, 0);
    // The slot follows the order of this list: 0 shield, 1 quad damage, 2 quick reload, 3 flight
    // bot, 4 additional guns.
    LoadNamedImages(g_powerUpIcons,
                    {"bonus_shield_icon.gif", "bonus_quaddam_icon.gif", "bonus_quickreload_icon.gif",
                     "bonus_flightbot_icon.gif", "bonus_addguns_icon.gif"},
                    0x901F);
    LoadSetImage(&g_missileSupportImage, "missile_support.gif", 0xF81F);
    LoadSetImage(&g_fillWhiteImage, "fillwhite.gif", kNoColourKey);
    LoadSetImage(&g_fillRedImage, "fillred.gif", kNoColourKey);
    LoadSetImage(&g_fillBlackImage, "fillblack.gif", kNoColourKey);
    LoadSetImage(&g_flashBonusImage, "flashbon.gif", 0);
    LoadSetImage(&g_flyBotImage, "bot1.gif", 0);
    // The base ship and the three engine rows are keyed on 0x3D00, while the armour rows use other
    // keys, one of them different from its two neighbours. The key belongs to the artwork, so it
    // must change together with the files.
    LoadShipRow(g_shipImages, "alienator", 0x3D00);
    LoadShipRow(g_shipArmourImages[0], "alienatorxen", 0xF81B);
    LoadShipRow(g_shipArmourImages[1], "alienatorcen", 0x04FF);
    LoadShipRow(g_shipArmourImages[2], "alienatorult", 0xF81B);
    LoadShipRow(g_shipEngineImages[0], "alienatorion", 0x3D00);
    LoadShipRow(g_shipEngineImages[1], "alienatorgra", 0x3D00);
    LoadShipRow(g_shipEngineImages[2], "alienatorvec", 0x3D00);

    // Keeps each key beside its file name, since the missile pictures do not share one key and so
    // cannot go through a single LoadNamedImages call.
    struct KeyedName {
        const char* m_name;
        int32_t m_colourKey;
    };
    // The position in this table is the index into g_missileImages, so entries must not be
    // reordered. Too many entries for kMissileImageCount fail to compile, but too few leave null
    // names at the end, which the loop would pass on.
    const KeyedName missiles[kMissileImageCount] = {
        {"botweapon_guidedmissile.gif", 0},
        {"botweapon_guidedtripack.gif", 0},
        {"botweapon_minirocket.gif", 0},
        {"botweapon_minirockets.gif", 0},
        {"botweapon_MIRVrocket.gif", 0},
        {"botweapon_MIRVrocket_delimiter.gif", 0},
        {"botweapon_rocket.gif", 0},
        {"controlled_missile.gif", 0xFFFF},
        {"alienator_backfirerockets.gif", 0},
        {"alienator_missileswarmer.gif", 0},
        {"alienator_smartmissiles.gif", 0},
        {"enemy_space_rocket1.gif", 0},
        {"enemy_space_rocket2.gif", 0},
        {"enemy_space_rocket3.gif", 0},
        {"enemy_space_rocket4.gif", 0},
        {"rocket2.gif", 0},
        {"rocketsmall.gif", 0xFFFF},
        {"rocketsmall2.gif", 0xFFFF},
        {"ataker5_rocket.gif", 0},
    };
    for (int32_t i = 0; i < kMissileImageCount; ++i)
        LoadSetImage(&g_missileImages[i], missiles[i].m_name, missiles[i].m_colourKey);
    // Split in two because the first format has a fixed 0 before the digit: slots 0 to 8 take
    // flinder_01 to flinder_09, and slots 9 to 11 take flinder_10 to flinder_12.
    LoadNumberedImages(g_flinderImages, 9, "flinder_0%d.gif", 1, 0xFFFF);
    LoadNumberedImages(g_flinderImages + 9, 3, "flinder_%d.gif", 10, 0xFFFF);
    LoadNamedImages(g_targeterImages, {"targerter1.gif", "targerter2.gif"}, 0);
    // Index 0 is easy, 1 normal and 2 hard; the galaxy sizes below run small, medium, large in the
    // same way.
    LoadNamedImages(g_difficultyImages,
                    {"menu_difficulty_easy.gif", "menu_difficulty_normal.gif", "menu_difficulty_hard.gif"},
                    kNoColourKey);
    LoadNamedImages(g_galaxySizeImages,
                    {"menu_galaxy_small.gif", "menu_galaxy_medium.gif", "menu_galaxy_large.gif"},
                    kNoColourKey);
    LoadSetImage(&g_menuSelectFrameImage, "menu_frame_choose.gif", 0xFFFF);
    LoadSetImage(&g_keyboardImage, "keyboard.gif", 0xFFFF);
    LoadSetImage(&g_saveSlotBarImage, "loadgame_bar.gif", 0xFFFF);
    LoadSetImage(&g_saveSlotBarActiveImage, "loadgame_bar_active.gif", 0xFFFF);
    LoadNumberedImages(g_menuPartImages, 3, "menu_part%02d.gif", 1, kNoColourKey);
    LoadSetImage(&g_volumeBarImage, "menu_options_chooseline.gif", 0xFFFF);
    LoadSetImage(&g_optionBoxImage, "menu_options_line_fps.gif", 0xFFFF);
    // Key 1 is the darkest blue, a different pixel value from black, so black parts of these
    // pictures do not match the key.
    LoadSetImage(&g_optionOffImage, "menu_options_button_x.gif", 1);
    LoadSetImage(&g_optionOnImage, "menu_options_button_v.gif", 1);
    LoadSetImage(&g_menuPlanetImage, "menu_planet_big.gif", 1);
    LoadNamedImages(g_portraitImages,
                    {"avatar_capt_standart.gif", "avatar01.gif", "avatar_capt_man_01.gif",
                     "avatar_capt_man_02.gif", "avatar_capt_man_03.gif", "avatar_capt_woman_01.gif",
                     "avatar_capt_woman_02.gif", "avatar_capt_woman_03.gif"},
                    kNoColourKey);
    // Slots 15 and 16 are set one by one because they lie outside the run of captains that starts
    // at slot 0.
    LoadSetImage(&g_portraitImages[15], "avatar_professor.gif", kNoColourKey);
    LoadSetImage(&g_portraitImages[16], "avatar_government.gif", kNoColourKey);
    // The aliens start at slot 20 in file order, so avatar_alien1 is portrait 20 and avatar_alien6
    // is portrait 25.
    LoadNumberedImages(g_portraitImages + 20, 6, "avatar_alien%d.gif", 1, kNoColourKey);
    // Listed in the same order as the large captain portraits, so one index finds both sizes.
    // These need the key 0xF01F, where the large ones have none.
    LoadNamedImages(
        g_smallPortraitImages,
        {"hall_avatar_capt_standart.gif", "hall_avatar01.gif", "hall_avatar_capt_man_01.gif",
         "hall_avatar_capt_man_02.gif", "hall_avatar_capt_man_03.gif", "hall_avatar_capt_woman_01.gif",
         "hall_avatar_capt_woman_02.gif", "hall_avatar_capt_woman_03.gif"},
        0xF01F);
    // The ending's race order differs from the file numbers.
    LoadNamedImages(g_smallPortraitImages + 20,
                    {"avatar_alien2_small.gif", "avatar_alien1_small.gif", "avatar_alien3_small.gif",
                     "avatar_alien4_small.gif", "avatar_alien5_small.gif"},
                    kNoColourKey);
    // Slot 0 points left and slot 1 right; the portrait frame below shares their key, 0x0022.
    LoadNamedImages(g_arrowImages, {"arrow_left.gif", "arrow_right.gif"}, 0x0022);
    LoadSetImage(&g_portraitFrameImage, "av_frame.gif", 0x0022);
    LoadSetImage(&g_planetAttackBarImage, "pan_pl_at_progress.gif", kNoColourKey);
    LoadSetImage(&g_gameMenuImage, "space_quick_menu.gif", 0xD81F);
    LoadSetImage(&g_hallPanelImage, "hall_panel.gif", 0xF01F);
    LoadSetImage(&g_hallOfFameButtonImage, "halloffame.gif", 0x0666);
    LoadSetImage(&g_pageDownImage, "inst_strel_down.gif", 0);
    LoadSetImage(&g_pageUpImage, "inst_strel_up.gif", 0);
    LoadSetImage(&g_pageScrollerImage, "inst_scroller.gif", 0);
}

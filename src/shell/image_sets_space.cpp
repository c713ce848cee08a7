/*
 * Holds the picture tables for space flight, the planet-attack panels and the space shop, and
 * loads or frees them set by set. Apart from the background, a set has one slot that its loader
 * fills first and tests on the next call, so callers can ask for it without knowing whether it is
 * there. The freers empty that slot with the rest, which lets the set load again later. The
 * background depends on g_difficulty, so its loader starts afresh on each call.
 */
#include "shell/image_sets_space.h"

#include <cstdio>

#include "frontend/main_menu.h"
#include "shell/image_pack.h"
#include "shell/image_sets.h"
#include "shell/sounds.h"

Surface* g_spaceWeaponIconImages[13] = {};
Surface* g_bonusImages[kBonusRows][kBonusFrames] = {};
Surface* g_starMiniImages[4] = {};
Surface* g_spaceBackgroundImage = nullptr;

// The tables are larger than the sets loaded into them. InitSpaceEnemies fills eight slots of row
// 0 here and five of row 1 and leaves the rest null, so an index within the array bounds may still
// find no picture.
Surface* g_mineImages[5][10] = {};
Surface* g_teleporterImages[4] = {};
Surface* g_teleporterGlowImages[20] = {};
Surface* g_enemyShipImages[45] = {};
Surface* g_spaceStructureImages[10][10] = {};
Surface* g_wormHeadImages[10] = {};
Surface* g_wormBodyImages[10] = {};
Surface* g_wormTailImages[10] = {};
Surface* g_asteroidImages[10][20] = {};
Surface* g_driftImages[10][20] = {};

Surface* g_planetAtmosphereImage = nullptr;
Surface* g_planetImages[30] = {};

Surface* g_planetAttackPanelImage = nullptr;
Surface* g_raceImages[5] = {};
Surface* g_noRaceImage = nullptr;
Surface* g_botChoicePanelImage = nullptr;
Surface* g_botTypeImages[3] = {};
Surface* g_noLandBotsImage = nullptr;

Surface* g_shopSentinelImage = nullptr;
Surface* g_shopBackgroundImage = nullptr;
Surface* g_shopTabImages[4] = {};
Surface* g_shopArmorImage = nullptr;
Surface* g_shopWeaponImage = nullptr;
Surface* g_shopBotsImage = nullptr;
Surface* g_shopEnginesImage = nullptr;
Surface* g_shopBuyButtonImage = nullptr;
Surface* g_shopScrollbarImage = nullptr;
Surface* g_shopGreetingImage = nullptr;
Surface* g_shopNoMoneyImage = nullptr;
Surface* g_shopConfirmImage = nullptr;
Surface* g_shopItemOwnedImage = nullptr;

namespace {

// Rows of a C array lie back to back, so a table of 5 rows of 10 goes to FreeImages as one run of
// 50 slots. The size comes from the array's type and follows a change of its declaration. Slots
// that were never filled are passed too, so this relies on FreeImages accepting null entries.
template <size_t Rows, size_t Columns>
void FreeTable(Surface* (&table)[Rows][Columns]) {
    FreeImages(&table[0][0], static_cast<int32_t>(Rows * Columns));
}

template <size_t Count>
void FreeTable(Surface* (&table)[Count]) {
    FreeImages(table, static_cast<int32_t>(Count));
}

}  // namespace

void LoadSpaceWeaponIcons() {
    if (g_spaceWeaponIconImages[0]) return;
    LoadNumberedImages(g_spaceWeaponIconImages, 13, "spa_weapon%02d.gif", 0, kNoColourKey);
}

// Fills seven of the eight frames in each of three rows. The test slot must lie in row 35, because
// row 0 belongs to the battle bonuses and says nothing about the space capsules.
void LoadBonusesSpace() {
    if (g_bonusImages[35][0]) return;
    LoadNumberedImages(g_bonusImages[35], 7, "bon_bmoney%02d.gif", 1, 0);
    for (int32_t i = 0; i < 7; ++i) {
        char name[32];
        // Takes every second file: i = 0 gives bon_money01.gif, i = 3 gives bon_money07.gif and i
        // = 6 gives bon_money13.gif.
        std::snprintf(name, sizeof(name), "bon_money%02d.gif", 2 * i + 1);
        LoadSetImage(&g_bonusImages[36][i], name, 0);
    }
    for (int32_t i = 0; i < 7; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "bon_repair%02d.gif", 2 * i + 1);
        LoadSetImage(&g_bonusImages[37][i], name, 0);
    }
}

// A test slot would not do here: a full slot could hold the pictures of another difficulty, and
// they would then stay on screen.
void LoadSpaceBackground() {
    FreeTable(g_starMiniImages);
    FreeImage(&g_spaceBackgroundImage);
    static const char* const kLevels[3] = {"easy", "normal", "hard"};
    // Keeps the index inside kLevels. The freeing is already done by now, so a value out of range
    // leaves the background slots empty.
    if (g_difficulty < 0 || g_difficulty > 2) return;
    const char* level = kLevels[g_difficulty];
    char name[48];
    for (int32_t i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof(name), "star_mini%d_%s.gif", i + 1, level);
        LoadSetImage(&g_starMiniImages[i], name, 0);
    }
    std::snprintf(name, sizeof(name), "fon_cykle256x256_%s.gif", level);
    LoadSetImage(&g_spaceBackgroundImage, name, kNoColourKey);
}

void InitSpaceEnemies() {
    if (g_mineImages[0][0]) return;
    LoadNumberedImages(g_mineImages[0], 8, "mine1_%02d.gif", 1, 0x037F);
    LoadNumberedImages(g_mineImages[1], 5, "mine2_%02d.gif", 1, 0x037F);
    LoadNumberedImages(g_teleporterImages, 4, "teleport%02d.gif", 1, 0xF800);
    LoadNumberedImages(g_teleporterGlowImages, 18, "tl%02d.gif", 1, 0);
    // Loaded apart from the other ships because LoadNamedImages takes one colour key for its whole
    // list, and this picture's key is 0.
    LoadSetImage(&g_enemyShipImages[0], "ship_spider01.gif", 0);
    // A name's place in the list decides its slot: enship1_01.gif goes to slot 1 and
    // kamikadze9.gif, the 29th name, to slot 29. Add new names at the end, since one put in the
    // middle would move all the ships after it.
    LoadNamedImages(
        &g_enemyShipImages[1],
        {"enship1_01.gif", "enship1_02.gif", "enship1_03.gif",  "enship1_04.gif", "enship2_01.gif",
         "enship2_02.gif", "enship3_01.gif", "enship3_12.gif",  "enship4_01.gif", "enship5_01.gif",
         "enship5_02.gif", "enship5_03.gif", "enship_6_01.gif", "enship6_01.gif", "enship6_02.gif",
         "enship6_03.gif", "enship7_01.gif", "enship7_02.gif",  "enship7_03.gif", "enship8_01.gif",
         "enship8_02.gif", "enship8_03.gif", "enship9_01.gif",  "enship9_02.gif", "enship9_03.gif",
         "kamikadze6.gif", "kamikadze7.gif", "kamikadze8.gif",  "kamikadze9.gif"},
        0x2C70);
    LoadNumberedImages(g_spaceStructureImages[0], 4, "enbase1_%02d.gif", 1, 0x2C70);
    LoadNumberedImages(g_spaceStructureImages[1], 4, "enbase2_%02d.gif", 1, 0x2C70);
    LoadNumberedImages(g_spaceStructureImages[2], 8, "enbase3_%02d.gif", 1, 0x2C70);
    LoadNumberedImages(g_spaceStructureImages[3], 3, "enbase4_%02d.gif", 1, 0x2C70);
    // Row 4 is passed over and stays empty; these pictures belong to row 5.
    LoadNumberedImages(g_spaceStructureImages[5], 4, "b%02d.gif", 1, 0xC81F);
    // File numbers start at 1 and slots at 0, so worm01 fills slot 0 and worm05 slot 4. The same
    // index in the three tables gives the parts of one worm.
    for (int32_t w = 1; w <= 5; ++w) {
        char name[32];
        std::snprintf(name, sizeof(name), "worm%02d_head.gif", w);
        LoadSetImage(&g_wormHeadImages[w - 1], name, 0);
        std::snprintf(name, sizeof(name), "worm%02d_body.gif", w);
        LoadSetImage(&g_wormBodyImages[w - 1], name, 0);
        std::snprintf(name, sizeof(name), "worm%02d_tail.gif", w);
        LoadSetImage(&g_wormTailImages[w - 1], name, 0);
    }
    LoadNumberedImages(g_asteroidImages[0], 10, "as1_%04d.gif", 0, 0xC81F);
    LoadNumberedImages(g_asteroidImages[1], 10, "as2_%04d.gif", 0, 0xC81F);
    LoadNumberedImages(g_asteroidImages[2], 15, "as3_%04d.gif", 0, 0xC81F);
    for (int32_t r = 1; r <= 6; ++r) {
        char format[32];
        // The doubled percent sign survives this call as a single one: r = 3 gives
        // "mus3_%04d.gif", into which LoadNumberedImages then puts the frame number.
        std::snprintf(format, sizeof(format), "mus%d_%%04d.gif", r);
        LoadNumberedImages(g_driftImages[r - 1], 15, format, 0, 0xC81F);
    }
}

// Must name the same tables as InitSpaceEnemies. A table missing here would keep its pictures in
// memory after the empty mine slot has marked the set as unloaded.
void DeleteSpaceEnemies() {
    if (!g_mineImages[0][0]) return;
    FreeTable(g_mineImages);
    FreeTable(g_teleporterImages);
    FreeTable(g_teleporterGlowImages);
    FreeTable(g_enemyShipImages);
    FreeTable(g_spaceStructureImages);
    FreeTable(g_wormHeadImages);
    FreeTable(g_wormBodyImages);
    FreeTable(g_wormTailImages);
    FreeTable(g_asteroidImages);
    FreeTable(g_driftImages);
}

void LoadPlanets() {
    if (g_planetAtmosphereImage) return;
    LoadSetImage(&g_planetAtmosphereImage, "planet_atmosphere.gif", 0);
    // The file number is one above the slot: planet1.gif goes to slot 0 and planet20.gif to slot
    // 19. The last ten slots stay empty.
    LoadNumberedImages(g_planetImages, 20, "planet%d.gif", 1, 0x08C6);
}

void DeletePlanets() {
    FreeImage(&g_planetAtmosphereImage);
    FreeTable(g_planetImages);
}

void LoadPlanetAttackInterface() {
    if (g_planetAttackPanelImage) return;
    LoadSetImage(&g_planetAttackPanelImage, "panel_planet_attack.gif", 0xF818);
    LoadNamedImages(g_raceImages,
                    {"race01_xognara.gif", "race02_kelavr.gif", "race03_hialimus.gif", "race04_zordak.gif",
                     "race05_crionorg.gif"},
                    0x8430);
    LoadSetImage(&g_noRaceImage, "race05_none.gif", 0x8430);
    LoadSetImage(&g_botChoicePanelImage, "panel_bots_choose.gif", 0xD81F);
    LoadNumberedImages(g_botTypeImages, 3, "b_bot_%02d.gif", 1, 0xD81F);
    LoadSetImage(&g_noLandBotsImage, "no_landbots.gif", 0xD81F);
}

void DeletePlanetAttackInterface() {
    FreeImage(&g_planetAttackPanelImage);
    FreeTable(g_raceImages);
    FreeImage(&g_noRaceImage);
    FreeImage(&g_botChoicePanelImage);
    FreeTable(g_botTypeImages);
    FreeImage(&g_noLandBotsImage);
}

void InitSpaceShopInterface() {
    if (g_shopSentinelImage) return;
    LoadSetImage(&g_shopSentinelImage, "enemy1.gif", 0);
    LoadSetImage(&g_shopBackgroundImage, "interstellar_shop.gif", 0xF01F);
    // The list order sets the tab slots: bots 0, engines 1, armor 2, weapons 3. The single
    // pictures below are loaded in another order, so the two must not be matched by position.
    LoadNamedImages(g_shopTabImages,
                    {"button_bots_down.gif", "button_engines_down.gif", "button_armor_down.gif",
                     "button_weapons_down.gif"},
                    kNoColourKey);
    LoadSetImage(&g_shopArmorImage, "armor.gif", kNoColourKey);
    LoadSetImage(&g_shopWeaponImage, "weapon.gif", kNoColourKey);
    LoadSetImage(&g_shopBotsImage, "bots.gif", kNoColourKey);
    LoadSetImage(&g_shopEnginesImage, "engines.gif", kNoColourKey);
    LoadSetImage(&g_shopBuyButtonImage, "button_by_up.gif", 0);
    LoadSetImage(&g_shopScrollbarImage, "scrollbar.gif", kNoColourKey);
    LoadSetImage(&g_shopGreetingImage, "spaceshop_dial1.gif", kNoColourKey);
    LoadSetImage(&g_shopNoMoneyImage, "spaceshop_dial2.gif", kNoColourKey);
    LoadSetImage(&g_shopConfirmImage, "spaceshop_dial3.gif", kNoColourKey);
    LoadSetImage(&g_shopItemOwnedImage, "item_sell.gif", kNoColourKey);
}

// EnterSpace calls this on each entry, also when the player does not come from the shop. The test
// then skips both the music call and the freeing.
void DeleteSpaceShopInterFace() {
    if (!g_shopSentinelImage) return;
    // Every docking loads the shop's track again; outside the shop it is memory held for nothing.
    LoadMusic(g_shopMusic, nullptr);
    FreeImage(&g_shopSentinelImage);
    FreeImage(&g_shopBackgroundImage);
    FreeTable(g_shopTabImages);
    FreeImage(&g_shopArmorImage);
    FreeImage(&g_shopWeaponImage);
    FreeImage(&g_shopBotsImage);
    FreeImage(&g_shopEnginesImage);
    FreeImage(&g_shopBuyButtonImage);
    FreeImage(&g_shopScrollbarImage);
    FreeImage(&g_shopGreetingImage);
    FreeImage(&g_shopNoMoneyImage);
    FreeImage(&g_shopConfirmImage);
    FreeImage(&g_shopItemOwnedImage);
}

/*
 * Loads and frees the pictures of a planet battle: bonuses, guns, weapons, ground units, choppers
 * and the effects of each race. Bonuses, guns, weapons and race effects take a filled first slot
 * as the sign that the set is loaded and return at once; ground units and choppers are loaded anew
 * on each call, replacing what their slots held. Mirrored copies come from the same files through
 * the shared g_loadMirrored flag. DeleteLandingResources runs the freers after a battle, which
 * empties those first slots and lets the next battle load again.
 */
#include "shell/image_sets_battle.h"

#include <cstdio>
#include <iterator>

#include "battle/level.h"
#include "shell/image_pack.h"
#include "shell/sounds.h"

Surface* g_bonusFrameImages[10] = {};
Surface* g_weaponBoxUnderlayImages[10] = {};

Surface* g_gunBaseImages[4] = {};
Surface* g_gunRuinedImages[4] = {};
Surface* g_gunTopImages[25][10] = {};
Surface* g_alienEffectImages[5][5] = {};

Surface* g_weaponImages[50] = {};
Surface* g_weaponIcons[24] = {};
Surface* g_victoryWeaponImages[30] = {};

Surface* g_mapActiveObjectFrames[kActiveObjectRows][kActiveObjectFrames] = {};

Surface* g_chopperSlot0Images[kChopperSlotImages] = {};
Surface* g_chopperSlot1Images[kChopperSlotImages] = {};
Surface* g_chopperSlot2Images[kChopperSlotImages] = {};
Surface* g_chopperSlot3Images[kChopperSlotImages] = {};
Surface* g_chopperSlot4Images[kChopperSlotImages] = {};
Surface* g_chopperSlot5Images[kChopperSlotImages] = {};
// Zero is also a valid race and class, so an unused slot reads like race 0, class 0. LoadChoppers
// sets g_chopperKindCount to tell how many slots, counted from 0, belong to the current battle.
int32_t g_chopperKindRace[kChopperKindSlots] = {};
int32_t g_chopperKindClass[kChopperKindSlots] = {};
int32_t g_chopperKindCount = 0;

// clang-format off
const int32_t g_chopperFramesPerRow[20] = {
    3, 4, 4, 4,
    5, 5, 4, 5,
    5, 5, 5, 5,
    4, 5, 4, 5,
    4, 4, 4, 5,
};
// Indexed by race x 4 + class. The two types set here are 3 (race 0, class 3) and 15 (race 3,
// class 3); LoadChopperFrames stops after their plain frames in row 0.
const uint8_t g_chopperSingleRow[20] = {
    0, 0, 0, 1,
    0, 0, 0, 0,
    0, 0, 0, 0,
    0, 0, 0, 1,
    0, 0, 0, 0,
};
// clang-format on
const uint8_t g_chopperHasBanking[20] = {};

namespace {

// Bounds the race argument before it indexes the per-race tables. The 20-entry chopper tables (5
// races x 4 classes) and the ten effect rows freed by DeleteRaceParticles depend on the same
// number.
constexpr int32_t kRaceCount = 5;
// A chopper row holds ten pictures: the plain frames, then the mirrored ones.
constexpr int32_t kChopperRowFrames = 5;

// Indexed by kind slot. The entries are plain pointers, so the table size is no longer part of the
// type and DeleteChoppers has to pass kChopperSlotImages itself.
Surface** const kChopperTables[kChopperKindSlots] = {g_chopperSlot0Images, g_chopperSlot1Images,
                                                     g_chopperSlot2Images, g_chopperSlot3Images,
                                                     g_chopperSlot4Images, g_chopperSlot5Images};

// Loads with the mirror flag set: the same files, flipped left to right.
void LoadMirroredSetImage(Surface** slot, const char* name, int32_t colourKey) {
    // The flag is global and affects every LoadPackedImage call, so it is raised for this one load
    // only; left set, it would flip the plain pictures loaded next.
    g_loadMirrored = 1;
    LoadSetImage(slot, name, colourKey);
    g_loadMirrored = 0;
}

// The size comes from the array type, so a resized table is still freed whole. Rows lie one after
// another in memory, which lets the table be walked as one run of Rows x Columns slots.
template <size_t Rows, size_t Columns>
void FreeTable(Surface* (&table)[Rows][Columns]) {
    FreeImages(&table[0][0], static_cast<int32_t>(Rows * Columns));
}

template <size_t Count>
void FreeTable(Surface* (&table)[Count]) {
    FreeImages(table, static_cast<int32_t>(Count));
}

}  // namespace

// Slot [0][0] is the first one filled and stands for the whole set. Rows 0-8 hold animated bonuses
// and rows 10-32 one weapon box icon each; row 9 is not filled here.
void LoadBonuses() {
    if (g_bonusImages[0][0]) return;
    const struct {
        const char* format;
        int32_t frames;
    } kRows[9] = {{"bon_icons_addguns%d.gif", 4},     {"bon_icons_fireblast%d.gif", 6},
                  {"bon_icons_flightbot%d.gif", 3},   {"bon_icons_quaddam%d.gif", 4},
                  {"bon_icons_quickreload%d.gif", 6}, {"bon_icons_repairkit%d.gif", 6},
                  {"bon_icons_rocketblast%d.gif", 5}, {"bon_icons_shield%d.gif", 5},
                  {"bon_icons_nuke%d.gif", 4}};
    for (int32_t r = 0; r < 9; ++r)
        LoadNumberedImages(g_bonusImages[r], kRows[r].frames, kRows[r].format, 1, 0xD81F);
    for (int32_t r = 10; r <= 32; ++r) {
        char name[40];
        // Row 10 takes icon 01 and row 32 takes icon 23.
        std::snprintf(name, sizeof(name), "weapons_box_icon_%02d.gif", r - 9);
        LoadSetImage(&g_bonusImages[r][0], name, 0);
    }
    LoadNumberedImages(g_bonusFrameImages, 10, "bon_frame_fx_%02d.gif", 1, 0x438E);
    LoadNumberedImages(g_weaponBoxUnderlayImages, 7, "wepon_podlozh_%02d.gif", 1, 0x0423);
}

// Emptying slot [0][0] along with the rest is what allows LoadBonuses to load the set again.
void DeleteBonuses() {
    if (!g_bonusImages[0][0]) return;
    FreeTable(g_bonusImages);
    FreeTable(g_bonusFrameImages);
    FreeTable(g_weaponBoxUnderlayImages);
}

// The first gun base marks the set as loaded, and DeleteGuns tests the same slot.
void LoadGuns() {
    if (g_gunBaseImages[0]) return;
    static const char* const kBases[4] = {"gunbottom1.gif", "gunbottom2.gif", "gunbottom3.gif",
                                          "gunbottom_add.gif"};
    static const char* const kRuins[4] = {"gunruined1.gif", "gunruined2.gif", "gunruined3.gif",
                                          "gunruined_add.gif"};
    for (int32_t i = 0; i < 4; ++i) {
        LoadSetImage(&g_gunBaseImages[i], kBases[i], 0xFFFF);
        LoadSetImage(&g_gunRuinedImages[i], kRuins[i], 0xFFFF);
    }
    // Frames of gun tops 1-24 in order; none may exceed the ten columns of g_gunTopImages. The
    // longest is top 14 with 8.
    static const int32_t kTopFrames[24] = {3, 5, 3, 4, 5, 3, 4, 4, 3, 5, 4, 5,
                                           4, 8, 3, 4, 4, 4, 5, 4, 3, 4, 4, 3};
    for (int32_t k = 1; k <= 24; ++k) {
        char format[24];
        // Formatted in two steps: k = 14 gives "top14_%d.gif", which then loads numbers 1-8 into
        // row 13.
        std::snprintf(format, sizeof(format), "top%d_%%d.gif", k);
        LoadNumberedImages(g_gunTopImages[k - 1], kTopFrames[k - 1], format, 1, 0xFFFF);
    }
    // Rows 0-3 are filled and row 4 of the table stays empty.
    LoadNumberedImages(g_alienEffectImages[0], 3, "grom_xog_%02d.gif", 1, 0);
    LoadNumberedImages(g_alienEffectImages[1], 4, "grom_kel_%02d.gif", 1, 0);
    LoadNumberedImages(g_alienEffectImages[2], 4, "grom_hial_%02d.gif", 1, 0);
    LoadNumberedImages(g_alienEffectImages[3], 4, "grom_zord_%02d.gif", 1, 0);
}

void DeleteGuns() {
    if (!g_gunBaseImages[0]) return;
    FreeTable(g_gunBaseImages);
    FreeTable(g_gunRuinedImages);
    FreeTable(g_gunTopImages);
    FreeTable(g_alienEffectImages);
}

// No function here empties these tables, so after the first load the guard makes later calls
// return at once.
void LoadWeaponImages() {
    if (g_weaponImages[0]) return;
    LoadNumberedImages(g_weaponImages, 3, "weapon%d.gif", 1, 0x10A2);
    // Split from the first three only because the colour key differs; weapon N still lands in slot
    // N - 1, up to weapon 24 in slot 23.
    LoadNumberedImages(g_weaponImages + 3, 21, "weapon%d.gif", 4, 0);
    LoadNumberedImages(g_weaponIcons, 24, "icon_weapon_%02d.gif", 1, 0xF81E);
    // Slot s holds number s + 1, from slot 1 with 02 to slot 22 with 23. Slot 0 stays empty, and
    // slot 29 holds the name panel instead of a weapon.
    LoadNumberedImages(g_victoryWeaponImages + 1, 22, "bonw_%02d.gif", 2, 0xD81F);
    LoadSetImage(&g_victoryWeaponImages[29], "panel_name.gif", kNoColourKey);
}

void LoadUnitAnimation(int32_t row, const char* prefix, int32_t count, int32_t colourKey) {
    if (row < 0 || row >= kActiveObjectRows) return;
    // Plain and mirrored frames share the row's 30 columns, so at most 15 of each fit; a larger
    // count would write into the next row.
    if (count > kActiveObjectFrames / 2) count = kActiveObjectFrames / 2;
    Surface** frames = g_mapActiveObjectFrames[row];
    for (int32_t i = 0; i < count; ++i) {
        char name[96];
        // The number is not padded, so any leading zero belongs to the prefix: "r4_attacker_fire0"
        // gives "r4_attacker_fire01.gif" first and "r4_attacker_fire012.gif" last.
        std::snprintf(name, sizeof(name), "%s%d.gif", prefix, i + 1);
        LoadSetImage(&frames[i], name, colourKey);
    }
    for (int32_t i = 0; i < count; ++i) {
        char name[96];
        std::snprintf(name, sizeof(name), "%s%d.gif", prefix, i + 1);
        // The mirrored half starts at count, not at a fixed column: with 6 frames, column 6 is the
        // mirror of column 0. Code that picks a mirrored frame must know the row's count.
        LoadMirroredSetImage(&frames[count + i], name, colourKey);
    }
}

// Each race's list must begin with its infantry, because infantryOnly simply cuts the list to its
// first entry. Rows follow 10 x race + unit type, so the lists of different races never share a
// row.
void LoadMapActiveObjects(int32_t race, bool infantryOnly) {
    struct Animation {
        int32_t row;
        const char* prefix;
        int32_t frames;
        int32_t key;
    };
    static const Animation kRace0[] = {{0, "r1_inf_", 6, 0},
                                       {1, "r1_para_", 5, 0},
                                       {6, "r1_attacker_0", 7, 0x901F},
                                       {3, "race1_bomb0", 6, 0xF01F}};
    static const Animation kRace1[] = {{10, "r2_inf_", 6, 0},
                                       {11, "r2_para_", 5, 0},
                                       {16, "r2_atker_0", 8, 0x901F},
                                       {13, "race2_cluster0", 8, 0xF01F},
                                       {14, "r2_ataker_stand_0", 8, 0x901F}};
    static const Animation kRace2[] = {{20, "r3_inf_", 6, 0},
                                       {21, "r3_para_", 5, 0},
                                       {23, "r3_cluster_0", 6, 0x901F},
                                       {26, "r3_attacker_go0", 7, 0x901F},
                                       {27, "r3_attacker_fire0", 5, 0x901F},
                                       {28, "r3_attacker_rotate0", 4, 0x901F}};
    static const Animation kRace3[] = {{30, "r4_inf_", 6, 0},
                                       {31, "r4_para_", 5, 0},
                                       {33, "r4_cluster_0", 4, 0x04BF},
                                       {36, "r4_attacker_go0", 6, 0x04BF},
                                       {37, "r4_attacker_fire0", 12, 0x04BF},
                                       {38, "r4_attacker_rotate0", 3, 0x04BF}};
    static const Animation kRace4[] = {{40, "r5_inf_", 6, 0},
                                       {41, "r5_para_", 5, 0},
                                       {43, "r5_cluster_0", 3, 0x07FF},
                                       {46, "r5_attacker_go0", 3, 0x07FF},
                                       {47, "r5_attacker_fire0", 3, 0x07FF}};
    struct RaceAnimations {
        const Animation* list;
        size_t count;
    };
    static const RaceAnimations kRaces[kRaceCount] = {{kRace0, std::size(kRace0)},
                                                      {kRace1, std::size(kRace1)},
                                                      {kRace2, std::size(kRace2)},
                                                      {kRace3, std::size(kRace3)},
                                                      {kRace4, std::size(kRace4)}};
    // A race outside 0-4, such as -1 for none, loads nothing and leaves the table as it was.
    if (race < 0 || race >= kRaceCount) return;
    const RaceAnimations& animations = kRaces[race];
    const size_t count = infantryOnly ? 1 : animations.count;
    for (size_t i = 0; i < count; ++i) {
        const Animation& a = animations.list[i];
        LoadUnitAnimation(a.row, a.prefix, a.frames, a.key);
    }
}

void DeleteMapActiveObjects() {
    FreeTable(g_mapActiveObjectFrames);
}

// Rows 0-2 hold the flight frames, plain and then mirrored, and rows 3 and 4 hold two plain and
// two mirrored pictures each. With 3 frames, files _11 to _13 go to columns 0-2 and their mirrors
// to columns 3-5. With plainOnly, only the first group is loaded.
void LoadChopperFrames(Surface** table, const char* name, int32_t frames, bool repeatRows, bool plainOnly,
                       int32_t colourKey) {
    if (!table || !name) return;
    // Five plain and five mirrored frames fill a row of ten; more would run into the next row.
    if (frames > kChopperRowFrames) frames = kChopperRowFrames;
    char file[96];
    // Every call rewrites the same buffer, so the returned name holds only until the next call and
    // must be used at once.
    auto frameName = [&](int32_t number) {
        std::snprintf(file, sizeof(file), "%s_%d.gif", name, number);
        return file;
    };
    for (int32_t i = 1; i <= frames; ++i) LoadSetImage(&table[i - 1], frameName(10 + i), colourKey);
    if (plainOnly) return;
    for (int32_t i = 1; i <= frames; ++i)
        LoadMirroredSetImage(&table[frames + i - 1], frameName(10 + i), colourKey);
    if (repeatRows) {
        // Rows 1 and 2 repeat the pictures of row 0 as separate Surfaces, since FreeImages
        // destroys each slot on its own.
        for (int32_t row = 10; row <= 20; row += 10) {
            for (int32_t i = 1; i <= frames; ++i)
                LoadSetImage(&table[row + i - 1], frameName(10 + i), colourKey);
            for (int32_t i = 1; i <= frames; ++i) {
                LoadMirroredSetImage(&table[row + frames + i - 1], frameName(10 + i), colourKey);
            }
        }
    }
    // File numbers run one row ahead of the table: _41 and _42 go to row 3 (slots 30-33), _51 and
    // _52 to row 4 (slots 40-43).
    LoadSetImage(&table[30], frameName(41), colourKey);
    LoadSetImage(&table[31], frameName(42), colourKey);
    LoadMirroredSetImage(&table[32], frameName(41), colourKey);
    LoadMirroredSetImage(&table[33], frameName(42), colourKey);
    LoadSetImage(&table[40], frameName(51), colourKey);
    LoadSetImage(&table[41], frameName(52), colourKey);
    LoadMirroredSetImage(&table[42], frameName(51), colourKey);
    LoadMirroredSetImage(&table[43], frameName(52), colourKey);
}

void LoadChopper(Surface** table, int32_t race, int32_t chopperClass, int32_t slot) {
    // A missing race (none) or a class outside 0-3 has no pictures.
    if (race < 0 || race >= kRaceCount || chopperClass < 0 || chopperClass > 3) return;
    char name[16];
    std::snprintf(name, sizeof(name), "r%d_ch%d", race + 1, chopperClass + 1);
    // Race 3, class 3 gives 15, the index into the three per-type tables; the range check above
    // keeps it within 0-19.
    const int32_t type = race * 4 + chopperClass;
    const int32_t key = race == 4 ? 0x07FF : race == 3 ? 0x04BF : 0x901F;
    // g_chopperHasBanking is zero for every type, so repeatRows is true in each call made here.
    LoadChopperFrames(table, name, g_chopperFramesPerRow[type], !g_chopperHasBanking[type],
                      g_chopperSingleRow[type] != 0, key);
    // Only a valid slot is recorded; with any other value the pictures are still loaded into
    // table.
    if (slot >= 0 && slot < kChopperKindSlots) {
        g_chopperKindRace[slot] = race;
        g_chopperKindClass[slot] = chopperClass;
    }
}

// Three races share the six slots, two classes each. Otherwise raceA gets all four classes in
// slots 0-3, and raceB, if present, adds its classes 2 and 3 in slots 4 and 5.
void LoadChoppers(int32_t raceA, int32_t raceB, int32_t raceC) {
    if (raceC != -1) {
        const int32_t kinds[kChopperKindSlots][2] = {{raceA, 0}, {raceA, 2}, {raceB, 1},
                                                     {raceB, 3}, {raceC, 2}, {raceC, 3}};
        for (int32_t slot = 0; slot < kChopperKindSlots; ++slot) {
            LoadChopper(kChopperTables[slot], kinds[slot][0], kinds[slot][1], slot);
        }
        g_chopperKindCount = 6;
        return;
    }
    for (int32_t slot = 0; slot < 4; ++slot) LoadChopper(kChopperTables[slot], raceA, slot, slot);
    // With a single race, slots 4 and 5 are not touched and may still hold earlier pictures; the
    // count of 4 leaves them out.
    g_chopperKindCount = 4;
    if (raceB != -1) {
        LoadChopper(kChopperTables[4], raceB, 2, 4);
        LoadChopper(kChopperTables[5], raceB, 3, 5);
        g_chopperKindCount = 6;
    }
}

// Slot 0 is loaded in every layout, so its first picture stands for all six tables. The recorded
// races, classes and kind count keep their values.
void DeleteChoppers() {
    if (!g_chopperSlot0Images[0]) return;
    for (Surface** table : kChopperTables) FreeImages(table, kChopperSlotImages);
}

// Each race owns two neighbouring effect rows, 25 + 2 x race for troops and the next one for
// explosions; race 4 uses 33 and 34. A filled first troop slot means both rows are already loaded.
void LoadRaceParticles(int32_t race) {
    if (race < 0 || race >= kRaceCount) return;
    Surface** troops = g_effectFrames[25 + 2 * race];
    Surface** explosions = g_effectFrames[26 + 2 * race];
    if (troops[0]) return;
    static const char* const kTroopPrefixes[kRaceCount] = {"xog", "kel", "hial", "zord", "crio"};
    for (int32_t i = 1; i <= 11; ++i) {
        // The third race has no ninth troop frame of its own and shows the eighth again.
        const int32_t number = race == 2 && i == 9 ? 8 : i;
        char name[40];
        std::snprintf(name, sizeof(name), "%s_troop_%02d.gif", kTroopPrefixes[race], number);
        LoadSetImage(&troops[i - 1], name, 0);
    }
    if (race == 0) {
        LoadNumberedImages(explosions, 12, "exp_01_%02d.gif", 1, 0);
        // Number 13 is skipped here, so columns 12 and 13 take 14 and 15. Like the other races,
        // race 0 ends up with 14 explosion frames.
        LoadNamedImages(explosions + 12, {"exp_01_14.gif", "exp_01_15.gif"}, 0);
        return;
    }
    char format[24];
    std::snprintf(format, sizeof(format), "exp_%02d_%%02d.gif", race + 1);
    LoadNumberedImages(explosions, 14, format, 1, 0);
}

void DeleteRaceParticles() {
    // Two rows for each of five races make ten, rows 25-34 or 150 slots. The general effects from
    // LoadParticles lie outside this range and stay loaded.
    FreeImages(&g_effectFrames[25][0], 10 * kEffectFrames);
}

// The weapon pictures are in none of the sets that this file's freers empty, so they remain for
// the next battle.
void DeleteLandingResources() {
    // Each battle's set-up loads its track again.
    LoadMusic(g_landingMusic, nullptr);
    DeleteBonuses();
    DeleteGuns();
    DeleteEnvironment();
    DeleteRaceParticles();
    DeleteMapActiveObjects();
    DeleteChoppers();
}

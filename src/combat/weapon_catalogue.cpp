// The weapon catalogue as the game defines it at start-up, the fire sounds and the display names.
#include <cstring>
#include <string_view>

#include "combat/weapons.h"
#include "shell/sounds.h"

namespace {

// Single bits, so a row can combine them: kLauncher|kSteered is 12. Neither of those two implies
// the other, as entry 24 has only the first and entry 52 only the second. A further flag needs the
// next free bit, 16, and its own line in DefineWeapons.
enum : uint8_t { kPair = 1, kTriple = 2, kLauncher = 4, kSteered = 8 };

// One line of the table below, filled by position. The fields must stay in the order of the
// table's columns: nearly all are plain numbers, so two swapped columns of the same type would
// still compile and give weapons each other's values.
struct CatalogueRow {
    // Index into WeaponSet::m_weapons, used without a range check, so it must lie within that
    // array. The numbers have gaps, for example from 5 to 9, and are independent of the row's
    // place in the table. Two rows with the same number would leave only the later one in effect.
    int32_t m_entry;
    // Several entries can share a type and differ in the other columns: 17, 25, 41 and 48 all have
    // 201. For the enemy ships it is the entry plus 250, so 60 has 310 and 80 has 330.
    int32_t m_shotType;
    // A float because the largest amount used, 2147483648, is one more than an int32_t can hold.
    float m_ammo;
    float m_bulletLife;
    // Zero is a legal value: entries 23, 25, 47 and 75 have no reload time.
    float m_reloadTime;
    float m_gravity;
    // DefineWeapons splits these bits into four separate fields of the weapon. No row sets kPair
    // and kTriple together.
    uint8_t m_flags;
    // Nonzero in entry 19 alone.
    float m_chargeTime;
    int32_t m_ammoPerPickup;
    // Zero except in entries 19, 20 and 23, which have 10 and also the 2000 ammunition. It is
    // copied as it stands, so code that divides by it has to deal with zero first.
    int32_t m_ammoDivisor;
    int32_t m_muzzleFrames;
    int32_t m_flashKind;
    // Not a unique key for a weapon: entries 17 and 25 both have 7, and entries 12 and 46 both
    // have 2.
    int32_t m_displayIndex;
    // Slot in g_weaponSounds, as WeaponSound takes it. It equals the entry number except for entry
    // 73, which uses slot 0. A slot counts as filled only if kWeaponSoundFiles lists it.
    int32_t m_soundIndex;
    // A second slot in g_weaponSounds. Entries whose own slot has no file name a listed slot here,
    // apart from the charge weapon: entry 44 has no file for slot 44 and gives 17, the plasma
    // shot.
    int32_t m_altSoundIndex;
    // Can be zero as well, for example in entries 45, 56 and 60, and is copied unchanged.
    int32_t m_muzzleDivisor;
    float m_spread;
    float m_flashSpread;
    // Nonzero in exactly the rows that have kPair or kTriple; a new row with one of those flags
    // should keep to this pattern.
    int32_t m_bulletSprite;
    // Signed: entries 13 and 14 use -75 and -70.
    int32_t m_aimHeight;
    int32_t m_patternSprite;
};

// Practically unlimited ammunition.
constexpr float kEndless = 2147483648.0f;
constexpr float kLots = 2.0e8f;

// clang-format off
const CatalogueRow kCatalogue[] = {
    // entry shot  ammo      life   reload gravity flags             charge pickup div muzzle flash disp sound alt mdiv spread flashsp sprite aim  pattern
    // The landing bot's main weapons by bot kind, then the FlyBot's.
    {0,   101, kEndless, 2.0f,  0.3f,   0.0f,   0,                 0.0f,  0,   0,  2,     0,    0,   0,    0,  12,  0.0f,  0.0f,   0,     0,   0},
    {1,   13,  kEndless, 3.0f,  0.28f,  0.0f,   0,                 0.0f,  0,   0,  2,     0,    15,  1,    0,  12,  0.0f,  0.0f,   0,     0,   2},
    {2,   207, kEndless, 1.2f,  0.55f,  0.0f,   0,                 0.0f,  0,   0,  2,     0,    23,  2,    0,  10,  0.0f,  0.0f,   0,     0,   0},
    {3,   101, kEndless, 2.0f,  0.15f,  0.0f,   kPair,             0.0f,  0,   0,  4,     0,    1,   3,    0,  11,  0.0f,  0.2f,   1,     0,   0},
    {4,   101, kEndless, 2.0f,  0.3f,   0.0f,   0,                 0.0f,  0,   0,  2,     0,    0,   4,    0,  12,  0.0f,  0.0f,   0,     0,   0},
    {10,  101, 200.0f,   2.0f,  0.3f,   0.0f,   0,                 0.0f,  0,   0,  2,     0,    0,   10,   0,  12,  0.0f,  0.0f,   0,     0,   0},
    // The landing weapons of the unlock groups.
    {11,  101, 200.0f,   2.0f,  0.2f,   0.0f,   kPair,             0.0f,  35,  0,  4,     0,    1,   11,   0,  10,  0.0f,  0.195f, 3,     0,   0},
    {12,  101, 25.0f,    3.0f,  0.05f,  0.0f,   kTriple,           0.0f,  50,  0,  2,     1,    2,   12,   0,  9,   0.0f,  0.3f,   5,     0,   0},
    {13,  101, 20.0f,    1.0f,  0.1f,   0.0f,   kPair,             0.0f,  35,  0,  3,     0,    3,   13,   0,  8,   0.6f,  0.35f,  4,     -75, 0},
    {14,  101, 25.0f,    3.0f,  0.075f, 0.0f,   kTriple,           0.0f,  50,  0,  4,     1,    4,   14,   0,  10,  0.63f, 0.4f,   6,     -70, 0},
    {15,  111, 10.0f,    3.0f,  0.6f,   0.0f,   0,                 0.0f,  15,  0,  2,     1,    5,   15,   0,  13,  0.0f,  0.0f,   7,     0,   0},
    {16,  200, 20.0f,    0.95f, 0.5f,   0.0f,   0,                 0.0f,  8,   0,  3,     0,    6,   16,   0,  14,  0.0f,  0.0f,   0,     0,   0},
    {17,  201, 200.0f,   1.0f,  0.2f,   0.0f,   kPair,             0.0f,  25,  0,  3,     2,    7,   17,   0,  10,  0.0f,  0.17f,  0,     0,   0},
    {18,  110, 100.0f,   1.0f,  0.8f,   0.0f,   0,                 0.0f,  5,   0,  2,     0,    8,   18,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {19,  202, 2000.0f,  2.0f,  0.05f,  0.0f,   0,                 1.0f,  100, 10, 4,     200,  9,   19,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {20,  211, 2000.0f,  2.0f,  0.07f,  0.0f,   0,                 0.0f,  120, 10, 3,     0,    10,  20,   0,  12,  0.0f,  0.0f,   0,     0,   0},
    {21,  204, 100.0f,   3.0f,  0.6f,   0.0f,   0,                 0.0f,  15,  0,  4,     0,    11,  21,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {22,  203, 100.0f,   3.0f,  0.6f,   0.0f,   0,                 0.0f,  10,  0,  3,     0,    12,  22,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {23,  206, 2000.0f,  2.5f,  0.0f,   270.0f, 0,                 0.0f,  80,  10, 7,     2,    13,  23,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {24,  205, 200.0f,   3.5f,  0.6f,   270.0f, kLauncher,         0.0f,  15,  0,  2,     2,    14,  24,   0,  12,  0.0f,  0.0f,   0,     0,   0},
    {25,  201, 12345.0f, 2.5f,  0.0f,   270.0f, kPair,             0.0f,  30,  0,  3,     2,    7,   25,   0,  10,  0.0f,  0.2f,   0,     0,   0},
    {26,  13,  10.0f,    3.0f,  0.3f,   0.0f,   0,                 0.0f,  0,   0,  2,     0,    15,  26,   0,  12,  0.0f,  0.0f,   0,     0,   0},
    {27,  11,  200.0f,   5.0f,  0.56f,  200.0f, 0,                 0.0f,  15,  0,  3,     1,    16,  27,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {28,  3,   100.0f,   3.0f,  0.4f,   210.0f, 0,                 0.0f,  15,  0,  3,     0,    17,  28,   0,  9,   0.0f,  0.0f,   0,     0,   0},
    {29,  15,  100.0f,   6.0f,  0.8f,   67.0f,  0,                 0.0f,  20,  0,  3,     0,    18,  29,   0,  14,  0.0f,  0.0f,   0,     0,   0},
    {30,  10,  400.0f,   2.7f,  0.6f,   0.0f,   kLauncher,         0.0f,  8,   0,  3,     1,    19,  30,   0,  9,   0.0f,  0.0f,   0,     0,   0},
    {31,  14,  400.0f,   5.0f,  0.8f,   0.0f,   0,                 0.0f,  12,  0,  2,     0,    20,  31,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {32,  17,  40.0f,    0.77f, 1.0f,   0.0f,   0,                 0.0f,  15,  0,  3,     0,    21,  32,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {33,  10,  500.0f,   2.0f,  0.8f,   0.0f,   kLauncher|kSteered,0.0f,  10,  0,  3,     200,  22,  33,   0,  10,  0.0f,  0.0f,   0,     0,   7},
    // Asteroids, drifting objects, mines and bases; worms and turrets.
    {40,  10,  kLots,    5.0f,  1.2f,   0.0f,   kLauncher|kSteered,0.0f,  15,  0,  3,     200,  22,  40,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {41,  201, kLots,    2.0f,  0.4f,   0.0f,   0,                 0.0f,  15,  0,  3,     200,  22,  41,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    // The player ship's weapons of the space shop.
    {44,  101, kLots,    2.0f,  0.2f,   0.0f,   kLauncher,         0.0f,  0,   0,  3,     0,    0,   44,   17, 9,   0.0f,  0.0f,   0,     0,   0},
    {45,  300, kLots,    2.0f,  0.3f,   0.0f,   0,                 0.0f,  0,   0,  3,     200,  1,   45,   0,  0,   0.0f,  0.0f,   0,     0,   0},
    {46,  301, kLots,    2.0f,  0.3f,   0.0f,   0,                 0.0f,  15,  0,  3,     200,  2,   46,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {47,  212, kLots,    0.3f,  0.0f,   0.0f,   0,                 0.0f,  15,  0,  3,     2,    5,   47,   23, 10,  0.0f,  0.0f,   0,     0,   0},
    {48,  201, kLots,    2.0f,  0.3f,   0.0f,   kPair,             0.0f,  40,  0,  3,     2,    4,   48,   17, 10,  0.0f,  0.48f,  0,     0,   0},
    {49,  302, kLots,    1.5f,  1.0f,   0.0f,   0,                 0.0f,  40,  0,  3,     2,    6,   49,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {50,  303, kLots,    2.0f,  0.3f,   0.0f,   0,                 0.0f,  15,  0,  3,     200,  12,  50,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {51,  10,  kLots,    5.0f,  2.0f,   0.0f,   kLauncher|kSteered,0.0f,  15,  0,  3,     200,  3,   51,   30, 10,  0.0f,  0.0f,   0,     0,   0},
    {52,  12,  kLots,    5.0f,  2.5f,   0.0f,   kSteered,          0.0f,  15,  0,  3,     200,  7,   52,   30, 10,  0.0f,  0.0f,   0,     0,   0},
    {53,  304, 2.0e9f,   0.5f,  0.05f,  0.0f,   0,                 0.0f,  40,  0,  3,     2,    10,  53,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {54,  305, kLots,    2.0f,  1.0f,   0.0f,   0,                 0.0f,  15,  0,  3,     200,  9,   54,   32, 10,  0.0f,  0.0f,   0,     0,   0},
    {55,  306, kLots,    1.3f,  0.4f,   0.0f,   0,                 0.0f,  15,  0,  3,     200,  8,   55,   0,  10,  0.0f,  0.0f,   0,     0,   0},
    {56,  307, kLots,    1.0f,  3.0f,   0.0f,   0,                 0.0f,  15,  0,  3,     200,  11,  56,   0,  0,   0.0f,  0.0f,   0,     0,   0},
    // The enemy ships by variant; 76 also the carrier base.
    {60,  310, kLots,    2.0f,  0.3f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   60,   0,  0,   0.0f,  0.0f,   0,     0,   0},
    {61,  311, kLots,    2.0f,  0.3f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   61,   0,  0,   0.0f,  0.0f,   0,     0,   0},
    {62,  312, kLots,    2.0f,  0.4f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   62,   1,  0,   0.0f,  0.0f,   0,     0,   0},
    {63,  313, kLots,    2.0f,  0.4f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   63,   45, 0,   0.0f,  0.0f,   0,     0,   0},
    {64,  314, kLots,    2.0f,  0.4f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   64,   45, 0,   0.0f,  0.0f,   0,     0,   0},
    {65,  315, kLots,    2.0f,  0.5f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   65,   45, 0,   0.0f,  0.0f,   0,     0,   0},
    {66,  316, kLots,    2.0f,  0.45f,  0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   66,   55, 0,   0.0f,  0.0f,   0,     0,   0},
    {67,  317, kLots,    2.0f,  0.55f,  0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   67,   55, 0,   0.0f,  0.0f,   0,     0,   0},
    {68,  318, kLots,    2.0f,  0.15f,  0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   68,   45, 0,   0.0f,  0.0f,   0,     0,   0},
    {69,  319, kLots,    2.0f,  0.75f,  0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   69,   50, 0,   0.0f,  0.0f,   0,     0,   0},
    {70,  320, kLots,    2.0f,  0.85f,  0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   70,   50, 0,   0.0f,  0.0f,   0,     0,   0},
    {71,  321, kLots,    2.0f,  0.8f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   71,   50, 0,   0.0f,  0.0f,   0,     0,   0},
    {72,  322, kLots,    2.0f,  1.0f,   0.0f,   kLauncher,         0.0f,  0,   0,  0,     0,    0,   72,   30, 0,   0.0f,  0.0f,   0,     0,   0},
    {73,  323, kLots,    2.0f,  1.0f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   0,    16, 0,   0.0f,  0.0f,   0,     0,   0},
    {74,  324, kLots,    2.0f,  1.0f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   74,   16, 0,   0.0f,  0.0f,   0,     0,   0},
    {75,  325, kLots,    0.3f,  0.0f,   0.0f,   0,                 0.0f,  15,  0,  3,     2,    0,   75,   16, 10,  0.0f,  0.0f,   0,     0,   0},
    {76,  326, kLots,    2.0f,  2.0f,   0.0f,   kLauncher,         0.0f,  0,   0,  0,     0,    0,   76,   27, 0,   0.0f,  0.0f,   0,     0,   0},
    {77,  327, kLots,    2.0f,  0.8f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   77,   46, 0,   0.0f,  0.0f,   0,     0,   0},
    {78,  328, kLots,    2.0f,  0.8f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   78,   46, 0,   0.0f,  0.0f,   0,     0,   0},
    {79,  329, kLots,    2.0f,  1.1f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   79,   46, 0,   0.0f,  0.0f,   0,     0,   0},
    {80,  330, kLots,    2.0f,  3.0f,   0.0f,   0,                 0.0f,  0,   0,  0,     0,    0,   80,   0,  0,   0.0f,  0.0f,   0,     0,   0},
};
// clang-format on

struct SoundFile {
    // Slot in g_weaponSounds, not a catalogue entry, although the two numbers mostly agree.
    int32_t m_index;
    // Files are shared by the text of this path, compared character by character. Two spellings of
    // one path, such as a different case, would load the file twice.
    const char16_t* m_name;
};

// Indices not listed stay empty and play nothing; the charge weapon (19) has no sound of its own.
const SoundFile kWeaponSoundFiles[] = {
    {0, u"sound\\magma_shot.wav"},
    {1, u"sound\\rocket_mini.wav"},
    {2, u"sound\\magma_shot.wav"},
    {3, u"sound\\ump45-1.wav"},
    {4, u"sound\\magma_shot.wav"},
    {10, u"sound\\magma_shot.wav"},
    {11, u"sound\\ump45-1.wav"},
    {12, u"sound\\tank_fire_bullet.wav"},
    {13, u"sound\\phaser.wav"},
    {14, u"sound\\tank_fire_bullet.wav"},
    {15, u"sound\\shotgun1.wav"},
    {16, u"sound\\phaser.wav"},
    {17, u"sound\\plasma_shot.wav"},
    {18, u"sound\\plasma_shot.wav"},
    {20, u"sound\\elechum.wav"},
    {21, u"sound\\fire2.wav"},
    {22, u"sound\\fire2.wav"},
    {23, u"sound\\flame.wav"},
    {24, u"sound\\guidedplasma.wav"},
    {25, u"sound\\plasma_shot.wav"},
    {26, u"sound\\magma_shot.wav"},
    {27, u"sound\\rocket_launch.wav"},
    {28, u"sound\\granade_luncher.wav"},
    {29, u"sound\\rocket2.wav"},
    {30, u"sound\\rocket1.wav"},
    {31, u"sound\\rocket1.wav"},
    {32, u"sound\\rocket_launch.wav"},
    {33, u"sound\\rocket1.wav"},
    {40, u"sound\\mouse_click.wav"},
    {41, u"sound\\mouse_click.wav"},
    {45, u"sound\\space_dualblaster.wav"},
    {46, u"sound\\space_trigun.wav"},
    {49, u"sound\\space_plasmacircle.wav"},
    {50, u"sound\\space_iontrigun.wav"},
    {53, u"sound\\space_gatling.wav"},
    {55, u"sound\\space_sideplasmablaster.wav"},
    {56, u"sound\\pulson_explosive.wav"},
    {60, u"sound\\fire3.wav"},
    {61, u"sound\\fire3.wav"},
    {73, u"sound\\mouse_click.wav"},
    {77, u"sound\\mouse_click.wav"},
    {78, u"sound\\mouse_click.wav"},
    {79, u"sound\\mouse_click.wav"},
    {80, u"sound\\space_exp1.wav"},
};

}  // namespace

// The blanks break each name into lines when it is drawn wrapped; rows without a name hold a number.
const char16_t g_weaponDisplayNames[kWeaponDisplayNameCount][kWeaponDisplayNameLength] = {
    u"0",
    u"1",
    u" GATLING    LASER \"TORNADO\"",
    u"3",
    u"4",
    u"  PHASOR  SHOTGUN  \"STORM\"",
    u"    COLD     PLASMA   \"TIGER\"",
    u"PLASMA MINIGUN \"BLIZZARD\"",
    u"  GAUSS       GUN     \"REAPER\"",
    u"5",
    u"6",
    u"7",
    u" NEUTRON  PLASMA \"BOUNCER\"",
    u" SPITFIRE \"FIRELORD\"",
    u"  IONIZED    PLASMA   \"JUDGE\"",
    u"9",
    u"10",
    u"11",
    u"12",
    u"   AIMING    ROCKET \"GRASPER\"",
    u"  AIMING     TRIPLE \"JUSTICE\"",
    u"13,",
    u" CONTROL   MISSILE \"IRONHAND\"",
};

// Null means that the index is outside the array. A slot inside it that has no file still gives a
// valid pointer, to a sound that holds nothing, so a null test does not tell whether there is
// something to play.
hssSound* WeaponSound(int32_t soundIndex) {
    if (soundIndex < 0 || soundIndex >= kWeaponSoundCount) return nullptr;
    return &g_weaponSounds[soundIndex];
}

// Never null: an index out of range gives an empty text. The result points to static storage, so
// the caller must not free it and may keep it.
const char16_t* WeaponDisplayName(int32_t displayIndex) {
    if (displayIndex < 0 || displayIndex >= kWeaponDisplayNameCount) return u"";
    return g_weaponDisplayNames[displayIndex];
}

// Fills the listed weapons of one set, then loads the fire sounds. Nothing in the set outside
// m_weapons is touched, so values from a parameter file survive whichever of the two runs first.
// The sounds are global rather than part of the set, so a call for a second set goes through the
// loading again.
void DefineWeapons(WeaponSet& set) {
    for (const CatalogueRow& row : kCatalogue) {
        Weapon& w = set.m_weapons[row.m_entry];
        // Puts the fields that a row does not carry back to their defaults, so defining a set
        // again leaves nothing over from play. It has to come before the copies, which it would
        // otherwise wipe out. Weapons without a row are not reset.
        w = Weapon{};
        w.m_shotType = row.m_shotType;
        w.m_ammo = row.m_ammo;
        w.m_bulletLife = row.m_bulletLife;
        w.m_reloadTime = row.m_reloadTime;
        w.m_bulletGravity = row.m_gravity;
        // The masked value is the bit itself, for example 8 for kSteered, so each flag is turned
        // into a plain 0 or 1.
        w.m_alternatePair = (row.m_flags & kPair) ? 1 : 0;
        w.m_alternateTriple = (row.m_flags & kTriple) ? 1 : 0;
        w.m_launcher = (row.m_flags & kLauncher) ? 1 : 0;
        w.m_steered = (row.m_flags & kSteered) ? 1 : 0;
        w.m_chargeTime = row.m_chargeTime;
        w.m_ammoPerPickup = row.m_ammoPerPickup;
        w.m_ammoDivisor = row.m_ammoDivisor;
        w.m_muzzleFrames = row.m_muzzleFrames;
        w.m_flashKind = row.m_flashKind;
        w.m_displayIndex = row.m_displayIndex;
        w.m_soundIndex = row.m_soundIndex;
        w.m_altSoundIndex = row.m_altSoundIndex;
        w.m_muzzleDivisor = row.m_muzzleDivisor;
        w.m_spread = row.m_spread;
        w.m_flashSpread = row.m_flashSpread;
        w.m_bulletSprite = row.m_bulletSprite;
        w.m_aimHeight = row.m_aimHeight;
        w.m_patternSprite = row.m_patternSprite;
    }
    // Weapons that share a file get copies of the first one's sound, which share its samples
    // (never changed once loaded): each file is read and converted once.
    for (const SoundFile& file : kWeaponSoundFiles) {
        // Finds the first row with the same path. The search needs no end test, because it reaches
        // the current row at the latest, and that row matches itself. For slot 2 it stops at the
        // row of slot 0, since both name magma_shot.wav.
        const SoundFile* first = kWeaponSoundFiles;
        while (std::u16string_view(first->m_name) != file.m_name) ++first;
        // Equal addresses mean that no earlier row has this path. This works only because the loop
        // variable is a reference; the address of a copy would never match a row of the table.
        if (first == &file) {
            LoadSound(g_weaponSounds[file.m_index], file.m_name);
        } else {
            // The first row stands earlier in the table, so its slot was handled in an earlier
            // pass. Slot 40, for example, supplies mouse_click.wav to 41, 73, 77, 78 and 79. The
            // order of the rows therefore decides which slot loads a shared file, but any order
            // works.
            g_weaponSounds[file.m_index] = g_weaponSounds[first->m_index];
        }
    }
}

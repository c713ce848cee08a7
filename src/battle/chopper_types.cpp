// The chopper type catalogue: what each of the twenty (race, class) types is made of.
#include <cstring>

#include "battle/choppers.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "shell/image_sets_battle.h"
#include "shell/mode_machine.h"

namespace {

// One row of the type table. SetChopperHull takes the size from it and SetChopperType the rest;
// the names are copied for the outro alone.
struct ChopperTypeValues {
    const char16_t* className;
    const char16_t* alienName;
    // Health before the difficulty and the easy or hard mode scale it in SetChopperType.
    int32_t baseHealth;
    // UpdateChopper does not use this as a speed limit: divided by 1.8 it is the backward speed at
    // which the craft starts to turn round.
    int32_t cruiseSpeed;
    // Limit in pixels per second, applied to the horizontal and the vertical velocity separately.
    int32_t maxSpeed;
    // Radius around the middle of the craft for the fly bot collision; the shield's circling
    // lights are also placed from it.
    int32_t hitRadius;
    int32_t width;
    int32_t height;
};

// By race x 4 + class.
const ChopperTypeValues kChopperTypes[20] = {
    {u"Light Engine Spier", u"-Xenoll-", 200, 40, 40, 10, 53, 54},
    {u"Medium Scout", u"-Arkopidix-", 400, 40, 40, 15, 45, 53},
    {u"Delivery Frigate", u"-Dexokotakre-", 800, 60, 60, 20, 72, 55},
    {u"Heavy Mothership", u"-Bolikuksus-", 1500, 40, 60, 35, 83, 87},
    {u"Spy Hunter", u"-Kheinakh-", 165, 40, 40, 15, 51, 45},
    {u"Supply Vessel", u"-Ihlavr-", 330, 40, 40, 18, 67, 45},
    {u"Medium Battleship", u"-Khathronavr-", 680, 60, 60, 18, 54, 60},
    {u"Power Ambuscador", u"-Khelthath-", 1301, 40, 60, 30, 76, 77},
    {u"Hydro Flyer", u"-Halimukssikmus-", 200, 40, 40, 16, 49, 35},
    {u"Water Vehicle", u"-Railickuss-", 400, 40, 40, 25, 68, 47},
    {u"Water Lancer", u"-Iuhamius-", 800, 60, 60, 30, 88, 69},
    {u"Ultimate Watership", u"-Vius-", 1500, 40, 60, 45, 116, 93},
    {u"Scout", u"-Drakock-", 200, 55, 55, 15, 54, 36},
    {u"Raider", u"-Orgahn-", 400, 50, 50, 25, 66, 59},
    {u"Destroyer", u"-Zorgh-", 850, 50, 59, 35, 102, 78},
    {u"Eliminator", u"-Haerdock-", 2000, 30, 50, 40, 111, 110},
    {u"Small Linear Ship", u"-X000011-", 170, 80, 80, 14, 43, 35},
    {u"Medium Linear Ship", u"-X000110-", 300, 50, 50, 16, 50, 42},
    {u"Large Linear Ship", u"-X010111-", 750, 80, 79, 26, 55, 75},
    {u"Standart Destructor", u"-X111000-", 1500, 30, 50, 35, 97, 102},
};

// Divisors of the offset into velocity, by class.
constexpr float kGainX[4] = {0.75f, 0.375f, 3.0f, 1.5f};
// A larger divisor means a gentler approach. Each entry is a third larger than its kGainX partner,
// so below the speed limit an equal offset is closed more slowly in height than sideways: 30
// pixels give class 0 a speed of 40 across and 30 down.
constexpr float kGainY[4] = {1.0f, 0.5f, 4.0f, 2.0f};
// Points a kill adds to g_battleProgress. KillChopper cuts the sum to a whole number, so a
// fractional value here would lose its fraction at every kill.
constexpr float kProgressValue[4] = {1.0f, 2.0f, 3.0f, 3.0f};

// Hit outlines in picture coordinates (from the picture's top-left), the last vertex repeating
// the first, fitted around the craft in every picture the pose shows. A level-flight row (pose
// 0) also gives the facing-left outline, mirrored, unless a pose 1 row follows; pose -1 is one
// outline for all four poses (the heavy one-row craft and the symmetric destructor).
struct OutlineRow {
    int32_t race;
    int32_t chopperClass;
    // Used directly as the pose index of m_outline and m_outlineCount, except for the negative
    // value, which SetChopperHull spreads over all poses.
    int32_t pose;
    // Number of sides, one less than the vertices filled in: a triangle has 3 edges and 4
    // vertices. More than 6 would not fit the vertex array.
    int32_t edges;
    Point vertices[7];
};

// clang-format off
const OutlineRow kOutlines[] = {
    {0, 0, 0, 3, {{4, 2}, {50, 33}, {21, 52}, {4, 2}}},
    {0, 0, 1, 3, {{49, 2}, {24, 51}, {2, 34}, {49, 2}}},
    {0, 0, 4, 4, {{13, 45}, {20, 4}, {31, 6}, {41, 45}, {13, 45}}},
    {0, 0, 5, 3, {{26, 2}, {9, 44}, {47, 45}, {26, 2}}},
    {0, 1, 0, 6, {{0, 15}, {22, 11}, {44, 21}, {24, 52}, {14, 50}, {0, 36}, {0, 15}}},
    {0, 1, 4, 6, {{0, 14}, {32, 10}, {44, 14}, {32, 48}, {18, 52}, {4, 33}, {0, 14}}},
    {0, 1, 5, 6, {{7, 11}, {37, 11}, {44, 21}, {30, 52}, {14, 52}, {0, 21}, {7, 11}}},
    {0, 2, 0, 6, {{4, 13}, {70, 18}, {68, 38}, {50, 54}, {20, 51}, {3, 29}, {4, 13}}},
    {0, 2, 4, 6, {{8, 8}, {63, 8}, {62, 37}, {51, 51}, {20, 51}, {9, 37}, {8, 8}}},
    {0, 2, 5, 6, {{18, 9}, {53, 9}, {53, 25}, {43, 54}, {28, 54}, {18, 25}, {18, 9}}},
    {0, 3, -1, 6, {{33, 3}, {74, 7}, {82, 15}, {62, 86}, {20, 81}, {0, 17}, {33, 3}}},
    {1, 0, 0, 6, {{1, 17}, {30, 17}, {49, 22}, {48, 39}, {28, 43}, {0, 34}, {1, 17}}},
    {1, 0, 4, 6, {{0, 25}, {9, 13}, {41, 13}, {50, 25}, {42, 43}, {8, 43}, {0, 25}}},
    {1, 0, 5, 6, {{1, 21}, {30, 10}, {49, 21}, {40, 39}, {20, 44}, {10, 39}, {1, 21}}},
    {1, 1, 0, 6, {{0, 8}, {63, 16}, {63, 35}, {48, 44}, {25, 42}, {1, 22}, {0, 8}}},
    {1, 1, 4, 6, {{0, 19}, {11, 0}, {55, 0}, {66, 19}, {57, 37}, {23, 44}, {0, 19}}},
    {1, 1, 5, 6, {{28, 0}, {38, 0}, {65, 17}, {44, 44}, {22, 44}, {1, 17}, {28, 0}}},
    {1, 2, 0, 4, {{5, 1}, {53, 31}, {51, 43}, {6, 45}, {5, 1}}},
    {1, 2, 4, 6, {{3, 22}, {9, 11}, {44, 11}, {50, 22}, {50, 57}, {3, 57}, {3, 22}}},
    {1, 2, 5, 6, {{2, 19}, {23, 9}, {30, 9}, {51, 19}, {36, 58}, {17, 58}, {2, 19}}},
    {1, 3, 0, 6, {{9, 36}, {74, 42}, {68, 65}, {57, 72}, {21, 72}, {5, 57}, {9, 36}}},
    {1, 3, 4, 6, {{5, 38}, {62, 34}, {70, 38}, {65, 68}, {21, 74}, {10, 68}, {5, 38}}},
    {1, 3, 5, 6, {{14, 60}, {21, 34}, {43, 32}, {58, 39}, {59, 73}, {16, 73}, {14, 60}}},
    {2, 0, 0, 6, {{2, 14}, {31, 10}, {48, 16}, {40, 34}, {14, 33}, {0, 27}, {2, 14}}},
    {2, 0, 4, 6, {{2, 12}, {8, 7}, {40, 7}, {46, 12}, {38, 34}, {10, 34}, {2, 12}}},
    {2, 0, 5, 6, {{13, 6}, {27, 4}, {45, 17}, {29, 34}, {19, 34}, {3, 17}, {13, 6}}},
    {2, 1, 0, 6, {{2, 17}, {35, 11}, {67, 25}, {59, 45}, {15, 43}, {0, 35}, {2, 17}}},
    {2, 1, 4, 6, {{0, 20}, {12, 8}, {55, 8}, {67, 20}, {52, 46}, {15, 46}, {0, 20}}},
    {2, 1, 5, 6, {{20, 5}, {37, 3}, {65, 13}, {42, 44}, {25, 44}, {2, 17}, {20, 5}}},
    {2, 2, 0, 6, {{1, 43}, {25, 39}, {68, 44}, {86, 61}, {59, 68}, {0, 61}, {1, 43}}},
    {2, 2, 4, 6, {{13, 32}, {74, 32}, {75, 50}, {74, 68}, {13, 68}, {12, 50}, {13, 32}}},
    {2, 2, 5, 6, {{29, 29}, {58, 29}, {62, 44}, {51, 63}, {41, 68}, {25, 44}, {29, 29}}},
    {2, 3, 0, 6, {{1, 30}, {42, 20}, {113, 28}, {86, 90}, {50, 92}, {0, 59}, {1, 30}}},
    {2, 3, 4, 6, {{6, 33}, {30, 14}, {85, 14}, {109, 33}, {85, 92}, {30, 92}, {6, 33}}},
    {2, 3, 5, 6, {{20, 16}, {74, 9}, {95, 16}, {71, 92}, {44, 92}, {29, 62}, {20, 16}}},
    {3, 0, 0, 6, {{0, 9}, {26, 5}, {52, 11}, {53, 35}, {20, 31}, {0, 20}, {0, 9}}},
    {3, 0, 4, 6, {{9, 0}, {44, 0}, {52, 6}, {47, 35}, {6, 35}, {1, 8}, {9, 0}}},
    {3, 0, 5, 6, {{11, 0}, {42, 0}, {53, 10}, {34, 35}, {19, 35}, {0, 10}, {11, 0}}},
    {3, 1, 0, 6, {{0, 26}, {29, 20}, {63, 27}, {63, 58}, {30, 56}, {1, 39}, {0, 26}}},
    {3, 1, 4, 6, {{0, 26}, {11, 15}, {54, 15}, {65, 26}, {57, 58}, {8, 58}, {0, 26}}},
    {3, 1, 5, 6, {{14, 13}, {51, 13}, {65, 23}, {56, 48}, {25, 58}, {0, 23}, {14, 13}}},
    {3, 2, 0, 6, {{5, 39}, {76, 40}, {101, 49}, {93, 77}, {26, 73}, {0, 46}, {5, 39}}},
    {3, 2, 4, 6, {{8, 31}, {20, 25}, {81, 25}, {93, 31}, {85, 75}, {16, 75}, {8, 31}}},
    {3, 2, 5, 4, {{50, 4}, {16, 37}, {50, 77}, {85, 38}, {50, 4}}},
    {3, 3, -1, 6, {{21, 50}, {104, 56}, {110, 86}, {72, 109}, {38, 109}, {0, 86}, {21, 50}}},
    {4, 0, 0, 6, {{1, 14}, {19, 11}, {39, 16}, {41, 31}, {21, 34}, {2, 24}, {1, 14}}},
    {4, 0, 4, 6, {{6, 8}, {36, 8}, {38, 16}, {36, 33}, {6, 33}, {4, 16}, {6, 8}}},
    {4, 0, 5, 6, {{6, 12}, {22, 7}, {36, 12}, {37, 18}, {20, 34}, {5, 18}, {6, 12}}},
    {4, 1, 0, 6, {{8, 12}, {26, 11}, {47, 18}, {48, 36}, {35, 41}, {3, 40}, {8, 12}}},
    {4, 1, 4, 6, {{6, 12}, {43, 12}, {48, 33}, {35, 41}, {14, 41}, {1, 33}, {6, 12}}},
    {4, 1, 5, 6, {{15, 7}, {34, 7}, {45, 17}, {26, 40}, {23, 40}, {4, 17}, {15, 7}}},
    {4, 2, 0, 6, {{3, 3}, {51, 5}, {52, 46}, {41, 73}, {11, 73}, {3, 32}, {3, 3}}},
    {4, 2, 4, 6, {{10, 0}, {44, 0}, {53, 5}, {42, 68}, {12, 68}, {1, 5}, {10, 0}}},
    {4, 2, 5, 6, {{9, 0}, {45, 0}, {53, 6}, {33, 73}, {21, 73}, {1, 6}, {9, 0}}},
    {4, 3, -1, 4, {{9, 9}, {16, 94}, {83, 97}, {87, 9}, {9, 9}}},
};
// clang-format on

void CopyName(char16_t* out, size_t capacity, const char16_t* name) {
    size_t n = 0;
    // One unit is held back for the terminator, so a longer name is cut: a capacity of 4 takes 3
    // characters.
    while (name[n] && n + 1 < capacity) {
        out[n] = name[n];
        ++n;
    }
    // Written even for an empty name, so the capacity must be at least 1.
    out[n] = 0;
}

// Moves an outline from picture coordinates to offsets from the craft's position, which is the
// middle of its bottom edge. For the 53 by 54 craft the vertex (4, 2) becomes (-22, -52), and
// mirrored it becomes (22, -52). The width and height must already be set on the chopper.
void SetPose(Chopper& c, int32_t pose, const OutlineRow& row, bool mirrored) {
    c.m_outlineCount[pose] = row.edges;
    // The loop includes the vertex at index edges, the repeat of the first one, so that the stored
    // outline stays closed.
    for (int32_t v = 0; v <= row.edges; ++v) {
        const Point& p = row.vertices[v];
        const int32_t x = mirrored ? c.m_width - 1 - p.x : p.x;
        c.m_outline[v][pose] = Point{x - c.m_width / 2, p.y - c.m_height};
    }
}

}  // namespace

// Sets the size and the hit outlines without touching health, speed or reward. An unknown race or
// class leaves the chopper as it was.
void SetChopperHull(Chopper& c, int32_t race, int32_t chopperClass) {
    if (race < 0 || race > 4 || chopperClass < 0 || chopperClass > 3) return;
    // Race 3 with class 2 reads entry 14, a craft of 102 by 78 pixels.
    const ChopperTypeValues& type = kChopperTypes[race * 4 + chopperClass];
    c.m_width = type.width;
    c.m_height = type.height;
    // A reused slot may still hold another type's outlines. Zeroing the counts empties any pose
    // the rows below do not fill; the old vertices may stay, since the count says how many are
    // valid.
    for (int32_t& count : c.m_outlineCount) count = 0;
    // The scan runs through the whole table because a type can own several rows, one for each pose
    // it lists.
    for (const OutlineRow& row : kOutlines) {
        if (row.race != race || row.chopperClass != chopperClass) continue;
        if (row.pose < 0) {
            for (const int32_t pose : {kPoseRight, kPoseLeft, kPoseTurn, kPoseTurnMiddle})
                SetPose(c, pose, row, false);
            continue;
        }
        SetPose(c, row.pose, row, false);
        // The mirrored copy is written at once, and a later pose 1 row overwrites it, as for race
        // 0 class 0. Placing such a row before its pose 0 row would let the mirror replace the
        // fitted outline.
        if (row.pose == kPoseRight) SetPose(c, kPoseLeft, row, true);
    }
}

// Fills in what depends on the type: hull, health, speeds, steering, animation and reward.
// Position, state and timers are left to InitChopper, and an unknown race or class changes
// nothing.
void SetChopperType(Chopper& c, int32_t race, int32_t chopperClass) {
    if (race < 0 || race > 4 || chopperClass < 0 || chopperClass > 3) return;
    SetChopperHull(c, race, chopperClass);
    const int32_t index = race * 4 + chopperClass;
    const ChopperTypeValues& type = kChopperTypes[index];
    const int32_t difficulty = g_difficulty < 0 ? 0 : g_difficulty > 2 ? 2 : g_difficulty;
    // The division is done in integers, so the factor is 1 at difficulty 0 and 1, and 2 at
    // difficulty 2: a base of 800 gives 800, 800 and 1600.
    int32_t health = type.baseHealth * ((difficulty + 2) / 2);
    if (g_hardMode) health = static_cast<int32_t>(health * 1.5);
    // Both modes scale the running value and drop the fraction: 165 becomes 247 in hard mode or
    // 123 in easy mode. With both flags set the two factors apply one after the other.
    if (g_easyMode) health = static_cast<int32_t>(health * 0.75);
    c.m_maxHealth = health;
    c.m_health = static_cast<float>(health);
    // Seconds for one of the three turn phases, so a full turn takes about 0.3 seconds for class 0
    // and 0.6 for the others.
    c.m_turnPhase = chopperClass == 0 ? 0.1f : 0.2f;
    c.m_cruiseSpeed = type.cruiseSpeed;
    c.m_maxSpeed = type.maxSpeed;
    c.m_gainX = kGainX[chopperClass];
    c.m_gainY = kGainY[chopperClass];
    c.m_framesPerRow = g_chopperFramesPerRow[index];
    const WeaponSet& set = g_weaponSets[0];
    const int32_t rewards[4] = {set.m_chopper1Score, set.m_chopper2Score, set.m_chopper3Score,
                                set.m_chopper4Score};
    // The base score for a kill comes from weapon set 0, one value per class; KillChopper applies
    // the easy or hard mode factor later.
    c.m_reward = rewards[chopperClass];
    c.m_hitRadius = type.hitRadius;
    c.m_progressValue = kProgressValue[chopperClass];
    // In other modes the name fields keep what they held, so they are not to be read there.
    if (g_mode == kModeOutro) {
        CopyName(c.m_className, sizeof(c.m_className) / sizeof(c.m_className[0]), type.className);
        CopyName(c.m_alienName, sizeof(c.m_alienName) / sizeof(c.m_alienName[0]), type.alienName);
    }
}

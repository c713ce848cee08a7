/*
 * Keeps a fixed pool of battlefield scenery and turns a level script into scenery and ground
 * units. Each script entry is looked up by name, first among the units, which go to
 * SpawnActiveObject, then among the scenery kinds, which take the first free slot of the pool.
 * SpawnScenery fixes the picture row when it fills a slot, and drawing later goes by that row
 * alone. Update and draw skip inactive slots, so a slot counts only while m_active is set.
 */
#include "battle/scenery.h"

#include <iterator>
#include <string>

#include "battle/battle_state.h"
#include "battle/ground_units.h"
#include "combat/parameters.h"
#include "combat/saturating.h"
#include "shell/mode_machine.h"

SceneryObject g_sceneryObjects[kSceneryCount];
Surface* g_sceneryImages[kSceneryRows][kSceneryColumns] = {};

namespace {

// "-1000" as a unit's y stands for the ground line.
constexpr long kOnTheGround = -1000;

// A place as far out as a saved game may hold one; anything beyond it is a damaged entry, and the
// unit and scenery code adds sizes and offsets to positions without room for the int range's ends.
bool UsablePlace(int32_t x, int32_t y) {
    // Both ends are excluded. The test runs on the script's own numbers, before -1000 is replaced
    // by the ground line.
    const int32_t limit = static_cast<int32_t>(kRecordFloatLimit);
    return x > -limit && x < limit && y > -limit && y < limit;
}

struct NamedType {
    const char* name;
    int32_t type;
};

constexpr NamedType kUnitNames[] = {
    {"Infantry", Infantry},
    {"Paratrooper", Paratrooper},
    {"FlyingBaloon", FlyingBaloon},
    {"Cloud1", Cloud1},
    {"Cloud2", Cloud2},
    {"Cloud3", Cloud3},
    {"LandMine", LandMine},
    {"Cloud4", Cloud4},
    {"Cloud5", Cloud5},
    {"Cloud6", Cloud6},
    {"AttackBaloonFly", AttackBaloonFly},
    {"Engineer", Engineer},
    {"MissileLauncher", MissileLauncher},
    {"AntiAirMissileLauncher", AntiAirMissileLauncher},
    {"Van", Van},
    {"Tank", Tank},
};

constexpr NamedType kSceneryNames[] = {
    {"Tree1", Tree1},           {"Tree2", Tree2},           {"Tree3", Tree3},
    {"Rock1", Rock1},           {"Rock2", Rock2},           {"Flowers", Flowers},
    {"Tombstone1", Tombstone1}, {"Tombstone2", Tombstone2}, {"Wire", Wire},
};

// The scenery type drawn from each picture row.
constexpr int32_t kSceneryTypeByRow[kSceneryRows] = {Tree1,   Tree2,      Tree3,      Rock1, Rock2,
                                                     Flowers, Tombstone1, Tombstone2, Wire};

// Exact, case-sensitive search over [first, end). The result points into the constant table, so it
// stays valid; null means the name is not in that table.
const NamedType* Find(const NamedType* first, const NamedType* end, std::string_view name) {
    for (const NamedType* n = first; n != end; ++n)
        if (name == n->name) return n;
    return nullptr;
}

}  // namespace

int32_t SceneryPictureRow(int32_t type) {
    // The index in the table is the picture row, which differs from the type's value: Rock1 is
    // type 7 but row 3.
    for (int32_t row = 0; row < kSceneryRows; ++row)
        if (kSceneryTypeByRow[row] == type) return row;
    return -1;
}

void SceneryObject::Init(int32_t x, int32_t y, int32_t type, int32_t layer) {
    m_x = x;
    m_y = y;
    m_type = type;
    m_layer = layer < 0 ? 0 : layer;
    m_active = 1;
    m_animated = 0;
    m_frame = 0;
    // With every entry -1, an object switched to animated stays on frame 0 until its list is
    // filled.
    for (int32_t& frame : m_frames) frame = -1;
    m_pictureRow = SceneryPictureRow(type);
}

void SceneryObject::Update(float dt) {
    if (!m_animated) return;
    m_frameTimer -= dt;
    if (m_frameTimer >= 0.0f) return;
    m_frame += 1;
    // The timer restarts from the full period and drops any overshoot, so one call moves at most
    // one frame, however long dt is.
    m_frameTimer = m_framePeriod;
    // The range tests must come before the list is read; a -1 entry wraps to the first frame.
    if (m_frame < 0 || m_frame >= kSceneryFrameList || m_frames[m_frame] < 0) m_frame = 0;
}

void SceneryObject::Draw(Rasterizer* display) const {
    if (!display || m_pictureRow < 0 || m_pictureRow >= kSceneryRows) return;
    const Surface* picture = g_sceneryImages[m_pictureRow][0];
    if (!picture) return;
    const int32_t x = m_x - picture->m_width / 2 - SaturatingTrunc(g_cameraX);
    // With the ground at 300, a picture 40 high and the camera at 0, the top is 300 - 40 - 5 = 255
    // and the bottom edge 295.
    const int32_t y = g_groundY - picture->m_height - SaturatingTrunc(g_cameraY + 5.0f);
    display->Blit(x, y, picture);
}

void SpawnScenery(int32_t x, int32_t y, int32_t type, int32_t layer) {
    for (SceneryObject& object : g_sceneryObjects) {
        if (object.m_active) continue;
        object.Init(x, y, type, layer);
        return;
    }
}

void UpdateScenery(float dt) {
    for (SceneryObject& object : g_sceneryObjects)
        if (object.m_active) object.Update(dt);
}

void DrawScenery(Rasterizer* display, int32_t layer) {
    for (const SceneryObject& object : g_sceneryObjects)
        if (object.m_active && object.m_layer == layer) object.Draw(display);
}

void ParseLevelObjects(std::string_view text) {
    ParameterTokens tokens(text);
    std::string_view name;
    while (tokens.NextEntry("ADDACTIVEOBJECT", &name)) {
        int32_t p = 0, q = 0, r = 0;
        // Reads in script order and stops at the first number that fails; the entry is then
        // dropped and the loop goes on to the next one.
        auto readThree = [&] {
            return tokens.ReadInteger(&p) && tokens.ReadInteger(&q) && tokens.ReadInteger(&r);
        };
        if (const NamedType* unit = Find(std::begin(kUnitNames), std::end(kUnitNames), name)) {
            if (!readThree() || !UsablePlace(q, r)) continue;
            // "Tank 2 300 -1000" gives race 2 at x 300, standing on g_groundY.
            SpawnActiveObject(q, r == kOnTheGround ? g_groundY : r, p, unit->type);
        } else if (const NamedType* scenery =
                       Find(std::begin(kSceneryNames), std::end(kSceneryNames), name)) {
            if (!readThree() || !UsablePlace(q, p)) continue;
            // Scenery lists y before x, so q is the x here. Layer -1 becomes 0 in Init.
            SpawnScenery(q, p, scenery->type, -1);
        }
        // Any other name reads nothing: its numbers are skipped as ordinary tokens.
    }
}

int32_t LoadLevelObjects(const char16_t* fileName) {
    std::string text;
    if (!ReadParameterFileText(fileName, &text)) return 0;
    ParseLevelObjects(text);
    return 1;
}

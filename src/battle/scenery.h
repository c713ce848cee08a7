// Decorative scenery of the battlefield (trees, rocks, flowers, tombstones, wire) and the
// level-object script that furnishes a battle with scenery and ground units. The generated
// battles do without both: the level set-up only empties the pool, and no picture set fills
// g_sceneryImages, so the objects draw nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rasterizer.h"
#include "platform/surface.h"

constexpr int32_t kSceneryCount = 256;
constexpr int32_t kSceneryRows = 9;
constexpr int32_t kSceneryColumns = 10;
constexpr int32_t kSceneryFrameList = 15;

// The scenery kinds a script names; each draws from its own picture row.
enum SceneryType : int32_t {
    Tree1 = 1,
    Tree2 = 2,
    Tree3 = 3,
    Rock1 = 7,
    Rock2 = 8,
    Flowers = 9,
    Tombstone1 = 10,
    Tombstone2 = 11,
    Wire = 12,
};

class SceneryObject {
  public:
    virtual ~SceneryObject() = default;

    // A negative layer becomes 0; a type without a picture row draws nothing.
    void Init(int32_t x, int32_t y, int32_t type, int32_t layer);
    void Update(float dt);
    // Stands the object 5 px above the ground line, whatever its y.
    void Draw(Rasterizer* display) const;

    int32_t m_active = 0;
    int32_t m_x = 0;  // horizontal centre, world pixels
    int32_t m_y = 0;  // as the script gave it
    int32_t m_type = 0;
    uint8_t m_animated = 0;
    int32_t m_frames[kSceneryFrameList] = {};  // -1 ends the list
    int32_t m_frame = 0;
    float m_frameTimer = 0.0f;
    float m_framePeriod = 0.0f;
    int32_t m_pictureRow = -1;
    int32_t m_layer = 0;
};

extern SceneryObject g_sceneryObjects[kSceneryCount];
// Scenery pictures by row; only column 0 is drawn.
extern Surface* g_sceneryImages[kSceneryRows][kSceneryColumns];

// The picture row of a scenery type, -1 for none.
int32_t SceneryPictureRow(int32_t type);
// In the first free slot; nothing when all are in use.
void SpawnScenery(int32_t x, int32_t y, int32_t type, int32_t layer);
void UpdateScenery(float dt);
// The active objects of one layer, in slot order.
void DrawScenery(Rasterizer* display, int32_t layer);

// Reads the script (relative to the program folder): "ADDACTIVEOBJECT" with a unit name and the
// numbers race, x, y (-1000 for the ground line), or a scenery name with y, x and an unused
// number; ":" toggles comments. 0 when the file cannot be opened, else 1.
int32_t LoadLevelObjects(const char16_t* fileName);
// The same rules over a script already in memory.
void ParseLevelObjects(std::string_view text);

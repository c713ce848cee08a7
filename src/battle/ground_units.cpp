#include "battle/ground_units.h"

ActiveObject g_activeObjects[kActiveObjectCount];
int32_t g_activeObjectCount = 0;
float g_chuteDescentSpeed = 10.0f;

namespace {
// The pool's last slot is never spawned into.
constexpr int32_t kSpawnableActiveObjects = kActiveObjectCount - 1;
}  // namespace

// The unit's behaviour and pictures come with the ground units; until then a unit only stands.
int32_t SpawnActiveObject(int32_t x, int32_t y, int32_t, ActiveObjectType type) {
    for (int32_t i = 0; i < kSpawnableActiveObjects; ++i) {
        ActiveObject& unit = g_activeObjects[i];
        if (unit.m_active) continue;
        if (i + 1 > g_activeObjectCount) g_activeObjectCount += 1;
        unit = ActiveObject();
        unit.m_active = 1;
        unit.m_x = static_cast<float>(x);
        unit.m_y = static_cast<float>(y);
        unit.m_type = type;
        return i;
    }
    return -1;
}

// The deaths by type (the score, the effects, what a unit leaves) come with the ground units.
void KillActiveObject(ActiveObject& unit, bool) {
    unit.m_active = 0;
}

void ClearActiveObjects() {
    for (ActiveObject& unit : g_activeObjects) unit.m_active = 0;
    g_activeObjectCount = 0;
}

// Walking, falling, fighting and the unit pictures come with the ground units.
void UpdateActiveObjects(float) {}
void DrawActiveObjects(Rasterizer*) {}

#include "space/space_objects.h"

SpaceObject g_spaceObjects[kSpaceObjectCount];
int32_t g_spaceObjectHighMark = 0;

void DamageSpaceObject(SpaceObject& object, int32_t damage) {
    object.m_health -= damage;
}

// Everything that roams space besides the ship, the bases and the stations: enemy ships, worms,
// asteroids, drifting wreckage and mines.
#pragma once

#include <cstdint>

#include "combat/weapons.h"

constexpr int32_t kSpaceObjectCount = 64;
constexpr int32_t kWormTrailLength = 40;

enum SpaceObjectKind : int32_t {
    kSpaceObjectAlienBase = 0,
    kSpaceObjectShopBase = 1,
    kSpaceObjectEnemyShip = 2,
    kSpaceObjectWorm = 3,
    kSpaceObjectAsteroid = 4,
    kSpaceObjectDrift = 5,
    kSpaceObjectMine = 6,
};

struct SpaceObject {
    uint8_t m_active = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_heading = 0.0f;
    int32_t m_bulletOwner = 1;
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;  // below 0 the object dies at its next update
    int32_t m_radiusSq = 0;
    int32_t m_radius = 0;
    uint8_t m_far = 0;  // outside the active zone: not moved, not drawn, not hit
    Weapon m_weapon;
    int32_t m_wormLength = 0;
    float m_trailX[kWormTrailLength] = {};  // [0] is the head
    float m_trailY[kWormTrailLength] = {};
    int32_t m_kind = kSpaceObjectEnemyShip;
    int32_t m_muzzleDistance = 0;
    uint8_t m_passive = 0;  // never fires
};

extern SpaceObject g_spaceObjects[kSpaceObjectCount];
// The highest slot that may be in use.
extern int32_t g_spaceObjectHighMark;

void DamageSpaceObject(SpaceObject& object, int32_t damage);

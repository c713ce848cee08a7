// The fixed, armoured alien structures of space.
#pragma once

#include <cstdint>

#include "combat/weapons.h"

constexpr int32_t kAlienBaseCount = 30;
constexpr int32_t kAlienBaseSubCircles = 5;

struct AlienBase {
    uint8_t m_active = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    // Where a space object keeps its heading; a base never turns, so its fan of shots opens
    // from this angle.
    float m_heading = 0.0f;
    int32_t m_baseType = 0;
    int32_t m_bulletOwner = 1;
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;
    int32_t m_radiusSq = 0;
    int32_t m_radius = 0;
    uint8_t m_far = 0;
    Weapon m_weapon;
    // Offsets of extra hit circles from the centre; the list ends at the first x of -1.
    int32_t m_subCircles[kAlienBaseSubCircles][2] = {{-1, -1}};
    int32_t m_subRadius = 0;
    int32_t m_subRadiusSq = 0;
    int32_t m_muzzleDistance = 0;
    uint8_t m_passive = 0;
};

extern AlienBase g_alienBases[kAlienBaseCount];

void DamageAlienBase(AlienBase& base, int32_t damage);

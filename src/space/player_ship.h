// The player's spaceship.
#pragma once

#include <cstdint>

#include "combat/weapons.h"

struct PlayerShip {
    int32_t m_active = 0;  // the ship is alive
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_heading = 0.0f;
    int32_t m_bulletOwner = 0;
    int32_t m_maxHull = 0;
    int32_t m_hull = 0;  // below 0 the ship is destroyed
    int32_t m_radiusSq = 0;
    int32_t m_radius = 0;
    int32_t m_activeSlot = 0;  // 0 primary, 1 secondary
    Weapon m_weapons[2];
    int32_t m_weaponCount = 0;
};

extern PlayerShip g_playerShip;

void DamagePlayerShip(PlayerShip& ship, int32_t damage);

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
    // The game menu of space flight and the planet battle: its left edge minus 7 in screen
    // pixels, open, and its slide speed.
    float m_menuX = -500.0f;
    uint8_t m_menuOpen = 0;
    float m_menuSpeed = 0.0f;
};

extern PlayerShip g_playerShip;

void DamagePlayerShip(PlayerShip& ship, int32_t damage);

// The guns on the ground line: gun 0 is the landing bot, guns 1 to 9 the added guns.
#pragma once

#include <cstdint>

#include "combat/weapons.h"

constexpr int32_t kGunCount = 10;
constexpr int32_t kGunWeaponSlots = 20;

struct Gun {
    int32_t m_active = 0;
    float m_x = 0.0f;  // horizontal centre
    float m_y = 0.0f;  // bottom of the body
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;      // below 0 the gun dies at its next update
    int32_t m_hitBox[4] = {};  // left, top, right, bottom relative to (m_x, m_y), inclusive
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_currentSlot = 0;  // weapon slot in use
    Weapon m_weapons[kGunWeaponSlots];
    int32_t m_weaponCount = 0;
    int32_t m_nextSlot = 0;  // the slot a pending switch selects

    // Starts a switch to the weapon slot.
    void SelectWeapon(int32_t slot);
    // Fire released: a charged weapon discharges, a beam ends.
    void ReleaseTrigger();
};

extern Gun g_guns[kGunCount];

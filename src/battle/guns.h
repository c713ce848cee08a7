// The guns on the ground line: gun 0 is the landing bot, guns 1 to 9 the added guns.
#pragma once

#include <cstdint>

#include "combat/weapons.h"

constexpr int32_t kGunCount = 10;
constexpr int32_t kGunWeaponSlots = 20;

struct Gun {
    int32_t m_active = 0;
    float m_x = 0.0f;      // horizontal centre
    float m_y = 0.0f;      // bottom of the body
    uint8_t m_ruined = 0;  // the landing bot is destroyed and drawn as a ruin
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;      // below 0 the gun dies at its next update
    int32_t m_hitBox[4] = {};  // left, top, right, bottom relative to (m_x, m_y), inclusive
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_type = 0;         // 1 landing bot, 2 added gun
    int32_t m_kind = 0;         // picture row: bot kind 0-2, 3 for an added gun
    int32_t m_currentSlot = 0;  // weapon slot in use
    Weapon m_weapons[kGunWeaponSlots];
    int32_t m_weaponCount = 0;
    int32_t m_slotIndex = 0;  // index in g_guns
    int32_t m_bulletOwner = 0;
    float m_switchTimer = 0.0f;  // seconds left of a weapon switch; 100000 when none is pending
    int32_t m_nextSlot = 0;      // the slot a pending switch selects
    uint8_t m_cannotFire = 0;    // switch pending, bot not yet landed, added gun not yet up
    uint8_t m_hidden = 0;        // the landing bot has not landed yet

    void Init(int32_t x, int32_t y, int32_t type, int32_t slotIndex);
    // Copies a catalogue weapon into the next free slot.
    void AddWeapon(WeaponIndex index);

    // Starts a switch to the weapon slot.
    void SelectWeapon(int32_t slot);
    // Fire released: a charged weapon discharges, a beam ends.
    void ReleaseTrigger();
};

extern Gun g_guns[kGunCount];

// A gun of type 1 (landing bot) or 2 (added gun) in the first free slot; nothing when all are
// in use.
void AddGun(int32_t x, int32_t y, int32_t type);

// The part of the saved game's record that space objects and alien bases share: bytes 4 to 427,
// from the active flag through the weapon. Both kinds steer, animate and fire the same way and
// were stored by one writer; each record goes on with fields of its own from byte 428.
#pragma once

#include <cstddef>
#include <cstdint>

#include "combat/record_bytes.h"
#include "combat/weapons.h"

// Byte 32 holds what picks the pictures: a space object's variant, an alien base's type.
template <class Steered>
void WriteSteeredRecord(const Steered& o, int32_t Steered::*look, uint8_t* out) {
    static_assert(sizeof(o.m_frames) / sizeof(o.m_frames[0]) == 15, "the record holds 15 frames");
    PutU8(out, 4, o.m_active);
    PutF32(out, 8, o.m_age);
    PutF32(out, 12, o.m_x);
    PutF32(out, 16, o.m_y);
    PutF32(out, 20, o.m_vx);
    PutF32(out, 24, o.m_vy);
    PutF32(out, 28, o.m_heading);
    PutI32(out, 32, o.*look);
    PutI32(out, 36, o.m_bulletOwner);
    PutI32(out, 40, o.m_maxHealth);
    PutI32(out, 44, o.m_health);
    PutU8(out, 56, o.m_animated);
    for (size_t i = 0; i < 15; ++i) PutI32(out, 60 + 4 * i, o.m_frames[i]);
    PutI32(out, 120, o.m_frame);
    PutF32(out, 124, o.m_frameTimer);
    PutF32(out, 128, o.m_framePeriod);
    PutI32(out, 132, o.m_radiusSq);
    PutI32(out, 136, o.m_radius);
    PutI32(out, 140, o.m_targetX);
    PutI32(out, 144, o.m_targetY);
    PutF32(out, 148, o.m_spareTimer);
    PutU8(out, 156, o.m_far);
    PutF32(out, 160, o.m_turnRate);
    PutI32(out, 164, o.m_maxSpeed);
    WriteWeaponRecord(o.m_weapon, out + 172);
}

template <class Steered>
void ReadSteeredRecord(Steered& o, int32_t Steered::*look, const uint8_t* in) {
    static_assert(sizeof(o.m_frames) / sizeof(o.m_frames[0]) == 15, "the record holds 15 frames");
    o.m_active = GetU8(in, 4);
    o.m_age = GetF32(in, 8);
    o.m_x = GetF32(in, 12);
    o.m_y = GetF32(in, 16);
    o.m_vx = GetF32(in, 20);
    o.m_vy = GetF32(in, 24);
    o.m_heading = GetF32(in, 28);
    o.*look = GetI32(in, 32);
    o.m_bulletOwner = GetI32(in, 36);
    o.m_maxHealth = GetI32(in, 40);
    o.m_health = GetI32(in, 44);
    o.m_animated = GetU8(in, 56);
    for (size_t i = 0; i < 15; ++i) o.m_frames[i] = GetI32(in, 60 + 4 * i);
    o.m_frame = GetI32(in, 120);
    o.m_frameTimer = GetF32(in, 124);
    o.m_framePeriod = GetF32(in, 128);
    o.m_radiusSq = GetI32(in, 132);
    o.m_radius = GetI32(in, 136);
    o.m_targetX = GetI32(in, 140);
    o.m_targetY = GetI32(in, 144);
    o.m_spareTimer = GetF32(in, 148);
    o.m_far = GetU8(in, 156);
    o.m_turnRate = GetF32(in, 160);
    o.m_maxSpeed = GetI32(in, 164);
    ReadWeaponRecord(o.m_weapon, in + 172);
}

#include "space/alien_bases.h"

#include <cstring>

#include "combat/record_bytes.h"
#include "space/space_objects.h"

AlienBase g_alienBases[kAlienBaseCount];
int32_t g_alienBaseCount = 0;

// The bases' behaviour comes with the rest of the space structures; until then the galaxy has
// none.
void SpawnAlienBase(int32_t, int32_t, int32_t) {}
void UpdateAlienBases(float) {}
void DrawAlienBases(Rasterizer*) {}

void ClearAlienBases() {
    g_alienBaseCount = 0;
    for (AlienBase& base : g_alienBases) {
        base.m_active = 0;
        base.m_x = 0.0f;
        base.m_y = 0.0f;
    }
}

void DamageAlienBase(AlienBase& base, int32_t damage) {
    base.m_health = SaturatingSub(base.m_health, damage);
}

void WriteAlienBaseRecord(const AlienBase& b, uint8_t* out) {
    std::memset(out, 0, kAlienBaseRecordSize);
    PutU8(out, 4, b.m_active);
    PutF32(out, 8, b.m_age);
    PutF32(out, 12, b.m_x);
    PutF32(out, 16, b.m_y);
    PutF32(out, 20, b.m_vx);
    PutF32(out, 24, b.m_vy);
    PutI32(out, 32, b.m_baseType);
    PutI32(out, 36, b.m_bulletOwner);
    PutI32(out, 40, b.m_maxHealth);
    PutI32(out, 44, b.m_health);
    PutU8(out, 56, b.m_animated);
    for (size_t i = 0; i < 15; ++i) PutI32(out, 60 + 4 * i, b.m_frames[i]);
    PutI32(out, 120, b.m_frame);
    PutF32(out, 124, b.m_frameTimer);
    PutF32(out, 128, b.m_framePeriod);
    PutI32(out, 132, b.m_radiusSq);
    PutI32(out, 136, b.m_radius);
    PutI32(out, 140, b.m_targetX);
    PutI32(out, 144, b.m_targetY);
    PutF32(out, 148, b.m_spareTimer);
    PutU8(out, 156, b.m_far);
    PutF32(out, 160, b.m_turnRate);
    PutI32(out, 164, b.m_maxSpeed);
    WriteWeaponRecord(b.m_weapon, out + 172);
    PutI32(out, 432, b.m_radius - 4);
    for (size_t i = 0; i < kAlienBaseSubCircles; ++i) {
        PutI32(out, 1260 + 8 * i, b.m_subCircles[i][0]);
        PutI32(out, 1264 + 8 * i, b.m_subCircles[i][1]);
    }
    PutI32(out, 1300, b.m_subRadius);
    PutI32(out, 1304, b.m_subRadiusSq);
    PutI32(out, 1308, b.m_muzzleDistance);
    PutU8(out, 1312, b.m_passive);
    PutF32(out, 1316, b.m_launchTimer);
}

void ReadAlienBaseRecord(AlienBase& b, const uint8_t* in) {
    b.m_active = GetU8(in, 4);
    b.m_age = GetF32(in, 8);
    b.m_x = GetF32(in, 12);
    b.m_y = GetF32(in, 16);
    b.m_vx = GetF32(in, 20);
    b.m_vy = GetF32(in, 24);
    b.m_baseType = GetI32(in, 32);
    b.m_bulletOwner = GetI32(in, 36);
    b.m_maxHealth = GetI32(in, 40);
    b.m_health = GetI32(in, 44);
    b.m_animated = GetU8(in, 56);
    for (size_t i = 0; i < 15; ++i) b.m_frames[i] = GetI32(in, 60 + 4 * i);
    b.m_frame = GetI32(in, 120);
    b.m_frameTimer = GetF32(in, 124);
    b.m_framePeriod = GetF32(in, 128);
    b.m_radiusSq = GetI32(in, 132);
    b.m_radius = GetI32(in, 136);
    b.m_targetX = GetI32(in, 140);
    b.m_targetY = GetI32(in, 144);
    b.m_spareTimer = GetF32(in, 148);
    b.m_far = GetU8(in, 156);
    b.m_turnRate = GetF32(in, 160);
    b.m_maxSpeed = GetI32(in, 164);
    ReadWeaponRecord(b.m_weapon, in + 172);
    for (size_t i = 0; i < kAlienBaseSubCircles; ++i) {
        b.m_subCircles[i][0] = GetI32(in, 1260 + 8 * i);
        b.m_subCircles[i][1] = GetI32(in, 1264 + 8 * i);
    }
    b.m_subRadius = GetI32(in, 1300);
    b.m_subRadiusSq = GetI32(in, 1304);
    b.m_muzzleDistance = GetI32(in, 1308);
    b.m_passive = GetU8(in, 1312);
    b.m_launchTimer = GetF32(in, 1316);
}

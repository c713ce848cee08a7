// The fixed, armoured alien structures of space.
#pragma once

#include <cstddef>
#include <cstdint>

#include "combat/weapons.h"
#include "platform/rasterizer.h"

constexpr int32_t kAlienBaseCount = 30;
constexpr int32_t kAlienBaseSubCircles = 5;
constexpr size_t kAlienBaseRecordSize = 1320;

struct AlienBase {
    uint8_t m_active = 0;
    float m_age = 0.0f;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    // Where a space object keeps its heading; a base never turns, so its fan of shots opens
    // from this angle.
    float m_heading = 0.0f;
    int32_t m_baseType = 0;  // 0-3, also the picture row
    int32_t m_bulletOwner = 1;
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;
    uint8_t m_animated = 0;
    int32_t m_frames[15] = {};
    int32_t m_frame = 0;
    float m_frameTimer = 0.0f;
    float m_framePeriod = 0.0f;
    int32_t m_radiusSq = 0;
    int32_t m_radius = 0;
    int32_t m_targetX = 0;
    int32_t m_targetY = 0;
    float m_spareTimer = 0.0f;
    uint8_t m_far = 0;
    float m_turnRate = 0.0f;
    int32_t m_maxSpeed = 0;
    Weapon m_weapon;
    // Offsets of extra hit circles from the centre; the list ends at the first x of -1.
    int32_t m_subCircles[kAlienBaseSubCircles][2] = {{-1, -1}};
    int32_t m_subRadius = 0;
    int32_t m_subRadiusSq = 0;
    int32_t m_muzzleDistance = 0;
    uint8_t m_passive = 0;
    float m_launchTimer = 0.0f;
};

extern AlienBase g_alienBases[kAlienBaseCount];
// Live bases.
extern int32_t g_alienBaseCount;

void SpawnAlienBase(int32_t x, int32_t y, int32_t type);
void ClearAlienBases();
void UpdateAlienBases(float dt);
void DrawAlienBases(Rasterizer* display);
void DamageAlienBase(AlienBase& base, int32_t damage);

// Saved-game record; what is not yet a field is written as zeros.
void WriteAlienBaseRecord(const AlienBase& base, uint8_t* out);
void ReadAlienBaseRecord(AlienBase& base, const uint8_t* in);

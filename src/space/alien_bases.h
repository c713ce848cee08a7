// The fixed, armoured alien structures of space: four types that guard planets, fire at a ship
// that comes near, are topped up at random places and grow stronger with every won planet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "combat/weapons.h"
#include "platform/rasterizer.h"

constexpr int32_t kAlienBaseCount = 30;
constexpr int32_t kAlienBaseSubCircles = 5;
constexpr int32_t kAlienBaseFrameCount = 15;
constexpr int32_t kAlienBaseTypes = 4;
constexpr size_t kAlienBaseRecordSize = 1320;

struct AlienBase {
    uint8_t m_active = 0;
    float m_age = 0.0f;  // seconds since creation
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;  // bases do not move
    float m_vy = 0.0f;
    // Where a space object keeps its heading; a base never turns, so it stays 0 and the fan of
    // shots opens from there.
    float m_heading = 0.0f;
    int32_t m_baseType = 0;  // 0-3, also the picture row
    int32_t m_bulletOwner = 1;
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;  // below 0 the base is destroyed at its next update
    uint8_t m_animated = 0;
    int32_t m_frames[kAlienBaseFrameCount] = {};  // ended by -1
    int32_t m_frame = 0;
    float m_frameTimer = 0.0f;
    float m_framePeriod = 0.0f;
    int32_t m_radiusSq = 0;
    int32_t m_radius = 0;   // body radius
    int32_t m_targetX = 0;  // the ship, taken each update
    int32_t m_targetY = 0;
    float m_spareTimer = 0.0f;
    uint8_t m_far = 0;  // outside the active zone: frozen
    float m_turnRate = 0.0f;
    int32_t m_maxSpeed = 0;
    Weapon m_weapon;
    // Offsets of extra hit circles from the centre; the list ends at the first x of -1.
    int32_t m_subCircles[kAlienBaseSubCircles][2] = {{-1, -1}};
    int32_t m_subRadius = 0;
    int32_t m_subRadiusSq = 0;
    int32_t m_muzzleDistance = 0;
    uint8_t m_passive = 0;  // the weapon never fires (the carrier launches ships instead)
    float m_launchTimer = 0.0f;
};

extern AlienBase g_alienBases[kAlienBaseCount];
// Live bases.
extern int32_t g_alienBaseCount;
// The number of live bases the random placement keeps, by galaxy size.
extern const int32_t kBaseMaxBySize[3];

// What sets the four types apart.
struct AlienBaseType {
    int32_t radius;
    int32_t lastFrame;  // frames 0 to this
    int32_t weapon;     // catalogue entry
    int32_t subCircleCount;
    int32_t subCircles[3][2];
    int32_t subRadius;
};
extern const AlienBaseType kAlienBaseTypeTable[kAlienBaseTypes];

// A base on the first free slot; a full pool: nothing.
void SpawnAlienBase(int32_t x, int32_t y, int32_t type);
// One base of a random type at a random free place (none found in the draws: none this time).
void PlaceAlienBase(int32_t worldWidth, int32_t worldHeight);
void InitAlienBase(AlienBase& base, int32_t x, int32_t y, int32_t type);
void UpdateAlienBases(float dt);
void UpdateAlienBase(AlienBase& base, float dt);
void AlienBaseAttack(AlienBase& base);
void DamageAlienBase(AlienBase& base, int32_t damage);
void DestroyAlienBase(AlienBase& base, bool silent);
void DrawAlienBases(Rasterizer* display);
void DrawAlienBase(const AlienBase& base, Rasterizer* display);
void ClearAlienBases();
void CopyAlienBaseWeapon(AlienBase& base, const Weapon& weapon);

// Saved-game record. A read base that could not be drawn, animated or hit as it stands (a type
// outside 0-3, a frame or sub-circle list without its end, a frame off the list, a value that
// is not a number) comes back inactive.
void WriteAlienBaseRecord(const AlienBase& base, uint8_t* out);
void ReadAlienBaseRecord(AlienBase& base, const uint8_t* in);

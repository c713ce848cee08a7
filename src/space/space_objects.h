// Everything that roams space besides the ship, the bases and the stations: enemy ships, worms,
// asteroids, drifting wreckage and mines, in one pool, with their steering and behaviours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "combat/saturating.h"
#include "combat/weapons.h"
#include "platform/rasterizer.h"

constexpr int32_t kSpaceObjectCount = 64;
constexpr size_t kSpaceObjectRecordSize = 812;
constexpr int32_t kWormTrailLength = 40;
// The trail shift writes one point past the length, so a worm keeps a spare point.
constexpr int32_t kWormLengthMax = kWormTrailLength - 2;
constexpr int32_t kSpaceObjectFrameCount = 15;
// The population the spawner keeps at the start of a campaign.
constexpr int32_t kSpaceObjectTargetDefault = 30;

enum SpaceObjectKind : int32_t {
    kSpaceObjectAlienBase = 0,
    kSpaceObjectShopBase = 1,
    kSpaceObjectEnemyShip = 2,
    kSpaceObjectWorm = 3,
    kSpaceObjectAsteroid = 4,
    kSpaceObjectDrift = 5,
    kSpaceObjectMine = 6,
};

enum EnemyBehaviour : int32_t {
    kBehaviourAttack = 0,
    kBehaviourShy = 1,
    kBehaviourWander = 2,
    kBehaviourCloseIn = 3,
    kBehaviourDrift = 4,
    kBehaviourKamikaze = 5,
    kBehaviourCoward = 6,
    kBehaviourHitAndRun = 7,
};

struct SpaceObject {
    uint8_t m_active = 0;
    float m_age = 0.0f;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_heading = 0.0f;  // radians; the direction on screen is (cos, -sin)
    int32_t m_variant = 0;   // picture row within the kind
    int32_t m_bulletOwner = 1;
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;  // below 0 the object dies at its next update
    uint8_t m_animated = 0;
    int32_t m_frames[kSpaceObjectFrameCount] = {};  // ended by -1
    int32_t m_frame = 0;
    float m_frameTimer = 0.0f;
    float m_framePeriod = 0.0f;
    int32_t m_radiusSq = 0;
    int32_t m_radius = 0;
    int32_t m_targetX = 0;  // steering target
    int32_t m_targetY = 0;
    float m_spareTimer = 0.0f;
    uint8_t m_far = 0;  // outside the active zone: not moved, not drawn, not hit
    float m_turnRate = 0.0f;
    int32_t m_maxSpeed = 0;  // per axis, px/s
    Weapon m_weapon;
    uint8_t m_armed = 0;  // exhaust puffs and engine glow
    int32_t m_engineOffset = 0;
    int32_t m_glowRow = 0;
    int32_t m_wormLength = 0;
    float m_trailX[kWormTrailLength] = {};  // [0] is the head
    float m_trailY[kWormTrailLength] = {};
    int32_t m_kind = kSpaceObjectEnemyShip;
    int32_t m_behaviour = kBehaviourAttack;
    uint8_t m_braking = 0;
    uint8_t m_fleeing = 0;
    uint8_t m_dash = 0;
    uint8_t m_dodge = 0;
    uint8_t m_docked = 0;
    int32_t m_mineDamage = 0;
    int32_t m_mineRange = 0;  // half-width of the box in which a mine goes off
    int32_t m_muzzleDistance = 0;
    uint8_t m_passive = 0;  // never fires
    uint8_t m_wandering = 0;
    uint8_t m_burst = 0;
    float m_burstCount = 0.0f;
    float m_burstInterval = 0.0f;
    float m_burstLength = 0.0f;
    float m_fleeTimer = 0.0f;
};

extern SpaceObject g_spaceObjects[kSpaceObjectCount];
// Live objects and live worms.
extern int32_t g_spaceObjectCount;
extern int32_t g_wormCount;
// The highest slot that may be in use; every pass runs from 0 to it.
extern int32_t g_spaceObjectHighMark;
// The population the spawner keeps.
extern int32_t g_spaceObjectTarget;

// Variant and behaviour -1 draw at random where the kind does.
void SpawnSpaceObject(int32_t x, int32_t y, int32_t kind, int32_t variant, int32_t behaviour);
void InitSpaceObject(SpaceObject& object, int32_t x, int32_t y, int32_t kind, int32_t variant,
                     int32_t behaviour);
// Radius, engine offset and muzzle distance of an enemy ship's picture.
void ApplyShipVariant(SpaceObject& object);
// One random object or mine pattern near the ship.
void SpawnRandomSpaceObject();
void UpdateSpaceObjects(float dt);
void UpdateSpaceObject(SpaceObject& object, float dt);
// A direct hit: the health drops and the behaviour reacts.
void DamageSpaceObject(SpaceObject& object, int32_t damage);
void KillSpaceObject(SpaceObject& object, bool silent, bool noDrop);
// One piece of debris thrown from near a point (the deaths of objects and of the ship).
void SpawnSpaceDebris(int32_t x, int32_t y);
void DrawSpaceObjects(Rasterizer* display);
void DrawSpaceObject(const SpaceObject& object, Rasterizer* display);
void ClearSpaceObjects();
void CopySpaceObjectWeapon(SpaceObject& object, const Weapon& weapon);
// AngleBetween on float points.
float AngleBetweenF(float x1, float y1, float x2, float y2);

// Behaviours: set-up at creation, the reaction to a direct hit, the per-frame change.
void StartBehaviour(SpaceObject& object);
void OnSpaceObjectHit(SpaceObject& object);
void UpdateBehaviour(SpaceObject& object);
void SteerSpaceObject(SpaceObject& object, float dt);
// The turn of ships and worms (and the player ship) toward a desired angle at a rate: both angles
// brought into (-2 pi, 0], then the shorter way round unless within 0.1 rad. Returns the desired
// angle as brought into range.
double TurnHeading(float& heading, double desired, double turnRate, float dt);
// One fire attempt along the heading, in bursts where the object has them.
void FireSpaceObjectWeapon(SpaceObject& object);

// Saved-game record. A read object with a value that is not a number or an index that points
// nowhere is made inactive.
void WriteSpaceObjectRecord(const SpaceObject& object, uint8_t* out);
void ReadSpaceObjectRecord(SpaceObject& object, const uint8_t* in);

// Ground units: everything alien that walks, falls or drives in the planet battle (foot soldiers,
// paratroopers, bombs, the KELAVR attacker while it deploys and the five races' attack vehicles)
// in one pool of 512, of which the first 511 are ever spawned into.
#pragma once

#include <cstdint>

#include "combat/bullet_hits.h"
#include "platform/rasterizer.h"
#include "platform/surface.h"

constexpr int32_t kActiveObjectCount = 512;
constexpr int32_t kActiveObjectOutlineVertices = 15;
constexpr int32_t kActiveObjectFrameList = 15;

// The unit types with behaviour; a level-object script may name others, which only stand.
enum ActiveObjectType : int32_t {
    Infantry = 0,
    Paratrooper = 1,
    Bomb = 3,
    AttackerStand = 4,
    Attacker = 6,
};

// The script's further type values: they get no initial values and no behaviour.
enum ScriptedObjectType : int32_t {
    FlyingBaloon = 10,
    Cloud1 = 12,
    Cloud2 = 13,
    Cloud3 = 14,
    LandMine = 40,
    Cloud4 = 50,
    Cloud5 = 51,
    Cloud6 = 52,
    AttackBaloonFly = 60,
    Engineer = 300,
    MissileLauncher = 400,
    AntiAirMissileLauncher = 500,
    Van = 600,
    Tank = 1111,
};

enum ChuteState : int32_t {
    kChuteClosed = 1,
    kChuteOpen = 2,
    kChuteLost = 3,
};

// Picks an attacker's picture row: driving, firing or turning.
enum AttackerPhase : int32_t {
    kAttackerDrive = 0,
    kAttackerFire = 1,
    kAttackerTurn = 2,
};

class ActiveObject {
  public:
    virtual ~ActiveObject() = default;

    int32_t m_active = 0;
    float m_x = 0.0f;  // world position of the bottom centre
    float m_y = 0.0f;
    float m_vx = 0.0f;  // px/s, positive y down
    float m_vy = 0.0f;
    int32_t m_race = 0;      // AlienRace
    uint8_t m_hittable = 0;  // bullets and rays test the unit
    uint8_t m_immune = 0;    // bullets skip it and it does not regenerate
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;                                // below 0 the unit dies at its next update
    Point m_outline[kActiveObjectOutlineVertices] = {};  // relative to the bottom centre
    int32_t m_outlineCount = 0;                          // edges: count + 1 vertices, closed
    Point m_chuteOutline[kActiveObjectOutlineVertices] = {};
    int32_t m_chuteOutlineCount = 0;
    int32_t m_chuteHit = 0;  // a shot went through the parachute; never cleared
    int32_t m_width = 0;     // picture size
    int32_t m_height = 0;
    int32_t m_type = Infantry;
    uint8_t m_animated = 0;
    int32_t m_frames[kActiveObjectFrameList] = {};  // picture columns in turn, -1 ends the list
    int32_t m_frameIndex = 0;
    float m_frameTimer = 0.0f;  // seconds left of the frame shown
    float m_framePeriod = 0.0f;
    int32_t m_imageRow = 0;       // race x 10 + type
    int32_t m_slot = 0;           // own index in g_activeObjects
    float m_chuteTimer = 0.0f;    // seconds until the parachute opens
    float m_fireCooldown = 0.0f;  // seconds until an attacker may fire again
    int32_t m_chuteState = 0;     // ChuteState
    float m_age = 0.0f;           // seconds since spawn, from a random whole start 0-9
    int32_t m_walkTargetX = 0;    // world x a foot soldier walks to
    uint8_t m_facing = 0;         // see the behaviour of each kind
    int32_t m_score = 0;          // battle score of a kill
    Rect m_touchBox = {};         // touches the guns; relative to the picture's top-left
    int32_t m_phase = kAttackerDrive;
    float m_fallAcceleration = 0.0f;  // a bomb's, px/s^2
    int32_t m_bombRace = 0;           // whose special weapon a bomb starts
    int32_t m_mirrorOffset = 0;       // columns between a frame and its mirrored copy
    int32_t m_aimOffsetX = 0;         // the point the gun's rays aim at, from the bottom centre
    int32_t m_aimOffsetY = 0;
};

extern ActiveObject g_activeObjects[kActiveObjectCount];
// Every active unit has an index below this; it never exceeds 511.
extern int32_t g_activeObjectCount;
// A paratrooper falls at this speed while its parachute is open.
extern float g_chuteDescentSpeed;

// Takes the first free slot among the first 511 for a unit of the race (0-4); -1 when all are
// in use or the race is none of the five.
int32_t SpawnActiveObject(int32_t x, int32_t y, int32_t race, int32_t type);
// The unit's start values by type; any type without behaviour starts with nothing (no size,
// health or outline).
void InitActiveObject(ActiveObject& unit, int32_t x, int32_t y, int32_t race, int32_t type);
// The unit starts again as type where it stands, keeping its health.
void ReinitActiveObject(ActiveObject& unit, int32_t type);
// Ends the unit; a kill that is not silent shows, sounds and (for soldiers and attackers)
// counts for the player.
void KillActiveObject(ActiveObject& unit, bool silent);
// Every slot inactive and the count back to 0.
void ClearActiveObjects();

// Every active unit acts; in the battle they also touch the guns, the count shrinks by one
// empty top slot and every 4th frame the soldiers merge. Nothing with dt 0.
void UpdateActiveObjects(float dt);
// One unit's frame: timers, animation, regeneration, death and its kind's behaviour.
void UpdateActiveObject(ActiveObject& unit, float dt);
// Soldiers, paratroopers and bombs that touch an active gun end there (a bomb on the landing
// bot starts its race's special weapon).
void CollideWithGuns(ActiveObject& unit);
// Four soldiers gathered at a screen edge become an attacker.
void MergeInfantry();
// An attacker's shot at the target point, by race.
void ActiveObjectFire(ActiveObject& unit, int32_t targetX, int32_t targetY);

void DrawActiveObjects(Rasterizer* display);
void DrawActiveObject(const ActiveObject& unit, Rasterizer* display);
